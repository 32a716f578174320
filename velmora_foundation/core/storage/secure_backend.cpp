#include "velmora_foundation/core/storage/secure_backend.h"

#include "plugins/secure_storage_service.h"
#include "velmora_foundation/core/tasks/completion.h"
#include "velmora_foundation/core/tasks/shared_operation.h"

namespace velmora {

struct SecureBackend::Turns
{
    // Ends when the operation asked last has its answer.
    SharedOperation<> last = SharedOperation<>::completed();
    // The diagnostic of the first failure, once one came.
    std::optional<QString> failure;
};

namespace {

using Result = SecureStorageService::Result;

enum class Call { read, write, remove };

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

// The plug-in's answer to one operation, once those asked before it have theirs; after a failure,
// the same failure without asking. `service` outlives the backend; `turns` is the backend's.
QCoro::Task<Result> ask(SecureStorageService* service, std::shared_ptr<SecureBackend::Turns> turns, Call call,
                        QString key, QString value)
{
    const SharedOperation<> before = turns->last;
    SharedOperation<> mine;
    turns->last = mine;
    // Turns never fail: each ends with finish().
    co_await before.wait();
    Result result;
    if (turns->failure) {
        result.error = QStringLiteral("not asked again after an earlier failure in this run: ") + *turns->failure;
    } else {
        Completion<Result> answer;
        switch (call) {
        case Call::read:
            service->read(key, answer.resolver());
            break;
        case Call::write:
            service->write(key, value, answer.resolver());
            break;
        case Call::remove:
            service->remove(key, answer.resolver());
            break;
        }
        const std::optional<Result> answered = co_await answer.wait();
        // A plug-in that dropped its callback without answering counts as a failure.
        result = answered.value_or(Result{false, {}, QStringLiteral("no answer")});
        if (!result.ok)
            turns->failure = result.error;
    }
    mine.finish();
    co_return result;
}

} // namespace

SecureBackend::SecureBackend(SecureStorageService* service) : m_service(service), m_turns{std::make_shared<Turns>()} {}

QCoro::Task<std::optional<QString>> SecureBackend::read(QString key)
{
    if (!m_service)
        throw unavailable();
    const Result result = co_await ask(m_service, m_turns, Call::read, key, {});
    if (!result.ok)
        throw failure("read", key, result);
    co_return result.value;
}

QCoro::Task<> SecureBackend::write(QString key, QString value)
{
    if (!m_service)
        throw unavailable();
    const Result result = co_await ask(m_service, m_turns, Call::write, key, std::move(value));
    if (!result.ok)
        throw failure("write", key, result);
}

QCoro::Task<> SecureBackend::remove(QString key)
{
    if (!m_service)
        throw unavailable();
    const Result result = co_await ask(m_service, m_turns, Call::remove, key, {});
    if (!result.ok)
        throw failure("removal", key, result);
}

std::shared_ptr<KeyValueBackend> defaultSessionBackend(PluginRegistry& registry)
{
    return std::make_shared<SecureBackend>(registry.get<SecureStorageService>());
}

} // namespace velmora
