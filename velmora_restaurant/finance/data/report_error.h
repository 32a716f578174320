#pragma once

namespace velmora {

class ApiException;

// How a report failed to load, as its screen tells it: no answer, a refusal of the user, a refusal
// because the plan locks the reports, the platform refusing the period it was asked for (told in
// the platform's own words), or anything else.
enum class ReportError { none, network, forbidden, planLocked, periodRefused, generic };

// No answer (status 0) is `network`, the plan's refusal `planLocked`, any other 403 `forbidden`, a
// 400 that says why `periodRefused` (a report's request holds nothing else the platform could
// refuse), any other failure `generic`.
ReportError reportErrorOf(const ApiException& error);

} // namespace velmora
