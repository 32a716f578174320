#include "velmora_restaurant/stock/ui/level_pill.h"

#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"

#include <QFontMetrics>
#include <QPainter>

namespace velmora {

namespace {

constexpr int kIcon = 14;
constexpr int kHeight = 24;
constexpr int kPadding = 8;
constexpr int kGap = 4;

IconName iconOf(StockLevel level)
{
    switch (level) {
    case StockLevel::ok:
        return IconName::checkCircle;
    case StockLevel::low:
        return IconName::warning;
    case StockLevel::out:
        break;
    }
    return IconName::blocked;
}

} // namespace

LevelPill::LevelPill(StockLevel level, QString language, QWidget* parent)
    : QWidget(parent), m_level(level), m_language(std::move(language))
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setProperty("elided", false);
    setLevel(level);
}

QColor LevelPill::colorOf(const VmColors& colors, StockLevel level)
{
    switch (level) {
    case StockLevel::ok:
        return colors.success;
    case StockLevel::low:
        return colors.warning;
    case StockLevel::out:
        break;
    }
    return colors.error;
}

void LevelPill::setLevel(StockLevel level)
{
    m_level = level;
    m_text = levelLabel(InvStrings(m_language), level);
    setAccessibleName(m_text);
    updateGeometry();
    update();
}

QFont LevelPill::labelFont() const
{
    return WidgetStyle::sizedFont(m_language, 12, 800);
}

QSize LevelPill::sizeHint() const
{
    const int text = QFontMetrics(labelFont()).horizontalAdvance(m_text);
    return {2 * kPadding + kIcon + kGap + text + 2, kHeight};
}

QSize LevelPill::minimumSizeHint() const
{
    return {2 * kPadding + kIcon, kHeight};
}

void LevelPill::paintEvent(QPaintEvent*)
{
    const QColor color = colorOf(vm(this), m_level);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ground = color;
    ground.setAlphaF(0.14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    const QRectF box(rect());
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int iconX = rtl ? width() - kPadding - kIcon : kPadding;
    Icons::paint(painter, iconOf(m_level), QRectF(iconX, (height() - kIcon) / 2.0, kIcon, kIcon), color,
                 layoutDirection());
    const QRect textBox = rtl ? QRect(kPadding, 0, width() - 2 * kPadding - kIcon - kGap, height())
                              : QRect(kPadding + kIcon + kGap, 0, width() - 2 * kPadding - kIcon - kGap, height());
    painter.setFont(labelFont());
    painter.setPen(color);
    const QFontMetrics metrics(painter.font());
    const QString shown = metrics.elidedText(m_text, Qt::ElideRight, textBox.width());
    setProperty("elided", shown != m_text);
    painter.drawText(textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), shown);
}

} // namespace velmora
