#pragma once

#include "velmora_plans/domain/partner_plan.h"
#include "velmora_plans/ui/plan_palette.h"

#include <QString>

#include <functional>

class QVBoxLayout;
class QWidget;

namespace velmora {

class PlanFrame;
class PlanStrings;

// The cards of the plan page.
class PlanPageCards
{
public:
    PlanPageCards() = delete;

    // A full-width card: surface, a 1-pixel border and radius 16, with a column inside.
    static PlanFrame* plain(const PlanPalette& palette, QWidget* parent, QVBoxLayout*& column);
    // A figure (key `key`): its label, the value large and bold, a help line; 200 to 340 wide.
    static QWidget* figure(const QString& key, const QString& label, const QString& value, const QString& help,
                           const PlanPalette& palette, const QString& lang, QWidget* parent);
    // An offer (key "plan-offer-" + code), outlined in red and badged when it is the restaurant's own
    // (the free offer while the features are closed).
    static QWidget* offer(const PlanOffer& offer, const PartnerPlan& plan, const PlanStrings& strings,
                          const PlanPalette& palette, QWidget* parent);
    // The current plan: red while the features are open, with the pay button unless a paid plan
    // keeps them open.
    static QWidget* current(const PartnerPlan& plan, const PlanStrings& strings, const PlanPalette& palette,
                            std::function<void()> onPay, QWidget* parent);
    // A section heading.
    static QWidget* heading(const QString& text, const PlanPalette& palette, const QString& lang, QWidget* parent);
};

} // namespace velmora
