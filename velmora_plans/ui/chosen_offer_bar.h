#pragma once

#include "velmora_plans/domain/offer_catalog.h"
#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_plans/ui/plan_frame.h"
#include "velmora_plans/ui/plan_palette.h"

#include <functional>

namespace velmora {

// Recalls the chosen offer above the registration form (key "offer-chosen"): "Your offer: …" and
// "Change" (key "offer-chosen-change"), which calls `onChange`.
class ChosenOfferBar : public PlanFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(ChosenOfferBar)

public:
    static constexpr const char* barKey = "offer-chosen";
    static constexpr const char* changeKey = "offer-chosen-change";
    static constexpr const char* textKey = "offer-chosen-text";

    ChosenOfferBar(const OfferTerm& offer, const OfferStrings& strings, const PlanPalette& palette,
                   std::function<void()> onChange, QWidget* parent = nullptr);
};

} // namespace velmora
