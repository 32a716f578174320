#include "plugins/secure_storage_plugin.h"

#include <qt6keychain/keychain.h>

#include <memory>
#include <utility>

namespace velmora {

void SecureStoragePlugin::registerWithRegistrar(PluginRegistrar* registrar)
{
    if (registrar)
        registrar->registerService(std::make_unique<SecureStoragePlugin>());
}

void SecureStoragePlugin::read(const QString& key, Done done)
{
    start(new QKeychain::ReadPasswordJob(QString::fromLatin1(serviceName)), key, std::move(done));
}

void SecureStoragePlugin::write(const QString& key, const QString& value, Done done)
{
    auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(serviceName));
    job->setTextData(value);
    start(job, key, std::move(done));
}

void SecureStoragePlugin::remove(const QString& key, Done done)
{
    start(new QKeychain::DeletePasswordJob(QString::fromLatin1(serviceName)), key, std::move(done));
}

void SecureStoragePlugin::start(QKeychain::Job* job, const QString& key, Done done)
{
    job->setKey(key);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    // The plug-in is the context: a job that ends after the plug-in is gone reports to no one.
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job* finished) {
        Result result;
        switch (finished->error()) {
        case QKeychain::NoError:
            result.ok = true;
            if (auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(finished))
                result.value = reader->textData();
            break;
        case QKeychain::EntryNotFound:
            // Reading or removing a key that is not there is not a failure.
            result.ok = true;
            break;
        default:
            result.ok = false;
            result.error = QStringLiteral("secure storage error %1: %2")
                               .arg(static_cast<int>(finished->error()))
                               .arg(finished->errorString());
            break;
        }
        if (done)
            done(std::move(result));
    });
    job->start();
}

} // namespace velmora
