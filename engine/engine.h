#pragma once

#include "engine/app_host.h"
#include "engine/engine_plugin_registrar.h"
#include "engine/engine_plugin_registry.h"
#include "engine/engine_project.h"

#include <QLibrary>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QScreen;

namespace velmora {

// The engine: loads the application file, runs its entry and hosts what the application hands back
// (its root view, its fonts handler) and the plug-ins registered for it. Everything runs on the UI
// thread's event loop.
//
// A frame is the engine making its view, with the root view inside, ready to paint: polished and
// laid out while the host's window is still hidden. The window's first paint after the host shows
// it is then the application's first screen, never an empty or half-laid-out one.
class Engine : public QObject, public AppHost
{
    Q_OBJECT
    Q_DISABLE_COPY(Engine)

public:
    explicit Engine(EngineProject project);
    ~Engine() override;

    const EngineProject& project() const { return m_project; }

    // Loads the application file and resolves its entry; the entry then runs from the event loop,
    // after the caller has registered the plug-ins. The root view goes into `surface`. On failure
    // writes one diagnostic line to standard error and returns false.
    bool run(QWidget* surface);
    bool isRunning() const { return m_running; }

    // The registrar of the named plug-in, created on first use. Null, with a diagnostic on standard
    // error, while the engine is not running.
    PluginRegistrar* registrarForPlugin(const QString& pluginName);

    // The installed fonts changed: tell the application and repaint.
    void reloadSystemFonts();
    // `callback` runs once, after the next frame has been rendered.
    void setNextFrameCallback(std::function<void()> callback);
    // Asks for a frame; the frame is rendered from the event loop once a root view is present.
    void scheduleFrame();

    // The monitor's DPI in device pixels: Qt reports a logical DPI on top of which it scales by the
    // device pixel ratio, so the two together give what the monitor really has (96 at 100 %).
    static int monitorDpi(const QScreen* screen);
    // The host reopened its standard streams: bring the C++ streams back in step with them.
    static void resyncOutputStreams();
    // A path of the project: relative paths are taken from the program's own folder.
    static QString resolveDataPath(const QString& path);

    // AppHost
    QByteArrayList arguments() const override;
    PluginRegistry& plugins() override;
    void setRootView(QWidget* view) override;
    void setFontsReloadedHandler(std::function<void()> handler) override;

private:
    void startApplication();
    void renderFrame();
    static void diagnostic(const QString& line);

    EngineProject m_project;
    QLibrary m_library;
    VelmoraAppEntry m_entry{nullptr};
    QPointer<QWidget> m_surface;
    QPointer<QWidget> m_rootView;
    EnginePluginRegistry m_registry;
    std::map<QString, std::unique_ptr<EnginePluginRegistrar>> m_registrars;
    std::function<void()> m_fontsReloaded;
    std::function<void()> m_nextFrame;
    bool m_running{false};
    bool m_frameScheduled{false};
};

} // namespace velmora
