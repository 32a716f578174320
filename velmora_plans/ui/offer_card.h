#pragma once

#include "velmora_plans/domain/offer_catalog.h"
#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_plans/ui/plan_frame.h"
#include "velmora_plans/ui/plan_palette.h"

class QPushButton;

namespace velmora {

// One offer of the picker (key "offer-card-" + code), in one of three looks: the highlighted star
// card (accent red, badge, gift line, "Details" button) for the best offer, the basic card (surface
// with a red border) for the other paid offer, and the quiet free card, inset and muted, without an
// amount in its title. A tap anywhere reports tapped().
class OfferCard : public PlanFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(OfferCard)

public:
    enum class Look { star, basic, free };

    static constexpr const char* keyPrefix = "offer-card-";
    static constexpr const char* badgeKey = "offer-badge";
    static constexpr const char* giftLineKey = "offer-gift-line";
    static constexpr const char* moreKey = "offer-more";

    // The look of an offer code: star for "PLAN_20000", basic for "PLAN_10000", free otherwise.
    static Look lookOf(const QString& code);

    OfferCard(const OfferTerm& offer, const OfferStrings& strings, const PlanPalette& palette,
              QWidget* parent = nullptr);

    const OfferTerm& offer() const { return m_offer; }
    Look look() const { return m_look; }

private:
    void buildStar(const OfferStrings& strings, const PlanPalette& palette);
    void buildBasic(const OfferStrings& strings, const PlanPalette& palette);
    void buildFree(const OfferStrings& strings, const PlanPalette& palette);

    OfferTerm m_offer;
    Look m_look;
};

} // namespace velmora
