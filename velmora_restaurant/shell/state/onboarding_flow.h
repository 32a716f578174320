#pragma once

#include <memory>

namespace velmora {

class OnboardingApi;
class OnboardingController;

// The onboarding of one signed-in session, between sign-in and the home, over the run's onboarding
// calls and their location calls (`api` must outlive it). Once a load was good it reloads every
// 20 seconds, so a registration the platform activates opens the home by itself.
std::unique_ptr<OnboardingController> makeOnboardingFlow(OnboardingApi& api);

} // namespace velmora
