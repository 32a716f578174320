/*
 * Draws the order switch as a rounded pill and turns a tap into a request to the controller. The
 * controller's changed signal, a language change and setLabel() all lead to rebuild(), which reads
 * the shop state afresh and sets the checked and enabled flags, m_receiving and the shown text;
 * paintEvent() then draws from them. A click runs toggle(), which leaves the pill as it is and
 * asks for the opposite of the held state, so the pill turns only once the controller reports a
 * new one.
 */
#include "velmora_restaurant/shop/ui/accepting_pill.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/shop/ui/shop_action.h"
#include "velmora_restaurant/shop/ui/shop_formatting.h"

#include <QPainter>

namespace velmora {

namespace {
constexpr int kHeight = 44;
constexpr int kPadding = 16;
constexpr int kDot = 10;
constexpr int kGap = 8;
} // namespace

AcceptingPill::AcceptingPill(ShopController& shop, bool desk, std::optional<QString> label, LocaleController* locale,
                             QWidget* parent)
    : QAbstractButton(parent), m_shop(&shop), m_locale(locale), m_desk(desk), m_label(std::move(label))
{
    setObjectName(QString::fromLatin1(testKey));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&shop, &ShopController::changed, this, &AcceptingPill::rebuild);
    // A language change needs the full rebuild because the text and its width change; a theme
    // change only repaints, since the colours are read while painting.
    followLanguageAndTheme(this, locale, &AcceptingPill::rebuild, qOverload<>(&QWidget::update));
    // Bound to clicked and not to toggled: the setChecked() in rebuild() emits toggled, which
    // would start an action on a mere state update.
    connect(this, &QAbstractButton::clicked, this, &AcceptingPill::toggle);
    rebuild();
}

void AcceptingPill::setLabel(std::optional<QString> label)
{
    m_label = std::move(label);
    rebuild();
}

void AcceptingPill::rebuild()
{
    const QString language = shopLanguage(m_locale);
    const std::optional<ShopState> state = m_shop ? m_shop->state() : std::nullopt;
    // Without a state the pill counts as accepting but stays disabled.
    const bool accepting = !state || state->acceptingOrders;
    setChecked(accepting);
    setEnabled(m_shop && state && !m_shop->busy());
    // The pill tells the one state that decides whether orders arrive: a switch left on receives
    // nothing while the opening hours, a holiday or a pause keep orders away.
    const QString blocked = state ? state->blockedBy.value_or(QString()) : QString();
    // The switch comes first: switched off during a holiday reads as paused, while switched on
    // during a holiday reads as closed, with the error dot although isChecked() stays true.
    const bool paused = !accepting || blocked == QLatin1String(ShopState::paused);
    const bool closed = blocked == QLatin1String(ShopState::closed) || blocked == QLatin1String(ShopState::holiday);
    const bool online = !m_shop || m_shop->online();
    m_receiving = online && !paused && !closed;
    // Offline, nothing is received whatever the switch says.
    if (!online)
        WidgetStyle::setText(this, shop_texts::offline.pick(language));
    else if (m_label)
        WidgetStyle::setText(this, *m_label);
    else
        WidgetStyle::setText(this, (paused   ? shop_texts::pillPaused
                                    : closed ? shop_texts::pillClosed
                                             : shop_texts::pillReceiving)
                                       .pick(language));
    setAccessibleName(shop_texts::pillAccessible.pick(language));
    updateGeometry();
    update();
}

void AcceptingPill::toggle()
{
    if (!m_shop || !m_shop->state())
        return;
    const bool accepting = !m_shop->state()->acceptingOrders;
    // The wanted value is fixed before the action starts, and the lambda holds the controller
    // pointer and that value, not the pill.
    launchShopAction(window(), *m_shop, m_locale, [shop = m_shop, accepting] { return shop->setAccepting(accepting); });
}

QFont AcceptingPill::labelFont() const
{
    QFont f = font();
    f.setWeight(QFont::Bold);
    return f;
}

QSize AcceptingPill::sizeHint() const
{
    // A text 60 pixels wide gives 16 + 10 + 8 + 60 + 16 = 110.
    return {kPadding + kDot + kGap + QFontMetrics(labelFont()).horizontalAdvance(WidgetStyle::shownText(this)) +
                kPadding,
            kHeight};
}

void AcceptingPill::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(m_desk ? QPen(colors.outlineVariant, 1) : QPen(Qt::NoPen));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    // The ring only once the keyboard moved the focus, as the style draws it.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(colors.focus, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), box.height() / 2 - 1, box.height() / 2 - 1);
    }

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // At a width of 110 the dot starts at 16, or at 84 from right to left; the text box below
    // spans 34 to 94, or 16 to 76.
    const qreal dotX = rtl ? width() - kPadding - kDot : kPadding;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_receiving ? colors.success : colors.error);
    painter.drawEllipse(QRectF(dotX, (height() - kDot) / 2.0, kDot, kDot));

    QColor ink = colors.text;
    if (!isEnabled())
        ink.setAlphaF(0.6);
    painter.setPen(ink);
    painter.setFont(labelFont());
    const QRect textBox =
        rect().adjusted(rtl ? kPadding : kPadding + kDot + kGap, 0, rtl ? -(kPadding + kDot + kGap) : -kPadding, 0);
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, WidgetStyle::shownText(this));
}

} // namespace velmora
