/*
 * Edits the discount of an item draft: its kind, its percentage and, for a timed one, the first
 * and last day and the windows. Choosing a kind or a day writes to the draft and emits changed();
 * refresh() then reads the draft back and shows only the controls that fit the kind. The end is
 * stored as the midnight after the last day, so reading it for display takes a minute off. The
 * draft and the clock are held by reference and must outlive the section.
 */
#include "velmora_restaurant/menu/ui/discount_section.h"

#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/item_draft.h"
#include "velmora_restaurant/menu/domain/menu_log_tag.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/ui/draft_text_field.h"
#include "velmora_restaurant/menu/ui/editor_controls.h"
#include "velmora_restaurant/menu/ui/item_edit_pickers.h"
#include "velmora_restaurant/menu/ui/windows_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The order must match both the chips built in the constructor and the values of DiscountKind: a
// chip's index is cast straight to the enum, and refresh() casts the enum back to select a chip.
const UiText* const kKindTexts[3] = {&item_edit_texts::noDiscount, &item_edit_texts::permanent,
                                     &item_edit_texts::timed};

} // namespace

DiscountSection::DiscountSection(ItemDraft& draft, const Clock& clock, QWidget* parent)
    : QWidget(parent), m_draft(draft), m_clock(clock)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_heading = WidgetStyle::label(this);
    column->addWidget(m_heading);
    m_unreadable = WidgetStyle::label(this, unreadableKey);
    column->addWidget(m_unreadable);
    // The chips start with empty labels because the language is first known in refresh(), which
    // sets all three.
    m_kind = new ChoiceChips(
        {{QString(), QStringLiteral("none")},
         {QString(), QStringLiteral("permanent")},
         {QString(), QStringLiteral("timed")}},
        std::nullopt, QString::fromLatin1(kindKey),
        [this](int index) {
            m_draft.discount.kind = DiscountKind(index);
            emit changed();
        },
        this);
    m_kind->setObjectName(QString::fromLatin1(kindKey));
    column->addWidget(m_kind);
    m_percent = new DraftTextField(QString::fromLatin1(percentKey), DraftTextField::Mode::digits, 2, 1, this);
    m_percent->setMaximumWidth(260);
    m_percent->setValue(m_draft.discount.percent);
    // Typing updates the draft without emitting changed(), unlike a choice of kind or day.
    connect(m_percent, &DraftTextField::edited, this, [this](const QString& text) { m_draft.discount.percent = text; });
    column->addWidget(m_percent);

    m_timed = new QWidget(this);
    auto* timed = new QVBoxLayout(m_timed);
    timed->setContentsMargins(0, 0, 0, 0);
    timed->setSpacing(10);
    auto* days = new QHBoxLayout;
    days->setSpacing(8);
    m_from = WidgetStyle::button(fromKey, "outlined", m_timed);
    m_until = WidgetStyle::button(untilKey, "outlined", m_timed);
    for (QPushButton* button : {m_from, m_until}) {
        // Dates read left to right in every language.
        button->setLayoutDirection(Qt::LeftToRight);
        days->addWidget(button, 1);
    }
    timed->addLayout(days);
    m_hint = WidgetStyle::label(m_timed);
    timed->addWidget(m_hint);
    m_windows = new WindowsEditor(QStringLiteral("dwin"), m_draft.discount.windows, ItemDraft::maxWindows, m_timed);
    connect(m_windows, &WindowsEditor::changed, this, &DiscountSection::changed);
    timed->addWidget(m_windows);
    column->addWidget(m_timed);

    connect(m_from, &QPushButton::clicked, this, [this] { launchTask(pickDate(true), kMenuLogTag, this); });
    connect(m_until, &QPushButton::clicked, this, [this] { launchTask(pickDate(false), kMenuLogTag, this); });
}

QCoro::Task<> DiscountSection::pickDate(bool first)
{
    // The section can be destroyed while the picker is open. The guarded pointer turns null then,
    // and it is tested after the co_await before any member is used.
    QPointer<DiscountSection> self(this);
    const QDateTime now = m_clock.now().toLocalTime();
    const std::optional<QDateTime>& chosen = first ? m_draft.discount.from : m_draft.discount.until;
    // Opens on the day already chosen, else on today. An end stored as 11 May 00:00 becomes 10 May
    // 23:59 after taking off 60 seconds, so the picker opens on 10 May, the last day the user
    // chose.
    const QDate shown = chosen ? (first ? *chosen : chosen->addSecs(-60)).date() : now.date();
    auto picking = pickDay(self.data(), shown, now.date(), now.addSecs(horizonSeconds).date(), m_language);
    const std::optional<QDate> day = co_await std::move(picking);
    if (!self || !day)
        co_return;
    // The first day from its midnight; the last one whole, up to the midnight that ends it.
    if (first)
        m_draft.discount.from = QDateTime(*day, QTime(0, 0));
    else
        m_draft.discount.until = QDateTime(day->addDays(1), QTime(0, 0));
    // Reached only when a day was picked; going back leaves the draft as it was and emits nothing.
    emit changed();
}

void DiscountSection::refresh(const QString& languageCode, bool enabled, bool unreadable)
{
    using namespace item_edit_texts;
    // Kept for pickDate(), which starts later from a click and gets no language passed in.
    m_language = languageCode;
    WidgetStyle::setText(m_heading, discount.pick(languageCode));
    editor_controls::styleHeading(m_heading, languageCode);
    // The notice depends on the caller's flag alone; the controls below it stay governed by the
    // kind and by enabled.
    WidgetStyle::setVisible(m_unreadable, unreadable);
    WidgetStyle::setText(m_unreadable, discountUnreadable.pick(languageCode));
    editor_controls::styleHint(m_unreadable, languageCode);
    QStringList labels;
    for (const UiText* text : kKindTexts)
        labels.append(text->pick(languageCode));
    m_kind->setLabels(labels);
    m_kind->setSelected(int(m_draft.discount.kind));
    WidgetStyle::setEnabled(m_kind, enabled);

    const DraftDiscount& current = m_draft.discount;
    // Hiding a control doesn't clear its value. Going from timed to none and back changes only the
    // kind, so the percentage, days and windows reappear as they were.
    WidgetStyle::setVisible(m_percent, current.kind != DiscountKind::none);
    m_percent->setLabel(percent.pick(languageCode), languageCode);
    // Each edit has already been stored in the draft, so this puts back the text the user typed
    // and also brings in a value changed elsewhere.
    m_percent->setValue(current.percent);
    WidgetStyle::setEnabled(m_percent, enabled);

    WidgetStyle::setVisible(m_timed, current.kind == DiscountKind::timed);
    // For the last day this takes off the same 60 seconds as pickDate(); without it, a discount
    // whose last day is 10 May would be labelled 11 May. A day not yet chosen shows the prompt to
    // pick one instead.
    const auto dayLine = [&](const UiText& label, const std::optional<QDateTime>& moment, bool last) {
        const QString day = moment ? dayText((last ? moment->addSecs(-60) : *moment).date())
                                   : item_edit_texts::pickDate.pick(languageCode);
        return label.pick(languageCode) + QStringLiteral(": ") + day;
    };
    WidgetStyle::setText(m_from, dayLine(fromDay, current.from, false));
    WidgetStyle::setText(m_until, dayLine(untilDay, current.until, true));
    WidgetStyle::setEnabled(m_from, enabled);
    WidgetStyle::setEnabled(m_until, enabled);
    WidgetStyle::setText(m_hint, windowsHint.pick(languageCode));
    editor_controls::styleHint(m_hint, languageCode);
    m_windows->refresh(languageCode, enabled);
}

} // namespace velmora
