#pragma once

namespace velmora {

class ApiException;

// How a report failed to load, as its screen tells it: no answer, a refusal of the user, a refusal
// because the plan locks the reports, a range longer than the platform reports on, or anything else.
enum class ReportError { none, network, forbidden, planLocked, rangeTooLong, generic };

// No answer (status 0) is `network`, the plan's refusal `planLocked`, any other 403 `forbidden`,
// the platform's "RANGE_TOO_LONG" refusal `rangeTooLong`, any other failure `generic`.
ReportError reportErrorOf(const ApiException& error);

} // namespace velmora
