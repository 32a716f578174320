/*
 * Shows a whole stocktake in one scrolling column and sends what was typed as one count.
 * Controller, language and theme changes all go through rebuild(), while follow() refreshes the
 * button and the message lines without touching the list. The typed quantities live in m_counted
 * on the page and the cards just show them, so cards can come and go. A barcode, from the scan
 * field or a reader's burst, goes through onScan() and jumpTo() to mark and focus a card; save()
 * gathers the controllers and doSave() waits for the answer.
 */
#include "velmora_restaurant/stock/ui/count_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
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
#include "velmora_restaurant/stock/ui/count_list.h"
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
    m_list = new CountList([this](const QString& materialId) -> QtyController& { return countedOf(materialId); });
    m_column->addWidget(m_list);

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
    // Given here because both neighbours have to exist first.
    m_list->setEnds(m_scanField, m_note);

    connect(&controller, &StockController::changed, this, &CountPage::rebuild);
    followLanguageAndTheme(
        this, &m_locale, [this] { rebuild(); },
        [this] {
            // Without this, rebuild() would see the same language and skip restyle(), leaving the
            // old colours in place.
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
    const QList<SectionTitle*>& titles = m_list->kindTitles();
    for (qsizetype i = 0; i < titles.size(); ++i) {
        titles[i]->setText(strings(QStringLiteral("kind_") + nameOf(kStockKinds[i])));
        // At the start of the line of the language shown, which the titles were made before.
        alignToStart(titles[i], m_language);
        WidgetStyle::setTextStyle(titles[i], colors.text, m_language, VmTextRole::titleMedium, true);
    }
    m_noteCaption->setText(strings(u"c_note"));
    WidgetStyle::setTextStyle(m_noteCaption, colors.textMuted, m_language, VmTextRole::labelLarge);
    WidgetStyle::setTextStyle(m_errorLine, colors.error, m_language, VmTextRole::bodyMedium, true);
    WidgetStyle::setText(m_save, strings(u"c_save"));
}

// Makes the controller on first asking and returns the same one after that, which is how typed
// text outlives its card. The page is its parent.
QtyController& CountPage::countedOf(const QString& materialId)
{
    QtyController*& counted = m_counted[materialId];
    if (!counted)
        counted = new QtyController(QString(), this);
    return *counted;
}

void CountPage::rebuild()
{
    if (!m_controller)
        return;
    const QString language = m_locale.locale();
    const bool restyled = language != m_language;
    if (restyled) {
        m_language = language;
        // Has to come before setLanguage(), whose refit() measures the titles written here; it
        // reads m_language, so that is set first.
        restyle();
        // Cards are drawn in one language: they are made again, the typed quantities stay.
        m_list->setLanguage(language);
    }
    follow();
    const std::optional<StockMaterialList>& list = m_controller->list();
    // A signal that comes with an equal list stops here and leaves the cards alone; before the
    // first list there is nothing to show.
    if (!list || (!restyled && m_list->materials() == list))
        return;
    m_list->setMaterials(*list);
}

void CountPage::follow()
{
    WidgetStyle::setEnabled(m_save, m_controller && !m_controller->busy());
    WidgetStyle::setVisible(m_unknown, m_unmatchedCode.has_value());
    WidgetStyle::setVisible(m_errorLine, m_error.has_value());
    if (m_error)
        WidgetStyle::setText(m_errorLine, *m_error);
}

// Goes kind by kind like the list, so the result is in the order of the cards. The pointers lead
// into the list's own copy and hold until its next setMaterials().
QList<const StockMaterial*> CountPage::shownMaterials() const
{
    QList<const StockMaterial*> shown;
    if (!m_list->materials())
        return shown;
    for (const StockKind kind : kStockKinds) {
        for (const StockMaterial& material : m_list->materials()->items) {
            if (material.kind == kind)
                shown.append(&material);
        }
    }
    return shown;
}

CountCard* CountPage::card(const QString& materialId) const
{
    return m_list->card(materialId);
}

QtyInput* CountPage::input(const QString& materialId)
{
    CountCard* made = m_list->reveal(materialId);
    return made ? made->input() : nullptr;
}

// Before the first list arrives, every code counts as unknown. An unknown code also takes the mark
// off the card scanned before, so no card looks chosen by it.
void CountPage::onScan(const QString& code)
{
    const StockMaterial* found = m_list->materials() ? m_list->materials()->byBarcode(code) : nullptr;
    if (!found) {
        m_unmatchedCode = code;
        m_focusedId.reset();
        m_list->setScanned(std::nullopt);
        follow();
        return;
    }
    m_unmatchedCode.reset();
    m_focusedId = found->id;
    follow();
    jumpTo(found->id);
}

// Works in two parts: the card is made and marked at once, but its final position is known only
// after the layout has run, so scrolling and focus wait for a later turn of the event loop.
void CountPage::jumpTo(const QString& materialId)
{
    // The card is made where it stands, whatever lies between; it stays made while it is marked.
    CountCard* card = m_list->setScanned(materialId);
    if (!card)
        return;
    card->input();
    // Once the page is laid out again with the marked card, it is brought to a third of the height
    // and its field takes the keyboard.
    QPointer<CountCard> target(card);
    // With the page as context the call is dropped if the page is gone, and the QPointer covers a
    // card deleted in the meantime, for example after another scan.
    QTimer::singleShot(0, this, [this, target] {
        if (!target)
            return;
        QScrollArea* scroll = scrollArea();
        settleLayouts();
        const int top = target->mapTo(scroll->widget(), QPoint(0, 0)).y();
        QScrollBar* bar = scroll->verticalScrollBar();
        // `top` is measured in the scrolled widget, on the same scale as the bar's value. With an
        // alignment of one third, a card at 1000 in a viewport 600 high gives 800; one at 100
        // gives -100, which is raised to the bar's minimum.
        const int goal =
            qBound(bar->minimum(), top - int(scanAlignment * scroll->viewport()->height()), bar->maximum());
        auto* moving = new QPropertyAnimation(bar, "value", bar);
        moving->setDuration(scrollMs);
        moving->setEasingCurve(QEasingCurve::OutCubic);
        // No start value is set, so the move begins where the bar stands.
        moving->setEndValue(goal);
        moving->start(QAbstractAnimation::DeleteWhenStopped);
        if (QtyInput* field = target->input())
            field->field()->setFocus(Qt::OtherFocusReason);
    });
}

bool CountPage::focusNextPrevChild(bool next)
{
    // The cards stand between the barcode field and the note in the Tab order, whatever order they
    // were made in.
    QWidget* focus = focusWidget();
    const QList<QWidget*> scanStops = CountList::stopsOf(m_scanField);
    // Tab leaving the last stop of the scan field, or Shift+Tab leaving the note, enters the list.
    // With no material enter() returns false and Qt's order applies.
    const bool intoList = next ? !scanStops.isEmpty() && focus == scanStops.last() : focus == m_note;
    if (intoList && m_list->enter(next))
        return true;
    return TitledPage::focusNextPrevChild(next);
}

// Asks when the note or any controller holds more than spaces. m_counted is read whole, so a
// quantity typed for a material no longer listed counts too.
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
        // A material whose controller was never asked for has nothing typed and is left out. The
        // big-unit choice counts just for a unit that has one.
        if (const QtyController* counted = m_counted.value(material->id))
            typed.append(TypedCount{material->id, counted->text(), counted->big() && hasBigUnit(material->unit)});
    }
    // No result here means nothing is sent at all, not even the other quantities; the error line
    // shows and the typed texts stay.
    const std::optional<QList<CountLine>> lines = countLines(typed);
    if (!lines) {
        m_error = InvStrings(m_language)(u"invalid_input");
        follow();
        return;
    }
    launchTask(doSave(*lines, countNote(m_note->text())), kStockLogTag, this);
}

// Takes its arguments by value because a coroutine can outlast the call that started it. The page
// may be closed while the count runs, so no member is touched after the co_await until `self` has
// been checked.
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
    // The page stays open with the typed quantities still in m_counted, so the count can be sent
    // again.
    if (m_controller)
        m_error = stockErrorText(InvStrings(m_language), m_controller->error());
    follow();
}

void openCountPage(QWidget* from, StockController& controller, LocaleController& locale, ScanBarcode scan)
{
    Navigator::push(from, new CountPage(controller, locale, std::move(scan)));
}

} // namespace velmora
