#include "velmora_foundation/core/storage/settings_preferences.h"

namespace velmora {

SettingsPreferences::SettingsPreferences(const QString& filePath)
    : m_settings(filePath, QSettings::IniFormat), m_readable(m_settings.status() == QSettings::NoError),
      m_writable(m_settings.isWritable())
{
}

std::unique_ptr<SettingsPreferences> SettingsPreferences::openDefault()
{
    const QSettings location(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                             QStringLiteral("VelmoraRestaurant"));
    return std::make_unique<SettingsPreferences>(location.fileName());
}

bool SettingsPreferences::isAvailable() const
{
    // status() also turns to an error once writing the file behind the scenes has failed.
    return m_writable && m_settings.status() == QSettings::NoError;
}

std::optional<QVariant> SettingsPreferences::value(const QString& key) const
{
    // A file that could be read but not written still gives its values.
    if (!m_readable || !m_settings.contains(key))
        return std::nullopt;
    return m_settings.value(key);
}

bool SettingsPreferences::setValue(const QString& key, const QVariant& value)
{
    if (!isAvailable())
        return false;
    m_settings.setValue(key, value);
    return true;
}

bool SettingsPreferences::remove(const QString& key)
{
    if (!isAvailable())
        return false;
    m_settings.remove(key);
    return true;
}

} // namespace velmora
