#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

class QLocalServer;
class QLockFile;

namespace velmora {

// One running program per data folder. Two programs on one folder would each keep their own copy of
// what the folder holds (the counter's waiting sales among it) and write it over the other's, so the
// first start holds the folder and a later start asks it to come to the front, then ends.
//
// The folder is held with a lock file (a program that died leaves it free again), and the running
// program listens on a local socket that only the same user can reach.
class SingleInstance : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(SingleInstance)

public:
    ~SingleInstance() override;

    // Holds `folder` for this program; none when another program holds it, which was asked to come
    // to the front. A folder that cannot be locked at all (no right to write there) is not held and
    // not refused: the program runs as it did before.
    static QCoro::Task<std::unique_ptr<SingleInstance>> claim(QString folder);

    // The name of the local socket that the program holding `folder` listens on.
    static QString serverName(const QString& folder);

Q_SIGNALS:
    // A later start on the same folder asked for the running window.
    void activationRequested();

private:
    SingleInstance(std::unique_ptr<QLockFile> lock, QString folder);
    void listen();
    void takeConnections();

    std::unique_ptr<QLockFile> m_lock;
    QString m_folder;
    QLocalServer* m_server{nullptr};
};

} // namespace velmora
