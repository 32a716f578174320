#pragma once

#include "velmora_foundation/core/json/json_read_error.h"

namespace velmora {

// A rewards answer whose values have the wrong JSON type (a text where a number is expected, a
// list where an object is expected, ...) fails the whole reading with the record reader's error.
using RewardsReadError = JsonReadError;

} // namespace velmora
