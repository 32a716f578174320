#pragma once

#include "engine/plugin_registry.h"
#include "velmora_foundation/core/platform/plugins.h"

#include <memory>
#include <utility>
#include <vector>

namespace velmora::test {

// A plug-in registry of fakes. While it lives it is the registry the application sees
// (Plugins::setRegistry); it uninstalls itself when destroyed.
class TestRegistry final : public PluginRegistry
{
public:
    TestRegistry() { Plugins::setRegistry(this); }
    ~TestRegistry() override
    {
        if (Plugins::registry() == this)
            Plugins::setRegistry(nullptr);
    }
    TestRegistry(const TestRegistry&) = delete;
    TestRegistry& operator=(const TestRegistry&) = delete;

    // Registers a fake under the name of the interface it implements (replacing an earlier one)
    // and returns it so that the test can script and inspect it.
    template <class Fake> Fake* registerService(std::unique_ptr<Fake> fake)
    {
        Fake* raw = fake.get();
        const QString name = QString::fromLatin1(Fake::pluginName);
        for (auto& entry : m_services) {
            if (entry.first == name) {
                entry.second = std::move(fake);
                return raw;
            }
        }
        m_services.emplace_back(name, std::move(fake));
        return raw;
    }
    PluginService* service(const QString& pluginName) const override
    {
        for (const auto& entry : m_services) {
            if (entry.first == pluginName)
                return entry.second.get();
        }
        return nullptr;
    }
    QStringList pluginNames() const override
    {
        QStringList names;
        for (const auto& entry : m_services)
            names.append(entry.first);
        return names;
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<PluginService>>> m_services;
};

} // namespace velmora::test
