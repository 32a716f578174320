#pragma once

#include <stdexcept>

namespace velmora {

// A record's JSON that its reader cannot accept: a required member is missing, or a member has
// another JSON type than the record allows. The message names the record and the member.
class JsonReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace velmora
