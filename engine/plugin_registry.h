#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace velmora {

// A native service registered by a plug-in. The application only ever sees the
// interfaces in plugins/*_service.h; each names itself through `pluginName`.
class PluginService
{
public:
    virtual ~PluginService() = default;
};

// Handed to one plug-in's registration entry; the plug-in puts its service here.
class PluginRegistrar
{
public:
    virtual ~PluginRegistrar() = default;
    virtual void registerService(std::unique_ptr<PluginService> service) = 0;
    // The engine's view, as parent of the plug-in's dialogs (may be null in tests).
    virtual QWidget* view() const = 0;
};

// How the application reaches the registered plug-ins.
class PluginRegistry
{
public:
    virtual ~PluginRegistry() = default;
    virtual PluginService* service(const QString& pluginName) const = 0;
    // Plug-in names in the order they were registered.
    virtual QStringList pluginNames() const = 0;

    // The name identifies the interface, so the cast is exact.
    template <class Service> Service* get() const
    {
        return static_cast<Service*>(service(QString::fromLatin1(Service::pluginName)));
    }
};

} // namespace velmora
