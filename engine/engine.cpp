#include "engine/engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>
#include <iostream>
#include <utility>

namespace velmora {

Engine::Engine(EngineProject project) : m_project{std::move(project)} {}

Engine::~Engine()
{
    m_running = false;
    // The handlers hold the application's code; nothing may call them from here on.
    m_fontsReloaded = nullptr;
    m_nextFrame = nullptr;
    // The application file stays mapped: the application may have left types with Qt's meta-type
    // system and objects on the application object that outlive the engine.
}

bool Engine::run(QWidget* surface)
{
    if (m_running)
        return true;
    const QString path = resolveDataPath(m_project.applicationFilePath);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        diagnostic(QStringLiteral("cannot start: the application file \"%1\" does not exist").arg(path));
        return false;
    }
    m_library.setFileName(path);
    // Symbols are bound when first called: binding the whole application file up front costs the
    // start-up several milliseconds, and a file built with the program has no unresolved symbol.
    if (!m_library.load()) {
        diagnostic(QStringLiteral("cannot load the application file \"%1\": %2").arg(path, m_library.errorString()));
        return false;
    }
    const QByteArray entryName =
        m_project.entrypointName.isEmpty() ? QByteArray(VELMORA_APP_ENTRY) : m_project.entrypointName;
    m_entry = reinterpret_cast<VelmoraAppEntry>(m_library.resolve(entryName.constData()));
    if (!m_entry) {
        diagnostic(
            QStringLiteral("the application file \"%1\" has no entry \"%2\"").arg(path, QString::fromUtf8(entryName)));
        m_library.unload();
        return false;
    }
    m_surface = surface;
    m_running = true;
    // Queued: the host registers the plug-ins before the application gets to run.
    QMetaObject::invokeMethod(this, &Engine::startApplication, Qt::QueuedConnection);
    return true;
}

void Engine::startApplication()
{
    if (m_running && m_entry)
        m_entry(this);
}

PluginRegistrar* Engine::registrarForPlugin(const QString& pluginName)
{
    if (!m_running) {
        diagnostic(QStringLiteral("no registrar for the plug-in \"%1\": the engine is not running").arg(pluginName));
        return nullptr;
    }
    auto& registrar = m_registrars[pluginName];
    if (!registrar)
        registrar = std::make_unique<EnginePluginRegistrar>(pluginName, m_registry, m_surface.data());
    return registrar.get();
}

void Engine::reloadSystemFonts()
{
    // Qt's font database is the engine's font source; the application re-applies its typefaces
    // in its handler, and the view is repainted with whatever the database now resolves.
    if (m_fontsReloaded)
        m_fontsReloaded();
    if (m_rootView)
        m_rootView->update();
}

void Engine::setNextFrameCallback(std::function<void()> callback)
{
    m_nextFrame = std::move(callback);
}

void Engine::scheduleFrame()
{
    if (m_frameScheduled)
        return;
    m_frameScheduled = true;
    QMetaObject::invokeMethod(this, &Engine::renderFrame, Qt::QueuedConnection);
}

void Engine::renderFrame()
{
    m_frameScheduled = false;
    // Without a root view there is nothing to draw; the frame comes when the application hands it.
    if (!m_running || !m_surface || !m_rootView)
        return;
    // The frame is the view made ready to paint: every widget polished (style sheet and fonts in
    // place) and every layout settled. The window's own first paint, once the host shows it, is then
    // the application's first screen as it stays. Painting it into an image first would only double
    // the work before the window appears.
    m_surface->ensurePolished();
    if (QLayout* layout = m_surface->layout())
        layout->activate();
    if (auto callback = std::exchange(m_nextFrame, nullptr))
        callback();
}

int Engine::monitorDpi(const QScreen* screen)
{
    if (!screen)
        return 96;
    return qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio());
}

void Engine::resyncOutputStreams()
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::cout.clear();
    std::cerr.clear();
    std::clog.clear();
    std::cout.flush();
    std::cerr.flush();
}

QString Engine::resolveDataPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(path));
}

QByteArrayList Engine::arguments() const
{
    return m_project.entrypointArguments;
}

PluginRegistry& Engine::plugins()
{
    return m_registry;
}

void Engine::setRootView(QWidget* view)
{
    if (!view || view == m_rootView)
        return;
    if (!m_running || !m_surface) {
        // Nowhere to show it, and the engine owns it now.
        view->deleteLater();
        return;
    }
    if (m_rootView)
        m_rootView->deleteLater();
    m_rootView = view;
    if (!m_surface->layout()) {
        auto* layout = new QVBoxLayout(m_surface);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    view->setParent(m_surface);
    m_surface->layout()->addWidget(view);
    m_surface->setFocusProxy(view);
    view->show();
    scheduleFrame();
}

void Engine::setFontsReloadedHandler(std::function<void()> handler)
{
    m_fontsReloaded = std::move(handler);
}

void Engine::diagnostic(const QString& line)
{
    QString text = line;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray bytes = QStringLiteral("[engine] %1\n").arg(text).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace velmora
