#pragma once

namespace velmora {

// The state of one verification.
enum class VerifyState {
    pending,
    verified,
    consumed,
    expired,
    locked,
};

} // namespace velmora
