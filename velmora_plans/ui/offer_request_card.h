#pragma once

#include "velmora_plans/domain/offer_request.h"
#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_plans/ui/plan_frame.h"
#include "velmora_plans/ui/plan_palette.h"

#include <functional>

namespace velmora {

// A restaurant's offer request as the platform follows it (key "offer-status"): the "request
// arrived" header while it is not topped up, the requested offer with its status chip, the
// progress of "NEW", "CONTACTED", "CHARGED" (not for a free or rejected request), what the status
// means, and a button to change the offer or ask for a new one (none once topped up).
class OfferRequestCard : public PlanFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(OfferRequestCard)

public:
    static constexpr const char* cardKey = "offer-status";
    static constexpr const char* chipPrefix = "offer-status-";
    static constexpr const char* helpKey = "offer-status-help";
    static constexpr const char* sentBodyKey = "offer-sent-body";
    static constexpr const char* changeKey = "offer-change";
    static constexpr const char* progressKey = "offer-progress";

    OfferRequestCard(const OfferRequest& request, const OfferStrings& strings, const PlanPalette& palette,
                     const QColor& errorColor, std::function<void()> onChange, QWidget* parent = nullptr);

    const QColor& statusColor() const { return m_color; }

private:
    QWidget* progressRow(const OfferRequest& request, const OfferStrings& strings, const PlanPalette& palette);

    QColor m_color;
};

} // namespace velmora
