/*
 * Builds one card of the offer picker. The offer's code is turned into a look once, in the
 * constructor, and that look selects the single builder that paints the frame and fills its
 * layout. Texts and colours are read from the strings and the palette only while building; the
 * card keeps just its copy of the offer and the look, so a change of language or palette needs a
 * new card. Taps on the frame and clicks on the star card's button both end in the same signal.
 */
#include "velmora_plans/ui/offer_card.h"

#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Returns a label locked to the pixmap's size, so a layout can't stretch it. The mirrored flag
// asks for the right-to-left form and is passed for the chevrons, which point along the reading
// direction; the star and the gift keep the default.
QLabel* iconLabel(QWidget* parent, IconName kind, const QColor& color, int size, bool mirrored = false)
{
    auto* label = new QLabel(parent);
    label->setPixmap(Icons::icon(kind, color, mirrored ? Qt::RightToLeft : Qt::LeftToRight).pixmap(size, size));
    label->setFixedSize(size, size);
    return label;
}

// Decided by the language of the strings, not by the widget's layout direction, so the icons agree
// with the texts on the card.
bool rightToLeft(const OfferStrings& strings)
{
    return strings.languageCode() == u"ar";
}

} // namespace

OfferCard::Look OfferCard::lookOf(const QString& code)
{
    if (code == OfferTerm::plan20000)
        return Look::star;
    if (code == OfferTerm::plan10000)
        return Look::basic;
    // A code that matches neither paid plan gets the quiet look, whose title shows no amount.
    return Look::free;
}

OfferCard::OfferCard(const OfferTerm& offer, const OfferStrings& strings, const PlanPalette& palette, QWidget* parent)
    : PlanFrame(parent), m_offer(offer), m_look(lookOf(offer.code))
{
    // The code makes the name distinct per offer, for example "offer-card-PLAN_20000".
    setObjectName(QString::fromLatin1(keyPrefix) + offer.code);
    setTappable(true);
    // Exactly one builder may run per card: each installs its own top-level layout, and a widget
    // accepts only one.
    switch (m_look) {
    case Look::star:
        buildStar(strings, palette);
        break;
    case Look::basic:
        buildBasic(strings, palette);
        break;
    case Look::free:
        buildFree(strings, palette);
        break;
    }
}

void OfferCard::buildStar(const OfferStrings& strings, const PlanPalette& palette)
{
    const QString lang = strings.languageCode();
    setFill(palette.accent);
    setRadius(20);
    // The widget takes ownership of the effect. The offset of 0, 6 lets the shadow fall below the
    // card rather than around it.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 14);
    column->setSpacing(10);

    auto* top = new QHBoxLayout;
    auto* badge = new PlanFrame(this);
    badge->setObjectName(badgeKey);
    badge->setFill(palette.brand);
    badge->setRadius(12);
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(10, 4, 12, 4);
    badgeRow->setSpacing(6);
    badgeRow->addWidget(iconLabel(badge, IconName::star, palette.onBrand, 16));
    auto* badgeText = new QLabel(strings.t(u"badge"), badge);
    WidgetStyle::setTextStyle(badgeText, palette.onBrand, lang, VmTextRole::labelMedium, true);
    badgeRow->addWidget(badgeText);
    top->addWidget(badge);
    // The stretch takes the spare width, which keeps the badge at the leading edge and the gift
    // icon at the trailing one.
    top->addStretch();
    top->addWidget(iconLabel(this, IconName::gift, palette.onAccent, 24));
    column->addLayout(top);

    column->addWidget(WidgetStyle::bidiText(this, strings.offerName(m_offer.code, m_offer.amountMinor),
                                            palette.onAccent, lang, VmTextRole::headlineMedium, true));
    // Without a gift the band is left out entirely, so the card never announces a gift of zero.
    // The total is added in minor units before formatting: an amount of 2000000 with a gift of
    // 500000 is passed to the money formatter as 2500000.
    if (m_offer.giftMinor > 0) {
        auto* band = new PlanFrame(this);
        band->setObjectName(giftLineKey);
        // White at alpha 38 of 255, about 15 percent, so the accent fill shows through and the
        // band stays a lighter shade of it.
        band->setFill(QColor(255, 255, 255, 38));
        band->setRadius(10);
        auto* bandRow = new QHBoxLayout(band);
        bandRow->setContentsMargins(10, 6, 10, 6);
        bandRow->addWidget(WidgetStyle::bidiText(
            band,
            strings.t(u"giftEquals",
                      {{QStringLiteral("gift"), strings.money(m_offer.giftMinor)},
                       {QStringLiteral("total"), strings.money(m_offer.amountMinor + m_offer.giftMinor)}}),
            palette.onAccent, lang, VmTextRole::bodyMedium, true));
        column->addWidget(band);
    }
    // The text key is assembled from the code, as in "short_PLAN_20000", so an offer with a new
    // code needs a matching string.
    column->addWidget(WidgetStyle::bidiText(this, strings.k(QStringLiteral("short_") + m_offer.code), palette.onAccent,
                                            lang, VmTextRole::bodyMedium));

    QPushButton* more = WidgetStyle::button(moreKey, "onAccentPill", this);
    WidgetStyle::setText(more, strings.t(u"more"));
    more->setIcon(
        Icons::icon(IconName::forward, palette.accent, rightToLeft(strings) ? Qt::RightToLeft : Qt::LeftToRight));
    // The button consumes its own mouse events, so a click on it doesn't reach the frame beneath.
    // Forwarding it to the card's signal keeps the whole surface tappable.
    connect(more, &QPushButton::clicked, this, &OfferCard::tapped);
    column->addWidget(more, 0, Qt::AlignTrailing);
}

void OfferCard::buildBasic(const OfferStrings& strings, const PlanPalette& palette)
{
    const QString lang = strings.languageCode();
    setFill(palette.surface);
    setBorder(palette.accent, 1.5);
    setRadius(18);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 14, 14, 14);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(WidgetStyle::bidiText(this, strings.offerName(m_offer.code, m_offer.amountMinor), palette.text,
                                           lang, VmTextRole::titleLarge, true));
    texts->addWidget(WidgetStyle::bidiText(this, strings.k(QStringLiteral("short_") + m_offer.code), palette.muted,
                                           lang, VmTextRole::bodyMedium));
    // The texts take all spare width, which pins the fixed-size chevron to the trailing edge.
    row->addLayout(texts, 1);
    row->addWidget(iconLabel(this, IconName::chevron, palette.accent, 24, rightToLeft(strings)));
}

// Sets no fill, unlike the other two looks, so the frame keeps whatever it paints by default
// inside the border.
void OfferCard::buildFree(const OfferStrings& strings, const PlanPalette& palette)
{
    const QString lang = strings.languageCode();
    setBorder(palette.border, 1);
    setRadius(16);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 10, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Reads the plain name instead of calling offerName with the amount, which is what keeps a
    // price out of the free title.
    texts->addWidget(WidgetStyle::bidiText(this, strings.t(QStringLiteral("name_") + m_offer.code), palette.muted, lang,
                                           VmTextRole::titleSmall, true));
    texts->addWidget(WidgetStyle::bidiText(this, strings.k(QStringLiteral("short_") + m_offer.code), palette.muted,
                                           lang, VmTextRole::bodySmall));
    row->addLayout(texts, 1);
    row->addWidget(iconLabel(this, IconName::chevron, palette.muted, 18, rightToLeft(strings)));
}

} // namespace velmora
