/*
 * Paints a full-width button that sums up the cart, in two steps. Rebuild reads the controller and
 * keeps the language, title, total and item count in members; painting draws from those members
 * alone, so a change in the cart shows only after the next rebuild. Colours and layout direction
 * are looked up at each paint instead.
 */
#include "velmora_restaurant/counter/ui/pos_cart_bar.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/pos_controller.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {

PosCartBar::PosCartBar(PosController& controller, QWidget* parent) : QPushButton(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("pos-cart-bar"));
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void PosCartBar::rebuild(const QString& language)
{
    const PosStrings strings(language);
    const Cart& cart = m_controller.cart();
    const std::optional<PosOrder>& tab = m_controller.activeTab();
    m_language = language;
    m_title = tab ? strings(u"tab_adding", {{QStringLiteral("t"), QLatin1Char('#') + QString::number(tab->number)}})
                  : strings(u"cart_title");
    m_total = money(language, cart.totalMinor());
    m_count = cart.count();
    // The title and total are painted, not set as the button's text, so assistive tools would find
    // no name without this.
    setAccessibleName(m_title + QLatin1Char(' ') + m_total);
    update();
}

// Does not call QPushButton's own painting, so no style frame or button text appears. Places are
// worked out left to right first, then the icon, total and title are moved for right to left.
void PosCartBar::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 14, 14);
    painter.fillPath(shape, colors.accent);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int pad = 16;
    QRect icon(pad, (height - 24) / 2, 24, 24);
    if (rtl)
        icon.moveRight(width() - pad);
    Icons::paint(painter, IconName::bag, icon, Qt::white);
    if (m_count > 0) {
        const QString count = QString::number(m_count);
        const QFont badgeFont = WidgetStyle::font(m_language, VmTextRole::labelSmall, 700);
        // At least as wide as it is high, so one digit makes a circle: a 7 px digit gives 15,
        // raised to 18, while 14 px of digits give 22.
        const int side = qMax(18, QFontMetrics(badgeFont).horizontalAdvance(count) + 8);
        const QRect badge(icon.right() - side / 2, icon.top() - 6, side, 18);
        painter.setBrush(colors.brand);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(badge, 9, 9);
        painter.setFont(badgeFont);
        painter.setPen(colors.navy);
        painter.drawText(badge, Qt::AlignCenter, count);
    }
    const QFont totalFont = WidgetStyle::font(m_language, VmTextRole::titleMedium, 700);
    const int totalWidth = QFontMetrics(totalFont).horizontalAdvance(m_total) + 4;
    QRect total(width() - pad - totalWidth, 0, totalWidth, height);
    if (rtl)
        total.moveLeft(pad);
    painter.setFont(totalFont);
    painter.setPen(Qt::white);
    painter.drawText(total, Qt::AlignVCenter | Qt::AlignHCenter, m_total);
    const QFont titleFont = WidgetStyle::font(m_language, VmTextRole::titleSmall, 600);
    // What both paddings, the icon with its gap (24 + 16), the total and a last gap of 16 leave: a
    // 400 px bar with an 80 px total has 400 - 32 - 40 - 80 - 16 = 232 for the title.
    QRect title(icon.right() + 16, 0, width() - 2 * pad - 40 - totalWidth - 16, height);
    if (rtl)
        title.moveRight(icon.left() - 16);
    painter.setFont(titleFont);
    // The painter follows the bar's direction: a leading alignment lands on the right in Arabic.
    painter.drawText(title, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(titleFont).elidedText(m_title, Qt::ElideRight, title.width()));
}

} // namespace velmora
