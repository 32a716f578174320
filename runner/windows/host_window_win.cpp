/*
 * Ties the life of the engine's view to a native window and passes window messages between the
 * two. OnCreated() builds the engine, its controller and the plug-ins, and the next-frame callback
 * later reveals the window. HandleMessage() offers messages to the engine while m_viewController
 * is set, then to the base class. StopEngineView() clears that pointer, from OnDestroyed() or the
 * destructor.
 */
#include "runner/windows/host_window_win.h"

#include "plugins/native_plugins.h"

#include <vector>

namespace velmora {

HostWindow::HostWindow(const EngineProject& project) : m_project{project} {}

HostWindow::~HostWindow()
{
    // Does nothing when OnDestroyed() has already run, because the controller pointer is null by
    // then.
    StopEngineView();
}

bool HostWindow::OnCreated()
{
    return StartEngineView();
}

void HostWindow::OnDestroyed()
{
    StopEngineView();
}

bool HostWindow::StartEngineView()
{
    if (!Win32Window::OnCreated())
        return false;
    const RECT area = ClientArea();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;

    // These pointers borrow the strings held by m_project; the array itself lasts only until this
    // function returns.
    std::vector<const char*> arguments;
    arguments.reserve(m_project.entrypointArguments.size());
    for (const std::string& argument : m_project.entrypointArguments)
        arguments.push_back(argument.c_str());
    const VelmoraEngineProject project{
        .assetFolder = m_project.assetFolder.c_str(),
        .icuDataPath = m_project.icuDataPath.c_str(),
        .applicationFilePath = m_project.applicationFilePath.c_str(),
        .entrypointName = m_project.entrypointName.c_str(),
        .entrypointArgc = static_cast<int>(arguments.size()),
        .entrypointArgv = arguments.data(),
    };

    StopEngineView();
    VelmoraEngineRef engine = VelmoraEngineCreate(&project);
    if (!engine)
        return false;
    // The pointer stays null until this call returns, so messages arriving while the engine starts
    // go straight to the base class.
    m_viewController = VelmoraViewControllerCreate(width, height, engine);
    if (!m_viewController)
        return false;
    // A controller without engine or view means the engine could not start. It stays in
    // m_viewController, and StopEngineView() destroys it later.
    VelmoraEngineRef running = VelmoraViewControllerGetEngine(m_viewController);
    VelmoraViewRef view = VelmoraViewControllerGetView(m_viewController);
    if (!running || !view)
        return false;

    RegisterNativePlugins(running);
    AttachChild(VelmoraViewGetWindow(view));
    VelmoraEngineSetNextFrameCallback(running, &HostWindow::ShowOnFirstFrame, this);
    // A frame rendered from now on finds the callback in place.
    VelmoraViewControllerForceRedraw(m_viewController);
    return true;
}

void HostWindow::StopEngineView()
{
    // Cleared first: messages sent while the engine goes down no longer reach it.
    if (VelmoraViewControllerRef controller = m_viewController) {
        m_viewController = nullptr;
        VelmoraViewControllerDestroy(controller);
    }
}

void HostWindow::ShowOnFirstFrame(void* self)
{
    static_cast<HostWindow*>(self)->Reveal();
}

LRESULT HostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (m_viewController) {
        LRESULT result = 0;
        if (VelmoraViewControllerHandleTopLevelMessage(m_viewController, window, message, wparam, lparam, &result))
            return result;
    }
    // Reached only when the engine left the message unhandled. The controller is tested again
    // because handling a message can end in StopEngineView().
    if (message == WM_FONTCHANGE && m_viewController)
        VelmoraEngineReloadSystemFonts(VelmoraViewControllerGetEngine(m_viewController));
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void RegisterNativePlugins(VelmoraEngineRef engine)
{
    VelmoraAudioPlaybackPluginRegister(VelmoraEngineGetPluginRegistrar(engine, native_plugins::audioPlayback));
    VelmoraFileSelectorPluginRegister(VelmoraEngineGetPluginRegistrar(engine, native_plugins::fileSelector));
    VelmoraCloudCorePluginRegister(VelmoraEngineGetPluginRegistrar(engine, native_plugins::cloudCore));
    VelmoraSecureStoragePluginRegister(VelmoraEngineGetPluginRegistrar(engine, native_plugins::secureStorage));
    VelmoraUrlLauncherPluginRegister(VelmoraEngineGetPluginRegistrar(engine, native_plugins::urlLauncher));
}

} // namespace velmora
