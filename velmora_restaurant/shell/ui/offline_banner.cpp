/*
 * Paints the offline strip by hand and derives its height from the wrapped sentence. rebuild()
 * sets the text and font that textRect() measures and paintEvent() draws, while followConnection()
 * only toggles visibility. Measuring and painting use the same paddings, icon size and gap; if
 * they differed, the text could wrap into more lines than the height allows.
 */
#include "velmora_restaurant/shell/ui/offline_banner.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_restaurant/shell/l10n/shell_texts.h"
#include "velmora_restaurant/shell/state/connection_controller.h"

#include <QFontMetrics>
#include <QPainter>

namespace velmora {

namespace {

const VmTextSpec kText{14, 1.3, 700, std::nullopt};
constexpr int kPadH = 16;
constexpr int kPadV = 10;
constexpr int kIcon = 20;
constexpr int kGap = 10;

} // namespace

OfflineBanner::OfflineBanner(ConnectionController* connection, LocaleController* locale, QWidget* parent)
    : QWidget{parent}, m_connection{connection}, m_locale{locale}
{
    setObjectName(QString::fromLatin1(testKey));
    // Holds because paintEvent() fills the whole rectangle, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QSizePolicy policy{QSizePolicy::Expanding, QSizePolicy::Fixed};
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A theme change needs only a repaint, since the colours are looked up in paintEvent().
    followLanguageAndTheme(this, locale, &OfflineBanner::rebuild, qOverload<>(&QWidget::update));
    if (connection)
        connect(connection, &ConnectionController::changed, this, &OfflineBanner::followConnection);
    rebuild();
    // Only hidden here: showing a widget before it has a parent would open it as a window.
    if (connection && connection->online())
        hide();
}

void OfflineBanner::rebuild()
{
    const QString language = m_locale ? m_locale->locale() : QStringLiteral("ar");
    m_text = shell_texts::offline.pick(language);
    setFont(VmFonts::font(kText, scriptOf(language)));
    setAccessibleName(m_text);
    // A new text or font can need another height, so the layout has to ask again.
    updateGeometry();
    update();
}

void OfflineBanner::followConnection()
{
    if (m_connection)
        setVisible(!m_connection->online());
}

QRect OfflineBanner::textRect(int width) const
{
    // A strip 480 wide leaves 480 - 32 - 20 - 10 = 418 for the text. The floor of 1 keeps the
    // width positive in a very narrow strip, and the huge height lets the text wrap freely.
    const int textWidth = qMax(1, width - 2 * kPadH - kIcon - kGap);
    return QFontMetrics{font()}.boundingRect(QRect{0, 0, textWidth, 100000}, Qt::TextWordWrap, m_text);
}

int OfflineBanner::heightForWidth(int width) const
{
    // Text lower than the icon still gives 20 + 2 * 10 = 40.
    return qMax(kIcon, textRect(width).height()) + 2 * kPadV;
}

QSize OfflineBanner::sizeHint() const
{
    const int width = qMax(this->width(), 480);
    return {width, heightForWidth(width)};
}

QSize OfflineBanner::minimumSizeHint() const
{
    return {2 * kPadH + kIcon + kGap + 40, heightForWidth(240)};
}

void OfflineBanner::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    QPainter painter{this};
    painter.fillRect(rect(), colors.error);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect inner = rect().adjusted(kPadH, kPadV, -kPadH, -kPadV);
    // QRect::right() is the last pixel inside, hence the + 1: at a width of 480 it is 463, and the
    // icon covers 444 to 463.
    const int iconX = rtl ? inner.right() - kIcon + 1 : inner.left();
    Icons::paint(painter, IconName::wifiOff, QRectF(iconX, inner.center().y() - kIcon / 2.0, kIcon, kIcon),
                 colors.onError);

    // Cuts the icon and gap off the leading side, which leaves the same width that textRect()
    // measured.
    QRect textBox = inner.adjusted(rtl ? 0 : kIcon + kGap, 0, rtl ? -(kIcon + kGap) : 0, 0);
    painter.setPen(colors.onError);
    painter.setFont(font());
    // Leading edge: the painter mirrors AlignLeft in a right-to-left widget.
    const int align = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    painter.drawText(textBox, align, m_text);
}

} // namespace velmora
