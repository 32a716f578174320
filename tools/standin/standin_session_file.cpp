#include "tools/standin/standin_session_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace velmora::standin {

QString StandinSessionFile::besideProgram(quint16 port)
{
    // Needs the QCoreApplication to exist already. Port 8080 gives standin-sessions-8080.json.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("standin-sessions-%1.json").arg(port));
}

QHash<QString, QString> StandinSessionFile::load() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Text that is not JSON, or has another shape, becomes an empty object at each step, so the
    // result is simply empty.
    const QJsonObject tokens = QJsonDocument::fromJson(file.readAll()).object().value("refreshTokens").toObject();
    QHash<QString, QString> loaded;
    for (auto it = tokens.begin(); it != tokens.end(); ++it) {
        if (it.value().isString() && !it.key().isEmpty())
            loaded.insert(it.key(), it.value().toString());
    }
    return loaded;
}

bool StandinSessionFile::save(const QHash<QString, QString>& refreshTokens) const
{
    QJsonObject tokens;
    for (auto it = refreshTokens.begin(); it != refreshTokens.end(); ++it)
        tokens.insert(it.key(), it.value());
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place on commit, so an early return or a
    // failed write leaves the earlier tokens untouched.
    QSaveFile file(m_path);
    // The tokens sign in whoever holds them: the file is its user's alone from its first byte.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    file.write(QJsonDocument(QJsonObject{{"refreshTokens", tokens}}).toJson(QJsonDocument::Compact));
    return file.commit();
}

} // namespace velmora::standin
