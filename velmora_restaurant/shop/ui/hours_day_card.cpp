/*
 * Draws one day of the weekly hours and reports the user's taps as signals that carry the day
 * number. The widgets are built once in the constructor; display() then fills them and shows or
 * hides them to match the periods it is given. No period is stored here, so a tap changes the
 * hours only if the receiver updates its own data and calls display() again.
 */
#include "velmora_restaurant/shop/ui/hours_day_card.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/l10n/hours_texts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Makes the object name unique to the day: "hours-from-" and 3 give "hours-from-3".
QString keyOf(const char* prefix, int day)
{
    return QString::fromLatin1(prefix) + QString::number(day);
}

// The time is isolated as left-to-right text so that its digits and colon keep their order after
// an Arabic label.
QString endText(const UiText& label, const QString& languageCode, const QString& time)
{
    return label.pick(languageCode) + QLatin1Char(' ') + ltrIsolate(time);
}

} // namespace

QString dayName(const QString& languageCode, int day)
{
    // The range test keeps the index inside the table: 0 to 5 pass through, while 6, -1 and 9 all
    // give entry 6.
    return words::weekdays[day >= 0 && day <= 5 ? day : 6].pick(languageCode);
}

HoursDayCard::HoursDayCard(int day, QWidget* parent) : QWidget(parent), m_day(day)
{
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* firstRow = new QHBoxLayout;
    m_switch = new QCheckBox;
    m_switch->setObjectName(keyOf("hours-day-", day));
    QFont bold = m_switch->font();
    bold.setBold(true);
    m_switch->setFont(bold);
    firstRow->addWidget(m_switch);
    firstRow->addStretch();
    m_from = timeButton("hours-from-", HoursEnd::from);
    m_to = timeButton("hours-to-", HoursEnd::to);
    firstRow->addWidget(m_from);
    firstRow->addWidget(m_to);
    column->addLayout(firstRow);

    // The second period sits in a widget of its own, not a bare layout, so that one setVisible()
    // call hides its label, both buttons and the remove button together.
    m_secondRow = new QWidget;
    auto* secondRow = new QHBoxLayout(m_secondRow);
    secondRow->setContentsMargins(0, 0, 0, 0);
    m_secondLabel = new QLabel;
    secondRow->addWidget(m_secondLabel);
    secondRow->addStretch();
    m_from2 = timeButton("hours-from2-", HoursEnd::secondFrom);
    m_to2 = timeButton("hours-to2-", HoursEnd::secondTo);
    secondRow->addWidget(m_from2);
    secondRow->addWidget(m_to2);
    m_remove = new QToolButton;
    m_remove->setObjectName(keyOf("hours-second-remove-", day));
    m_remove->setAutoRaise(true);
    secondRow->addWidget(m_remove);
    column->addWidget(m_secondRow);

    m_add = new VmTextButton;
    m_add->setObjectName(keyOf("hours-second-add-", day));
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(m_add);
    addRow->addStretch();
    column->addLayout(addRow);

    m_card = new VmCard(inner, QMargins{16, 8, 16, 8}, std::nullopt, 1, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);

    // Listens to clicked, not toggled: display() calls setChecked(), which emits toggled, and a
    // redraw would then be reported as if the user had switched the day.
    connect(m_switch, &QCheckBox::clicked, this, [this](bool on) { emit switched(m_day, on); });
    connect(m_remove, &QToolButton::clicked, this, [this] { emit secondRemoved(m_day); });
    connect(m_add, &QPushButton::clicked, this, [this] { emit secondAdded(m_day); });
}

// Serves all four time buttons. The end is captured by value in the connection, so the receiver
// learns which button was tapped without looking at the sender.
QPushButton* HoursDayCard::timeButton(const char* keyPrefix, HoursEnd end)
{
    auto* button = new VmOutlinedButton;
    button->setObjectName(keyOf(keyPrefix, m_day));
    connect(button, &QPushButton::clicked, this, [this, end] { emit timeTapped(m_day, end); });
    return button;
}

// Can be called again at any time, as every call sets the visibility of each optional part anew.
// Three layouts result: no first period shows the switch alone, a first period adds its two
// buttons and the add button, and two periods replace the add button with the second row.
void HoursDayCard::display(const QString& languageCode, const std::optional<HoursPeriod>& first,
                           const std::optional<HoursPeriod>& second)
{
    using namespace hours_texts;
    const VmColors& colors = vm(this);
    WidgetStyle::setText(m_switch, dayName(languageCode, m_day));
    // A click has already flipped the box by itself; this sets it back to what the data says.
    m_switch->setChecked(first.has_value());
    m_from->setVisible(first.has_value());
    m_to->setVisible(first.has_value());
    if (first) {
        WidgetStyle::setText(m_from, endText(from, languageCode, first->from));
        WidgetStyle::setText(m_to, endText(to, languageCode, first->to));
    }
    // A second period without a first one is not shown, so a closed day never has a stray second
    // row.
    m_secondRow->setVisible(first && second);
    if (first && second) {
        m_secondLabel->setText(secondPeriod.pick(languageCode));
        WidgetStyle::setText(m_from2, endText(from, languageCode, second->from));
        WidgetStyle::setText(m_to2, endText(to, languageCode, second->to));
        m_remove->setIcon(Icons::icon(IconName::close, colors.textMuted));
        m_remove->setToolTip(removeSecond.pick(languageCode));
        m_remove->setAccessibleName(removeSecond.pick(languageCode));
    }
    m_add->setVisible(first && !second);
    WidgetStyle::setText(m_add, addSecond.pick(languageCode));
    m_add->setIcon(Icons::icon(IconName::add, colors.link));
}

} // namespace velmora
