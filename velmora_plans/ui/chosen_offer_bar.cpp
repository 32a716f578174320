/*
 * Lays out one framed line in the constructor: an icon, the offer's name inside a sentence, and a
 * change button. Offer, strings and palette are read once and nothing here fills the bar again, so
 * another offer, language or theme needs a new bar.
 */
#include "velmora_plans/ui/chosen_offer_bar.h"

#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace velmora {

ChosenOfferBar::ChosenOfferBar(const OfferTerm& offer, const OfferStrings& strings, const PlanPalette& palette,
                               std::function<void()> onChange, QWidget* parent)
    : PlanFrame(parent)
{
    setObjectName(barKey);
    setFill(palette.surface);
    setBorder(palette.accent, 1.5);
    setRadius(14);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 6, 6, 6);
    row->setSpacing(10);
    auto* icon = new QLabel(this);
    // The plan20000 offer gets the star and any other code the tag.
    const auto kind = offer.code == OfferTerm::plan20000 ? IconName::star : IconName::tag;
    icon->setPixmap(Icons::icon(kind, palette.accent).pixmap(22, 22));
    row->addWidget(icon);
    row->addWidget(
        WidgetStyle::bidiText(
            this, strings.t(u"chosen", {{QStringLiteral("name"), strings.offerName(offer.code, offer.amountMinor)}}),
            palette.text, strings.languageCode(), VmTextRole::titleSmall, true, QString::fromLatin1(textKey)),
        1);
    auto* change = new VmTextButton(WidgetStyle::literal(strings.t(u"change")), this);
    change->setObjectName(changeKey);
    change->setCursor(Qt::PointingHandCursor);
    // The connection owns the moved callback, so it lives as long as the button can be clicked;
    // with an empty one a click does nothing.
    connect(change, &QPushButton::clicked, this, [onChange = std::move(onChange)] {
        if (onChange)
            onChange();
    });
    row->addWidget(change);
}

} // namespace velmora
