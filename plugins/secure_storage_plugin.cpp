#include "plugins/secure_storage_plugin.h"

#include <QCoreApplication>
#include <QThread>

#include <qt6keychain/keychain.h>

#include <memory>
#include <utility>

namespace velmora {

namespace {

QThread* g_keyringThread = nullptr;

// One thread for the whole run: QtKeychain queues every job through one object that lives on the
// thread of the first job, so a thread that ended would leave later jobs waiting forever. It ends
// with the application object.
QThread* keyringThread()
{
    if (!g_keyringThread) {
        g_keyringThread = new QThread;
        g_keyringThread->setObjectName(QStringLiteral("keyring"));
        g_keyringThread->start();
        qAddPostRoutine([] {
            g_keyringThread->quit();
            g_keyringThread->wait();
            delete g_keyringThread;
        });
    }
    return g_keyringThread;
}

} // namespace

// Lives on the keyring thread: makes each job there and reports its outcome, never the job itself,
// which deletes itself on that thread once it has finished.
class KeyringWorker : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(KeyringWorker)

public:
    KeyringWorker() = default;

    void run(quint64 id, SecureStoragePlugin::Call call, const QString& key, const QString& value)
    {
        const QString service = QString::fromLatin1(SecureStoragePlugin::serviceName);
        QKeychain::Job* job = nullptr;
        switch (call) {
        case SecureStoragePlugin::Call::read:
            job = new QKeychain::ReadPasswordJob(service);
            break;
        case SecureStoragePlugin::Call::write: {
            auto* writing = new QKeychain::WritePasswordJob(service);
            writing->setTextData(value);
            job = writing;
            break;
        }
        case SecureStoragePlugin::Call::remove:
            job = new QKeychain::DeletePasswordJob(service);
            break;
        }
        job->setKey(key);
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        connect(job, &QKeychain::Job::finished, this, [this, id](QKeychain::Job* finished) {
            switch (finished->error()) {
            case QKeychain::NoError: {
                const auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(finished);
                emit answered(id, true, reader != nullptr, reader ? reader->textData() : QString(), {});
                break;
            }
            case QKeychain::EntryNotFound:
                // Reading or removing a key that is not there is not a failure.
                emit answered(id, true, false, {}, {});
                break;
            default:
                emit answered(id, false, false, {},
                              QStringLiteral("secure storage error %1: %2")
                                  .arg(static_cast<int>(finished->error()))
                                  .arg(finished->errorString()));
                break;
            }
        });
        job->start();
    }

signals:
    void answered(quint64 id, bool ok, bool found, const QString& value, const QString& error);
};

SecureStoragePlugin::SecureStoragePlugin() : m_worker{new KeyringWorker}
{
    m_worker->moveToThread(keyringThread());
    // Queued across the threads; a plug-in that is gone receives nothing.
    connect(m_worker, &KeyringWorker::answered, this, &SecureStoragePlugin::answer);
}

SecureStoragePlugin::~SecureStoragePlugin()
{
    // The worker goes on its own thread; jobs still running end there unheard.
    if (m_worker)
        m_worker->deleteLater();
}

void SecureStoragePlugin::registerWithRegistrar(PluginRegistrar* registrar)
{
    if (registrar)
        registrar->registerService(std::make_unique<SecureStoragePlugin>());
}

void SecureStoragePlugin::read(const QString& key, Done done)
{
    start(Call::read, key, {}, std::move(done));
}

void SecureStoragePlugin::write(const QString& key, const QString& value, Done done)
{
    start(Call::write, key, value, std::move(done));
}

void SecureStoragePlugin::remove(const QString& key, Done done)
{
    start(Call::remove, key, {}, std::move(done));
}

void SecureStoragePlugin::start(Call call, const QString& key, const QString& value, Done done)
{
    const quint64 id = ++m_lastCall;
    m_waiting.emplace(id, std::move(done));
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, id, call, key, value] {
        if (worker)
            worker->run(id, call, key, value);
    });
}

void SecureStoragePlugin::answer(quint64 id, bool ok, bool found, const QString& value, const QString& error)
{
    const auto waiting = m_waiting.find(id);
    if (waiting == m_waiting.end())
        return;
    Done done = std::move(waiting->second);
    m_waiting.erase(waiting);
    Result result;
    result.ok = ok;
    if (found)
        result.value = value;
    result.error = error;
    if (done)
        done(std::move(result));
}

} // namespace velmora

#include "secure_storage_plugin.moc"
