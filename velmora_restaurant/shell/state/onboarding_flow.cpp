#include "velmora_restaurant/shell/state/onboarding_flow.h"

#include "velmora_plans/data/onboarding_api.h"
#include "velmora_plans/state/onboarding_controller.h"

#include <chrono>

namespace velmora {

namespace {

// The reload period of the onboarding gate.
constexpr std::chrono::seconds kOnboardingPoll{20};

} // namespace

std::unique_ptr<OnboardingController> makeOnboardingFlow(OnboardingApi& api)
{
    return std::make_unique<OnboardingController>(api, api.location(), OnboardingController::Timing{kOnboardingPoll});
}

} // namespace velmora
