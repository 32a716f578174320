/*
 * Paints the header's panel and lays its widgets over it. The constructor decides once, from
 * `showSales` and `onSwitch`, which widgets exist; after that the shop controller's changed signal
 * and a language or theme switch both run rebuild(), which reads the state and today's figures
 * afresh and passes them on. paintEvent() takes the panel's lower edge and the change pill's place
 * from the laid-out widgets, so the painting follows the layout. PillCorner positions its two
 * children by hand and must be told when the badge comes, goes or changes.
 */
#include "velmora_restaurant/shop/ui/mobile_hero.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/restaurant_logo.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/shop/ui/accepting_pill.h"
#include "velmora_restaurant/shop/ui/indicators_row.h"
#include "velmora_restaurant/shop/ui/rush_badge.h"
#include "velmora_restaurant/shop/ui/shop_formatting.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace velmora {

namespace {
// Also how far the panel starts above the header, which hides its upper corners.
constexpr int kRadius = 24;
constexpr int kPad = 16;
// How far the busy-mode badge climbs over the pill's lower edge.
constexpr int kBadgeOverlap = 8;

// The pill of the change against yesterday: white over the red panel, nearly opaque. Any white let
// through lightens the red, and the panel's white text already only just reads on the red itself,
// so the pill takes the dark text that reads on it.
QColor changePillColor()
{
    QColor white = Qt::white;
    white.setAlphaF(0.8);
    return white;
}

// What the pill looks like over the panel, for choosing its text colour.
QColor changePillOnPanel(const VmColors& colors)
{
    const QColor pill = changePillColor();
    const qreal a = pill.alphaF();
    // Ordinary blending, channel by channel: the pill's share is its alpha and the accent has the
    // rest. With alpha 0.8, an accent channel of 0.5 becomes 1 × 0.8 + 0.5 × 0.2 = 0.9. The result
    // is opaque, so a text colour can be judged against it.
    return QColor::fromRgbF(pill.redF() * a + colors.accent.redF() * (1 - a),
                            pill.greenF() * a + colors.accent.greenF() * (1 - a),
                            pill.blueF() * a + colors.accent.blueF() * (1 - a));
}
} // namespace

// The restaurant's name in white, cut with an ellipsis; with the switcher, a drop-down arrow
// follows it and a tap opens the switcher.
class MobileHero::NameButton : public QAbstractButton
{
public:
    NameButton(bool withArrow, QWidget* parent) : QAbstractButton(parent), m_withArrow(withArrow)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (withArrow) {
            setObjectName(QStringLiteral("hero-switch"));
            setCursor(Qt::PointingHandCursor);
        } else {
            // Without a switcher the button only displays the name: it takes neither focus nor
            // clicks.
            setFocusPolicy(Qt::NoFocus);
            setEnabled(false);
        }
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // The 20 are the arrow's room; paintEvent() sets the same amount aside, and the two must
        // agree or the name is cut although it was given its full width.
        return {metrics.horizontalAdvance(WidgetStyle::shownText(this)) + (m_withArrow ? 20 : 0), metrics.height() + 4};
    }
    // The small minimum width lets the layout squeeze a long name beside the pill; paintEvent()
    // then cuts it.
    QSize minimumSizeHint() const override { return {40, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor white = vm(this).onAccent;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int arrow = m_withArrow ? 20 : 0;
        const QFontMetrics metrics(font());
        const QString shown = metrics.elidedText(WidgetStyle::shownText(this), Qt::ElideRight, width() - arrow);
        const int textWidth = metrics.horizontalAdvance(shown);
        // The box is exactly as wide as the shown text and sits at the starting edge, the right
        // one in right-to-left, so the arrow can be placed from the box and follows the last
        // letter, not the button's edge.
        QRect textBox(rtl ? width() - textWidth : 0, 0, textWidth, height());
        painter.setPen(white);
        painter.setFont(font());
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, shown);
        if (m_withArrow) {
            // The triangle is 10 wide and stays within the 20 set aside. In a button 200 wide with
            // text 80 wide, it spans 85 to 95 in left-to-right; in right-to-left the text starts
            // at 120 and the triangle spans 106 to 116.
            const qreal x = rtl ? textBox.left() - 14 : textBox.right() + 6;
            const qreal y = height() / 2.0 - 2;
            QPainterPath triangle;
            triangle.moveTo(x, y);
            triangle.lineTo(x + 10, y);
            triangle.lineTo(x + 5, y + 5);
            triangle.closeSubpath();
            painter.fillPath(triangle, white);
        }
    }

private:
    bool m_withArrow;
};

// The accepting pill with the busy-mode badge hanging over its lower end corner.
class MobileHero::PillCorner : public QWidget
{
public:
    PillCorner(ShopController& shop, LocaleController* locale, QWidget* parent)
        : QWidget(parent), pill(new AcceptingPill(shop, false, std::nullopt, locale, this)),
          badge(new RushBadge(false, this))
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        badge->hide();
    }

    QSize sizeHint() const override
    {
        const QSize p = pill->sizeHint();
        // Tests isHidden(), not isVisible(): a badge that was told to show counts here even while
        // the header itself is not on screen yet, so the first layout already leaves room for it.
        if (badge->isHidden())
            return p;
        const QSize b = badge->sizeHint();
        // The badge adds only the part below the pill. A pill of 100 by 36 with a badge of 70 by
        // 24 needs 100 by 52.
        return {qMax(p.width(), b.width()), p.height() + b.height() - kBadgeOverlap};
    }

    // No layout manages these two, since a layout would not let them overlap. Runs on each resize,
    // and from rebuild() for changes that leave the size as it was.
    void place()
    {
        const QSize p = pill->sizeHint();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        pill->setGeometry(rtl ? width() - p.width() : 0, 0, p.width(), p.height());
        const QSize b = badge->sizeHint();
        // The end corner: the left one in right-to-left.
        badge->setGeometry(rtl ? 0 : width() - b.width(), p.height() - kBadgeOverlap, b.width(), b.height());
        // The badge must lie above the pill where they overlap.
        badge->raise();
    }

    AcceptingPill* pill;
    RushBadge* badge;

protected:
    void resizeEvent(QResizeEvent*) override { place(); }
};

MobileHero::MobileHero(QString name, bool showSales, std::function<void()> onSwitch, ShopController& shop,
                       LocaleController* locale, QWidget* parent)
    : QWidget(parent), m_name(std::move(name)), m_showSales(showSales), m_onSwitch(std::move(onSwitch)), m_shop(&shop),
      m_locale(locale)
{
    setObjectName(QStringLiteral("mobile-hero"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    // With sales the indicators end at the header's lower edge, beyond the panel, so no margin
    // follows them. Without sales the panel fills the header and needs 16 + 4 = 20 under its last
    // row.
    column->setContentsMargins(kPad, kPad, kPad, m_showSales ? 0 : kPad + 4);
    column->setSpacing(14);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    m_logo = new RestaurantLogo(44, Qt::white, this);
    top->addWidget(m_logo, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_nameButton = new NameButton(static_cast<bool>(m_onSwitch), this);
    if (m_onSwitch)
        connect(m_nameButton, &QAbstractButton::clicked, this, [this] {
            if (m_onSwitch)
                m_onSwitch();
        });
    m_status = new BidiText(this);
    m_status->setObjectName(QStringLiteral("shop-status"));
    titles->addWidget(m_nameButton);
    titles->addWidget(m_status);
    top->addLayout(titles, 1);
    m_corner = new PillCorner(shop, locale, this);
    top->addWidget(m_corner, 0, Qt::AlignTop);
    column->addLayout(top);

    // Without sales these members stay null; rebuild() touches them only under the same flag, and
    // paintEvent() tests the pointers.
    if (m_showSales) {
        m_salesRow = new QWidget(this);
        auto* sales = new QHBoxLayout(m_salesRow);
        sales->setContentsMargins(0, 0, 0, 0);
        auto* figures = new QVBoxLayout;
        figures->setSpacing(0);
        m_salesTitle = new QLabel(m_salesRow);
        m_sales = new BidiText(m_salesRow);
        m_sales->setObjectName(QStringLiteral("sales-today"));
        figures->addWidget(m_salesTitle);
        figures->addWidget(m_sales);
        sales->addLayout(figures, 1);
        // This widget only holds the text and its margins; the header's paintEvent() draws the
        // rounded fill behind it.
        m_changePill = new QWidget(m_salesRow);
        auto* pill = new QHBoxLayout(m_changePill);
        pill->setContentsMargins(10, 4, 10, 4);
        m_change = new BidiText(m_changePill);
        m_change->setObjectName(QStringLiteral("sales-change"));
        pill->addWidget(m_change);
        sales->addWidget(m_changePill, 0, Qt::AlignBottom);
        column->addWidget(m_salesRow);

        m_indicators = new IndicatorsRow(shop.today(), locale, this);
        auto* inset = new QHBoxLayout;
        inset->setContentsMargins(0, 4, 0, 0);
        inset->addWidget(m_indicators);
        column->addLayout(inset);
    }

    connect(&shop, &ShopController::changed, this, &MobileHero::rebuild);
    followLanguageAndTheme(this, locale, &MobileHero::rebuild);
    rebuild();
}

void MobileHero::rebuild()
{
    const QString language = shopLanguage(m_locale);
    const VmColors& colors = vm(this);
    // The controller may have been destroyed before the header; both figures are then none, and
    // the status below is asked for as if online.
    const std::optional<ShopState> state = m_shop ? m_shop->state() : std::nullopt;
    const std::optional<TodaySummary> today = m_shop ? m_shop->today() : std::nullopt;

    WidgetStyle::keepFont(m_nameButton, language, 18, 800);
    WidgetStyle::setText(m_nameButton, m_name);
    m_nameButton->setAccessibleName(m_name);
    m_nameButton->updateGeometry();

    WidgetStyle::keepFont(m_status, language, 13, 500);
    WidgetStyle::keepTextColor(m_status, colors.onAccent);
    m_status->setText(shopStatus(colors, language, state, !m_shop || m_shop->online()).text);
    // At most two lines under the name.
    m_status->setMaximumHeight(2 * QFontMetrics(m_status->font()).lineSpacing() + 2);

    if (state && state->rush) {
        m_corner->badge->setExtraMinutes(state->rush->extraMinutes, language);
        m_corner->badge->show();
    } else {
        m_corner->badge->hide();
    }
    // The badge may have changed the size hint, so the layout is told; place() follows at once
    // because a corner that keeps its size gets no resize event.
    m_corner->updateGeometry();
    m_corner->place();

    if (m_showSales) {
        WidgetStyle::keepFont(m_salesTitle, language, 13, 600);
        WidgetStyle::keepTextColor(m_salesTitle, colors.onAccent);
        m_salesTitle->setText(shop_texts::salesTitle.pick(language));
        WidgetStyle::keepFont(m_sales, language, 28, 800);
        WidgetStyle::keepTextColor(m_sales, colors.onAccent);
        m_sales->setText(salesText(language, today));
        WidgetStyle::keepFont(m_change, language, 12, 600);
        // Chosen against the pill as blended with the panel, for the translucent white alone is
        // not the colour behind the text.
        WidgetStyle::keepTextColor(m_change, VmColors::readableOn(changePillOnPanel(colors)));
        // Without today's figures there is no change to tell, so the whole pill goes; the sales
        // line and the indicators stay and are given the missing value.
        m_changePill->setVisible(today.has_value());
        if (today)
            m_change->setText(salesChangeText(language, today->changePercent));
        m_indicators->setSummary(today);
    }
    update();
}

void MobileHero::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // QRect::bottom() is the last row inside, hence the + 1. Indicators at 180, 58 high, end at
    // 238, and the panel stops at 210, leaving 28 of them below it. Without indicators the panel
    // fills the header.
    const int bottom = m_indicators ? m_indicators->geometry().bottom() + 1 - indicatorsOverhang : height();
    QPainterPath panel;
    // Starts above the widget, where the upper corners are clipped away, and is taller by the same
    // amount: with a bottom of 210 it runs from -24 to 210, square at the top and rounded below.
    panel.addRoundedRect(QRectF(0, -kRadius, width(), bottom + kRadius), kRadius, kRadius);
    // The accent red is the same in both themes.
    painter.fillPath(panel, vm(this).accent);
    if (m_changePill && m_changePill->isVisible()) {
        const QColor translucent = changePillColor();
        // The pill sits inside the sales row, so its own position is relative to that row and has
        // to be mapped to the header. The parent paints before its children, so the text lands on
        // top of this fill.
        const QRect pill = QRect(m_changePill->mapTo(this, QPoint(0, 0)), m_changePill->size());
        painter.setPen(Qt::NoPen);
        painter.setBrush(translucent);
        painter.drawRoundedRect(QRectF(pill), pill.height() / 2.0, pill.height() / 2.0);
    }
}

} // namespace velmora
