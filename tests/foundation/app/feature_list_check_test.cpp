/*
 * Checks the rules for which feature may read which object, given the order of the feature list.
 * The table cases pass a shell entry and a list of features to featureListProblems and compare the
 * sentences it returns; an empty list means that the order is sound. The entries are plain
 * declarations, so no object is made. The last case starts a separate program with a sound or a
 * misdeclared list, because a refusal to start ends the whole process.
 */
#include "velmora_foundation/core/app/feature_list_check.h"

#include <QProcess>
#include <QtTest>

using namespace velmora;

namespace fixture {
// These types are declared and never defined: the entries need them as type names only. The
// expected sentences print them with their namespace, as in fixture::Till, so renaming either one
// changes the texts below.
struct Api;
struct Board;
struct Till;
struct Hold;
struct Periods;
} // namespace fixture

using namespace fixture;

namespace {

FeatureEntry entry(const char* name, QList<FeatureObject> makes, QList<FeatureObject> reads = {})
{
    return FeatureEntry{.name = name, .makes = std::move(makes), .reads = std::move(reads)};
}

// The shell makes the board before any feature starts, and the hold once they all started.
FeatureEntry shell(QList<FeatureObject> reads = {})
{
    return entry("shell", {inControllers<Board>(), inControllers<Hold>().afterStart()}, std::move(reads));
}

} // namespace

class FeatureListCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void findsWhatTheOrderBreaks_data()
    {
        QTest::addColumn<FeatureEntry>("home");
        QTest::addColumn<QList<FeatureEntry>>("features");
        QTest::addColumn<QStringList>("problems");

        const FeatureEntry counter = entry("counter", {inServices<Api>(), inControllers<Till>()});
        // Till is listed before Api, and the "no maker" row expects its two problems in that same
        // order.
        const FeatureEntry kitchen = entry("kitchen", {}, {inControllers<Till>(), inServices<Api>()});
        QTest::newRow("maker first") << shell() << QList{counter, kitchen} << QStringList();
        // Counter makes both objects that kitchen reads, yet Till is the one reported. Api is a
        // service, and a service may be read by a feature listed before its maker; a controller
        // read during the start may not.
        QTest::newRow("maker after the reader")
            << shell() << QList{kitchen, counter}
            << QStringList{"kitchen reads fixture::Till while it starts, but counter makes it later"};
        QTest::newRow("read late, maker anywhere")
            << shell() << QList{entry("kitchen", {}, {inControllers<Till>().afterStart()}), counter} << QStringList();
        QTest::newRow("no maker") << shell() << QList{kitchen}
                                  << QStringList{"kitchen reads fixture::Till in the controllers, which nothing makes",
                                                 "kitchen reads fixture::Api in the services, which nothing makes"};
        QTest::newRow("absent by design")
            << shell() << QList{entry("kitchen", {}, {inServices<Periods>().optional()})} << QStringList();
        // optional() excuses a maker that is absent, not one that comes too late: counter does
        // make Till here, so the order still counts.
        QTest::newRow("optional, yet made after the reader")
            << shell() << QList{entry("kitchen", {}, {inControllers<Till>().optional()}), counter}
            << QStringList{"kitchen reads fixture::Till while it starts, but counter makes it later"};
        // An object is known by its type and its set together, so the Till in counter's
        // controllers does not answer a read of Till in the services.
        QTest::newRow("same name, other set")
            << shell() << QList{entry("kitchen", {}, {inServices<Till>()}), counter}
            << QStringList{"kitchen reads fixture::Till in the services, which nothing makes"};
        QTest::newRow("the shell's, while starting")
            << shell() << QList{entry("orders", {}, {inControllers<Board>(), inControllers<Hold>().afterStart()})}
            << QStringList();
        QTest::newRow("the shell's late one, while starting")
            << shell() << QList{entry("orders", {}, {inControllers<Hold>()})}
            << QStringList{"orders reads fixture::Hold while it starts, but shell makes it later"};
        QTest::newRow("the shell reads a feature's")
            << shell({inServices<Api>(), inControllers<Till>().afterStart()}) << QList{counter} << QStringList();
        QTest::newRow("the shell reads what nothing makes")
            << shell({inServices<Periods>()}) << QList{counter}
            << QStringList{"shell reads fixture::Periods in the services, which nothing makes"};
        // The board that finds the restaurant is made as the session begins: any feature may read it
        // while it starts, and so may the shell once the features began.
        const FeatureEntry orders = entry("orders", {inControllers<Board>().madeAtBegin()});
        // The shell entry is written out here because shell() makes a Board of its own, which
        // would clash with the one from orders. Kitchen comes before orders and reads Board
        // without afterStart(), which passes thanks to madeAtBegin().
        QTest::newRow("made at begin, read by one listed before")
            << entry("shell", {}, {inControllers<Board>()})
            << QList{entry("kitchen", {}, {inControllers<Board>()}), orders} << QStringList();
        // The clash is found between two features (Till) and between the shell and a feature
        // (Board). Each sentence names the earlier maker first, the shell counting as the first of
        // all.
        QTest::newRow("two makers") << shell()
                                    << QList{counter, entry("tables", {inControllers<Till>(), inControllers<Board>()})}
                                    << QStringList{"counter and tables both make fixture::Till in the controllers",
                                                   "shell and tables both make fixture::Board in the controllers"};
    }

    // A reader whose maker is missing or comes too late is named with its type, whatever the kind of
    // object; what is read late, or absent by design, passes.
    void findsWhatTheOrderBreaks()
    {
        QFETCH(FeatureEntry, home);
        QFETCH(QList<FeatureEntry>, features);
        QFETCH(QStringList, problems);
        // The whole list is compared, so the wording, the number and the order of the problems all
        // matter.
        QCOMPARE(featureListProblems(home, features), problems);
    }

    // A misdeclared list ends the run before anything else happens, also in a build without
    // assertions, and says why; a sound one starts.
    void aMisdeclaredListRefusesToStart_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("starts");
        QTest::newRow("sound") << "sound" << true;
        QTest::newRow("misdeclared") << "misdeclared" << false;
    }
    void aMisdeclaredListRefusesToStart()
    {
        QFETCH(QString, list);
        QFETCH(bool, starts);
        QProcess child;
        // The child program must lie in the same directory as this test. applicationDirPath()
        // needs the application object, which QTEST_GUILESS_MAIN creates.
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/feature_list_child"), {list});
        QVERIFY(child.waitForFinished(20000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QCOMPARE(out.contains(QStringLiteral("started with 2 features")), starts);
        // A crash and a non-zero exit code both count as a refusal; a start needs a normal exit
        // with code 0.
        QCOMPARE(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, starts);
        if (!starts) {
            // The child lists kitchen before counter when misdeclared, so its error output must
            // hold the sentence of the "maker after the reader" row.
            QVERIFY2(err.contains(QStringLiteral("the program cannot start")), qPrintable(err));
            QVERIFY2(
                err.contains(QStringLiteral("kitchen reads fixture::Till while it starts, but counter makes it later")),
                qPrintable(err));
        }
    }
};

QTEST_GUILESS_MAIN(FeatureListCheckTest)
#include "feature_list_check_test.moc"
