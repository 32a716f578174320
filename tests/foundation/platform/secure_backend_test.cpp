#include "plugins/secure_storage_service.h"
#include "tests/support/async_test.h"
#include "tests/support/test_registry.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_foundation/core/storage/secure_backend.h"

#include <QHash>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>

using namespace velmora;
using namespace velmora::test;

namespace {

// A secure store in memory that answers either inside the call or later from the event loop.
class FakeSecureStorage final : public SecureStorageService
{
public:
    QHash<QString, QString> values;
    bool answerLater = true;
    bool refuse = false; // every operation fails, like a locked store
    int calls = 0;       // operations asked for
    int busy = 0;        // operations asked for and not answered yet
    int mostBusy = 0;

    void read(const QString& key, Done done) override
    {
        Result result = outcome();
        if (result.ok && values.contains(key))
            result.value = values.value(key);
        answer(std::move(done), std::move(result));
    }
    void write(const QString& key, const QString& value, Done done) override
    {
        Result result = outcome();
        if (result.ok)
            values.insert(key, value);
        answer(std::move(done), std::move(result));
    }
    void remove(const QString& key, Done done) override
    {
        Result result = outcome();
        if (result.ok)
            values.remove(key);
        answer(std::move(done), std::move(result));
    }

private:
    Result outcome() const
    {
        Result result;
        result.ok = !refuse;
        if (refuse)
            result.error = "the collection is locked";
        return result;
    }
    void answer(Done done, Result result)
    {
        ++calls;
        mostBusy = std::max(mostBusy, ++busy);
        done = [this, done = std::move(done)](Result answered) {
            --busy;
            done(std::move(answered));
        };
        if (!answerLater) {
            done(std::move(result));
            return;
        }
        QTimer::singleShot(5, [done = std::move(done), result = std::move(result)] { done(result); });
    }
};

} // namespace

class SecureBackendTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storesThroughThePlugin_data()
    {
        QTest::addColumn<bool>("answerLater");
        QTest::newRow("answer from the event loop") << true;
        QTest::newRow("answer inside the call") << false;
    }
    void storesThroughThePlugin()
    {
        QFETCH(bool, answerLater);
        TestRegistry registry;
        auto* storage = registry.registerService(std::make_unique<FakeSecureStorage>());
        storage->answerLater = answerLater;
        auto backend = defaultSessionBackend(registry);

        auto absent = start(backend->read("velmora.device_id"));
        VM_AWAIT(absent);
        QVERIFY(absent->value && !absent->value->has_value());

        auto written = start(backend->write("velmora.device_id", "vd1-0123"));
        VM_AWAIT(written);
        QVERIFY(!written->failed());
        QCOMPARE(storage->values.value("velmora.device_id"), QString("vd1-0123"));

        auto read = start(backend->read("velmora.device_id"));
        VM_AWAIT(read);
        QCOMPARE(read->value->value_or(QString()), QString("vd1-0123"));

        auto removed = start(backend->remove("velmora.device_id"));
        VM_AWAIT(removed);
        QVERIFY(!removed->failed());
        QVERIFY(storage->values.isEmpty());
    }

    // A refusing store fails every operation with StorageException, and the value written never
    // shows in the error text.
    void refusedOperationsThrowWithoutTheValue()
    {
        TestRegistry registry;
        auto* storage = registry.registerService(std::make_unique<FakeSecureStorage>());
        storage->refuse = true;
        auto backend = defaultSessionBackend(registry);

        auto read = start(backend->read("velmora.restaurant.session"));
        auto written = start(backend->write("velmora.restaurant.session", "secret-token-123"));
        auto removed = start(backend->remove("velmora.restaurant.session"));
        VM_AWAIT(read);
        VM_AWAIT(written);
        VM_AWAIT(removed);
        QVERIFY(read->errorAs<StorageException>());
        QVERIFY(removed->errorAs<StorageException>());
        const auto error = written->errorAs<StorageException>();
        QVERIFY(error);
        QVERIFY(QString::fromStdString(error->what()).contains("locked"));
        QVERIFY(!QString::fromStdString(error->what()).contains("secret-token-123"));
    }

    // Each operation on a locked or missing keyring makes the desktop ask for its password: the
    // store is asked one operation at a time, and once one failed (a prompt dismissed) the later
    // ones fail at once without asking again. The session still holds in memory, and each failed
    // save is told.
    void aFailingStoreIsAskedOncePerRun()
    {
        TestRegistry registry;
        auto* storage = registry.registerService(std::make_unique<FakeSecureStorage>());
        storage->refuse = true;
        auto backend = defaultSessionBackend(registry);
        auto device = start(backend->write("velmora.device_id", "vd1-0123"));
        auto opened = start(PersistentTokenStore::open(backend));
        VM_AWAIT(opened);
        VM_AWAIT(device);
        QVERIFY(device->errorAs<StorageException>());
        auto& store = **opened->value;
        QSignalSpy failed(&store, &PersistentTokenStore::saveFailed);
        store.write(Tokens{"a", "r"});
        store.writeProfile({{"id", "u1"}, {"phone", "+213555000111"}});
        store.write(Tokens{"a2", "r"});
        auto flushed = start(store.flush());
        VM_AWAIT(flushed);
        QCOMPARE(failed.count(), 3);
        QVERIFY(store.tokens() == Tokens({"a2", "r"}));
        QCOMPARE(storage->calls, 1);
        QCOMPARE(storage->mostBusy, 1);

        // A store that answers is asked one operation after another all the same.
        TestRegistry working;
        auto* answering = working.registerService(std::make_unique<FakeSecureStorage>());
        auto kept = defaultSessionBackend(working);
        auto first = start(kept->write("a", "1"));
        auto second = start(kept->write("b", "2"));
        auto third = start(kept->read("a"));
        VM_AWAIT(third);
        QVERIFY(first->done && second->done);
        QCOMPARE(third->value->value_or(QString()), QString("1"));
        QCOMPARE(answering->calls, 3);
        QCOMPARE(answering->mostBusy, 1);
    }

    // Without the secure-storage plug-in the session is never kept: signed out, writes dropped.
    void withoutThePluginTheSessionStaysSignedOut()
    {
        TestRegistry registry;
        auto backend = defaultSessionBackend(registry);
        auto written = start(backend->write("velmora.restaurant.session", "x"));
        VM_AWAIT(written);
        QVERIFY(written->errorAs<StorageException>());

        auto opened = start(PersistentTokenStore::open(backend));
        VM_AWAIT(opened);
        QVERIFY(opened->value);
        auto& store = **opened->value;
        QVERIFY(!store.tokens());
        store.write(Tokens{"a", "r"});
        auto flushed = start(store.flush());
        VM_AWAIT(flushed);
        QVERIFY(!flushed->failed());
        QVERIFY(store.tokens() == Tokens({"a", "r"}));
    }
};

QTEST_GUILESS_MAIN(SecureBackendTest)
#include "secure_backend_test.moc"
