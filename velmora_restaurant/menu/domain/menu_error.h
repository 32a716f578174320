#pragma once

namespace velmora {

class ApiException;

// The outcome of the menu controller's last load, save, move or switch.
enum class MenuError { none, load, forbidden, planLocked, invalid, notFound, network, generic };

// The error of a refused save, move or switch: no answer is `network`, the plan's refusal
// `planLocked`, 400 `invalid`, any other 403 `forbidden`, 404 `notFound`, anything else `generic`.
// (A load maps on its own.)
MenuError mapMenuError(const ApiException& error);

} // namespace velmora
