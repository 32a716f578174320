#include "tests/support/async_test.h"
#include "tests/support/memory_backend.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kSessionStoreKey = QStringLiteral("velmora.restaurant.session");

std::unique_ptr<PersistentTokenStore> openStore(std::shared_ptr<KeyValueBackend> backend)
{
    auto opened = start(PersistentTokenStore::open(std::move(backend)));
    if (!QTest::qWaitFor([&] { return opened->done; }, 15000) || !opened->value)
        return nullptr;
    return std::move(*opened->value);
}

bool sessionStoreFlushed(const PersistentTokenStore& store)
{
    auto flush = start(store.flush());
    return QTest::qWaitFor([&] { return flush->done; }, 15000) && !flush->failed();
}

bool reloaded(PersistentTokenStore& store)
{
    auto reload = start(store.reload());
    return QTest::qWaitFor([&] { return reload->done; }, 15000) && !reload->failed();
}

QString sessionJson(const QString& access, const QString& refresh, const QJsonValue& profile = QJsonValue::Null)
{
    const QJsonObject obj{{"access", access}, {"refresh", refresh}, {"profile", profile}};
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
}

const Tokens kA{"access-a", "refresh-a"};
const Tokens kB{"access-b", "refresh-b"};
const Profile kSessionStoreProfile{{"id", "u1"}, {"phone", "+213550000001"}};

} // namespace

class SessionStoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Several writes in a row reach storage in call order, each with the state of its own moment;
    // a sign-out followed at once by a sign-in leaves the new session stored.
    void writesReachStorageInCallOrder()
    {
        auto backend = std::make_shared<MemoryBackend>();
        auto store = openStore(backend);
        QVERIFY(store);
        backend->log.clear();

        store->write(kA);
        store->writeProfile(kSessionStoreProfile);
        store->write(std::nullopt);
        store->write(kB);
        // Readers see the latest values at once, before storage has caught up.
        QVERIFY(store->tokens() == kB);
        QVERIFY(!store->profile());

        QVERIFY(sessionStoreFlushed(*store));
        const QJsonObject profile{{"id", "u1"}, {"phone", "+213550000001"}};
        const QStringList expected{
            "write " + kSessionStoreKey + " " + sessionJson("access-a", "refresh-a"),
            "write " + kSessionStoreKey + " " + sessionJson("access-a", "refresh-a", profile),
            "remove " + kSessionStoreKey,
            "write " + kSessionStoreKey + " " + sessionJson("access-b", "refresh-b"),
        };
        QCOMPARE(backend->log, expected);
        QCOMPARE(backend->values.value(kSessionStoreKey), sessionJson("access-b", "refresh-b"));
    }

    // Another writer on the same storage (another store object) is seen by reload; reload also
    // waits for this store's own writes first.
    void reloadSeesAnotherWriter()
    {
        auto backend = std::make_shared<MemoryBackend>();
        auto first = openStore(backend);
        auto second = openStore(backend);
        QVERIFY(first && second);

        first->write(kA);
        first->writeProfile(kSessionStoreProfile);
        QVERIFY(sessionStoreFlushed(*first));
        QVERIFY(reloaded(*second));
        QVERIFY(second->tokens() == kA);
        QVERIFY(second->profile() == kSessionStoreProfile);

        second->write(kB);
        QVERIFY(reloaded(*second)); // waits for its own write, reads it back
        QVERIFY(second->tokens() == kB);
        QVERIFY(reloaded(*first));
        QVERIFY(first->tokens() == kB);
        QVERIFY(first->profile() == kSessionStoreProfile); // new tokens keep the profile
    }

    // A write made while a reload is reading is newer than what the read returns: it must win.
    void writeDuringReloadIsNotUndone()
    {
        auto backend = std::make_shared<MemoryBackend>();
        backend->values.insert(kSessionStoreKey, sessionJson("access-a", "refresh-a"));
        auto store = openStore(backend);
        QVERIFY(store);
        backend->latencyMs = 30;

        auto reload = start(store->reload());
        store->write(kB);
        VM_AWAIT(reload);
        QVERIFY(store->tokens() == kB);
        QVERIFY(sessionStoreFlushed(*store));
        QCOMPARE(backend->values.value(kSessionStoreKey), sessionJson("access-b", "refresh-b"));
    }

    void storedValueAtStart_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("hasProfile");

        const QJsonObject profile{{"id", "u1"}, {"phone", "+213550000001"}};
        QTest::newRow("full session") << sessionJson("a", "r", profile) << true << true;
        QTest::newRow("profile null: tokens without profile") << sessionJson("a", "r") << true << false;
        QTest::newRow("profile absent") << R"({"access":"a","refresh":"r"})" << true << false;
        QTest::newRow("profile not an object: tokens without profile")
            << R"({"access":"a","refresh":"r","profile":"u1"})" << true << false;
        QTest::newRow("empty access is accepted") << sessionJson("", "r") << true << false;
        QTest::newRow("profile phone is a number")
            << R"({"access":"a","refresh":"r","profile":{"id":"u1","phone":213550000001}})" << false << false;
        QTest::newRow("empty refresh") << sessionJson("a", "") << false << false;
        QTest::newRow("refresh absent") << R"({"access":"a","profile":null})" << false << false;
        QTest::newRow("access absent") << R"({"refresh":"r"})" << false << false;
        QTest::newRow("access of another type") << R"({"access":7,"refresh":"r"})" << false << false;
        QTest::newRow("corrupt JSON") << R"({"access":"a","refresh":)" << false << false;
        QTest::newRow("JSON list") << R"(["a","r"])" << false << false;
    }
    void storedValueAtStart()
    {
        QFETCH(QString, stored);
        QFETCH(bool, signedIn);
        QFETCH(bool, hasProfile);

        auto backend = std::make_shared<MemoryBackend>();
        backend->values.insert(kSessionStoreKey, stored);
        auto store = openStore(backend);
        QVERIFY(store);
        QCOMPARE(store->tokens().has_value(), signedIn);
        QCOMPARE(store->profile().has_value(), hasProfile);
        // A damaged entry is left alone until the next write.
        QCOMPARE(backend->values.value(kSessionStoreKey), stored);
    }

    void writeProfileWhileSignedOutStoresNothing()
    {
        auto backend = std::make_shared<MemoryBackend>();
        backend->values.insert(kSessionStoreKey, sessionJson("a", "r"));
        auto store = openStore(backend);
        QVERIFY(store);
        store->write(std::nullopt);
        store->writeProfile(kSessionStoreProfile);
        QVERIFY(store->profile() == kSessionStoreProfile); // kept in memory only
        QVERIFY(sessionStoreFlushed(*store));
        QVERIFY(!backend->values.contains(kSessionStoreKey));
        QVERIFY(backend->log.filter("write ").isEmpty());
    }

    void unreadableStorage()
    {
        auto backend = std::make_shared<MemoryBackend>();
        backend->values.insert(kSessionStoreKey, sessionJson("a", "r"));
        backend->failReads = 1;
        auto store = openStore(backend);
        QVERIFY(store);
        QVERIFY(!store->tokens()); // signed out at start, nothing shown

        // Later an unreadable reload leaves memory as it was.
        store->write(kB);
        QVERIFY(sessionStoreFlushed(*store));
        backend->values.insert(kSessionStoreKey, sessionJson("other", "other"));
        backend->failReads = 1;
        QVERIFY(reloaded(*store));
        QVERIFY(store->tokens() == kB);
    }

    // A failed write is ignored: memory stays right and later writes still go through.
    void failedWriteDoesNotBreakTheChain()
    {
        auto backend = std::make_shared<MemoryBackend>();
        auto store = openStore(backend);
        QVERIFY(store);
        backend->failWrites = 1;
        store->write(kA);
        store->write(kB);
        QVERIFY(sessionStoreFlushed(*store));
        QVERIFY(store->tokens() == kB);
        QCOMPARE(backend->values.value(kSessionStoreKey), sessionJson("access-b", "refresh-b"));
    }

    // A sign-out that does not reach storage would bring the user back at the next start: one
    // failed deletion is tried again; a second failure is given up, and the chain goes on.
    void failedDeleteIsRetriedOnce_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("first attempt fails") << 1 << true;
        QTest::newRow("both attempts fail") << 2 << false;
    }
    void failedDeleteIsRetriedOnce()
    {
        QFETCH(int, failures);
        QFETCH(bool, deleted);

        auto backend = std::make_shared<MemoryBackend>();
        backend->values.insert(kSessionStoreKey, sessionJson("a", "r"));
        auto store = openStore(backend);
        QVERIFY(store);
        backend->log.clear();
        backend->failRemoves = failures;
        store->write(std::nullopt);
        QVERIFY(sessionStoreFlushed(*store));
        QCOMPARE(backend->log, QStringList({"remove " + kSessionStoreKey, "remove " + kSessionStoreKey}));
        QCOMPARE(!backend->values.contains(kSessionStoreKey), deleted);

        store->write(kA);
        QVERIFY(sessionStoreFlushed(*store));
        QCOMPARE(backend->values.value(kSessionStoreKey), sessionJson("access-a", "refresh-a"));
    }
};

QTEST_GUILESS_MAIN(SessionStoreTest)
#include "session_store_test.moc"
