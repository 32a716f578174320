#pragma once

namespace velmora {

// Whether this is a real run: false while the test-run marker VELMORA_TEST_RUN is in the environment
// (any value, also an empty one), true otherwise, whatever the operating system. What touches the
// machine (the plug-ins' dialogs, printers, the browser, toasts, the update check) asks this first and
// stays off during a test run. Whether a file can be saved or printed now is canExportFiles(): a test
// run may still answer the file dialogs itself.
bool isWindowsApp();

} // namespace velmora
