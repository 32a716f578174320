#pragma once

namespace velmora {

// False while the test-run marker VELMORA_TEST_RUN is in the environment (any value, also an empty
// one). Everything that touches the machine (files, dialogs, printers, toasts, the update check)
// asks this first and stays off during a test run.
bool isWindowsApp();

} // namespace velmora
