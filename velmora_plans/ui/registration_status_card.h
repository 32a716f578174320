#pragma once

#include "velmora_plans/l10n/offer_strings.h"
#include "velmora_plans/ui/plan_frame.h"
#include "velmora_plans/ui/plan_palette.h"

namespace velmora {

// Where a registration stands (key "reg-status-" + the shown status): under review, rejected or
// suspended, with the restaurant's name and what to do. Any status other than "REJECTED" and
// "SUSPENDED" shows as under review.
class RegistrationStatusCard : public PlanFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(RegistrationStatusCard)

public:
    static constexpr const char* keyPrefix = "reg-status-";

    // "REJECTED" and "SUSPENDED" as they are, "PENDING_REVIEW" for anything else.
    static QString shownStatus(const QString& status);

    RegistrationStatusCard(const QString& displayName, const QString& status, const OfferStrings& strings,
                           const PlanPalette& palette, const QColor& errorColor, QWidget* parent = nullptr);

    const QColor& statusColor() const { return m_color; }

private:
    QColor m_color;
};

} // namespace velmora
