#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

// A rewards answer whose values have the wrong JSON type (a text where a number is expected, a
// list where an object is expected, ...). The whole reading fails with it.
class RewardsReadError : public std::runtime_error
{
public:
    explicit RewardsReadError(const std::string& what) : std::runtime_error{what} {}
};

} // namespace velmora
