#include "tests/support/manual_clock.h"
#include "velmora_restaurant/counter/data/pos_queue_file_store.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sched.h>
#include <sys/mount.h>

using namespace velmora;
using namespace velmora::test;

using Problem = std::optional<StoreProblem>;
using Damage = std::optional<PosQueueDamage>;
Q_DECLARE_METATYPE(Damage)

namespace {

PendingOp op(const QString& key, const QString& kind = PendingOp::pay)
{
    PendingOp made;
    made.opKey = key;
    made.kind = kind;
    made.path = kind == PendingOp::create ? QStringLiteral("/orders") : QStringLiteral("/orders/o%2F1/pay");
    made.body = QJsonObject{{"opKey", key}, {"payments", QJsonArray{QJsonObject{{"method", "CASH"}}}}};
    made.label = QStringLiteral("#12");
    made.at = QDateTime(QDate(2026, 12, 13), QTime(19, 37, 24, 123), Qt::LocalTime);
    return made;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QStringList opKeysOf(const QList<PendingOp>& ops)
{
    QStringList keys;
    for (const PendingOp& one : ops)
        keys.append(one.opKey);
    return keys;
}

// The stored forms of operations a, b and c, as texts, for tables of damaged files.
QByteArray element(const QString& key)
{
    return QJsonDocument(QJsonArray{op(key).toJson()}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

// A small disk of its own at `folder`, in a mount namespace of this thread's own, so that nothing of
// it is seen by the machine; false when the test may not make one (it needs root).
bool mountSmallDisk(const QString& folder)
{
    return unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
}

// Writes into `path` until the disk has no room left.
void fillDisk(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray block(1024, 'x');
    while (file.write(block) == block.size() && file.flush()) {
    }
}

} // namespace

class PosQueueStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsOperationsWithTheirBodiesAcrossStores()
    {
        QTemporaryDir dir;
        ManualClock clock;
        const QString path = PosQueueFileStore::pathFor(dir.path() + "/queue", "r1", "u1");
        PendingOp refused = op("b", PendingOp::create);
        refused.err = QStringLiteral("ITEM_UNAVAILABLE");
        const QList<PendingOp> ops{op("a"), refused};
        // The folder is made on the first save.
        QVERIFY(PosQueueFileStore(path, clock).save(ops));
        const QList<PendingOp> loaded = PosQueueFileStore(path, clock).load();
        QCOMPARE(loaded, ops);
        // The stored form, member by member.
        const QJsonObject first = QJsonDocument::fromJson(readAll(path)).array().first().toObject();
        QCOMPARE(first.keys().size(), 7);
        QCOMPARE(first.value("at").toString(), QStringLiteral("2026-12-13T19:37:24.123000"));
        QVERIFY(first.value("err").isNull());
        PosQueueFileStore emptying(path, clock);
        QCOMPARE(emptying.load(), ops);
        QVERIFY(emptying.save({}));
        QCOMPARE(PosQueueFileStore(path, clock).load(), QList<PendingOp>());
    }

    // Two counters on one file (a second program on the same data folder, or the counter of a
    // restaurant opened again beside the one being closed): neither writes over what the other
    // stored, and what one finished stays finished.
    void twoWritersLoseNothing()
    {
        QTemporaryDir dir;
        ManualClock clock;
        const QString path = dir.filePath("queue.json");
        PosQueueFileStore first(path, clock);
        PosQueueFileStore second(path, clock);
        QCOMPARE(first.load(), QList<PendingOp>());
        QCOMPARE(second.load(), QList<PendingOp>());

        QVERIFY(first.save({op("a1")}));
        QList<PendingOp> theirs;
        for (int n = 1; n <= 131; ++n) {
            theirs.append(op(QStringLiteral("b%1").arg(n)));
            QVERIFY(second.save(theirs));
        }
        // The first counter's sale is taken by the platform: it stores its empty list.
        QVERIFY(first.save({}));
        QStringList expected = opKeysOf(theirs);
        QCOMPARE(opKeysOf(PosQueueFileStore(path, clock).load()), expected);

        // The second one's first sale is taken; one of the first counter's refused is kept.
        PendingOp refused = op("a2", PendingOp::create);
        refused.err = QStringLiteral("ITEM_UNAVAILABLE");
        QVERIFY(second.save(theirs.mid(1)));
        QVERIFY(first.save({refused}));
        expected.removeFirst();
        QCOMPARE(opKeysOf(PosQueueFileStore(path, clock).load()), QStringList{"a2"} + expected);
        QVERIFY(first.save({}));
        QCOMPARE(opKeysOf(PosQueueFileStore(path, clock).load()), expected);
    }

    // A writer killed while it made its lock leaves a lock file that names nobody: it is taken
    // over once it is a second old, as is the lock of a writer that is gone.
    void aLockLeftByADeadWriterIsTakenOver()
    {
        QTemporaryDir dir;
        ManualClock clock;
        const QString path = dir.filePath("queue.json");
        QVERIFY(PosQueueFileStore(path, clock).save({op("a")}));
        QFile silent(path + ".lock");
        QVERIFY(silent.open(QIODevice::WriteOnly));
        QVERIFY(silent.setFileTime(QDateTime::currentDateTime().addSecs(-2), QFileDevice::FileModificationTime));
        silent.close();
        PosQueueFileStore store(path, clock);
        QCOMPARE(opKeysOf(store.load()), QStringList{"a"});
        QVERIFY(!store.isBlocked());
        QVERIFY(store.save({op("b")}));
        QVERIFY(!QFileInfo::exists(path + ".lock"));
    }

    // Sales hold customers' orders: only their owner reads them.
    void fileAndFolderAreTheOwnersOnly()
    {
        QTemporaryDir dir;
        ManualClock clock;
        const QString folder = dir.filePath("queue");
        const QString path = folder + "/queue.json";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7755)));
        writeAll(path, "[" + element("a") + ",42]");
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6644)));
        PosQueueFileStore store(path, clock);
        QCOMPARE(opKeysOf(store.load()), QStringList{"a"});
        QVERIFY(store.save({op("b")}));
        const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        for (const QString& file : {path, store.backupPath()}) {
            QCOMPARE(QFileInfo(file).permissions() & (ownerOnly | others), ownerOnly);
        }
        QCOMPARE(QFileInfo(folder).permissions() & others, QFileDevice::Permissions());
    }

    // A save killed before its temporary file took the file's name was never reported as done; a
    // copy kept aside is for a person to look at, for a week.
    void leftoversOfEarlierRunsAreCleanedAtLoad()
    {
        QTemporaryDir dir;
        ManualClock clock(QDateTime::currentDateTimeUtc());
        const QString path = dir.filePath("queue.json");
        QVERIFY(PosQueueFileStore(path, clock).save({op("a")}));
        const auto writeAged = [&](const QString& name, int days) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[]");
            QVERIFY(file.flush());
            QVERIFY(file.setFileTime(clock.now().addDays(-days), QFileDevice::FileModificationTime));
        };
        writeAged("queue.json.Ab3xYz", 0);
        writeAged("queue.json.unreadable-20261201-101010", PosQueueFileStore::keptAsideDays + 1);
        writeAged("queue.json.unreadable-20261212-101010", PosQueueFileStore::keptAsideDays - 1);
        writeAged("other.json.Ab3xYz", 30);
        QCOMPARE(opKeysOf(PosQueueFileStore(path, clock).load()), QStringList{"a"});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"other.json.Ab3xYz", "queue.json", "queue.json.unreadable-20261212-101010"}));
    }

    void oneFilePerRestaurantAndUser()
    {
        const QStringList paths{
            PosQueueFileStore::pathFor("/q", "r1", "u1"), PosQueueFileStore::pathFor("/q", "r1", "u2"),
            PosQueueFileStore::pathFor("/q", "r2", "u1"), PosQueueFileStore::pathFor("/q", "r-1", "u"),
            PosQueueFileStore::pathFor("/q", "r", "1-u"), PosQueueFileStore::pathFor("/q", "../x", "")};
        QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), paths.size());
        for (const QString& path : paths)
            QCOMPARE(QFileInfo(path).absolutePath(), QStringLiteral("/q"));
    }

    void timesThatDoNotReadTakeTheTimeOfReading_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QDateTime>("read");
        const QDateTime stored(QDate(2026, 12, 13), QTime(19, 37, 24, 123), Qt::LocalTime);
        QTest::newRow("microseconds") << "2026-12-13T19:37:24.123456" << stored;
        QTest::newRow("milliseconds") << "2026-12-13T19:37:24.123" << stored;
        QTest::newRow("not a time") << "yesterday" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void timesThatDoNotReadTakeTheTimeOfReading()
    {
        QFETCH(QString, at);
        QFETCH(QDateTime, read);
        ManualClock clock;
        QJsonObject json = op("a").toJson();
        json.insert("at", at);
        const PendingOp loaded = PendingOp::fromJson(json, clock.now());
        QCOMPARE(loaded.at, read.isValid() ? read : clock.now());
    }

    // Whatever damage a stored text has, every operation that can still be read is loaded, the
    // raw text is kept aside first, the damage is reported once with the number of operations left
    // out when it is known, and the file itself is not touched by loading.
    void damagedTextKeepsWhatReads_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("unread");
        const QByteArray a = element("a"), b = element("b"), c = element("c");
        QTest::newRow("element not an object") << "[" + a + ",42," + c + "]" << QStringList{"a", "c"} << 1;
        QByteArray bodyText = b;
        bodyText.replace("\"body\":{", "\"body\":\"x\",\"was\":{");
        QTest::newRow("body not an object") << "[" + a + "," + bodyText + "," + c + "]" << QStringList{"a", "c"} << 1;
        QByteArray errNumber = b;
        errNumber.replace("\"err\":null", "\"err\":7");
        QTest::newRow("err a number") << "[" + a + "," + errNumber + "," + c + "]" << QStringList{"a", "c"} << 1;
        QTest::newRow("torn inside the last element")
            << "[" + a + "," + b + "," + c.left(c.size() / 2) << QStringList{"a", "b"} << 1;
        QTest::newRow("torn after a comma") << "[" + a + "," << QStringList{"a"} << 0;
        QByteArray garbled = b;
        garbled.replace("\"kind\":", "\"kind\"=");
        QTest::newRow("garbled middle element")
            << "[" + a + "," + garbled + "," + c + "]" << QStringList{"a", "c"} << 1;
        QTest::newRow("zero bytes inside")
            << "[" + a + "," + QByteArray(12, '\0') + "," + c + "]" << QStringList{"a", "c"} << 1;
        QTest::newRow("an object, not a list") << a << QStringList{} << 0;
        QTest::newRow("not JSON") << QByteArray("\xff\xfe garbage") << QStringList{} << 0;
    }
    void damagedTextKeepsWhatReads()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, keys);
        QFETCH(int, unread);
        QTemporaryDir dir;
        ManualClock clock;
        const QString path = dir.filePath("queue.json");
        writeAll(path, text);
        PosQueueFileStore store(path, clock);
        QCOMPARE(opKeysOf(store.load()), keys);
        QVERIFY(!store.isBlocked());
        QCOMPARE(store.problem(), Problem());
        QVERIFY(!store.backupPath().isEmpty());
        QCOMPARE(readAll(store.backupPath()), text);
        QCOMPARE(readAll(path), text);
        QCOMPARE(store.takeDamage(), Damage(PosQueueDamage{path, store.backupPath(), unread}));
        QCOMPARE(store.takeDamage(), Damage());

        // Saving afterwards writes the readable operations; the copy stays.
        QVERIFY(store.save({op("d")}));
        QCOMPARE(opKeysOf(PosQueueFileStore(path, clock).load()), QStringList{"d"});
        QCOMPARE(readAll(store.backupPath()), text);

        // A second damaged load never writes over the first copy.
        writeAll(path, text);
        PosQueueFileStore again(path, clock);
        again.load();
        QVERIFY(again.backupPath() != store.backupPath());
        QCOMPARE(readAll(store.backupPath()), text);
        QCOMPARE(QDir(dir.path()).entryList({"queue.json.unreadable-*"}, QDir::Files).size(), 2);
    }

    void aCleanTextMakesNoCopy()
    {
        QTemporaryDir dir;
        ManualClock clock;
        const QString path = dir.filePath("queue.json");
        PosQueueFileStore(path, clock).save({op("a")});
        PosQueueFileStore store(path, clock);
        QCOMPARE(opKeysOf(store.load()), QStringList{"a"});
        QVERIFY(store.backupPath().isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"queue.json"});
    }

    // A save that fails says why, and leaves what is stored as it was. A stored text that cannot be
    // read, nor kept aside, is never written over: every save is refused, from the load on. (The
    // tests run as root, whom permissions do not stop: a file standing where the folder should be,
    // a folder standing where the file should be, and a name too long for the copy kept aside are
    // obstacles for anyone.)
    void aFailedSaveSaysWhy_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<StoreProblem>("problem");
        // Known from the load on.
        QTest::addColumn<bool>("atLoad");
        QTest::addColumn<Damage>("damage");
        QTest::newRow("a file in place of the folder")
            << "file for folder" << StoreProblem::notWritable << true << Damage();
        QTest::newRow("locked by another writer") << "lock" << StoreProblem::locked << false << Damage();
        QTest::newRow("a folder in place of the file")
            << "folder for file" << StoreProblem::blocked << true << Damage(PosQueueDamage{{}, {}, 0});
        QTest::newRow("damaged, and no copy can be kept aside")
            << "long name" << StoreProblem::blocked << true << Damage(PosQueueDamage{{}, {}, 1});
    }
    void aFailedSaveSaysWhy()
    {
        QFETCH(QString, obstacle);
        QFETCH(StoreProblem, problem);
        QFETCH(bool, atLoad);
        QFETCH(Damage, damage);
        QTemporaryDir dir;
        ManualClock clock;
        QString path = dir.filePath("queue.json");
        QByteArray stored = "[" + element("a") + "]";
        std::optional<QLockFile> otherWriter;
        if (obstacle == "file for folder") {
            writeAll(dir.filePath("taken"), "x");
            path = dir.filePath("taken/queue.json");
            stored = "x";
        } else if (obstacle == "lock") {
            writeAll(path, stored);
            otherWriter.emplace(path + ".lock");
        } else if (obstacle == "folder for file") {
            QVERIFY(QDir().mkpath(path + "/held"));
            stored = {};
        } else {
            // The copy's name runs past the longest name a file may have.
            path = dir.filePath(QString(230, 'q') + ".json");
            stored = "[" + element("a") + ",42]";
            writeAll(path, stored);
        }
        const QString written = obstacle == "file for folder" ? dir.filePath("taken") : path;
        PosQueueFileStore store(path, clock);
        const QList<PendingOp> loaded = store.load();
        if (otherWriter)
            QVERIFY(otherWriter->lock());
        if (damage)
            damage->file = path;
        QCOMPARE(store.takeDamage(), damage);
        QCOMPARE(store.problem(), atLoad ? Problem(problem) : Problem());
        QCOMPARE(store.isBlocked(), damage.has_value());
        QVERIFY(!store.save(loaded + QList<PendingOp>{op("b")}));
        QCOMPARE(store.problem(), Problem(problem));
        if (stored.isEmpty())
            QVERIFY(QFileInfo(path + "/held").isDir());
        else
            QCOMPARE(readAll(written), stored);
        QVERIFY(QDir(dir.path()).entryList({"*.unreadable-*"}, QDir::AllEntries).isEmpty());
        if (damage)
            return;
        // The obstacle gone, the next save goes through and the problem with it.
        if (otherWriter)
            otherWriter->unlock();
        else
            QVERIFY(QFile::remove(dir.filePath("taken")));
        QVERIFY(store.save({op("b")}));
        QCOMPARE(store.problem(), Problem());
    }

    // A disk that fills up: the save says so and the operations stored before stay; once there is
    // room again, saves go through.
    void aFullDiskIsNamed()
    {
        QTemporaryDir dir;
        ManualClock clock;
        if (!mountSmallDisk(dir.path()))
            QSKIP("a disk of the test's own needs root");
        const auto unmount = qScopeGuard([&] { umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH); });
        const QString path = dir.filePath("queue.json");
        PosQueueFileStore store(path, clock);
        QVERIFY(store.save({op("a")}));
        fillDisk(dir.filePath("filler"));
        QVERIFY(!store.save({op("a"), op("b")}));
        QCOMPARE(store.problem(), Problem(StoreProblem::noSpace));
        // A counter started meanwhile still reads them, though there is no room for the lock.
        PosQueueFileStore reader(path, clock);
        QCOMPARE(opKeysOf(reader.load()), QStringList{"a"});
        QCOMPARE(reader.problem(), Problem(StoreProblem::noSpace));
        QVERIFY(QFile::remove(dir.filePath("filler")));
        QVERIFY(store.save({op("a"), op("b")}));
        QCOMPARE(store.problem(), Problem());
    }
};

QTEST_GUILESS_MAIN(PosQueueStoreTest)
#include "pos_queue_store_test.moc"
