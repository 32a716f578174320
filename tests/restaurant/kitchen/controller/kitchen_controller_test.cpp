/*
 * Drives a KitchenController against a fake platform inside the test process. Each test sets the
 * tickets or routes on a KitchenRig, lets the controller poll by hand, then compares its tickets,
 * columns, arrival count and announcements. Held requests freeze a poll or an action halfway, so
 * that what the controller shows before the answer can be told from what it shows after. The order
 * matters throughout: routes and holds are set before the call that meets them, and spies are
 * attached after the polls they must not count.
 */
#include "tests/restaurant/kitchen/kitchen_rig.h"
#include "tests/support/settle.h"
#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_foundation/core/platform/freed_memory.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Keeps the order of the list, so comparing ids also checks how the tickets are sorted.
QStringList idsOf(const QList<KitchenTicket>& tickets)
{
    QStringList ids;
    for (const KitchenTicket& ticket : tickets)
        ids.append(ticket.orderId);
    return ids;
}

// Every batch of tickets the controller announced.
struct Announcements
{
    // One entry per signal, so the size counts announcements and a silent poll adds nothing, not
    // even an empty list.
    QList<QStringList> batches;
    explicit Announcements(KitchenController& kitchen)
    {
        // The connection belongs to the controller alone and the lambda keeps this, so the object
        // must stay where it was built for as long as the controller may announce.
        QObject::connect(&kitchen, &KitchenController::ticketsArrived,
                         [this](const QList<KitchenTicket>& tickets) { batches.append(idsOf(tickets)); });
    }
};

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows of
// the slot they are named after. Tests build their own rig, so tickets, routes and clock never
// carry over from one to the next.
class KitchenControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void announcesEachTicketOnceAfterTheFirstAnswer()
    {
        KitchenRig rig;
        rig.tickets = {freshTicket("a", 1), freshTicket("b", 2), freshTicket("c", 3)};
        auto kitchen = rig.controller();
        // Listening starts before the first poll; otherwise the check that the first answer stays
        // silent would prove nothing.
        Announcements heard(*kitchen);
        QVERIFY(kitchen->loading());
        rig.run(kitchen->refresh());
        QVERIFY(!kitchen->loading());
        QCOMPARE(kitchen->tickets().size(), 3);
        QVERIFY(heard.batches.isEmpty());
        QCOMPARE(kitchen->newArrivals(), 0);
        // The 7 comes from the rig's load route: a refresh brings the load along with the tickets.
        QCOMPARE(kitchen->load()->pendingMeals, 7);

        // A fresh one is counted; one born preparing is announced but not counted; one born done
        // is neither.
        rig.tickets.append(freshTicket("d", 4));
        // The column follows the lines: e has one PREPARING line and lands in preparing, f has one
        // DONE line and lands in done.
        rig.tickets.append(kitchenTicketJson("e", 5, {kitchenLineJson(51, "Thé", "PREPARING")}));
        rig.tickets.append(kitchenTicketJson("f", 6, {kitchenLineJson(61, "Thé", "DONE")}));
        rig.run(kitchen->refresh());
        // Both tickets came in one answer, so they share one batch rather than making two.
        QCOMPARE(heard.batches, (QList<QStringList>{{"d", "e"}}));
        // Only d counts, the one ticket of the three that still waits to be started.
        QCOMPARE(kitchen->newArrivals(), 1);

        // Seen tickets are not announced again; an arrival that starts leaves the count.
        rig.tickets[3] = kitchenTicketJson("d", 4, {kitchenLineJson(40, "Chorba", "PREPARING")});
        rig.run(kitchen->refresh());
        // Ticket d changed its column but kept its order id, so the batch of d and e is still the
        // only one.
        QCOMPARE(heard.batches.size(), 1);
        QCOMPARE(kitchen->newArrivals(), 0);

        rig.tickets.append(freshTicket("g", 7));
        rig.run(kitchen->refresh());
        QCOMPARE(kitchen->newArrivals(), 1);
        // Attached after the refresh, whose own signals would otherwise be counted with the one
        // from clearArrivals.
        QSignalSpy changed(kitchen.get(), &KitchenController::changed);
        kitchen->clearArrivals();
        QCOMPARE(kitchen->newArrivals(), 0);
        QCOMPARE(changed.count(), 1);
    }

    void leavingPrintOnlyAnnouncesNothingAtFirst()
    {
        KitchenRig rig;
        // Must be set before the first refresh: the rig's route sends the settings along with the
        // tickets in the same answer.
        rig.settings["kitchenMode"] = "PRINT_ONLY";
        rig.tickets = {freshTicket("a", 1)};
        auto kitchen = rig.controller();
        Announcements heard(*kitchen);
        rig.run(kitchen->refresh());
        QVERIFY(kitchen->printOnly());

        // Print-only kitchens still hear of new tickets.
        rig.tickets.append(freshTicket("b", 2));
        rig.run(kitchen->refresh());
        // Ticket a is missing because it came with the first answer, which announces nothing in
        // this mode either.
        QCOMPARE(heard.batches, (QList<QStringList>{{"b"}}));

        // The first display answer after print-only holds tickets the cooks never saw announced.
        rig.settings["kitchenMode"] = "KDS";
        // Ticket c arrives in the very answer that changes the mode, so it is new to the
        // controller and still has to stay silent.
        rig.tickets.append(freshTicket("c", 3));
        rig.run(kitchen->refresh());
        QVERIFY(!kitchen->printOnly());
        QCOMPARE(heard.batches.size(), 1);
        rig.tickets.append(freshTicket("d", 4));
        rig.run(kitchen->refresh());
        // The silence lasts one answer only: d, which comes with the next, is announced as usual.
        QCOMPARE(heard.batches.last(), QStringList{"d"});
    }

    void anUnreachablePlatformKeepsWhatWasShown()
    {
        KitchenRig rig;
        rig.tickets = {freshTicket("a", 1)};
        // Takes the place of the route the rig set up, so even the first poll gets no whole
        // answer.
        rig.server.on("GET", "/organizations/{org}/kitchen/tickets", FakeResponse::closeMidway());
        auto kitchen = rig.controller();
        Announcements heard(*kitchen);
        rig.run(kitchen->refresh());
        // A failed first poll ends the loading state too; online() tells the failure apart from an
        // empty kitchen.
        QVERIFY(!kitchen->loading());
        QVERIFY(!kitchen->online());
        QVERIFY(kitchen->tickets().isEmpty());

        // The first answer after the failure is still the first: it announces nothing.
        rig.server.on("GET", "/organizations/{org}/kitchen/tickets", [&rig](const RecordedRequest&) {
            // This answer carries no settings, unlike the rig's own route, and still counts as a
            // good one.
            return FakeResponse::json(QJsonObject{{"tickets", rig.tickets}});
        });
        rig.run(kitchen->refresh());
        QVERIFY(kitchen->online());
        QVERIFY(heard.batches.isEmpty());

        // A refusal is not a lost connection; neither drops the tickets, and the load stays.
        rig.server.on("GET", "/organizations/{org}/kitchen/tickets", FakeResponse::error(500, "BOOM"));
        // Both routes fail, so the 7 checked below can only be the load kept from an earlier
        // refresh.
        rig.server.on("GET", "/organizations/{org}/kitchen/load", FakeResponse::error(500, "BOOM"));
        rig.run(kitchen->refresh());
        QVERIFY(kitchen->online());
        QCOMPARE(kitchen->tickets().size(), 1);
        QCOMPARE(kitchen->load()->pendingMeals, 7);

        // An answer that cannot be read reaches whoever waits, and changes nothing.
        rig.server.on("GET", "/organizations/{org}/kitchen/tickets",
                      FakeResponse::json(QJsonObject{{"tickets", QJsonArray{QJsonObject{{"lines", "none"}}}}}));
        // The task's own outcome carries the failure, so the test keeps what run returns instead
        // of looking only at the controller.
        auto unreadable = rig.run(kitchen->refresh());
        QVERIFY(unreadable->failed());
        QCOMPARE(idsOf(kitchen->tickets()), QStringList{"a"});
    }

    void refreshesDuringAPollGiveOneMore()
    {
        KitchenRig rig;
        // Held requests stay unanswered until the test responds, which keeps the first poll under
        // way for as long as needed.
        rig.server.holdAll("GET", "/organizations/{org}/kitchen/tickets");
        auto kitchen = rig.controller();
        auto first = start(kitchen->refresh());
        // Waits until the request has reached the server, so the three calls that follow surely
        // fall within a running poll.
        QTRY_COMPARE(rig.server.pending().size(), 1);
        auto second = start(kitchen->refresh());
        start(kitchen->refresh());
        start(kitchen->refresh());
        rig.server.pending().first()->respond(FakeResponse::json(QJsonObject{}));
        // Four refreshes make two polls: the one under way, and a single one shared by the three
        // calls made meanwhile.
        QTRY_COMPARE(rig.polls(), 2);
        // The first caller had its answer; those who asked meanwhile wait for the poll after it.
        VM_AWAIT(first);
        // The first answer may have been put together before the second call was made, so it does
        // not satisfy that caller.
        QVERIFY(!second->done);
        rig.server.pending().last()->respond(FakeResponse::json(QJsonObject{}));
        VM_AWAIT(second);
        QVERIFY(waitUntilIdle(rig.client)); // a third poll would be held, under way
        QCOMPARE(rig.polls(), 2);
    }

    // The memory of a kitchen of thousands of tickets goes back to the system once the kitchen holds
    // a day's usual few again; polls of the usual few never ask for it, changed or not.
    void theMemoryOfManyTicketsIsGivenBackWhenTheyGo()
    {
        KitchenRig rig;
        auto kitchen = rig.controller();
        // FreedMemory is counted for the whole process, so whatever earlier tests left pending has
        // to end before the checks below mean anything.
        QTRY_VERIFY(!FreedMemory::pending());
        for (int i = 0; i < 60; ++i)
            rig.tickets.append(freshTicket(QStringLiteral("o%1").arg(i), i));
        // Each round starts another ticket, o0, then o1, then o2, so these are polls that change
        // something while the size stays at 60.
        for (int poll = 0; poll < 3; ++poll) {
            rig.tickets[poll] = kitchenTicketJson(QStringLiteral("o%1").arg(poll), poll,
                                                  {kitchenLineJson(poll * 10, "Chorba", "PREPARING")});
            rig.run(kitchen->refresh());
            QCOMPARE(kitchen->tickets().size(), 60);
            QVERIFY(!FreedMemory::pending());
        }

        // Adds 2940 tickets to the 60 already there, which makes 3000.
        QJsonArray many = rig.tickets;
        for (int i = 60; i < 3000; ++i)
            many.append(freshTicket(QStringLiteral("o%1").arg(i), i));
        rig.tickets = many;
        rig.run(kitchen->refresh());
        QCOMPARE(kitchen->tickets().size(), 3000);
        // Growing may itself leave something pending. The baseline is read only once that is over,
        // or a late count would pass for the one expected at the end.
        QTRY_VERIFY(!FreedMemory::pending());
        const int before = FreedMemory::givenBack();

        rig.tickets = QJsonArray{freshTicket("a", 1)};
        rig.run(kitchen->refresh());
        QCOMPARE(idsOf(kitchen->tickets()), QStringList{"a"});
        // One single return is expected for the drop from 3000 tickets to 1. It comes some time
        // after the poll, hence the wait.
        QTRY_COMPARE(FreedMemory::givenBack(), before + 1);
    }

    void aRefusedLineChangeIsUndone()
    {
        KitchenRig rig;
        // Two lines, of which one changes: the ticket then has a PREPARING and a NEW line and must
        // move to the preparing column.
        rig.tickets = {kitchenTicketJson("a", 1, {kitchenLineJson(11, "Chorba"), kitchenLineJson(12, "Thé")})};
        rig.server.holdAll("POST", "/organizations/{org}/kitchen/lines/{id}/status");
        auto kitchen = rig.controller();
        rig.run(kitchen->refresh());
        // A copy taken before the change. Comparing whole tickets with it later shows that the
        // undo left no other field altered.
        const QList<KitchenTicket> before = kitchen->tickets();
        const KitchenTicket ticket = before.first();

        // The two checks that follow do not wait, so cycleLine must have changed the ticket by the
        // time start returns, before any answer.
        auto change = start(kitchen->cycleLine(ticket, ticket.lines.first()));
        // The cook sees the change at once.
        QCOMPARE(kitchen->column(KitchenColumn::preparing).size(), 1);
        QCOMPARE(kitchen->tickets().first().lines.first().status, QStringLiteral("PREPARING"));
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // The request names the status wanted, not a step to the next one.
        QCOMPARE(rig.server.pending().first()->request().object(), (QJsonObject{{"status", "PREPARING"}}));
        // Undone as soon as the platform refuses, before the tickets come again; the failure comes
        // back once they came.
        rig.server.holdAll("GET", "/organizations/{org}/kitchen/tickets");
        // The hold on the tickets comes first, so the refresh that follows the refusal stops there
        // and the undo can be seen on its own.
        rig.server.pending().first()->respond(FakeResponse::error(409, "LINE_MOVED"));
        // An answered request stays in the list, so 2 means the refused change plus the refresh
        // now held.
        QTRY_COMPARE(rig.server.pending().size(), 2);
        QCOMPARE(kitchen->tickets(), before);
        // The caller hears of the refusal only after the refresh, so by then the tickets shown are
        // those of the platform.
        QVERIFY(!change->done);
        rig.server.pending().last()->respond(
            FakeResponse::json(QJsonObject{{"settings", rig.settings}, {"tickets", rig.tickets}}));
        VM_AWAIT(change);
        // A 409 does not decide the kind by itself: LINE_MOVED reads as generic here, while
        // ORDER_CLOSED on a recall reads as closed.
        QCOMPARE(change->errorAs<ActionFailure>()->kind(), ActionFailKind::generic);
        QCOMPARE(kitchen->tickets(), before);
        // Lifts the hold; the refresh after the next failure would otherwise never be answered and
        // run would give up.
        rig.server.on("GET", "/organizations/{org}/kitchen/tickets", [&rig](const RecordedRequest&) {
            return FakeResponse::json(QJsonObject{{"settings", rig.settings}, {"tickets", rig.tickets}});
        });

        // No answer at all also marks the display offline.
        rig.server.on("POST", "/organizations/{org}/kitchen/lines/{id}/status", FakeResponse::closeMidway());
        auto lost = rig.run(kitchen->cycleLine(ticket, ticket.lines.first()));
        QCOMPARE(lost->errorAs<ActionFailure>()->kind(), ActionFailKind::network);
        QCOMPARE(kitchen->tickets(), before);
    }

    void startsTheNewLinesOneAfterTheOther()
    {
        KitchenRig rig;
        // The finished line sits between two new ones, so the requests must go to 11 and then 13,
        // passing over 12.
        rig.tickets = {kitchenTicketJson(
            "a", 1,
            {kitchenLineJson(11, "Chorba"), kitchenLineJson(12, "Thé", "DONE"), kitchenLineJson(13, "Bourek")})};
        rig.server.holdAll("POST", "/organizations/{org}/kitchen/lines/{id}/status");
        auto kitchen = rig.controller();
        rig.run(kitchen->refresh());
        auto starting = start(kitchen->startOrder(kitchen->tickets().first()));
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // The next line waits for this one: the held request is the only one under way.
        drainPostedEvents();
        // Checked on the client as well as on the server, since a second request could have been
        // sent without having arrived yet.
        QCOMPARE(requestsUnderWay(rig.client), 1);
        QCOMPARE(rig.server.pending().size(), 1);
        QCOMPARE(rig.server.pending().first()->request().path,
                 QStringLiteral("/organizations/r1/kitchen/lines/11/status"));
        rig.server.pending().first()->respond(FakeResponse::json(QJsonObject{}));
        QTRY_COMPARE(rig.server.pending().size(), 2);
        QCOMPARE(rig.server.pending().last()->request().path,
                 QStringLiteral("/organizations/r1/kitchen/lines/13/status"));
        rig.server.pending().last()->respond(FakeResponse::json(QJsonObject{}));
        VM_AWAIT(starting);
        QVERIFY(!starting->failed());
    }

    void doneMarksTheStationShown()
    {
        KitchenRig rig;
        // One line for each of two stations; the first takes the HOT default of kitchenLineJson.
        rig.tickets = {
            kitchenTicketJson("a", 1, {kitchenLineJson(11, "Chorba"), kitchenLineJson(12, "Thé", "NEW", "DRINKS")})};
        rig.server.holdAll("POST", "/organizations/{org}/kitchen/orders/{id}/done");
        auto kitchen = rig.controller();
        // Choosing a station fetches by itself, so the test waits for the loading to end and calls
        // no refresh.
        kitchen->setStation(QStringLiteral("DRINKS"));
        QTRY_VERIFY(!kitchen->loading());
        QCOMPARE(
            rig.server.requests("GET", "/organizations/r1/kitchen/tickets").first().query.queryItemValue("station"),
            QStringLiteral("DRINKS"));

        // Only the DRINKS line turns DONE. The soup is still NEW, and a ticket with one of each
        // belongs to preparing, not done.
        auto done = start(kitchen->doneOrder(kitchen->tickets().first()));
        const KitchenTicket shown = kitchen->tickets().first();
        QCOMPARE(shown.lines[0].status, QStringLiteral("NEW"));
        QCOMPARE(shown.lines[1].status, QStringLiteral("DONE"));
        QCOMPARE(shown.column, KitchenColumn::preparing);
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // The station goes with the request, so the platform is asked to finish that station's
        // lines and not the whole order.
        QCOMPARE(rig.server.pending().first()->request().object(), (QJsonObject{{"station", "DRINKS"}}));
        rig.server.pending().first()->respond(FakeResponse::json(QJsonObject{}));
        VM_AWAIT(done);
        QVERIFY(!done->failed());

        // Without a filter the whole ticket is done, and may be recalled.
        kitchen->setStation(std::nullopt);
        // The three polls are one for each setStation and one after the finished order.
        QTRY_COMPARE(rig.polls(), 3);
        // polls() counts requests received, not answers taken in, hence this second wait. The fake
        // platform keeps no trace of the POST, so the ticket comes back with both lines NEW.
        QTRY_VERIFY(!kitchen->tickets().isEmpty());
        start(kitchen->doneOrder(kitchen->tickets().first()));
        QCOMPARE(kitchen->column(KitchenColumn::done).size(), 1);
        QVERIFY(kitchen->column(KitchenColumn::done).first().canRecall);
        QTRY_COMPARE(rig.server.pending().size(), 2);
        // With no filter the body is empty, and the done applies to the order as a whole.
        QCOMPARE(rig.server.pending().last()->request().object(), QJsonObject());
        rig.server.pending().last()->respond(FakeResponse::json(QJsonObject{}));
    }

    void rushAndRecallAskThePlatform()
    {
        KitchenRig rig;
        QJsonObject rushed = freshTicket("a", 1);
        rushed["rush"] = true;
        rig.tickets = {rushed};
        auto kitchen = rig.controller();
        rig.run(kitchen->refresh());
        // The request carries the opposite of what the ticket shows: rush is true here, so false
        // is sent.
        QVERIFY(!rig.run(kitchen->toggleRush(kitchen->tickets().first()))->failed());
        QCOMPARE(rig.server.requests("POST", "/organizations/r1/kitchen/orders/a/rush").first().object(),
                 (QJsonObject{{"rush", false}}));
        rig.server.on("POST", "/organizations/{org}/kitchen/orders/{id}/recall",
                      FakeResponse::error(409, "ORDER_CLOSED"));
        auto recall = rig.run(kitchen->recall(kitchen->tickets().first()));
        QCOMPARE(recall->errorAs<ActionFailure>()->kind(), ActionFailKind::closed);
    }

    void columnsFollowTheFilters()
    {
        KitchenRig rig;
        rig.tickets = {freshTicket("a", 1), freshTicket("b", 2, "ONLINE"),
                       kitchenTicketJson("c", 3, {kitchenLineJson(31, "Thé", "DONE")}),
                       kitchenTicketJson("d", 4, {kitchenLineJson(41, "Thé", "DONE")}, "ONLINE")};
        auto kitchen = rig.controller();
        rig.run(kitchen->refresh());
        QCOMPARE(idsOf(kitchen->column(KitchenColumn::fresh)), (QStringList{"a", "b"}));
        // Fresh tickets keep the order of the answer, done ones are turned round: sent as c, d and
        // shown as d, c.
        QCOMPARE(idsOf(kitchen->column(KitchenColumn::done)), (QStringList{"d", "c"}));
        kitchen->setOnlineOnly(true);
        QCOMPARE(idsOf(kitchen->column(KitchenColumn::fresh)), QStringList{"b"});
        QCOMPARE(idsOf(kitchen->column(KitchenColumn::done)), QStringList{"d"});
        // The online filter works on the tickets already held and asks for nothing, whereas a
        // station change polls again.
        QCOMPARE(rig.polls(), 1);
    }

    void urgencyFollowsTheWait_data()
    {
        QTest::addColumn<int>("waitSeconds");
        QTest::addColumn<int>("secondsSinceAnswer");
        QTest::addColumn<qint64>("wait");
        QTest::addColumn<Urgency>("urgency");
        // The thresholds are 8 minutes, or 480 seconds, and 15 minutes, or 900, each reached at
        // its exact second: 479 is ok, 480 is warn.
        QTest::newRow("just under warn") << 479 << 0 << qint64(479) << Urgency::ok;
        QTest::newRow("warn") << 479 << 1 << qint64(480) << Urgency::warn;
        QTest::newRow("late") << 900 << 0 << qint64(900) << Urgency::late;
        QTest::newRow("counted on since the answer") << 100 << 50 << qint64(150) << Urgency::ok;
        // Time since the answer counts for 3600 seconds at most, so 100 + 7200 becomes 100 + 3600
        // = 3700. Negative time counts as zero, which leaves the next row at 100.
        QTest::newRow("an hour more at most") << 100 << 7200 << qint64(3700) << Urgency::late;
        QTest::newRow("a clock set back") << 100 << -600 << qint64(100) << Urgency::ok;
    }

    void urgencyFollowsTheWait()
    {
        QFETCH(int, waitSeconds);
        QFETCH(int, secondsSinceAnswer);
        KitchenRig rig;
        // The settings then say nothing about warn, so the row at 480 seconds also checks the
        // controller's own default of 8 minutes.
        rig.settings.remove("warnMinutes");
        rig.tickets = {kitchenTicketJson("a", 1, {kitchenLineJson(11, "Chorba")}, "ONLINE", waitSeconds),
                       kitchenTicketJson("b", 2, {kitchenLineJson(21, "Thé", "DONE")}, "ONLINE", waitSeconds)};
        auto kitchen = rig.controller();
        rig.run(kitchen->refresh());
        // Moves the clock only after the answer came, since the wait is counted on from that
        // moment. A negative value plays a clock set back.
        rig.clock.advanceMs(qint64(secondsSinceAnswer) * 1000);
        const KitchenTicket& open = kitchen->tickets()[0];
        QTEST(kitchen->waitOf(open), "wait");
        QTEST(kitchen->urgencyOf(open), "urgency");
        const KitchenTicket& done = kitchen->tickets()[1];
        // A finished ticket keeps the wait the platform gave, however far the clock moved, and
        // stays ok even in the row of 900 seconds.
        QCOMPARE(kitchen->waitOf(done), qint64(waitSeconds));
        QCOMPARE(kitchen->urgencyOf(done), Urgency::ok);
    }

    void disposedControllersStaySilent()
    {
        KitchenRig rig;
        rig.tickets = {freshTicket("a", 1)};
        auto kitchen = rig.controller();
        rig.run(kitchen->refresh());
        // Gives the held answer something to announce: without a new ticket, silence after dispose
        // would prove nothing.
        rig.tickets.append(freshTicket("b", 2));
        rig.server.holdAll("GET", "/organizations/{org}/kitchen/tickets");
        QSignalSpy changed(kitchen.get(), &KitchenController::changed);
        Announcements heard(*kitchen);
        auto poll = start(kitchen->refresh());
        // Asks for a follow-up poll while the first is held, which dispose must then cancel.
        start(kitchen->refresh());
        QTRY_COMPARE(rig.server.pending().size(), 1);
        kitchen->dispose();
        rig.server.pending().first()->respond(FakeResponse::json(QJsonObject{{"tickets", rig.tickets}}));
        // The task of a disposed controller still has to end, or whoever awaits it would hang.
        VM_AWAIT(poll);
        QVERIFY(waitUntilIdle(rig.client)); // a second poll would be held, under way
        QCOMPARE(changed.count(), 0);
        QVERIFY(heard.batches.isEmpty());
        // No second poll after dispose.
        QCOMPARE(rig.server.pending().size(), 1);

        // A controller gone while its poll waits: the answer lands on nothing.
        auto again = rig.controller();
        auto orphan = start(again->refresh());
        QTRY_COMPARE(rig.server.pending().size(), 2);
        // Destroys the controller while its refresh is suspended. The task must still finish when
        // the answer comes, without touching the controller.
        again.reset();
        rig.server.pending().last()->respond(FakeResponse::json(QJsonObject{{"tickets", rig.tickets}}));
        VM_AWAIT(orphan);
    }

    void assignsStations()
    {
        KitchenRig rig;
        // Both routes below hold this array by reference, so a station stored by the PUT shows in
        // the next GET.
        QJsonArray items{QJsonObject{{"id", "tea"}, {"name", QJsonObject{{"ar", "شاي"}}}, {"station", "HOT"}}};
        rig.server.on("GET", "/organizations/{org}/kitchen/items", [&items](const RecordedRequest&) {
            return FakeResponse::json(QJsonObject{{"items", items}});
        });
        rig.server.on("PUT", "/organizations/{org}/kitchen/items/stations", [&items](const RecordedRequest& request) {
            // QJsonArray hands out copies, so the changed item has to be written back into its
            // place.
            QJsonObject item = items[0].toObject();
            item["station"] = request.object().value("station");
            items[0] = item;
            return FakeResponse::json(QJsonObject{});
        });
        auto kitchen = rig.controller();
        QVERIFY(!rig.run(kitchen->assignStation({"tea"}, "DRINKS"))->failed());
        // The PUT answers an empty object, so the item can only have come from the list being
        // fetched after the assignment.
        QCOMPARE(kitchen->stationItems().first().station, QStringLiteral("DRINKS"));

        rig.server.on("PUT", "/organizations/{org}/kitchen/items/stations", FakeResponse::error(403, "FORBIDDEN"));
        rig.server.on("GET", "/organizations/{org}/kitchen/items", FakeResponse::error(500, "BOOM"));
        auto refused = rig.run(kitchen->assignStation({"tea"}, "COLD"));
        QCOMPARE(refused->errorAs<ActionFailure>()->kind(), ActionFailKind::forbidden);
        // A failed read of the items is not reported as a failure: the task ends normally and the
        // list keeps its one item.
        QVERIFY(!rig.run(kitchen->loadStationItems())->failed());
        QCOMPARE(kitchen->stationItems().size(), 1);
    }
};

// Runs on a QCoreApplication, without a display. The moc file is included below because the class
// with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(KitchenControllerTest)
#include "kitchen_controller_test.moc"
