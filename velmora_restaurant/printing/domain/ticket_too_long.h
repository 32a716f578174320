#pragma once

#include <stdexcept>

namespace velmora {

// A ticket beyond what the printer takes: a document text or a printed length over the bounds of
// the ticket reader. The staff are told the ticket is too long; nothing is printed.
class TicketTooLong : public std::length_error
{
public:
    using std::length_error::length_error;
};

} // namespace velmora
