/*
 * Taps and the shown choice travel in opposite directions. A click calls the owner's callback with
 * the index its chip got in add(), and the checked chip changes only when the owner calls
 * setSelected(). That index is also the chip's place in the list, which selecting and relabelling
 * rely on, so chips are only ever appended.
 */
#include "velmora_foundation/ui/choice_chips.h"

#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {
constexpr int kChipHeight = 36;
constexpr int kChipPadding = 14;
constexpr int kChipIcon = 18;
constexpr int kChipIconGap = 6;
} // namespace

// One chip: a pill with its label, filled in the brand yellow while chosen.
class ChoiceChips::Chip : public QAbstractButton
{
public:
    explicit Chip(QWidget* parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setCheckable(true);
    }

    void setIconPainter(IconPainter icon) { m_icon = std::move(icon); }

    QSize sizeHint() const override
    {
        const int icon = m_icon ? kChipIcon + kChipIconGap : 0;
        // Measured in the same heavier font the label is painted in, or the text could be cut. A
        // label 50 wide makes a chip of 50 + 2 * 14 = 78, or 102 with an icon.
        return {QFontMetrics(labelFont()).horizontalAdvance(WidgetStyle::shownText(this)) + icon + 2 * kChipPadding,
                kChipHeight};
    }

protected:
    // The owner decides what is chosen; a tap only reports.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override
    {
        const VmColors& colors = vm(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in, so that the outline, 1 wide and centred on its path, stays inside the
        // widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(isChecked() ? colors.brand : colors.outlineVariant, 1));
        painter.setBrush(isChecked() ? colors.brand : colors.surfaceLow);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        // The ring only once the keyboard moved the focus, as the style draws it.
        if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            painter.setPen(QPen(colors.focus, 2));
            painter.setBrush(Qt::NoBrush);
            // The radius shrinks by the same 1 as the box, which keeps the ring parallel to the
            // pill's edge.
            painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), box.height() / 2 - 1, box.height() / 2 - 1);
        }
        const QColor ink = isChecked() ? colors.navy : colors.text;
        QRect textBox = rect();
        if (m_icon) {
            // The icon at the start of the line, the label after it.
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            // The painter does not mirror for right to left, so the start is worked out here: in a
            // chip 102 wide the icon is at 14, or at 102 - 14 - 18 = 70.
            const int x = rtl ? width() - kChipPadding - kChipIcon : kChipPadding;
            m_icon(painter, QRectF(x, (height() - kChipIcon) / 2.0, kChipIcon, kChipIcon), ink);
            // Centring in the remaining box leaves the padding right: in a chip 102 wide the box
            // runs from 24 to 102, so a label of 50 runs from 38 to 88, 14 short of the end.
            textBox = rtl ? textBox.adjusted(0, 0, -(kChipIcon + kChipIconGap), 0)
                          : textBox.adjusted(kChipIcon + kChipIconGap, 0, 0, 0);
        }
        painter.setFont(labelFont());
        painter.setPen(ink);
        painter.drawText(textBox, Qt::AlignCenter, WidgetStyle::shownText(this));
    }

private:
    QFont labelFont() const
    {
        QFont f = font();
        f.setWeight(QFont::DemiBold);
        return f;
    }

    IconPainter m_icon;
};

ChoiceChips::ChoiceChips(QList<Option> options, std::optional<int> selected, const QString& keyPrefix,
                         std::function<void(int index)> onSelected, QWidget* parent)
    : QWidget(parent), m_keyPrefix(keyPrefix), m_onSelected(std::move(onSelected))
{
    m_flow = new FlowLayout(this, 8, 8);
    // Set before the chips are made, since add() reads it to check the chosen one.
    m_selected = selected;
    for (const Option& option : options)
        add(option);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The narrower the row, the more lines it wraps to; a parent layout asks for that height only
    // when the policy says so.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QAbstractButton* ChoiceChips::add(const Option& option)
{
    auto* chip = new Chip(this);
    WidgetStyle::setText(chip, option.label);
    chip->setIconPainter(option.icon);
    chip->setObjectName(m_keyPrefix + QLatin1Char('-') + option.keyText);
    const int index = static_cast<int>(m_chips.size());
    // A choice whose chip did not exist yet shows as soon as that chip is added.
    chip->setChecked(m_selected && *m_selected == index);
    // Connected to clicked, not toggled: setChecked() does not emit it, so setSelected() never
    // calls the owner back.
    connect(chip, &QAbstractButton::clicked, this, [this, index] {
        if (m_onSelected)
            m_onSelected(index);
    });
    m_flow->addWidget(chip);
    m_chips.append(chip);
    return chip;
}

void ChoiceChips::setCentred(bool centred)
{
    m_flow->setRowsCentred(centred);
    m_flow->invalidate();
}

void ChoiceChips::setSelected(std::optional<int> index)
{
    m_selected = index;
    // None, or an index past the end, leaves every chip unchecked.
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setChecked(index && *index == i);
}

void ChoiceChips::setLabels(const QStringList& labels)
{
    // Stops at the shorter list: chips without a new label keep the old one, and surplus labels
    // are ignored.
    for (qsizetype i = 0; i < m_chips.size() && i < labels.size(); ++i) {
        WidgetStyle::setText(m_chips[i], labels[i]);
        // The new text changes the size hint, so the row has to be laid out again.
        m_chips[i]->updateGeometry();
    }
}

} // namespace velmora
