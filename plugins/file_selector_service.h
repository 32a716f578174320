#pragma once

#include "engine/plugin_registry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora {

// Open and save dialogs of the system, with type filters.
class FileSelectorService : public PluginService
{
public:
    static constexpr const char* pluginName = "velmora_file_selector";

    struct Filter
    {
        QString label;          // "Images"
        QStringList extensions; // {"png", "jpg"}
    };
    // The chosen path, or none when the user cancelled.
    using Done = std::function<void(std::optional<QString>)>;

    virtual void openFile(const QString& title, const QList<Filter>& filters, Done done) = 0;
    virtual void saveFile(const QString& title, const QString& suggestedName, const QList<Filter>& filters,
                          Done done) = 0;
};

} // namespace velmora
