#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace velmora {

// The user's preferences kept on this machine: typed values under text keys. Values are kept in
// memory and reach the file behind the scenes, so calls never wait for the disk.
class Preferences
{
public:
    virtual ~Preferences() = default;

    // False when the preferences could not be opened (every later write fails too).
    virtual bool isAvailable() const = 0;

    virtual std::optional<QVariant> value(const QString& key) const = 0;
    // False when the value could not be stored.
    virtual bool setValue(const QString& key, const QVariant& value) = 0;
    virtual bool remove(const QString& key) = 0;

    std::optional<QString> string(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    std::optional<double> number(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;
};

} // namespace velmora
