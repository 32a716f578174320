// The finance controller against the fake platform with the real client: periods on the Algiers
// calendar, parts loaded once shown, the latest request winning, and the expense writes with their
// reloads, photos and ids.
#include "tests/restaurant/finance/reports/finance_rig.h"
#include "tests/support/async_test.h"
#include "tests/support/manual_clock.h"
#include "velmora_restaurant/finance/state/finance_controller.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The actual path, for counting and finding recorded requests; the two patterns below it are for
// registering answers. The "r1" must match the id that `ControllerRig` gives the controller.
const QString kExpenses = QStringLiteral("/organizations/r1/finance/expenses");
const QString kExpensesRoute = QStringLiteral("/organizations/{id}/finance/expenses");
const QString kSummaryRoute = QStringLiteral("/organizations/{id}/finance/summary");

// Moments are given in UTC while periods follow Algiers, one hour ahead. The default noon is far
// from midnight in both, so tests that don't care about the border get the same date either way.
QDateTime utc(int y, int m, int d, int h = 12, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
}

QJsonObject summaryJson(qint64 salesMinor)
{
    return QJsonObject{{"current", QJsonObject{{"salesMinor", salesMinor}}}};
}

// One input for creating and for editing: the tests that use it look at ids, photos and request
// counts, not at these values.
ExpenseInput rent()
{
    return {"RENT", 150000, "2025-03-01", "NONE", std::nullopt, std::nullopt};
}

// A controller for restaurant r1 at 13:00 in Algiers on 1 March 2025. It sends nothing by itself:
// a part loads once it is activated or loaded explicitly, so routes and holds can be set up first
// in the test.
struct ControllerRig : FinanceRig
{
    // Declared before the controller that is built on it. Tests move it later to check that ranges
    // are read from the current time.
    ManualClock clock{utc(2025, 3, 1)};
    FinanceController finance{api, "r1", clock};

    // Answers the held request of that index, in arrival order.
    void answerHeld(const FakeResponse& response, int index = 0)
    {
        // Waits for the request to arrive, so callers needn't. Requests already answered stay in
        // the list, which is why an index keeps its meaning through a test. On a timeout the macro
        // leaves this helper only, not the calling test.
        QTRY_VERIFY(server.pending().size() > index);
        server.pending().at(index)->respond(response);
    }
    // Answers the held request of that path.
    void answerHeld(const FakeResponse& response, const QString& path)
    {
        for (const auto& held : server.pending()) {
            // Skips requests that have been answered, since those stay listed. This overload
            // doesn't wait: the caller first waits until the expected number is pending.
            if (held->isOpen() && held->request().path == path)
                return held->respond(response);
        }
        QFAIL(qPrintable(QStringLiteral("nothing held for ") + path));
    }
};

} // namespace

// The slots build their own rigs, so clock, routes and log start afresh for a test and for a data
// row. Most wait with `QTRY_` macros or `VM_AWAIT`, because answers arrive through the event loop.
class FinanceControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rangesFollowTheAlgiersCalendar_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<FinancePreset>("preset");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        const QDateTime march = utc(2025, 3, 1);
        QTest::newRow("today") << march << FinancePreset::today << "2025-03-01"
                               << "2025-03-01";
        QTest::newRow("yesterday") << march << FinancePreset::yesterday << "2025-02-28"
                                   << "2025-02-28";
        // Today counts as one of the seven days: 1 March less 6 is 23 February.
        QTest::newRow("week") << march << FinancePreset::week << "2025-02-23"
                              << "2025-03-01";
        // Thirty days with today included: 1 March less 29 crosses all 28 days of February to 31
        // January.
        QTest::newRow("month") << march << FinancePreset::month << "2025-01-31"
                               << "2025-03-01";
        // Custom chosen before any days were set falls back to the week instead of giving an empty
        // range.
        QTest::newRow("custom without days is the week") << march << FinancePreset::custom << "2025-02-23"
                                                         << "2025-03-01";
        // One hour ahead makes it 00:30 on 1 January 2026, so day, month and year all change.
        QTest::newRow("23:30 UTC on 31 December is New Year in Algiers")
            << utc(2025, 12, 31, 23, 30) << FinancePreset::today << "2026-01-01"
            << "2026-01-01";
        // 23:59 in Algiers, the last minute before the border that the row above has crossed.
        QTest::newRow("22:59 UTC is still the same day")
            << utc(2025, 12, 31, 22, 59) << FinancePreset::today << "2025-12-31"
            << "2025-12-31";
    }
    void rangesFollowTheAlgiersCalendar()
    {
        QFETCH(QDateTime, now);
        QFETCH(FinancePreset, preset);
        QFETCH(QString, from);
        QFETCH(QString, to);
        ControllerRig rig;
        // Set after the controller was built, so a range fixed at construction would fail here.
        rig.clock.set(now);
        rig.finance.select(preset);
        QCOMPARE(rig.finance.range(), (DayRange{from, to}));
        // Years are padded to four digits, so year 25 gives "0025" and the text keeps its ten
        // characters.
        QCOMPARE(FinanceController::iso(QDate(25, 3, 5)), QStringLiteral("0025-03-05"));
    }

    void customDaysStayWhenAnotherPresetIsChosen()
    {
        ControllerRig rig;
        rig.finance.setCustom("2025-01-01", "2025-01-10");
        QCOMPARE(rig.finance.range(), (DayRange{"2025-01-01", "2025-01-10"}));
        // Going through another preset and back must bring the chosen days again, not the fallback
        // to the week.
        rig.finance.select(FinancePreset::today);
        rig.finance.select(FinancePreset::custom);
        QCOMPARE(rig.finance.range(), (DayRange{"2025-01-01", "2025-01-10"}));
        // Computed at each read: after midnight in Algiers the presets move on.
        rig.finance.select(FinancePreset::today);
        // 23:00 UTC is exactly midnight in Algiers, the first instant of 2 March. No call is made
        // on the controller in between, so `range()` itself has to read the clock.
        rig.clock.set(utc(2025, 3, 1, 23, 0));
        QCOMPARE(rig.finance.range().from, QStringLiteral("2025-03-02"));
    }

    void activationLoadsOnceOnTheNextTurn()
    {
        ControllerRig rig;
        rig.server.on("GET", kExpensesRoute, FakeResponse::json(expensesJson({"e1"})));
        QSignalSpy changed(&rig.finance, &FinanceController::changed);
        rig.finance.activate(ReportSection::expenses);
        // A second activation before the event loop turns must not add a second request.
        rig.finance.activate(ReportSection::expenses);
        // Nothing is signalled inside `activate` itself; the load begins on a later turn of the
        // event loop.
        QCOMPARE(changed.count(), 0);
        QTRY_VERIFY(rig.finance.expenses().data.has_value());
        QVERIFY(!rig.finance.expenses().loading);
        QCOMPARE(rig.server.count("GET", kExpenses), 1);
        // No preset was selected, so these dates also show that the controller starts on the week.
        QCOMPARE(rig.server.requests().first().query.toString(), QStringLiteral("from=2025-02-23&to=2025-03-01"));
    }

    // Only the parts shown reload; the others stay empty.
    void periodChangeWithOnlyExpensesShownSendsOneRequest()
    {
        ControllerRig rig;
        rig.server.on("GET", kExpensesRoute, FakeResponse::json(expensesJson({"e1"})));
        rig.finance.activate(ReportSection::expenses);
        QTRY_VERIFY(rig.finance.expenses().data.has_value());
        // Drops the activation's request from the log, so the count below is that of the period
        // change alone.
        rig.server.clearLog();
        // The week is already the preset in force, and selecting it again still reloads.
        rig.finance.select(FinancePreset::week);
        // Unlike activation, `select` turns loading on before it returns.
        QVERIFY(rig.finance.expenses().loading);
        QTRY_VERIFY(!rig.finance.expenses().loading);
        QCOMPARE(rig.server.requests().size(), 1);
        QCOMPARE(rig.server.requests().first().path, kExpenses);
        QVERIFY(!rig.finance.summary().data && !rig.finance.analytics().data && !rig.finance.customers().data);
    }

    void latestRequestWinsWhateverTheOrderOfAnswers()
    {
        ControllerRig rig;
        rig.server.holdAll("GET", kSummaryRoute);
        rig.finance.activate(ReportSection::summary);
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // A second load of the same part goes out although the first is unanswered; it neither
        // waits for it nor merges with it.
        rig.finance.load(ReportSection::summary);
        QTRY_COMPARE(rig.server.pending().size(), 2);
        // Index 1 is the newer request. Its answer ends the loading even though the older one is
        // still open.
        rig.answerHeld(FakeResponse::json(summaryJson(200)), 1);
        QTRY_VERIFY(!rig.finance.summary().loading);
        QCOMPARE(rig.finance.summary().data->current.salesMinor, 200);
        // The older answer arrives last with 100. Were it applied, the sales would fall from 200
        // to 100.
        rig.answerHeld(FakeResponse::json(summaryJson(100)), 0);
        // The stale answer is read by then too: a later request shows it has been handled.
        rig.server.on("GET", "/organizations/{id}/finance/customers", FakeResponse::json(QJsonObject{}));
        rig.finance.load(ReportSection::customers);
        QTRY_VERIFY(rig.finance.customers().data.has_value());
        QCOMPARE(rig.finance.summary().data->current.salesMinor, 200);
        // The dropped answer must leave no error behind either.
        QCOMPARE(rig.finance.summary().error, ReportError::none);
    }

    void failureKeepsTheDataAndNamesTheError_data()
    {
        QTest::addColumn<FakeResponse>("failure");
        QTest::addColumn<ReportError>("error");
        QTest::newRow("403") << FakeResponse::error(403, "FORBIDDEN") << ReportError::forbidden;
        QTest::newRow("400 saying nothing") << FakeResponse::error(400, "VALIDATION") << ReportError::generic;
        // The platform's own sentence comes with this 400, and the test expects it word for word
        // in `refusal`; the 400 above carries no sentence and stays generic.
        QTest::newRow("period refused") << FakeResponse::error(400, "RANGE_TOO_LONG", "At most 366 days")
                                        << ReportError::periodRefused;
        // `from` is a number where a day's text belongs, so a successful status still ends as an
        // error.
        QTest::newRow("unreadable") << FakeResponse::json(QJsonObject{{"from", 1}}) << ReportError::generic;
        // The connection closes before the answer is complete, which must read as a network error
        // and not as the generic one.
        QTest::newRow("no answer") << FakeResponse::closeMidway() << ReportError::network;
    }
    void failureKeepsTheDataAndNamesTheError()
    {
        QFETCH(FakeResponse, failure);
        QFETCH(ReportError, error);
        ControllerRig rig;
        const QString route = QStringLiteral("/organizations/{id}/finance/analytics");
        rig.server.on("GET", route, FakeResponse::json(QJsonObject{{"from", "2025-02-23"}}));
        rig.finance.activate(ReportSection::analytics);
        QTRY_VERIFY(rig.finance.analytics().data.has_value());
        rig.server.on("GET", route, failure);
        // The same period is loaded again, so the figures from the first load still belong to it
        // and stay beside the error.
        rig.finance.load(ReportSection::analytics);
        QTRY_VERIFY(!rig.finance.analytics().loading);
        QCOMPARE(rig.finance.analytics().error, error);
        if (error == ReportError::periodRefused)
            QCOMPARE(rig.finance.analytics().refusal, QStringLiteral("At most 366 days"));
        QCOMPARE(rig.finance.analytics().data->from, QStringLiteral("2025-02-23"));
    }

    // Figures are never shown under a period they are not of: when the load of another period
    // fails, the part holds no data and names the error.
    void aFailedLoadOfAnotherPeriodKeepsNoFigures()
    {
        ControllerRig rig;
        const QString route = QStringLiteral("/organizations/{id}/finance/analytics");
        rig.server.on("GET", route, FakeResponse::json(QJsonObject{{"from", "2025-02-23"}}));
        rig.finance.activate(ReportSection::analytics);
        QTRY_VERIFY(rig.finance.analytics().data.has_value());
        rig.server.on("GET", route, FakeResponse::closeMidway());
        // Moves from the week to one day. The failure is the same as in the "no answer" row above,
        // but here the old figures are of another period and have to go.
        rig.finance.select(FinancePreset::today);
        QTRY_VERIFY(!rig.finance.analytics().loading);
        QCOMPARE(rig.finance.analytics().error, ReportError::network);
        QVERIFY(!rig.finance.analytics().data.has_value());
    }

    void compareReloadsOnlyAShownSummary()
    {
        ControllerRig rig;
        QSignalSpy changed(&rig.finance, &FinanceController::changed);
        // Comparing is on at first, so this is a real change and signals; repeating it below
        // changes nothing and stays silent.
        rig.finance.setCompare(false);
        QCOMPARE(changed.count(), 1);
        rig.finance.setCompare(false);
        QCOMPARE(changed.count(), 1);
        rig.server.on("GET", kSummaryRoute, FakeResponse::json(summaryJson(1)));
        rig.finance.activate(ReportSection::summary);
        QTRY_VERIFY(rig.finance.summary().data.has_value());
        // The one request is the activation's: `setCompare` sent none while the summary wasn't
        // shown.
        QCOMPARE(rig.server.requests().size(), 1);
        QCOMPARE(rig.server.requests().last().query.queryItemValue("compare"), QStringLiteral("0"));
        rig.finance.setCompare(true);
        // Now that the summary is shown, the same switch is enough to load it again.
        QTRY_COMPARE(rig.server.requests().size(), 2);
        QCOMPARE(rig.server.requests().last().query.queryItemValue("compare"), QStringLiteral("1"));
    }

    // A delete drops the summary, which shows loading until its reload ends; Save stays disabled
    // while any write runs, not only the last one started.
    void writesReloadAndHoldSavingUntilAllEnd()
    {
        ControllerRig rig;
        rig.server.on("GET", kSummaryRoute, FakeResponse::json(summaryJson(1)));
        rig.server.on("GET", kExpensesRoute, FakeResponse::json(expensesJson({"e1", "e2"})));
        rig.finance.activate(ReportSection::summary);
        QTRY_VERIFY(rig.finance.summary().data.has_value());
        rig.server.holdAll("DELETE", "/organizations/{id}/finance/expenses/{e}");
        rig.server.holdAll("DELETE", "/organizations/{id}/finance/expenses/{e}/attachment");
        // Set after the first summary has arrived, so that only the reload is held and its loading
        // state can be looked at.
        rig.server.holdAll("GET", kSummaryRoute);
        auto deleting = start(rig.finance.deleteExpense("e1"));
        auto removing = start(rig.finance.removeAttachment("e2"));
        QVERIFY(rig.finance.saving());
        // Both writes are out and unanswered at once, which is the overlap the checks on
        // `saving()` need.
        QTRY_COMPARE(rig.server.pending().size(), 2);
        rig.answerHeld(FakeResponse::empty(204), kExpenses + "/e1");
        // The delete's reloads: the summary is dropped and loads again.
        QTRY_COMPARE(rig.server.pending().size(), 3);
        QVERIFY(!rig.finance.summary().data);
        QVERIFY(rig.finance.summary().loading);
        // The delete has been answered, but its reload and the attachment's removal are still
        // under way.
        QVERIFY(rig.finance.saving());
        rig.answerHeld(FakeResponse::json(summaryJson(5)), QStringLiteral("/organizations/r1/finance/summary"));
        VM_AWAIT(deleting);
        QVERIFY(*deleting->value);
        // The delete is finished and the removal is still held. A plain flag cleared by whichever
        // write ends first would be false here.
        QVERIFY(rig.finance.saving());
        QCOMPARE(rig.finance.summary().data->current.salesMinor, 5);
        rig.answerHeld(FakeResponse::error(500, "BOOM"), kExpenses + "/e2/attachment");
        VM_AWAIT(removing);
        // A refused write is told through its result, false, and still releases `saving()`.
        QVERIFY(!*removing->value);
        QVERIFY(!rig.finance.saving());
        // A failed write reloads nothing: the summary holds its data.
        QCOMPARE(rig.finance.summary().data->current.salesMinor, 5);
        // One load from the activation and one from the delete; the failed removal would have made
        // it three.
        QCOMPARE(rig.server.count("GET", QStringLiteral("/organizations/r1/finance/summary")), 2);
    }

    // The create answer names the new expense: the photo goes to it, however the range is listed.
    // When the upload fails the expense is still saved and named, so saving again edits it.
    void photoFailingAfterCreateLeavesOneExpenseToEdit()
    {
        ControllerRig rig;
        rig.server.on("GET", kExpensesRoute, FakeResponse::json(expensesJson({"e7"})));
        rig.server.on("POST", kExpensesRoute, FakeResponse::json(201, expenseJson("e7")));
        rig.server.on("PATCH", "/organizations/{id}/finance/expenses/{e}", FakeResponse::json(expenseJson("e7")));
        // The first upload fails and the second succeeds, matching the two saves below.
        rig.server.onSequence("POST", "/organizations/{id}/finance/expenses/{e}/attachment",
                              {FakeResponse::error(500, "BOOM"), FakeResponse::json(QJsonObject{})});
        // No id means a new expense, so this save goes out as a POST.
        auto first = start(rig.finance.saveExpense(std::nullopt, rent(), QByteArray("JPEG"), QString("a.jpg")));
        VM_AWAIT(first);
        QCOMPARE(first->value->outcome, ExpenseSaveResult::Outcome::savedWithoutPhoto);
        QCOMPARE(first->value->expenseId, std::optional<QString>("e7"));
        // Saved is saved: the list reloaded to show it.
        QVERIFY(rig.finance.expenses().data.has_value());
        QVERIFY(!rig.finance.saving());
        // Passing on the id that the first save returned turns this into a PATCH of e7; without it
        // the same rent would be created twice.
        auto again =
            start(rig.finance.saveExpense(first->value->expenseId, rent(), QByteArray("JPEG"), QString("a.jpg")));
        VM_AWAIT(again);
        QCOMPARE(again->value->outcome, ExpenseSaveResult::Outcome::saved);
        QCOMPARE(rig.server.count("POST", kExpenses), 1);
        QCOMPARE(rig.server.count("PATCH", kExpenses + "/e7"), 1);
        // The photo is sent again with the edit, to the same expense.
        QCOMPARE(rig.server.count("POST", kExpenses + "/e7/attachment"), 2);
        // No listing was needed to find the new expense: one reload after each save.
        QCOMPARE(rig.server.count("GET", kExpenses), 2);
    }

    // A create answer without the id: the new expense is the one a fresh listing adds to those
    // the part holds, once the reload of the new period that runs has ended.
    void createWithoutIdDuringSlowReloadAttachesToTheNewExpense()
    {
        ControllerRig rig;
        rig.server.on("GET", kExpensesRoute, FakeResponse::json(expensesJson({"e1", "e2"})));
        rig.finance.activate(ReportSection::expenses);
        QTRY_VERIFY(rig.finance.expenses().data.has_value());
        // From here the listings wait in order of arrival: 0 is the reload for the month, 1 the
        // fresh listing that looks for the new expense, 2 the reload after the save.
        rig.server.holdAll("GET", kExpensesRoute);
        // Created, but with an empty body, so the controller has to find the id by comparing
        // listings.
        rig.server.on("POST", kExpensesRoute, FakeResponse::json(201, QJsonObject{}));
        rig.server.on("POST", "/organizations/{id}/finance/expenses/{e}/attachment", FakeResponse::json(QJsonObject{}));
        rig.finance.select(FinancePreset::month);
        auto saving = start(rig.finance.saveExpense(std::nullopt, rent(), QByteArray("JPEG"), QString("a.jpg")));
        // The month holds an older expense the week did not.
        rig.answerHeld(FakeResponse::json(expensesJson({"e1", "e2", "e3"})), 0);
        // Against the month's e1, e2 and e3 only e4 is new. Compared with the week's e1 and e2, e3
        // would look new too and could get the photo.
        rig.answerHeld(FakeResponse::json(expensesJson({"e1", "e2", "e3", "e4"})), 1);
        rig.answerHeld(FakeResponse::json(expensesJson({"e1", "e2", "e3", "e4"})), 2);
        VM_AWAIT(saving);
        QCOMPARE(saving->value->outcome, ExpenseSaveResult::Outcome::saved);
        QCOMPARE(saving->value->expenseId, std::optional<QString>("e4"));
        QCOMPARE(rig.server.count("POST", kExpenses + "/e4/attachment"), 1);
        // e3 is the older expense that a comparison made too early would pick.
        QCOMPARE(rig.server.count("POST", kExpenses + "/e3/attachment"), 0);
    }

    // Without an id and with nothing new in the listing, the photo is reported as not sent.
    void newExpenseThatCannotBeFoundIsNotASilentSuccess()
    {
        ControllerRig rig;
        // The listing stays empty after the create, so there is no candidate to attach the photo
        // to.
        rig.server.on("GET", kExpensesRoute, FakeResponse::json(expensesJson({})));
        rig.server.on("POST", kExpensesRoute, FakeResponse::json(201, QJsonObject{}));
        auto saving = start(rig.finance.saveExpense(std::nullopt, rent(), QByteArray("JPEG"), std::nullopt));
        VM_AWAIT(saving);
        // The expense itself was accepted, so this is not a plain failure; the missing id tells
        // the caller that it can't be edited from here.
        QCOMPARE(saving->value->outcome, ExpenseSaveResult::Outcome::savedWithoutPhoto);
        QVERIFY(!saving->value->expenseId);

        // Into the empty list that save reloaded, the only expense of the new listing is the new one;
        // the file name defaults to "attachment".
        QVERIFY(rig.finance.expenses().data->items.isEmpty());
        rig.server.on("GET", kExpensesRoute, FakeResponse::json(expensesJson({"e1"})));
        rig.server.on("POST", "/organizations/{id}/finance/expenses/{e}/attachment", FakeResponse::json(QJsonObject{}));
        // The part now holds an empty list, so e1 in the new listing can only be the expense just
        // created.
        auto second = start(rig.finance.saveExpense(std::nullopt, rent(), QByteArray("JPEG"), std::nullopt));
        VM_AWAIT(second);
        QCOMPARE(second->value->expenseId, std::optional<QString>("e1"));
        // The quotes are part of the search: they match the name as a quoted value in the upload's
        // body, not the bare word.
        QVERIFY(rig.server.requests("POST", kExpenses + "/e1/attachment").first().body.contains("\"attachment\""));
    }

    void downloadGivesNoneOnFailure()
    {
        ControllerRig rig;
        rig.server.on("GET", "/organizations/{id}/finance/expenses/{e}/attachment", FakeResponse::error(404, "GONE"));
        auto download = start(rig.finance.downloadAttachment("e1"));
        VM_AWAIT(download);
        // `value` wraps what the call returned, so after one dereference an empty result means
        // that no file came, not that the call is unfinished.
        QCOMPARE(*download->value, std::nullopt);
    }

    void disposedControllerStaysSilent()
    {
        ControllerRig rig;
        rig.server.on("GET", kExpensesRoute, FakeResponse::json(expensesJson({"e1"})));
        QSignalSpy changed(&rig.finance, &FinanceController::changed);
        rig.finance.activate(ReportSection::expenses);
        // Disposed before the event loop turns, so the activation's load still runs and fills the
        // part, but nothing is signalled to whoever has let go of the controller.
        rig.finance.dispose();
        QTRY_VERIFY(rig.finance.expenses().data.has_value());
        QCOMPARE(changed.count(), 0);
    }
};

// No display is needed, only the event loop of a `QCoreApplication` for requests, timers and
// awaits.
QTEST_GUILESS_MAIN(FinanceControllerTest)
#include "finance_controller_test.moc"
