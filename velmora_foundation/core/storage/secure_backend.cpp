#include "velmora_foundation/core/storage/secure_backend.h"

#include "plugins/secure_storage_service.h"
#include "velmora_foundation/core/tasks/completion.h"

namespace velmora {

namespace {

using Result = SecureStorageService::Result;

StorageException failure(const char* what, const QString& key, const Result& result)
{
    // The plug-in's diagnostic never holds the value; the key is not secret.
    QString text = QStringLiteral("secure storage %1 of \"%2\" failed").arg(QLatin1String(what), key);
    if (!result.error.isEmpty())
        text += QStringLiteral(": ") + result.error;
    return StorageException(text.toStdString());
}

StorageException unavailable()
{
    return StorageException("secure storage is not available on this machine");
}

} // namespace

SecureBackend::SecureBackend(SecureStorageService* service) : m_service(service) {}

QCoro::Task<std::optional<QString>> SecureBackend::read(QString key)
{
    if (!m_service)
        throw unavailable();
    Completion<Result> call;
    m_service->read(key, call.resolver());
    const std::optional<Result> answer = co_await call.wait();
    // A plug-in that dropped its callback without answering counts as a failure.
    const Result result = answer.value_or(Result{false, {}, QStringLiteral("no answer")});
    if (!result.ok)
        throw failure("read", key, result);
    co_return result.value;
}

QCoro::Task<> SecureBackend::write(QString key, QString value)
{
    if (!m_service)
        throw unavailable();
    Completion<Result> call;
    m_service->write(key, value, call.resolver());
    const std::optional<Result> answer = co_await call.wait();
    // A plug-in that dropped its callback without answering counts as a failure.
    const Result result = answer.value_or(Result{false, {}, QStringLiteral("no answer")});
    if (!result.ok)
        throw failure("write", key, result);
}

QCoro::Task<> SecureBackend::remove(QString key)
{
    if (!m_service)
        throw unavailable();
    Completion<Result> call;
    m_service->remove(key, call.resolver());
    const std::optional<Result> answer = co_await call.wait();
    // A plug-in that dropped its callback without answering counts as a failure.
    const Result result = answer.value_or(Result{false, {}, QStringLiteral("no answer")});
    if (!result.ok)
        throw failure("removal", key, result);
}

std::shared_ptr<KeyValueBackend> defaultSessionBackend(PluginRegistry& registry)
{
    return std::make_shared<SecureBackend>(registry.get<SecureStorageService>());
}

} // namespace velmora
