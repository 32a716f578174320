#include "velmora_foundation/core/platform/is_windows_app.h"

#include <QtGlobal>

namespace velmora {

bool isWindowsApp()
{
    // Only the presence of the marker counts: an empty value still marks a test run.
    return !qEnvironmentVariableIsSet("VELMORA_TEST_RUN");
}

} // namespace velmora
