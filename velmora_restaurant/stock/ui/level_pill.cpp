/*
 * Draws a stock level as a pill, for the widget and for rows that paint themselves. The widget
 * goes through the same static paint() and widthOf() as those rows, so measuring and drawing share
 * the constants, the font and the label. setLevel() refreshes the text and asks for a new layout
 * and a repaint; paintEvent() then compares the drawn label with the full one to set the "elided"
 * property.
 */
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

QFont labelFont(const QString& language)
{
    return WidgetStyle::sizedFont(language, 12, 800);
}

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

QSize LevelPill::sizeHint() const
{
    return {widthOf(m_level, m_language), kHeight};
}

QSize LevelPill::minimumSizeHint() const
{
    // Padding and icon, 30 pixels wide: a pill may shrink until the label has no room, and the
    // icon still tells the level.
    return {2 * kPadding + kIcon, kHeight};
}

int LevelPill::widthOf(StockLevel level, const QString& language)
{
    const QString text = levelLabel(InvStrings(language), level);
    // A 50-pixel label gives 16 + 14 + 4 + 50 + 2 = 86. In a box of that width paint() leaves 86 -
    // 34 = 52 pixels for the text, so the label is not cut.
    return 2 * kPadding + kIcon + kGap + QFontMetrics(labelFont(language)).horizontalAdvance(text) + 2;
}

void LevelPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QString shown = paint(painter, QRectF(rect()), m_level, m_language, vm(this), layoutDirection());
    setProperty("elided", shown != m_text);
}

QString LevelPill::paint(QPainter& painter, const QRectF& box, StockLevel level, const QString& language,
                         const VmColors& colors, Qt::LayoutDirection direction)
{
    const QColor color = colorOf(colors, level);
    // Saved here and restored at the end, so a row that lends its own painter gets its pen, brush,
    // font and hints back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ground = color;
    ground.setAlphaF(0.14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    const bool rtl = direction == Qt::RightToLeft;
    // Icon and text swap sides by direction: in a box from 0 to 100 the icon starts at 8, or at
    // 100 - 8 - 14 = 78 from right to left.
    const qreal iconX = rtl ? box.right() - kPadding - kIcon : box.left() + kPadding;
    Icons::paint(painter, iconOf(level), QRectF(iconX, box.top() + (box.height() - kIcon) / 2, kIcon, kIcon), color,
                 direction);
    const qreal textWidth = box.width() - 2 * kPadding - kIcon - kGap;
    const QRectF textBox = rtl ? QRectF(box.left() + kPadding, box.top(), textWidth, box.height())
                               : QRectF(box.left() + kPadding + kIcon + kGap, box.top(), textWidth, box.height());
    painter.setFont(labelFont(language));
    painter.setPen(color);
    const QString text = levelLabel(InvStrings(language), level);
    const QString shown = QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, int(textWidth));
    // AlignAbsolute stops Qt from mirroring left and right again for a right-to-left painter, as
    // the side is already chosen here.
    painter.drawText(textBox, Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), shown);
    painter.restore();
    return shown;
}

} // namespace velmora
