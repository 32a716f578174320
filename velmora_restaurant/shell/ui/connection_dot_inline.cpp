/*
 * Paints the connection state as a small dot and keeps its tooltip and accessible name in the
 * current language. A state change goes through rebuild(), which picks the texts again and asks
 * for a repaint; painting then reads the state and the theme's colours afresh.
 */
#include "velmora_restaurant/shell/ui/connection_dot_inline.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/shop/ui/shop_formatting.h"

#include <QPainter>

namespace velmora {

ConnectionDotInline::ConnectionDotInline(bool online, LocaleController* locale, QWidget* parent)
    : QWidget(parent), m_online(online), m_locale(locale)
{
    setObjectName(QString::fromLatin1(testKey));
    setFixedSize(sizeHint());
    followLanguageAndTheme(this, locale, &ConnectionDotInline::rebuild, qOverload<>(&QWidget::update));
    rebuild();
}

void ConnectionDotInline::setOnline(bool online)
{
    // A repeated state costs neither new texts nor a repaint.
    if (online == m_online)
        return;
    m_online = online;
    rebuild();
}

void ConnectionDotInline::rebuild()
{
    const QString language = shopLanguage(m_locale);
    setToolTip((m_online ? shop_texts::connected : shop_texts::offline).pick(language));
    // The dot has no text of its own, so assistive tools get the same words as the tooltip.
    setAccessibleName(toolTip());
    update();
}

void ConnectionDotInline::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // In the 10 by 10 widget the ellipse spans 1 to 9. The 1.5 wide outline adds 0.75 on each
    // side, reaching 0.25 to 9.75, so it is not clipped.
    const QRectF dot = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_online) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.success);
    } else {
        painter.setPen(QPen(colors.error, 1.5));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawEllipse(dot);
}

} // namespace velmora
