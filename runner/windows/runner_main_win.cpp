// The program's Windows GUI entry: console, COM, the engine project, the window and the message
// loop. Every command-line argument goes to the application; the program has no switch of its own.

#include "runner/windows/engine_project_win.h"
#include "runner/windows/host_window_win.h"
#include "runner/windows/runner_utils_win.h"

#include <windows.h>

#include <objbase.h>

namespace velmora {

// 0 after the message loop has ended, 1 when the window or the engine view could not be created.
int RunnerMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // Started from a console: write there. From the desktop, only a debugger gets a console of its own.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        AttachDebugConsole();

    // The UI thread is a single-threaded apartment; start-up goes on whatever the answer.
    (void)CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    EngineProject project;
    project.assetFolder = L"data\\assets";
    project.icuDataPath = L"data\\icudtl.dat";
    project.applicationFilePath = L"data\\app.so";
    project.entrypointArguments = CommandLineArgsUtf8();

    int exitCode = 1;
    {
        HostWindow window{project};
        if (window.Open(L"Velmora Restaurant", {10, 10}, {1366, 820})) {
            window.SetQuitWhenClosed(true);
            MSG message;
            // GetMessageW gives -1 on a failure; that ends the loop as well instead of spinning.
            while (GetMessageW(&message, nullptr, 0, 0) > 0) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            CoUninitialize();
            exitCode = 0;
        }
    }
    return exitCode;
}

} // namespace velmora

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int showCommand)
{
    return velmora::RunnerMain(instance, previous, commandLine, showCommand);
}
