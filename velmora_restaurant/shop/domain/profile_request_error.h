#pragma once

namespace velmora {

// Why a details change request, its cancellation or the list could not be had.
enum class ProfileRequestError {
    none,
    // No answer from the platform.
    network,
    // A request already awaits a decision ("REQUEST_PENDING").
    pending,
    // Nothing differs from the values in force ("NO_CHANGES").
    noChanges,
    // "INVALID_PHONE".
    phone,
    // Another refusal of the values (status 400).
    invalid,
    // Owners and managers only (403, 404).
    forbidden,
    generic,
};

} // namespace velmora
