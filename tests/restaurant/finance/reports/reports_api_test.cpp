// The finance and sales calls as the platform receives them: paths with encoded ids, queries in
// order, expense bodies, the attachment's multipart part, and the new expense's id.
#include "tests/restaurant/finance/reports/finance_rig.h"
#include "tests/support/async_test.h"
#include "tools/standin/standin_images.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/json/json_read_error.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Runs a call to its end and hands back its outcome, so that a test can check the value or the
// error in one expression. The wait sits in a lambda that returns void: a bare return inside the
// macro, as QtTest's own checks use, would not compile in a function that returns a pointer. Such
// a return leaves the lambda alone, and the outcome is still returned.
template <class T> std::shared_ptr<Outcome<T>> finish(QCoro::Task<T> task)
{
    // A QCoro task can be moved but not copied, so it is handed over here and must not be touched
    // afterwards.
    auto outcome = start(std::move(task));
    [&] { VM_AWAIT(outcome); }();
    return outcome;
}

// A repeating expense with an end day and no note. The tests change copies of it: its end day
// shows whether a write keeps or clears the end, and its absent note shows how a missing text is
// sent.
ExpenseInput weeklyRent()
{
    return {"RENT", 150050, "2025-03-01", "WEEKLY", QStringLiteral("2025-06-30"), std::nullopt};
}

} // namespace

// Each test builds its own rig, registers the answers it needs, runs the calls one at a time
// through finish() and then reads what the server recorded. Because a call is finished before the
// next one starts, the position in the recorded list is the position of the call in the test.
class ReportsApiTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAskForTheRangeInOrder()
    {
        FinanceRig rig;
        for (const char* section : {"summary", "analytics", "customers", "expenses"})
            rig.server.on("GET", QStringLiteral("/organizations/{id}/finance/") + section,
                          FakeResponse::json(QJsonObject{}));
        rig.server.on("GET", "/organizations/{id}/reports/sales", FakeResponse::json(QJsonObject{}));
        // The slash in the id must become %2F. Left as it is, it would split the id into two path
        // segments and name another resource.
        finish(rig.api.summary("r/1", "2025-02-23", "2025-03-01", false));
        finish(rig.api.analytics("r1", "2025-02-23", "2025-03-01"));
        finish(rig.api.salesReport("r1", "2025-02-23", "2025-03-01", "week"));
        // Taken after the three calls have ended: 0 is the summary, 1 the analytics and 2 the
        // sales report.
        const QList<RecordedRequest> sent = rig.server.requests();
        QCOMPARE(sent.at(0).encodedPath, QByteArray("/v1/organizations/r%2F1/finance/summary"));
        // The query is compared as one string, so the order of the parameters counts as well as
        // their values. The false argument is written as compare=0 rather than left out.
        QCOMPARE(sent.at(0).query.toString(), QStringLiteral("from=2025-02-23&to=2025-03-01&compare=0"));
        QCOMPARE(sent.at(1).query.toString(), QStringLiteral("from=2025-02-23&to=2025-03-01"));
        // The recorded path is decoded and has no /v1 prefix, unlike encodedPath above. That makes
        // it good for telling which route was called, but not for checking the encoding.
        QCOMPARE(sent.at(2).path, QStringLiteral("/organizations/r1/reports/sales"));
        QCOMPARE(sent.at(2).query.toString(), QStringLiteral("from=2025-02-23&to=2025-03-01&group=week"));
        QVERIFY(sent.at(0).header("authorization").startsWith("Bearer "));

        // Registering a route again replaces its earlier answer, so the same call can be run
        // against one bad answer after another. Here valid JSON of the wrong shape, an array where
        // an object belongs, must end as a format error.
        rig.server.on("GET", "/organizations/{id}/finance/summary", FakeResponse::json(QJsonArray{}));
        QVERIFY(finish(rig.api.summary("r1", "a", "b", true))->errorAs<ApiFormatError>());
        // An object whose field has the wrong type is a format error too: the number 3 is not
        // turned into a day.
        rig.server.on("GET", "/organizations/{id}/finance/summary", FakeResponse::json(QJsonObject{{"from", 3}}));
        QVERIFY(finish(rig.api.summary("r1", "a", "b", true))->errorAs<ApiFormatError>());
        // A refusal by the server is a different kind of error from an unreadable answer, and it
        // keeps the HTTP status for the caller.
        rig.server.on("GET", "/organizations/{id}/finance/summary", FakeResponse::error(403, "FORBIDDEN"));
        QCOMPARE(finish(rig.api.summary("r1", "a", "b", true))->errorAs<ApiException>()->status(), 403);
    }

    void expenseWritesSendTheirBodies()
    {
        FinanceRig rig;
        rig.server.on("POST", "/organizations/{id}/finance/expenses", FakeResponse::json(201, QJsonObject{}));
        rig.server.on("PATCH", "/organizations/{id}/finance/expenses/{e}", FakeResponse::json(QJsonObject{}));
        rig.server.on("DELETE", "/organizations/{id}/finance/expenses/{e}", FakeResponse::empty(204));
        rig.server.on("DELETE", "/organizations/{id}/finance/expenses/{e}/attachment", FakeResponse::empty(204));
        // A one-off expense that still carries the end day 2025-06-30 from weeklyRent(). This mix
        // is what tells a create from an update below.
        ExpenseInput once = weeklyRent();
        once.recurrence = "NONE";
        once.note = "a\"b";
        // The 201 answer is an empty object, so the call succeeds and its value is an empty id. A
        // missing id is not an error.
        QCOMPARE(*finish(rig.api.createExpense("r1", once))->value, std::nullopt);
        finish(rig.api.updateExpense("r1", "e/1", once));
        // The counterpart of the update before it: this expense does repeat, so its end day has to
        // survive.
        finish(rig.api.updateExpense("r1", "e2", weeklyRent()));
        // An unencoded question mark would end the path and start a query, so the delete would go
        // to the expense "e" instead.
        finish(rig.api.deleteExpense("r1", "e?3"));
        finish(rig.api.removeAttachment("r1", "e4"));
        const QList<RecordedRequest> sent = rig.server.requests();
        // A create sends the end as given; an update of a one-off expense clears it.
        QCOMPARE(sent.at(0).object(), (QJsonObject{{"category", "RENT"},
                                                   {"amountMinor", 150050},
                                                   {"spentOn", "2025-03-01"},
                                                   {"recurrence", "NONE"},
                                                   {"recurrenceUntil", "2025-06-30"},
                                                   {"note", "a\"b"}}));
        QCOMPARE(sent.at(1).encodedPath, QByteArray("/v1/organizations/r1/finance/expenses/e%2F1"));
        // QJsonObject gives Undefined for a missing key, which is not equal to Null. The check
        // therefore passes when the key is sent with an explicit null, and fails when the key is
        // left out.
        QCOMPARE(sent.at(1).object().value("recurrenceUntil"), QJsonValue(QJsonValue::Null));
        QCOMPARE(sent.at(2).object().value("recurrenceUntil"), QJsonValue("2025-06-30"));
        QCOMPARE(sent.at(2).object().value("note"), QJsonValue(QJsonValue::Null));
        QCOMPARE(sent.at(3).method, QByteArray("DELETE"));
        QCOMPARE(sent.at(3).encodedPath, QByteArray("/v1/organizations/r1/finance/expenses/e%3F3"));
        QCOMPARE(sent.at(4).path, QStringLiteral("/organizations/r1/finance/expenses/e4/attachment"));
        // An id no path can hold fails the call, never the caller, and nothing is sent.
        QVERIFY(finish(rig.api.deleteExpense("r1", ".."))->errorAs<JsonReadError>());
        QVERIFY(finish(rig.api.expenses("..", "a", "b"))->errorAs<JsonReadError>());
        // Still the five requests from above, so neither of the two ".." calls reached the server.
        QCOMPARE(rig.server.requests().size(), 5);
    }

    void createGivesTheNewIdWhenTheAnswerNamesIt_data()
    {
        // Each row pairs an answer body with the id that the create must report. The expense may
        // be the body itself or sit under "expense". An empty id, or one that is a number, counts
        // as no id: 9 does not become "9".
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<std::optional<QString>>("id");
        QTest::newRow("the expense") << expenseJson("e9") << std::optional<QString>("e9");
        QTest::newRow("wrapped") << QJsonObject{{"expense", expenseJson("e8")}} << std::optional<QString>("e8");
        QTest::newRow("empty id") << QJsonObject{{"id", ""}} << std::optional<QString>();
        QTest::newRow("number id") << QJsonObject{{"id", 9}} << std::optional<QString>();
    }
    void createGivesTheNewIdWhenTheAnswerNamesIt()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(std::optional<QString>, id);
        FinanceRig rig;
        rig.server.on("POST", "/organizations/{id}/finance/expenses", FakeResponse::json(201, answer));
        // The star unwraps the outcome's value, which is itself an optional. A row that expects no
        // id thus still demands a call that succeeded.
        QCOMPARE(*finish(rig.api.createExpense("r1", weeklyRent()))->value, id);
    }

    void attachmentTravelsAsOneFilePartAndComesBackRaw()
    {
        FinanceRig rig;
        rig.server.on("POST", "/organizations/{id}/finance/expenses/{e}/attachment", FakeResponse::json(QJsonObject{}));
        // The byte 0x89 cannot start a character in UTF-8, so the picture would be damaged if the
        // download passed through text on its way back.
        rig.server.on("GET", "/organizations/{id}/finance/expenses/{e}/attachment",
                      FakeResponse::raw(200, "\x89PNG-bytes", "image/png"));
        // The file name holds a quote and a line break, both of which have a meaning in the part's
        // header. The space in the expense id checks the path encoding in the same call.
        QVERIFY(finish(rig.api.attach("r1", "e 1", "JPEG", "a\"b\r\n.jpg"))->value);
        const RecordedRequest upload = rig.server.requests().last();
        QCOMPARE(upload.encodedPath, QByteArray("/v1/organizations/r1/finance/expenses/e%201/attachment"));
        // The boundary between parts is named in the content-type header, so the body can't be
        // split without it.
        const QList<standin::MultipartPart> parts = standin::multipartParts(upload.header("content-type"), upload.body);
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.first().name, QStringLiteral("file"));
        QCOMPARE(parts.first().bytes, QByteArray("JPEG"));
        // The name must be present before its content is looked at. A line feed kept in it would
        // end the header line early and let the rest of the name be read as another header.
        QVERIFY(parts.first().filename && !parts.first().filename->contains(u'\n'));
        QCOMPARE(*finish(rig.api.attachment("r1", "e1"))->value, QByteArray("\x89PNG-bytes"));
    }
};

// Makes an application object without a GUI, which gives the awaited calls their event loop. The
// include of the .moc file has to follow the class, as a Q_OBJECT class declared in a .cpp file
// gets its meta-object code that way.
QTEST_GUILESS_MAIN(ReportsApiTest)
#include "reports_api_test.moc"
