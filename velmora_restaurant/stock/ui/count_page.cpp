#include "velmora_restaurant/stock/ui/count_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/scan_burst.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_foundation/ui/settle_layouts.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/domain/stock_quantity.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/count_card.h"
#include "velmora_restaurant/stock/ui/qty_controller.h"
#include "velmora_restaurant/stock/ui/qty_input.h"
#include "velmora_restaurant/stock/ui/scan_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

CountPage::CountPage(StockController& controller, LocaleController& locale, ScanBarcode scan, QWidget* parent)
    : TitledPage(nullptr, parent), m_controller(&controller), m_locale(locale)
{
    setObjectName(QString::fromLatin1(testKey));
    m_column = setScrollingColumn();
    m_hint = WidgetStyle::label(this, "count-hint");
    m_column->addWidget(m_hint);
    m_scanField = new ScanField([this](const QString& code) { onScan(code); }, std::move(scan),
                                QStringLiteral("count-scan"), m_locale);
    m_column->addWidget(m_scanField);
    // A reader's code sent while the focus is in a counted field or the note jumps like a scanned one.
    ScanBurst::watch(this, [this](const QString& code) { onScan(code); });
    m_unknown = WidgetStyle::label(this, "count-scan-unknown");
    m_unknown->hide();
    // Its room is kept: a code that names nothing moves none of the count fields below.
    WidgetStyle::keepRoomWhenHidden(m_unknown);
    m_column->addWidget(m_unknown);

    // The materials by kind; the cards keep their height, the list never jumps as fields appear.
    m_list = new QWidget(this);
    m_rows = flushColumn(m_list, 10);
    for (qsizetype i = 0; i < qsizetype(kStockKinds.size()); ++i) {
        auto* title = new SectionTitle(QString(), QStringLiteral("ar"), m_list);
        title->setObjectName(QStringLiteral("count-kind-") + nameOf(kStockKinds[i]));
        title->hide();
        m_kindTitles.append(title);
    }
    m_column->addWidget(m_list);
    m_lazy = new LazyRows(m_list, [this](int index) { place(index); });

    auto* note = new QWidget(this);
    QVBoxLayout* noteColumn = flushColumn(note, 6);
    m_noteCaption = new QLabel(note);
    noteColumn->addWidget(m_noteCaption);
    m_note = new QLineEdit(note);
    m_note->setObjectName(QStringLiteral("count-note"));
    noteColumn->addWidget(m_note);
    m_column->addWidget(note);
    m_errorLine = WidgetStyle::label(this, "count-error");
    m_errorLine->hide();
    m_column->addWidget(m_errorLine);
    m_save = WidgetStyle::button("count-save", nullptr, this);
    m_save->setMinimumHeight(48);
    connect(m_save, &QPushButton::clicked, this, &CountPage::save);
    m_column->addWidget(m_save);
    m_column->addStretch();

    connect(&controller, &StockController::changed, this, &CountPage::rebuild);
    followLanguageAndTheme(
        this, &m_locale, [this] { rebuild(); },
        [this] {
            m_language.clear();
            rebuild();
        });
    rebuild();
}

QScrollArea* CountPage::scrollArea() const
{
    return qobject_cast<QScrollArea*>(body());
}

void CountPage::restyle()
{
    const InvStrings strings(m_language);
    const VmColors& colors = vm(this);
    setTitle(strings(u"c_new"));
    setBackText(words::back.pick(m_language));
    m_hint->setText(strings(u"c_hint"));
    WidgetStyle::setTextStyle(m_hint, colors.textMuted, m_language, VmTextRole::bodySmall);
    m_unknown->setText(strings(u"bc_not_found"));
    WidgetStyle::setTextStyle(m_unknown, colors.warning, m_language, VmTextRole::bodyMedium, true);
    for (qsizetype i = 0; i < m_kindTitles.size(); ++i) {
        m_kindTitles[i]->setText(strings(QStringLiteral("kind_") + nameOf(kStockKinds[i])));
        // At the start of the line of the language shown, which the titles were made before.
        alignToStart(m_kindTitles[i], m_language);
        WidgetStyle::setTextStyle(m_kindTitles[i], colors.text, m_language, VmTextRole::titleMedium, true);
    }
    m_noteCaption->setText(strings(u"c_note"));
    WidgetStyle::setTextStyle(m_noteCaption, colors.textMuted, m_language, VmTextRole::labelLarge);
    WidgetStyle::setTextStyle(m_errorLine, colors.error, m_language, VmTextRole::bodyMedium, true);
    WidgetStyle::setText(m_save, strings(u"c_save"));
}

QtyController* CountPage::countedOf(const QString& materialId)
{
    QtyController*& counted = m_counted[materialId];
    if (!counted)
        counted = new QtyController(QString(), this);
    return counted;
}

void CountPage::rebuild()
{
    if (!m_controller)
        return;
    const QString language = m_locale.locale();
    const bool restyled = language != m_language;
    if (restyled) {
        m_language = language;
        restyle();
        // Cards are drawn in one language: they are made again, the typed quantities stay.
        for (CountCard* card : std::as_const(m_cards))
            discardLater(card);
        m_cards.clear();
        m_drawn.reset();
    }
    follow();
    const std::optional<StockMaterialList>& list = m_controller->list();
    if (!list || (m_drawn && *m_drawn == *list))
        return;
    m_drawn = list;

    m_entries.clear();
    m_entryOf.clear();
    for (qsizetype i = 0; i < qsizetype(kStockKinds.size()); ++i) {
        bool any = false;
        for (qsizetype item = 0; item < list->items.size(); ++item) {
            if (list->items[item].kind != kStockKinds[i])
                continue;
            if (!any) {
                m_entries.append(Entry{i, -1});
                any = true;
            }
            m_entryOf.insert(list->items[item].id, int(m_entries.size()));
            m_entries.append(Entry{i, item});
        }
    }

    // The places already made are laid out again at once, so that a card being typed in keeps its
    // place and its focus; the others wait until they are scrolled near.
    const int made = std::min(m_lazy->made(), int(m_entries.size()));
    while (m_rows->count() > 0)
        delete m_rows->takeAt(0);
    for (SectionTitle* title : std::as_const(m_kindTitles))
        title->hide();
    // A material gone from the list leaves the page; what was typed for it waits for its return.
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        const int entry = m_entryOf.value(it.key(), -1);
        if (entry < 0) {
            discardLater(it.value());
            it = m_cards.erase(it);
            continue;
        }
        if (entry >= made)
            it.value()->hide();
        ++it;
    }
    for (int index = 0; index < made; ++index)
        place(index);
    m_lazy->setCount(int(m_entries.size()));
}

void CountPage::place(int index)
{
    const Entry& entry = m_entries.at(index);
    if (entry.item < 0) {
        m_rows->addWidget(m_kindTitles[entry.kind]);
        m_kindTitles[entry.kind]->setVisible(true);
        return;
    }
    const StockMaterial& material = m_drawn->items.at(entry.item);
    CountCard* card = m_cards.value(material.id);
    if (card) {
        card->setMaterial(material);
    } else {
        card = new CountCard(material, *countedOf(material.id), m_language, m_list);
        m_cards.insert(material.id, card);
    }
    card->setScanned(m_focusedId == material.id);
    m_rows->addWidget(card);
    card->setVisible(true);
}

CountCard* CountPage::cardMade(const QString& materialId)
{
    const int entry = m_entryOf.value(materialId, -1);
    if (entry < 0)
        return nullptr;
    if (entry >= m_lazy->made()) {
        // Made in one go with the list out of sight: each card shown in a shown list would lay it out
        // again.
        const bool shown = m_list->isVisibleTo(this);
        m_list->hide();
        m_lazy->makeUpTo(entry + 1);
        m_list->setVisible(shown);
    }
    return m_cards.value(materialId);
}

void CountPage::follow()
{
    WidgetStyle::setEnabled(m_save, m_controller && !m_controller->busy());
    WidgetStyle::setVisible(m_unknown, m_unmatchedCode.has_value());
    WidgetStyle::setVisible(m_errorLine, m_error.has_value());
    if (m_error)
        WidgetStyle::setText(m_errorLine, *m_error);
}

QList<const StockMaterial*> CountPage::shownMaterials() const
{
    QList<const StockMaterial*> shown;
    if (!m_drawn)
        return shown;
    for (const StockKind kind : kStockKinds) {
        for (const StockMaterial& material : m_drawn->items) {
            if (material.kind == kind)
                shown.append(&material);
        }
    }
    return shown;
}

QtyInput* CountPage::input(const QString& materialId)
{
    CountCard* card = cardMade(materialId);
    return card ? card->input() : nullptr;
}

void CountPage::onScan(const QString& code)
{
    const StockMaterial* found = m_drawn ? m_drawn->byBarcode(code) : nullptr;
    if (m_focusedId) {
        if (CountCard* before = m_cards.value(*m_focusedId))
            before->setScanned(false);
    }
    if (!found) {
        m_unmatchedCode = code;
        m_focusedId.reset();
        follow();
        return;
    }
    m_unmatchedCode.reset();
    m_focusedId = found->id;
    follow();
    jumpTo(found->id);
}

void CountPage::jumpTo(const QString& materialId)
{
    CountCard* card = cardMade(materialId);
    if (!card)
        return;
    card->setScanned(true);
    card->input();
    // Once the page is laid out again with the marked card, it is brought to a third of the height
    // and its field takes the keyboard.
    QPointer<CountCard> target(card);
    QTimer::singleShot(0, this, [this, target] {
        if (!target)
            return;
        QScrollArea* scroll = scrollArea();
        settleLayouts();
        const int top = target->mapTo(scroll->widget(), QPoint(0, 0)).y();
        QScrollBar* bar = scroll->verticalScrollBar();
        const int goal =
            qBound(bar->minimum(), top - int(scanAlignment * scroll->viewport()->height()), bar->maximum());
        auto* moving = new QPropertyAnimation(bar, "value", bar);
        moving->setDuration(scrollMs);
        moving->setEasingCurve(QEasingCurve::OutCubic);
        moving->setEndValue(goal);
        moving->start(QAbstractAnimation::DeleteWhenStopped);
        if (QtyInput* field = target->input())
            field->field()->setFocus(Qt::OtherFocusReason);
    });
}

std::optional<TitledPage::LeaveQuestion> CountPage::leaveQuestion() const
{
    bool typed = !m_note->text().trimmed().isEmpty();
    for (const QtyController* counted : m_counted)
        typed = typed || !counted->text().trimmed().isEmpty();
    if (!typed)
        return std::nullopt;
    const InvStrings strings(m_language);
    return LeaveQuestion{strings(u"c_leave_title"), strings(u"c_leave_text")};
}

void CountPage::save()
{
    if (!m_controller || m_controller->busy())
        return;
    QList<TypedCount> typed;
    for (const StockMaterial* material : shownMaterials()) {
        if (const QtyController* counted = m_counted.value(material->id))
            typed.append(TypedCount{material->id, counted->text(), counted->big() && hasBigUnit(material->unit)});
    }
    const std::optional<QList<CountLine>> lines = countLines(typed);
    if (!lines) {
        m_error = InvStrings(m_language)(u"invalid_input");
        follow();
        return;
    }
    launchTask(doSave(*lines, countNote(m_note->text())), kStockLogTag, this);
}

QCoro::Task<> CountPage::doSave(QList<CountLine> lines, std::optional<QString> note)
{
    QPointer<CountPage> self(this);
    auto counting = m_controller->count(std::move(lines), std::move(note));
    const bool taken = co_await std::move(counting);
    if (!self)
        co_return;
    if (taken) {
        Navigator::pop(this);
        co_return;
    }
    if (m_controller)
        m_error = stockErrorText(InvStrings(m_language), m_controller->error());
    follow();
}

void openCountPage(QWidget* from, StockController& controller, LocaleController& locale, ScanBarcode scan)
{
    Navigator::push(from, new CountPage(controller, locale, std::move(scan)));
}

} // namespace velmora
