/*
 * Shows one expense as a single card that opens by click or by key. The constructor lays out the
 * labels and writes their texts once, while restyle sets fonts, colours and the clip icon and runs
 * again whenever the palette changes. Mouse and keyboard both end in m_onOpen, which may be empty;
 * the card then just shows the expense.
 */
#include "velmora_restaurant/finance/ui/expense_card.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/l10n/finance_counts.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/ui/report_numbers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace velmora {

// The expense is read only here and not kept, so a changed expense needs a new card. Parts that do
// not apply are created and hidden rather than left out, which lets restyle use every pointer
// without a check.
ExpenseCard::ExpenseCard(const Expense& expense, const QString& languageCode, std::function<void()> onOpen,
                         QWidget* parent)
    : QWidget{parent}, m_language{languageCode}, m_hasPhoto{expense.hasAttachment}, m_onOpen{std::move(onOpen)}
{
    setObjectName(QStringLiteral("fin-expense-") + expense.id);
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets the card be reached with Tab as well as by click; without focus
    // keyPressEvent would get no keys.
    setFocusPolicy(Qt::StrongFocus);
    const RpStrings t = RpStrings::of(languageCode);

    auto* inside = new QWidget;
    QHBoxLayout* row = flushRow(inside, 12);
    auto* start = new QVBoxLayout;
    start->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    m_category = new QLabel(t(QStringLiteral("cat_") + expense.category), inside);
    // QLabel otherwise guesses the format from the content and could read a text as markup.
    m_category->setTextFormat(Qt::PlainText);
    titleRow->addWidget(m_category);
    m_clip = new QLabel(inside);
    m_clip->setFixedSize(16, 16);
    m_clip->setAccessibleName(t(u"e_attach_have"));
    m_clip->setToolTip(t(u"e_attach_have"));
    m_clip->setVisible(expense.hasAttachment);
    titleRow->addWidget(m_clip);
    titleRow->addStretch(1);
    start->addLayout(titleRow);

    // Reads as the date, a dot and the repetition, followed by a dash and the end date when the
    // repetition has one.
    QString when =
        dayText(expense.spentOn) + QStringLiteral(" · ") + t(QStringLiteral("e_repeat_") + expense.recurrence);
    if (expense.recurrenceUntil)
        when += QStringLiteral(" \u2013 ") + dayText(*expense.recurrenceUntil);
    m_when = WidgetStyle::label(inside);
    m_when->setTextFormat(Qt::PlainText);
    m_when->setText(when);
    start->addWidget(m_when);

    m_note = new ElidedText(2, inside);
    m_note->setText(expense.note.value_or(QString()));
    // An absent note and an empty one are treated alike; hidden, the label takes no room in the
    // layout.
    m_note->setVisible(expense.note && !expense.note->isEmpty());
    start->addWidget(m_note);

    m_times = WidgetStyle::label(inside);
    // Zero occurrences get a sentence of their own instead of a count of 0.
    m_times->setText(expense.occurrencesInRange > 0
                         ? finance_counts::timesInPeriod.fill(languageCode, expense.occurrencesInRange)
                         : t(u"e_not_in_range"));
    start->addWidget(m_times);
    row->addLayout(start, 1);

    auto* end = new QVBoxLayout;
    end->setSpacing(2);
    m_amount = new QLabel(money(languageCode, expense.amountMinor), inside);
    m_amount->setObjectName(QStringLiteral("fin-expense-amount"));
    end->addWidget(m_amount, 0, Qt::AlignTrailing);
    m_total = new QLabel(money(languageCode, expense.totalInRangeMinor), inside);
    m_total->setObjectName(QStringLiteral("fin-expense-range-total"));
    // Shown from two occurrences on: with one, the total would only repeat the amount above it.
    m_total->setVisible(expense.occurrencesInRange > 1);
    end->addWidget(m_total, 0, Qt::AlignTrailing);
    end->addStretch(1);
    row->addLayout(end);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new VmCard(inside, QMargins(14, 12, 14, 12), std::nullopt, 1, this));
    // Has to come last, since it uses all the labels made above.
    restyle();
}

// Qt sends the release to the widget that took the press, even when the pointer has left it. The
// rect check therefore lets a user drag off the card to cancel.
void ExpenseCard::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onOpen)
        m_onOpen();
}

// Return, Enter and Space open the card as they would a button, and returning here keeps the event
// from going further. Other keys, or any key when there is nothing to open, go to the base class,
// which leaves them to the parent.
void ExpenseCard::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        m_onOpen) {
        m_onOpen();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ExpenseCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

// Reads the current theme's colours and applies them to the existing labels; the texts stay
// untouched.
void ExpenseCard::restyle()
{
    const VmColors& colors = vm(this);
    WidgetStyle::setTextStyle(m_category, colors.text, m_language, VmTextRole::titleSmall, true);
    // The icon's colour is fixed in its pixels, so a new theme needs a new pixmap.
    m_clip->setPixmap(Icons::pixmap(IconName::attach, colors.textMuted, 16, devicePixelRatioF()));
    for (QLabel* muted : {m_when, m_times, m_total})
        WidgetStyle::setTextStyle(muted, colors.textMuted, m_language, VmTextRole::bodySmall);
    m_note->setFont(WidgetStyle::font(m_language, VmTextRole::bodyMedium));
    m_note->setColor(colors.text);
    WidgetStyle::setTextStyle(m_amount, colors.text, m_language, VmTextRole::titleSmall, true);
}

} // namespace velmora
