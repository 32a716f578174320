#pragma once

#include <QHash>
#include <QString>

namespace velmora::standin {

// The refresh tokens of the stand-in's sessions, kept in a file of their own so that a session
// outlives a restart of the stand-in (./dev run starts it anew with each run of the program). The
// file is a small JSON object {"refreshTokens": {token: user id}}, readable and writable by its
// user only; it holds nothing else.
class StandinSessionFile
{
public:
    explicit StandinSessionFile(QString path) : m_path{std::move(path)} {}

    // The file beside the stand-in's program, one for each port (stand-ins on other ports keep
    // theirs apart).
    static QString besideProgram(quint16 port);

    const QString& path() const { return m_path; }
    // Token -> user id; empty when the file is missing or cannot be read.
    QHash<QString, QString> load() const;
    // Replaces the file's tokens. False when it could not be written.
    bool save(const QHash<QString, QString>& refreshTokens) const;

private:
    QString m_path;
};

} // namespace velmora::standin
