#include "plugins/secure_storage_plugin.h"
#include "tests/support/async_test.h"
#include "tests/support/test_registry.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_foundation/core/storage/secure_backend.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QUuid>

using namespace velmora;
using namespace velmora::test;

// The session store over the real secure-storage plug-in and a real Secret Service. Run through
// run_with_keyring.sh, which gives the test a throw-away HOME and, in "keyring" mode, gnome-keyring
// on a private session bus.

namespace {

const QString kKey = QStringLiteral("velmora.restaurant.session");

// One run of the program: the registry with the real plug-in, the backend and the opened store.
struct Run
{
    TestRegistry registry;
    std::shared_ptr<KeyValueBackend> backend;
    std::unique_ptr<PersistentTokenStore> store;
};

std::unique_ptr<Run> startRun()
{
    auto run = std::make_unique<Run>();
    run->registry.registerService(std::make_unique<SecureStoragePlugin>());
    run->backend = defaultSessionBackend(run->registry);
    auto opened = start(PersistentTokenStore::open(run->backend));
    if (!QTest::qWaitFor([&] { return opened->done; }, 30000) || !opened->value)
        return nullptr;
    run->store = std::move(*opened->value);
    return run;
}

bool flushed(const PersistentTokenStore& store)
{
    auto flush = start(store.flush());
    return QTest::qWaitFor([&] { return flush->done; }, 30000) && !flush->failed();
}

// Every regular file under HOME that holds one of `secrets` in clear, and how many files there are.
QStringList filesHolding(const QStringList& secrets, int* fileCount)
{
    QStringList found;
    *fileCount = 0;
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++*fileCount;
        const QByteArray bytes = file.readAll();
        for (const QString& secret : secrets) {
            if (bytes.contains(secret.toUtf8()) ||
                bytes.contains(
                    QByteArray::fromRawData(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2)))
                found.append(path);
        }
    }
    return found;
}

QString unique(const char* prefix)
{
    return QString::fromLatin1(prefix) + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

class SecureSessionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariable("VELMORA_PRIVATE_HOME") != QDir::homePath() || QDir::homePath().isEmpty())
            QSKIP("needs the throw-away HOME of run_with_keyring.sh");
    }

    // A session written by one run is read back by the next one from the Secret Service, and no
    // token is ever written in clear to a file.
    void sessionSurvivesRestart()
    {
        const Tokens tokens{unique("access-"), unique("refresh-")};
        const Profile profile{{"id", unique("user-")}, {"phone", "+213550000001"}};
        {
            auto run = startRun();
            QVERIFY(run);
            QVERIFY(!run->store->tokens()); // a fresh keyring
            run->store->write(tokens);
            run->store->writeProfile(profile);
            QVERIFY(flushed(*run->store));

            // The value really is in the secure store (the store swallows failed writes).
            auto read = start(run->backend->read(kKey));
            VM_AWAIT(read);
            QVERIFY2(!read->failed(), "the Secret Service did not answer");
            QVERIFY(read->value && read->value->has_value());
        }
        {
            auto run = startRun();
            QVERIFY(run);
            QVERIFY(run->store->tokens() == tokens);
            QVERIFY(run->store->profile() == profile);

            int fileCount = 0;
            const QStringList leaks = filesHolding({tokens.access, tokens.refresh}, &fileCount);
            QVERIFY2(leaks.isEmpty(), qPrintable("token in clear in: " + leaks.join(", ")));
            QVERIFY2(fileCount > 0, "the keyring kept no file under HOME; the search proves nothing");

            // Sign-out reaches the secure store too.
            run->store->write(std::nullopt);
            QVERIFY(flushed(*run->store));
        }
        auto run = startRun();
        QVERIFY(run);
        QVERIFY(!run->store->tokens());
    }

    // No Secret Service: the store opens signed out, the session holds in memory for this run only,
    // writes fail quietly, and nothing is written to a plain file instead.
    void withoutServiceNothingIsKept()
    {
        const Tokens tokens{unique("access-"), unique("refresh-")};
        {
            auto run = startRun();
            QVERIFY(run);
            QVERIFY(!run->store->tokens());

            auto direct = start(run->backend->write(kKey, tokens.access));
            VM_AWAIT(direct);
            QVERIFY(direct->errorAs<StorageException>());
            QVERIFY(!QString::fromUtf8(direct->errorAs<StorageException>()->what()).contains(tokens.access));

            run->store->write(tokens);
            QVERIFY(run->store->tokens() == tokens);
            QVERIFY(flushed(*run->store));
            QVERIFY(run->store->tokens() == tokens);
        }
        int fileCount = 0;
        const QStringList leaks = filesHolding({tokens.access, tokens.refresh}, &fileCount);
        QVERIFY2(leaks.isEmpty(), qPrintable("token in clear in: " + leaks.join(", ")));

        auto run = startRun();
        QVERIFY(run);
        QVERIFY(!run->store->tokens());
    }
};

QTEST_GUILESS_MAIN(SecureSessionTest)
#include "secure_session_test.moc"
