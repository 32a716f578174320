#include "tests/restaurant/counter/started_counter.h"
#include "velmora_foundation/core/api/kept_answers.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

// The counter's menu: loaded again when the platform answers again, the one last kept while it
// cannot be reached, and the search and category that choose the tiles.
class PosMenuStateTest : public QObject
{
    Q_OBJECT

private slots:
    // A counter that started during a network blip gets its menu as soon as the platform answers
    // again, without waiting to be opened again; a menu load that itself brought the news is not
    // repeated.
    void theMenuComesBackWithTheConnection()
    {
        CounterRig rig;
        rig.server.on("GET", kMenu, FakeResponse::closeMidway());
        rig.server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::closeMidway());
        auto store = rig.store();
        auto counter = rig.counter(*store);
        rig.run(counter->start());
        QVERIFY(counter->menu().isEmpty());
        QVERIFY(!counter->online());
        rig.server.on("GET", kMenu, [&rig](const RecordedRequest&) { return FakeResponse::json(rig.menu); });
        rig.server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::json(QJsonArray{}));
        QSignalSpy changed(counter.get(), &PosController::changed);
        rig.run(counter->refreshTabs());
        QTRY_COMPARE(counter->menu().size(), 2);
        QVERIFY(changed.count() >= 2);

        // Offline again; this time the menu's own reload brings the news.
        rig.server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::closeMidway());
        rig.run(counter->refreshTabs());
        QVERIFY(!counter->online());
        const int loads = rig.server.count("GET", "/organizations/r1/pos/menu");
        counter->reloadMenu();
        QTRY_VERIFY(counter->online());
        rig.run(counter->refreshShift());
        QCOMPARE(rig.server.count("GET", "/organizations/r1/pos/menu"), loads + 1);

        // A flapping network does not load a menu loaded a moment ago; one a minute old, it does.
        const auto flap = [&] {
            rig.server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::closeMidway());
            rig.run(counter->refreshTabs());
            QVERIFY(!counter->online());
            rig.server.on("GET", "/organizations/{org}/pos/orders", FakeResponse::json(QJsonArray{}));
            rig.run(counter->refreshTabs());
            rig.run(counter->refreshShift());
        };
        flap();
        QCOMPARE(rig.server.count("GET", "/organizations/r1/pos/menu"), loads + 1);
        rig.clock.advanceMs(60000);
        flap();
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r1/pos/menu"), loads + 2);
    }

    // A counter started again while the line is down sells from the menu the platform last gave
    // (kept in a file that outlives the run), a change made during the last run included: the sale
    // waits in the queue.
    void aCounterStartedOfflineSellsFromTheMenuLastKept()
    {
        CounterRig rig;
        PersistentTokenStore& session = static_cast<PlatformRig&>(rig).store;
        session.writeProfile(Profile{{"id", "u1"}});
        QTemporaryDir folder;
        new KeptAnswers(folder.path(), session, rig.client);
        const QString kept = KeptAnswers::pathFor(folder.path(), "u1", "/organizations/r1/pos/menu");
        const auto keptText = [&kept] {
            QFile file(kept);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        auto store = rig.store();
        {
            auto online = rig.counter(*store);
            rig.run(online->start());
            QCOMPARE(online->menu().size(), 2);
            QTRY_VERIFY(keptText().contains("tea"));
            // The soup added later is kept too.
            rig.menu.append(menuItemJson("soup", "mains", "شوربة"));
            online->reloadMenu();
            QTRY_COMPARE(online->menu().size(), 3);
            QTRY_VERIFY(keptText().contains("soup"));
        }
        // The program starts again: nothing of the last run is in memory.
        delete KeptAnswers::of(rig.client);
        new KeptAnswers(folder.path(), session, rig.client);
        for (const QString& path : {kMenu, QStringLiteral("/organizations/{org}/pos/orders"),
                                    QStringLiteral("/organizations/{org}/pos/shifts/current")})
            rig.server.on("GET", path, FakeResponse::closeMidway());
        rig.server.on("POST", "/organizations/{org}/pos/orders", FakeResponse::closeMidway());
        auto counter = rig.counter(*store);
        rig.run(counter->start());
        QVERIFY(!counter->online());
        QCOMPARE(counter->menu().size(), 3);
        counter->addLine(lineOf(*counter, "soup"));
        auto sent = rig.run(counter->send());
        QVERIFY(sent->value && sent->value->saved());
        QCOMPARE(counter->queue().size(), 1);
        QVERIFY(counter->cart().isEmpty());
    }

    // The search and the category tell only the menu's views: the cart and the bar have nothing to
    // redo for them.
    void searchFindsAnyLanguageAndKeepsItsAnswer()
    {
        Started s;
        QSignalSpy changed(s.counter.get(), &PosController::changed);
        QSignalSpy menuView(s.counter.get(), &PosController::menuViewChanged);
        s.counter->setQuery("  PIZ ");
        const QList<MenuItem>& found = s.counter->visibleItems("ar");
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().id, QStringLiteral("pizza"));
        QCOMPARE(&s.counter->visibleItems("ar"), &found);
        s.counter->setQuery({});
        s.counter->setCategory(QStringLiteral("mains"));
        QCOMPARE(s.counter->visibleItems("ar").size(), 2);
        QCOMPARE(s.counter->categories(), (QStringList{"mains", "drinks"}));
        QCOMPARE(menuView.count(), 3);
        QCOMPARE(changed.count(), 0);
    }
};

QTEST_GUILESS_MAIN(PosMenuStateTest)
#include "pos_menu_state_test.moc"
