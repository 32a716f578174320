#pragma once

#include "engine/engine_embedding.h"
#include "runner/windows/engine_project_win.h"
#include "runner/windows/win32_window_win.h"

namespace velmora {

// The program's only top-level window: starts the engine's view controller when the window exists,
// registers the native plug-ins, hosts the engine's view and shows itself on the engine's first
// frame. The engine gets the first pick of every message; the engine goes with the window.
class HostWindow : public Win32Window
{
public:
    explicit HostWindow(const EngineProject& project);
    ~HostWindow() override;
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool OnCreated() override;
    void OnDestroyed() override;

private:
    bool StartEngineView();
    void StopEngineView();
    // The engine's next-frame callback; `self` is the window.
    static void ShowOnFirstFrame(void* self);

    EngineProject m_project;
    VelmoraViewControllerRef m_viewController{nullptr};
};

// Registers audio playback, file selection, the cloud core, secure storage and URL launching, in
// this order, each through its registrar looked up by the plug-in's name.
void RegisterNativePlugins(VelmoraEngineRef engine);

} // namespace velmora
