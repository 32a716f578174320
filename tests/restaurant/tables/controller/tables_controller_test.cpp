// The tables controller against the fake platform: what the first and later loads select and
// filter, what a failed load leaves, late figures of a table no longer selected, and the actions
// with the errors the page shows.
#include "tests/restaurant/tables/tables_rig.h"
#include "tests/support/async_test.h"
#include "tests/support/settle.h"
#include "velmora_restaurant/tables/state/tables_controller.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Both types are columns of the data rows below. An optional FakeResponse is a type of its own to
// Qt, so it is declared separately.
Q_DECLARE_METATYPE(velmora::TablesError)
Q_DECLARE_METATYPE(std::optional<velmora::test::FakeResponse>)

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kBoard = QStringLiteral("/organizations/{org}/dine-in/tables");
// The name in braces is also the key under which a handler finds the id, as in
// params.value("table").
const QString kStats = kBoard + QStringLiteral("/{table}/stats");
// The paths as requested, for the log.
const QString kBoardPath = QStringLiteral("/organizations/org_1/dine-in/tables");

QStringList ids(const QList<DineTable>& tables)
{
    QStringList out;
    for (const DineTable& table : tables)
        out << table.id;
    return out;
}

} // namespace

// Each test gets a new rig and a controller that has not loaded yet and is not polling, so the
// tests decide when a board is fetched.
class TablesControllerTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TablesRig> m_rig;
    // Declared after the rig because it uses the rig's api: members are destroyed in reverse
    // order, and cleanup resets them in that order too.
    std::unique_ptr<TablesController> m_controller;

    void load()
    {
        // Waits for the refresh only. The figures of the selected table come from a separate
        // request, which is why tests wait for stats with QTRY.
        auto loading = start(m_controller->refresh());
        VM_AWAIT(loading);
    }

private slots:
    void init()
    {
        m_rig = std::make_unique<TablesRig>();
        m_controller = std::make_unique<TablesController>(m_rig->api, TablesRig::restaurant);
    }
    void cleanup()
    {
        m_controller.reset();
        m_rig.reset();
    }

    void loadsSelectAndFilterByWhatTheBoardHolds()
    {
        QVERIFY(m_controller->loading());
        load();
        QVERIFY(!m_controller->loading());
        // Nothing was selected before, so the first load picks the first table of the board.
        QCOMPARE(m_controller->selectedId(), std::optional<QString>("t1"));
        // The fallback lets the check be retried while there are no figures yet, without reading
        // an empty optional.
        QTRY_COMPARE(m_controller->stats().value_or(TableStats{}).ordersToday, 3);

        // A table still on the board stays selected; its figures are fetched again.
        m_controller->select("t2");
        // Selecting drops the old figures at once, so those of t1 are not shown under t2 while the
        // new ones are on their way.
        QVERIFY(!m_controller->stats());
        QTRY_COMPARE(m_controller->stats().value_or(TableStats{}).ordersToday, 5);
        // Empties the log, so the count below covers only the fetch caused by the reload and not
        // the one from select.
        m_rig->server.clearLog();
        load();
        QCOMPARE(m_controller->selectedId(), std::optional<QString>("t2"));
        QTRY_COMPARE(m_rig->server.count("GET", kBoardPath + "/t2/stats"), 1);

        m_controller->setSection(QStringLiteral("Terrasse"));
        QCOMPARE(ids(m_controller->visible()), QStringList{"t3"});

        // The selected table and the chosen section go from the board: the first table is selected
        // and every table shows again.
        m_rig->tables.removeAt(1);
        // The first removal took t2 and moved t3 to index 1, so this one takes t3 and only t1 is
        // left.
        m_rig->tables.removeAt(1);
        m_rig->sections = QJsonArray{"Salle"};
        load();
        QCOMPARE(m_controller->selectedId(), std::optional<QString>("t1"));
        QCOMPARE(m_controller->section(), std::nullopt);
        QCOMPARE(ids(m_controller->visible()), QStringList{"t1"});

        // A section still listed but without tables shows none.
        m_controller->setSection(QStringLiteral("Salle"));
        // Table t9 is in "Bar", while the rig's section list still holds "Salle". The filter goes
        // by that list and stays, so it matches no table.
        m_rig->tables = QJsonArray{tableJson("t9", "9", "Bar")};
        load();
        QCOMPARE(m_controller->section(), std::optional<QString>("Salle"));
        QVERIFY(m_controller->visible().isEmpty());

        m_rig->tables = QJsonArray{};
        load();
        QCOMPARE(m_controller->selectedId(), std::nullopt);
        // An empty board leaves no selection and is not an error.
        QCOMPARE(m_controller->selected(), std::nullopt);
        QCOMPARE(m_controller->error(), TablesError::none);
    }

    void forbiddenFirstLoadStaysUntilClearedAndLaterFailuresChangeNothing()
    {
        // The three answers serve the three loads below in turn: refused, then a board, then a
        // server error.
        m_rig->server.onSequence(
            "GET", kBoard,
            {FakeResponse::error(403, "FORBIDDEN"),
             FakeResponse::json(QJsonObject{{"tables", m_rig->tables}, {"sections", m_rig->sections}}),
             FakeResponse::error(500, "BOOM")});
        load();
        QCOMPARE(m_controller->error(), TablesError::forbidden);
        QVERIFY(!m_controller->board());
        QVERIFY(!m_controller->loading());

        load();
        QVERIFY(m_controller->board());
        // A successful load does not clear the error: the page keeps showing it until clearError
        // is called.
        QCOMPARE(m_controller->error(), TablesError::forbidden);

        const TablesBoard shown = *m_controller->board();
        m_controller->select("t3");
        // The 500 comes when a board is already there, so board and selection stay and the earlier
        // error is not replaced by a generic one.
        load();
        QCOMPARE(*m_controller->board(), shown);
        QCOMPARE(m_controller->selectedId(), std::optional<QString>("t3"));
        QCOMPARE(m_controller->error(), TablesError::forbidden);

        QSignalSpy changed(m_controller.get(), &TablesController::changed);
        m_controller->clearError();
        // The second call finds nothing to clear and must not signal, so the count below is 1.
        m_controller->clearError();
        QCOMPARE(m_controller->error(), TablesError::none);
        QCOMPARE(changed.size(), 1);
    }

    void firstLoadFailuresBecomeTheError_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<TablesError>("error");
        QTest::newRow("no answer") << FakeResponse::closeMidway() << TablesError::network;
        // For the board a 404 is shown in the same way as a refusal of access.
        QTest::newRow("404") << FakeResponse::error(404, "NOT_FOUND") << TablesError::forbidden;
        // Here the code decides: a plain 403 gives forbidden, but this one gives planLocked.
        QTest::newRow("plan") << FakeResponse::error(403, "PLAN_FEATURE_LOCKED") << TablesError::planLocked;
        // The answer arrives with success, but the table in it cannot be read without its code.
        // The whole load fails, so no board is kept either.
        QTest::newRow("a table without its code")
            << FakeResponse::json(
                   QJsonObject{{"tables", QJsonArray{QJsonObject{{"id", "t1"}, {"label", "1"}, {"seats", 2}}}}})
            << TablesError::generic;
    }
    void firstLoadFailuresBecomeTheError()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(TablesError, error);
        m_rig->server.on("GET", kBoard, answer);
        load();
        QCOMPARE(m_controller->error(), error);
        QVERIFY(!m_controller->board());
    }

    void lateFiguresOfAnEarlierSelectionAreDropped()
    {
        load();
        // The figures of t1 have to be in first, or their request could be among the held ones and
        // upset the count of 2.
        QTRY_VERIFY(m_controller->stats());
        m_rig->server.holdAll("GET", kStats);
        m_controller->select("t2");
        m_controller->select("t3");
        QTRY_COMPARE(m_rig->server.pending().size(), 2);
        // A copy of the list, so both replies stay at hand after the first has been answered.
        const auto held = m_rig->server.pending();
        // Answers t3 before t2, the reverse of the order they were asked in, so the figures of t2
        // come late.
        for (const auto& reply : held) {
            if (reply->request().params.value("table") == u"t3")
                reply->respond(m_rig->stats(reply->request()));
        }
        QTRY_VERIFY(m_controller->stats());
        QCOMPARE(m_controller->stats()->ordersToday, 0);
        for (const auto& reply : held) {
            if (reply->request().params.value("table") == u"t2")
                reply->respond(m_rig->stats(reply->request()));
        }
        // Waits until the late answer has been handled; checked earlier, the comparison would pass
        // before t2 had any chance to overwrite.
        QVERIFY(waitUntilIdle(m_rig->client));
        // The rig gives 5 orders for t2 and 0 for t3, so a stored late answer would show here.
        QCOMPARE(m_controller->stats()->ordersToday, 0);
        QCOMPARE(m_controller->selectedId(), std::optional<QString>("t3"));
    }

    void addTableSendsWhatWasTypedAndMapsRefusals_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("section");
        QTest::addColumn<std::optional<FakeResponse>>("refusal");
        QTest::addColumn<bool>("added");
        QTest::addColumn<TablesError>("error");
        const std::optional<FakeResponse> none;
        QTest::newRow("new, no section") << "Bar 1"
                                         << "" << none << true << TablesError::none;
        QTest::newRow("new, in a section") << "Bar 1"
                                           << "Bar" << none << true << TablesError::none;
        // No refusal is given for this row: the rig itself turns down a label that is already on
        // its board.
        QTest::newRow("label taken") << "2"
                                     << "" << none << false << TablesError::exists;
        QTest::newRow("orders in progress")
            << "9"
            << "" << std::optional(FakeResponse::error(409, "ORDERS_IN_PROGRESS")) << false << TablesError::inProgress;
        QTest::newRow("in use") << "9"
                                << "" << std::optional(FakeResponse::error(409, "TABLE_IN_USE")) << false
                                << TablesError::inUse;
        // With status 409 this code would give exists, but with 403 the status decides and the
        // error is forbidden.
        QTest::newRow("403 before the code")
            << "9"
            << "" << std::optional(FakeResponse::error(403, "TABLE_EXISTS")) << false << TablesError::forbidden;
        QTest::newRow("no answer") << "9"
                                   << "" << std::optional(FakeResponse::closeMidway()) << false << TablesError::network;
        QTest::newRow("server error") << "9"
                                      << "" << std::optional(FakeResponse::error(500, "INTERNAL")) << false
                                      << TablesError::generic;
    }
    void addTableSendsWhatWasTypedAndMapsRefusals()
    {
        QFETCH(QString, label);
        QFETCH(QString, section);
        QFETCH(std::optional<FakeResponse>, refusal);
        QFETCH(bool, added);
        QFETCH(TablesError, error);
        if (refusal)
            m_rig->server.on("POST", kBoard, *refusal);
        // The refusal covers only the POST, so this load still succeeds and the error checked
        // below comes from the action.
        load();
        QSignalSpy changed(m_controller.get(), &TablesController::changed);
        auto adding = start(m_controller->addTable(label, 6, section));
        // Set before the request is answered, in the same turn in which the action starts.
        QVERIFY(m_controller->busy());
        VM_AWAIT(adding);
        QCOMPARE(*adding->value, added);
        QCOMPARE(m_controller->error(), error);
        QVERIFY(!m_controller->busy());
        // At least one signal for becoming busy and one for the end; the reload after a success
        // may add more.
        QVERIFY(changed.size() >= 2);

        // Rows that are refused check the body as well, so what was typed is sent in every case,
        // even a label already taken.
        const QJsonObject body = m_rig->server.requests("POST", kBoardPath).last().object();
        QCOMPARE(body.value("label").toString(), label);
        QCOMPARE(body.value("seats"), QJsonValue(6));
        // Without a section the key is left out of the body altogether, not sent as an empty text.
        QCOMPARE(body.contains("section"), !section.isEmpty());
        if (added) {
            // The board is loaded again; the selection stays where it was.
            QCOMPARE(m_controller->board()->tables.last().label, label);
            QCOMPARE(m_controller->selectedId(), std::optional<QString>("t1"));
        }
    }

    void aSecondActionWhileOneRunsIsRefusedUntouched()
    {
        load();
        m_rig->server.holdAll("POST", kBoard);
        auto first = start(m_controller->addTable("Bar 1", 2, QString()));
        QTRY_COMPARE(m_rig->server.pending().size(), 1);
        QSignalSpy changed(m_controller.get(), &TablesController::changed);
        // A different action on another table is refused too, so one busy flag covers the whole
        // controller and not one table.
        auto second = start(m_controller->rotate("t1"));
        QVERIFY(second->done);
        QCOMPARE(*second->value, std::nullopt);
        QVERIFY(m_controller->busy());
        // The refused call leaves no trace: no signal, and the first action stays busy.
        QCOMPARE(changed.size(), 0);
        m_rig->server.pending().first()->respond(FakeResponse::error(409, "TABLE_EXISTS"));
        VM_AWAIT(first);
        // The error comes from the first action, which ran on undisturbed to its own answer.
        QCOMPARE(m_controller->error(), TablesError::exists);
    }

    void rotateAnswersTheNewCodeWithTheIdAsOneSegment()
    {
        // The id holds a slash and a space, which would split or break the path if they were sent
        // as they are.
        m_rig->tables.append(tableJson("a/b c", "Patio"));
        load();
        auto rotating = start(m_controller->rotate("a/b c"));
        VM_AWAIT(rotating);
        // The rig builds this URL from the id it received, so the id was decoded back to the same
        // text.
        QCOMPARE(*rotating->value, std::optional<QString>("https://menu.test/t/a/b c-new"));
        const QList<RecordedRequest> log = m_rig->server.requests();
        // Looks for the POST because loads put GET requests into the same log. The log is kept in
        // a local so that both iterators belong to one list.
        const RecordedRequest sent =
            *std::find_if(log.cbegin(), log.cend(), [](const RecordedRequest& r) { return r.method == "POST"; });
        QVERIFY2(sent.encodedPath.endsWith("/dine-in/tables/a%2Fb%20c/qr/rotate"), sent.encodedPath.constData());
        // The new URL is on the board as well, not only in the answer to the caller.
        QCOMPARE(m_controller->board()->tables.last().qrUrl, QString("https://menu.test/t/a/b c-new"));

        // The code may be replaced already, but without the new URL the action failed.
        m_rig->server.on("POST", kBoard + "/{table}/qr/rotate", FakeResponse::json(QJsonObject{}));
        auto unanswered = start(m_controller->rotate("t1"));
        VM_AWAIT(unanswered);
        QCOMPARE(*unanswered->value, std::nullopt);
        QCOMPARE(m_controller->error(), TablesError::generic);
    }

    void pollsUntilDisposedAndThenStaysSilent()
    {
        // A controller of its own with a short interval; the one from init has not been started
        // and adds no polls.
        auto controller = std::make_unique<TablesController>(m_rig->api, TablesRig::restaurant, 30ms);
        controller->start();
        QTRY_VERIFY(m_rig->server.count("GET", kBoardPath) >= 3);
        m_rig->server.holdAll("GET", kBoard);
        // Makes sure that a poll is open at the moment of dispose, which is the case this test is
        // about.
        QTRY_COMPARE(m_rig->server.pending().size(), 1);
        QSignalSpy changed(controller.get(), &TablesController::changed);
        controller->dispose();
        // Taken after dispose and with the held request included, so any later poll would raise
        // the count.
        const int polls = m_rig->server.count("GET", kBoardPath);
        m_rig->server.pending().first()->respond(FakeResponse::json(QJsonObject{{"tables", QJsonArray{}}}));
        // Nothing more is sent: the answer is handled, nothing is under way and no poll waits.
        QVERIFY(waitUntilIdle(m_rig->client));
        QVERIFY(!controller->pollScheduled());
        QCOMPARE(m_rig->server.count("GET", kBoardPath), polls);
        // The held answer had no tables and would have changed the board, yet it brought no
        // signal.
        QCOMPARE(changed.size(), 0);
        // A refresh by hand is turned away too and ends at once.
        auto refused = start(controller->refresh());
        QVERIFY(refused->done);
    }
};

QTEST_GUILESS_MAIN(TablesControllerTest)
#include "tables_controller_test.moc"
