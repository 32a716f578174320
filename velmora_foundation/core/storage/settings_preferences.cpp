#include "velmora_foundation/core/storage/settings_preferences.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace velmora {

namespace {

// Whether QSettings reads `text` without a format error: every line is blank, a comment, a
// section "[...]" or a key with "=" (a line ending in "\\" goes on in the next one). Checked here
// because QSettings reports such an error only to the first reader of a file in the process.
bool isReadableIni(const QByteArray& text)
{
    bool continued = false;
    const QByteArray byteOrderMark = "\xef\xbb\xbf";
    for (const QByteArray& raw : (text.startsWith(byteOrderMark) ? text.mid(3) : text).split('\n')) {
        const QByteArray line = raw.trimmed();
        const bool wasContinued = std::exchange(continued, line.endsWith('\\'));
        if (wasContinued || line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[') ? !line.contains(']') : !line.contains('='))
            return false;
    }
    return true;
}

// QSettings never writes over a file it could not read, so an unreadable file would keep every
// later choice to one run, for good. Such a file is moved aside under a dated name (kept for a
// look, never read again) and the preferences start afresh. A folder in the way is left alone:
// the preferences are then unavailable.
QString setAsideWhenUnreadable(const QString& filePath)
{
    if (!QFileInfo(filePath).isFile())
        return filePath;
    QFile file(filePath);
    if (file.open(QIODevice::ReadOnly) && isReadableIni(file.readAll()))
        return filePath;
    file.close();
    const QString stem = filePath + QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(filePath, aside))
        qDebug().noquote() << "[prefs]" << QStringLiteral("unreadable preferences set aside as") << aside;
    return filePath;
}

} // namespace

SettingsPreferences::SettingsPreferences(const QString& filePath)
    : m_settings(setAsideWhenUnreadable(filePath), QSettings::IniFormat),
      m_readable(m_settings.status() == QSettings::NoError), m_writable(m_settings.isWritable())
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
