#pragma once

namespace velmora {

class ApiException;

// Why the invite code could not be loaded.
enum class InviteError { none, network, forbidden, planLocked, generic };

// No answer (status 0) is network; the plan's refusal planLocked; any other 400, 403 and 404
// forbidden; any other status generic.
InviteError mapInviteError(const ApiException& error);

} // namespace velmora
