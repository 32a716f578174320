#pragma once

#include "velmora_foundation/core/storage/preferences.h"

#include <QSettings>

#include <memory>

namespace velmora {

// Preferences in an INI file through QSettings. Values are held in memory at once and written to
// the file from the event loop, so a call never waits for the disk. A file that cannot be read is
// set aside under a dated name ("NAME.unreadable-YYYYMMDD-HHMMSS") and a fresh one is started.
class SettingsPreferences final : public Preferences
{
public:
    explicit SettingsPreferences(const QString& filePath);
    SettingsPreferences(const SettingsPreferences&) = delete;
    SettingsPreferences& operator=(const SettingsPreferences&) = delete;

    // The program's own file in the user's configuration folder (organisation "Velmora",
    // application "VelmoraRestaurant").
    static std::unique_ptr<SettingsPreferences> openDefault();

    QString fileName() const { return m_settings.fileName(); }

    bool isAvailable() const override;
    std::optional<QVariant> value(const QString& key) const override;
    bool setValue(const QString& key, const QVariant& value) override;
    bool remove(const QString& key) override;

private:
    QSettings m_settings;
    bool m_readable{false};
    bool m_writable{false};
};

} // namespace velmora
