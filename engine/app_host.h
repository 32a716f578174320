#pragma once

#include <QByteArrayList>

#include <functional>

class QWidget;

namespace velmora {

class PluginRegistry;

// What the engine offers the application file when it runs the application's entry.
class AppHost
{
public:
    virtual ~AppHost() = default;
    // The program's command-line arguments after the program path, as UTF-8 texts, in order.
    virtual QByteArrayList arguments() const = 0;
    virtual PluginRegistry& plugins() = 0;
    // Hands the root view to the engine, which owns it from then on. The engine renders its
    // first frame after this call; the host shows the window then.
    virtual void setRootView(QWidget* view) = 0;
    // Called whenever the system's fonts changed and the engine reloaded them.
    virtual void setFontsReloadedHandler(std::function<void()> handler) = 0;
};

} // namespace velmora

// The one C entry point of the application file.
#define VELMORA_APP_ENTRY "velmora_app_main"
extern "C" {
using VelmoraAppEntry = void (*)(velmora::AppHost* host);
}
