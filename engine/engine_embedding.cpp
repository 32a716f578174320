// The embedding interface over the engine's C++ classes: each handle is the object it names.
#include "engine/engine_embedding.h"

#include "engine/engine.h"
#include "engine/view_controller.h"

#include <QEvent>
#include <QScreen>

#include <memory>

namespace {

// The handle types are declared but never defined, so the cast simply undoes the one in
// VelmoraEngineCreate. A null handle stays null, and callers test for it before use.
velmora::Engine* engineOf(VelmoraEngineRef engine)
{
    return reinterpret_cast<velmora::Engine*>(engine);
}

velmora::ViewController* controllerOf(VelmoraViewControllerRef controller)
{
    return reinterpret_cast<velmora::ViewController*>(controller);
}

// A null path becomes a null QString, so the host may leave a path out.
QString pathOf(const wchar_t* path)
{
    return path ? QString::fromWCharArray(path) : QString();
}

} // namespace

extern "C" {

VelmoraEngineRef VelmoraEngineCreate(const VelmoraEngineProject* project)
{
    if (!project)
        return nullptr;
    // Every text is copied into Qt's own strings, so the host may free its struct and arrays as
    // soon as this call returns.
    velmora::EngineProject copy;
    copy.assetFolder = pathOf(project->assetFolder);
    copy.icuDataPath = pathOf(project->icuDataPath);
    copy.applicationFilePath = pathOf(project->applicationFilePath);
    copy.entrypointName = QByteArray(project->entrypointName ? project->entrypointName : "");
    // A null array or a negative count gives no arguments. A null entry becomes an empty text so
    // that later ones keep their position: {"a", null, "b"} arrives as "a", "", "b".
    for (int i = 0; i < project->entrypointArgc && project->entrypointArgv; ++i)
        copy.entrypointArguments.append(QByteArray(project->entrypointArgv[i] ? project->entrypointArgv[i] : ""));
    return reinterpret_cast<VelmoraEngineRef>(new velmora::Engine(std::move(copy)));
}

VelmoraViewControllerRef VelmoraViewControllerCreate(int width, int height, VelmoraEngineRef engine)
{
    // Ownership of the engine passes here, whatever the outcome. If it cannot start, create()
    // destroys it and still returns a controller, so the old engine handle is dead and the host
    // must test VelmoraViewControllerGetView for null.
    auto controller =
        velmora::ViewController::create(width, height, std::unique_ptr<velmora::Engine>(engineOf(engine)));
    return reinterpret_cast<VelmoraViewControllerRef>(controller.release());
}

VelmoraEngineRef VelmoraViewControllerGetEngine(VelmoraViewControllerRef controller)
{
    return controller ? reinterpret_cast<VelmoraEngineRef>(controllerOf(controller)->engine()) : nullptr;
}

VelmoraViewRef VelmoraViewControllerGetView(VelmoraViewControllerRef controller)
{
    return controller ? reinterpret_cast<VelmoraViewRef>(controllerOf(controller)->view()) : nullptr;
}

VelmoraWindowHandle VelmoraViewGetWindow(VelmoraViewRef view)
{
    // The handle must be cast back to exactly the QWidget* that VelmoraViewControllerGetView
    // turned into it.
    return reinterpret_cast<QWidget*>(view);
}

bool VelmoraViewControllerHandleTopLevelMessage(VelmoraViewControllerRef controller, VelmoraWindowHandle window,
                                                VelmoraMessage message, VelmoraWParam wparam, VelmoraLParam lparam,
                                                VelmoraMessageResult* result)
{
    Q_UNUSED(window);
    Q_UNUSED(wparam);
    auto* event = reinterpret_cast<QEvent*>(lparam);
    // The message must repeat the event's own type: 19 passes with a QEvent::Close, whose value is
    // 19, and is turned down with any other event.
    if (!controller || !event || static_cast<VelmoraMessage>(event->type()) != message)
        return false;
    if (!controllerOf(controller)->offerTopLevelEvent(event))
        return false;
    if (result)
        *result = 0;
    return true;
}

void VelmoraEngineReloadSystemFonts(VelmoraEngineRef engine)
{
    if (engine)
        engineOf(engine)->reloadSystemFonts();
}

void VelmoraEngineSetNextFrameCallback(VelmoraEngineRef engine, VelmoraFrameCallback callback, void* userData)
{
    if (!engine)
        return;
    // Clears a pending callback. Wrapped in the lambda below, a null pointer would make a
    // non-empty std::function that calls null at the next frame.
    if (!callback) {
        engineOf(engine)->setNextFrameCallback(nullptr);
        return;
    }
    // Only the pointer is captured, so what userData points to must live until the callback has
    // run or been replaced.
    engineOf(engine)->setNextFrameCallback([callback, userData] { callback(userData); });
}

void VelmoraViewControllerForceRedraw(VelmoraViewControllerRef controller)
{
    if (controller)
        controllerOf(controller)->forceRedraw();
}

VelmoraPluginRegistrarRef VelmoraEngineGetPluginRegistrar(VelmoraEngineRef engine, const char* pluginName)
{
    if (!engine || !pluginName)
        return nullptr;
    // The handle holds a PluginRegistrar*, the base class, and has to be cast back to that type.
    // The engine keeps ownership.
    return reinterpret_cast<VelmoraPluginRegistrarRef>(
        engineOf(engine)->registrarForPlugin(QString::fromUtf8(pluginName)));
}

unsigned int VelmoraGetDpiForMonitor(VelmoraMonitorHandle monitor)
{
    return static_cast<unsigned int>(velmora::Engine::monitorDpi(static_cast<const QScreen*>(monitor)));
}

void VelmoraResyncOutputStreams(void)
{
    velmora::Engine::resyncOutputStreams();
}

void VelmoraViewControllerDestroy(VelmoraViewControllerRef controller)
{
    // Deleting null does nothing. Afterwards the engine, view and registrar handles obtained
    // through this controller are dangling.
    delete controllerOf(controller);
}

} // extern "C"
