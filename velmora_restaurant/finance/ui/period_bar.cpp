/*
 * Draws the period chips and the comparison switch and passes what the user does to the
 * FinanceController. The controller holds the choice: a click calls select() or setCompare(), and
 * rebuild() reads the preset, the range and the switch back into the widgets. The constructor
 * leaves chips and switch without text, so rebuild() has to follow with a language. The custom
 * chip selects nothing itself but runs the callback given by the owner of the bar.
 */
#include "velmora_restaurant/finance/ui/period_bar.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/state/finance_controller.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace velmora {

namespace {

// The name serves both the object name and the text key: `today` gives `fin-preset-today` and
// `p_today`.
struct PresetChip
{
    FinancePreset preset;
    QStringView name;
};

// This is the order on screen, and rebuild() pairs m_chips[i] with kChips[i], so the buttons must
// be made in this order.
constexpr std::array<PresetChip, 5> kChips{{{FinancePreset::today, u"today"},
                                            {FinancePreset::yesterday, u"yesterday"},
                                            {FinancePreset::week, u"week"},
                                            {FinancePreset::month, u"month"},
                                            {FinancePreset::custom, u"custom"}}};

} // namespace

PeriodBar::PeriodBar(FinanceController& finance, std::function<void()> onCustom, bool showCompare, QWidget* parent)
    : QWidget{parent}, m_finance{&finance}, m_onCustom{std::move(onCustom)}
{
    QVBoxLayout* column = flushColumn(this, 4);
    auto* chipRow = new QWidget(this);
    auto* chips = new FlowLayout(chipRow, 8, 8);
    for (const PresetChip& chip : kChips) {
        auto* button = new VmChipButton(chipRow);
        button->setObjectName(QStringLiteral("fin-preset-") + chip.name.toString());
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        const FinancePreset preset = chip.preset;
        // Qt flips a checkable button before it emits clicked, so the rebuild comes first and
        // restores the checks. If the custom range is then not chosen, the custom chip does not
        // stay checked by mistake.
        connect(button, &QPushButton::clicked, this, [this, preset] {
            // A chip shows the controller's choice, not its own.
            rebuild(property("languageCode").toString());
            if (preset == FinancePreset::custom) {
                if (m_onCustom)
                    m_onCustom();
            } else if (m_finance) {
                m_finance->select(preset);
            }
        });
        chips->addWidget(button);
        m_chips.append(button);
    }
    column->addWidget(chipRow);

    m_compareRow = new QWidget(this);
    m_compareRow->setMinimumHeight(44);
    auto* compareLine = new QVBoxLayout(m_compareRow);
    compareLine->setContentsMargins(0, 0, 0, 0);
    m_compare = new QCheckBox(m_compareRow);
    m_compare->setObjectName(QString::fromLatin1(compareKey));
    m_compare->setCursor(Qt::PointingHandCursor);
    connect(m_compare, &QCheckBox::toggled, this, [this](bool on) {
        if (m_finance)
            m_finance->setCompare(on);
    });
    compareLine->addWidget(m_compare);
    // The switch is made even when it is not wanted and merely hidden, so rebuild() can set it
    // without a test.
    m_compareRow->setVisible(showCompare);
    column->addWidget(m_compareRow);
}

void PeriodBar::rebuild(const QString& languageCode)
{
    if (!m_finance)
        return;
    // Kept as a property so that the click handler can rebuild in the language last shown.
    setProperty("languageCode", languageCode);
    const RpStrings t = RpStrings::of(languageCode);
    const FinanceController& finance = *m_finance;
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        const PresetChip& chip = kChips[size_t(i)];
        QPushButton* button = m_chips[i];
        button->setChecked(finance.preset() == chip.preset);
        if (chip.preset != FinancePreset::custom) {
            WidgetStyle::setText(button, t(QStringLiteral("p_") + chip.name.toString()));
            continue;
        }
        // The days stand on the chip while custom is the active preset; under another preset the
        // range belongs to that preset, so the chip shows its general name.
        const DayRange days = finance.range();
        WidgetStyle::setText(button, finance.preset() == FinancePreset::custom
                                         ? dayRangeText(languageCode, days.from, days.to)
                                         : t(u"p_custom"));
        // A new icon lays the whole tab out again: set only when its colour changes.
        const QColor ink = button->isChecked() ? vm(this).navy : vm(this).text;
        // m_customInk starts as an invalid colour, so the first rebuild sets the icon.
        if (ink != m_customInk) {
            m_customInk = ink;
            button->setIcon(Icons::icon(IconName::calendar, ink));
        }
    }
    // Without the blocker, setChecked() would emit toggled and send the controller's own value
    // back to it through setCompare().
    const QSignalBlocker quiet(m_compare);
    m_compare->setChecked(finance.compare());
    WidgetStyle::setText(m_compare, t(u"compare"));
}

} // namespace velmora
