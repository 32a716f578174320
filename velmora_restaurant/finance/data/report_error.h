#pragma once

namespace velmora {

class ApiException;

// How a report failed to load, as its screen tells it: no answer, a refusal of the user, a range
// longer than the platform reports on, or anything else.
enum class ReportError { none, network, forbidden, rangeTooLong, generic };

// No answer (status 0) is `network`, 403 `forbidden`, the platform's "RANGE_TOO_LONG" refusal
// `rangeTooLong`, any other failure `generic`.
ReportError reportErrorOf(const ApiException& error);

} // namespace velmora
