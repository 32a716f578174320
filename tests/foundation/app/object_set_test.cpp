#include "velmora_foundation/core/app/object_set.h"

#include <QStringList>
#include <QtTest>

using namespace velmora;

namespace {

// A controller that writes its dispose and its end into one log.
template <int N>
struct Logged
{
    QStringList* log;
    explicit Logged(QStringList* into) : log(into) {}
    ~Logged() { log->append(QStringLiteral("end %1").arg(N)); }
    void dispose() { log->append(QStringLiteral("dispose %1").arg(N)); }
};

struct Plain
{
    int value{0};
};

} // namespace

class ObjectSetTest : public QObject
{
    Q_OBJECT

private slots:
    // The features' controllers stop and go in the reverse order of their making: a later one may
    // use an earlier one until it is gone itself. Each is disposed of once.
    void disposesAndDestroysInReverseOrder()
    {
        QStringList log;
        {
            ObjectSet set;
            set.own(std::make_unique<Logged<1>>(&log));
            set.own(std::make_unique<Logged<2>>(&log));
            set.own(std::make_unique<Logged<3>>(&log));
            set.disposeAll();
            set.disposeAll();
            QCOMPARE(log, (QStringList{"dispose 3", "dispose 2", "dispose 1"}));
            QVERIFY(set.find<Logged<2>>());
        }
        QCOMPARE(log.mid(3), (QStringList{"end 3", "end 2", "end 1"}));
    }

    // What must not outlive the session's end (the printing) is gone once disposed of: found no more,
    // destroyed in its turn among the others.
    void ownedUntilDisposeGoesWithTheDispose()
    {
        QStringList log;
        ObjectSet set;
        set.own(std::make_unique<Logged<1>>(&log));
        set.ownUntilDispose(std::make_unique<Logged<2>>(&log));
        set.own(std::make_unique<Logged<3>>(&log));
        set.disposeAll();
        QCOMPARE(log, (QStringList{"dispose 3", "end 2", "dispose 1"}));
        QVERIFY(!set.find<Logged<2>>());
        QVERIFY(set.find<Logged<1>>() && set.find<Logged<3>>());
    }

    // The print queue's jobs still print after the session: at its dispose it is handed over, alive,
    // and the set neither finds nor destroys it any more; one never disposed of goes with the set.
    void ownedUntilDisposeMayBeHandedOver()
    {
        QStringList log;
        std::unique_ptr<Logged<2>> handed;
        {
            ObjectSet set;
            set.own(std::make_unique<Logged<1>>(&log));
            set.ownUntilDispose(std::make_unique<Logged<2>>(&log),
                                [&](std::unique_ptr<Logged<2>> queue) { handed = std::move(queue); });
            set.disposeAll();
            QCOMPARE(log, (QStringList{"dispose 1"}));
            QVERIFY(handed && !set.find<Logged<2>>());
        }
        QCOMPARE(log, (QStringList{"dispose 1", "end 1"}));
        handed.reset();
        QCOMPARE(log.last(), QStringLiteral("end 2"));
        {
            ObjectSet set;
            set.ownUntilDispose(std::make_unique<Logged<3>>(&log),
                                [&](std::unique_ptr<Logged<3>>) { log << "handed"; });
        }
        QCOMPARE(log.last(), QStringLiteral("end 3"));
    }

    // Objects lent by others are found and never destroyed; one object per type, the later one
    // replacing the earlier.
    void lentObjectsAndReplacement()
    {
        Plain lent{7};
        {
            ObjectSet set;
            QVERIFY(!set.find<Plain>());
            set.add(lent);
            QCOMPARE(set.find<Plain>()->value, 7);
            auto& own = set.own(std::make_unique<Plain>(Plain{9}));
            QCOMPARE(set.find<Plain>(), &own);
        }
        QCOMPARE(lent.value, 7);
    }
};

QTEST_GUILESS_MAIN(ObjectSetTest)
#include "object_set_test.moc"
