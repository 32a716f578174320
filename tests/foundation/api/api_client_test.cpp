/*
 * Runs an ApiClient against an in-process fake HTTP platform and checks both what the caller gets
 * back and what went over the wire. The usual path is to build a Rig, script the server's routes,
 * start a call, await its Outcome, then compare the outcome, the recorded requests, the token
 * store and the storage backend. The Rig's client, store and backend share one session, so a
 * refused or renewed token shows up in all three. Storage writes land later than the calls that
 * cause them, so a test settles the Rig before it reads the stored value and before it ends.
 */
#include "tests/support/async_test.h"
#include "tests/support/drain_events.h"
#include "tests/support/fake_platform.h"
#include "tests/support/loop_pauses.h"
#include "tests/support/memory_backend.h"
#include "tests/support/settle.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// The session a Rig starts with. Routes made by protect() accept kRenewed's access token by
// default, so a first call carrying A1 is refused and has to go through a refresh to succeed.
const Tokens kSignedIn{"A1", "R1"};
const Tokens kRenewed{"A2", "R2"};
const Profile kProfile{{"id", "u1"}, {"phone", "+213555000111"}};
const QString kSessionKey = QString::fromLatin1(PersistentTokenStore::storageKey);

// Short bounds so time-outs and retries take a fraction of a second.
ApiClient::Timing fastTiming()
{
    // The tables and limits below are worked out from these numbers. A read that times out on all
    // its attempts takes 3 × 300 ms plus waits of 100 and 250 ms, 1250 ms in all. Changing a value
    // here means changing the bounds in failuresWithoutAnswer_data() too.
    ApiClient::Timing timing;
    timing.requestTimeout = 300ms;
    timing.uploadTimeout = 400ms;
    timing.readRetryDelays = {100ms, 250ms};
    return timing;
}

// The production bound on one exchange: long answers take their real time.
ApiClient::Timing patientTiming()
{
    // Only the request bound is taken from a default-built Timing; the upload bound and the retry
    // waits stay short.
    ApiClient::Timing timing = fastTiming();
    timing.requestTimeout = ApiClient::Timing{}.requestTimeout;
    return timing;
}

// A long filler answer, sent in pieces of 64 kB.
const QByteArray kPiece(64 * 1024, 'x');
// The division on the next line must leave no remainder. Otherwise a stream of that many pieces
// would fall short of the bound, and the test for an answer of exactly that length would check a
// shorter one.
static_assert(ApiClient::maxAnswerBytes % (64 * 1024) == 0);
constexpr qint64 kPiecesAtTheBound = ApiClient::maxAnswerBytes / (64 * 1024);

// A list of `count` menu items as the platform writes them, about 110 bytes each.
QByteArray menuItems(int count)
{
    // The text is put together by hand, so its cost and its exact bytes do not depend on a JSON
    // writer. Item i has the id "item-i" and the price 1000 + i, which lets a reader check an item
    // from its index alone. A count of 0 gives "[]".
    QByteArray text = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        text += R"({"id":"item-)" + QByteArray::number(i) + R"(","name":"Pizza margherita )" + QByteArray::number(i) +
                R"(","price":)" + QByteArray::number(1000 + i) + R"(,"tags":["chaud","végétarien"]})";
    }
    return text + ']';
}

// Answers in data tables: an HTTP status, or one of these.
constexpr int kHold = -1;
// Both marks are negative so that they cannot be mistaken for an HTTP status in the same table
// column.
constexpr int kCloseMidway = -2;

// Turns a table cell into a scripted answer. The body counts only for a real status; with kHold or
// kCloseMidway it is ignored, since no complete answer is sent.
FakeResponse answerFor(int status, const QByteArray& body = {})
{
    if (status == kHold)
        return FakeResponse::hold();
    if (status == kCloseMidway)
        return FakeResponse::closeMidway();
    return FakeResponse::raw(status, body, "application/json");
}

// QJsonDocument reads only an object or an array at the top level, so the text is wrapped in
// brackets and the first element taken: "42" becomes "[42]" and gives 42. Text that is not JSON
// gives an undefined value.
QJsonValue parsed(const QByteArray& text)
{
    return QJsonDocument::fromJson('[' + text + ']').array().first();
}

// One client against one fake platform, signed in as A1/R1 with a profile. The base URL is
// given with trailing slashes, which the client must drop.
struct Rig
{
    // The order of these members matters: the client's constructor takes the server's address and
    // the store, and the store takes the backend, so each must be declared before what is built
    // from it.
    FakePlatform server;
    std::shared_ptr<MemoryBackend> backend = std::make_shared<MemoryBackend>();
    PersistentTokenStore store{backend};
    ApiClient client;
    int expiredCalls = 0;
    QStringList lockedFeatures;
    QStringList lockedPaths;

    // The session is written after the client has been built, so the client has to get its tokens
    // from the store later than its own construction. With signedIn false the store stays empty
    // and calls go out without a token.
    explicit Rig(bool signedIn = true, ApiClient::Timing timing = fastTiming())
        : client(server.baseUrl() + "//", store, std::move(timing))
    {
        if (signedIn) {
            store.write(kSignedIn);
            store.writeProfile(kProfile);
        }
        client.onSessionExpired = [this] { ++expiredCalls; };
        // One entry goes into each list per report, so the lists also show how often the client
        // reported, not just what it said.
        client.onPlanLocked = [this](const QString& feature, const QString& path) {
            lockedFeatures << feature;
            lockedPaths << path;
        };
    }

    // Lets every storage write land, so the stored value can be checked and nothing is left running.
    bool settle()
    {
        // Gives false if the flush has not finished within 5 seconds, which is why callers wrap it
        // in QVERIFY. Without this wait, stored() could still show the value from before the last
        // write.
        auto flushed = start(store.flush());
        return QTest::qWaitFor([&] { return flushed->done; }, 5000);
    }
    // Reads the backend directly and not through the store, so it shows what would survive a
    // restart. A missing key or unreadable text gives an empty object.
    QJsonObject stored() const { return QJsonDocument::fromJson(backend->values.value(kSessionKey).toUtf8()).object(); }

    // A route that refuses every token but `accepted` with an empty 401.
    void protect(const QByteArray& method, const QString& path, const QString& accepted = kRenewed.access)
    {
        // The accepted token is captured by value because the handler runs long after this method
        // has returned. An accepted call gets its own Authorization header back, so a test can
        // tell from the answer which token the successful attempt carried. Protecting the same
        // route again, as the shared refresh test does with A3, is meant to replace the earlier
        // rule.
        server.on(method, path, [accepted](const RecordedRequest& r) {
            if (r.header("Authorization") != "Bearer " + accepted.toUtf8())
                return FakeResponse::empty(401);
            return FakeResponse::json(QJsonObject{{"auth", QString::fromUtf8(r.header("Authorization"))}});
        });
    }
    void refreshAnswers(const QString& access, const QString& refresh)
    {
        // The pair is fixed, whichever refresh token the client sends. A test that cares about the
        // token sent must look at the recorded request.
        server.on("POST", "/auth/refresh",
                  FakeResponse::json(QJsonObject{{"accessToken", access}, {"refreshToken", refresh}}));
    }
};

// Awaits a call for its outcome only.
template <class T> QCoro::Task<> discard(QCoro::Task<T> task)
{
    // Brings calls with different result types to one type, Outcome<void>, so a test can pick the
    // verb at run time and keep a single variable. The task is taken by value and so lives in this
    // coroutine's frame until it ends; its exception passes through to the outcome.
    co_await std::move(task);
}

// Empty both when the call succeeded and when it failed with another type of error. Tests use this
// to show that an ApiFormatError is not also reported as an ApiException.
template <class T> std::optional<ApiException> apiError(const std::shared_ptr<Outcome<T>>& outcome)
{
    return outcome->template errorAs<ApiException>();
}

} // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data fills the
// table for the slot with the same name, which then runs once per row and fetches its columns by
// name.
class ApiClientTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // When the program closes, calls still waiting for an answer end as network failures instead of
    // waiting forever; a GET is not tried again by a client that is gone.
    void closingTheClientEndsCallsInFlight()
    {
        // The parts are built by hand here instead of through a Rig, because the client has to be
        // destroyed while its server and its store are still alive.
        FakePlatform server;
        server.holdAll("GET", "/slow");
        server.holdAll("POST", "/slow");
        auto backend = std::make_shared<MemoryBackend>();
        PersistentTokenStore store{backend};
        auto client = std::make_unique<ApiClient>(server.baseUrl(), store, fastTiming());
        auto read = start(client->getJson("/slow"));
        auto write = start(client->postJson("/slow", QJsonObject{{"a", 1}}));
        // Both requests must have reached the server before the client goes; otherwise the test
        // would be closing calls that had not been sent yet.
        QTRY_COMPARE(server.pending().size(), 2);
        client.reset();
        VM_AWAIT(read);
        VM_AWAIT(write);
        QCOMPARE(apiError(read)->code(), QStringLiteral("NETWORK"));
        QCOMPARE(apiError(write)->code(), QStringLiteral("NETWORK"));
        // Checks that nothing is sent again after the client is gone, once its last events have run.
        drainPostedEvents();
        // A read that fails for lack of an answer is normally sent up to three times, so a count
        // of 1 shows that closing ended the retries as well.
        QCOMPARE(server.count("GET", "/slow"), 1);
    }

    // Closing the client in every phase of its calls: before the server saw them, while they wait
    // for an answer, while a read waits to be tried again, during a token refresh and during an
    // upload. Every caller ends with a network failure and nothing is used after it is gone (the
    // sanitizers watch).
    void closingInEveryPhaseIsSafe_data()
    {
        // The phase decides what is waited for before the client is dropped. 0 waits for nothing,
        // so the calls have only just been started; 1 waits until the server holds six requests; 2
        // waits until the flaky route has been hit.
        QTest::addColumn<int>("phase");
        QTest::newRow("at once") << 0;
        QTest::newRow("all held") << 1;
        QTest::newRow("read waiting to retry") << 2;
    }
    void closingInEveryPhaseIsSafe()
    {
        QFETCH(int, phase);
        // The exact moment of closing differs from run to run, so each row is repeated ten times,
        // with a new server, store and client in each round.
        for (int round = 0; round < 10; ++round) {
            FakePlatform server;
            server.holdAll("GET", "/slow");
            server.holdAll("POST", "/slow");
            server.holdAll("POST", "/auth/refresh");
            // The 401 sends this read into a token refresh, and the refresh route holds its
            // answer, so the call can still be inside the refresh when the client goes.
            server.on("GET", "/gone", FakeResponse::empty(401));
            // A connection closed midway is a network failure, which puts this read into its wait
            // before the next attempt.
            server.on("GET", "/flaky", FakeResponse::closeMidway());
            server.holdAll("POST", "/upload");
            auto backend = std::make_shared<MemoryBackend>();
            PersistentTokenStore store{backend};
            // Without a stored refresh token the 401 from /gone would end the session at once, and
            // no refresh would be under way to interrupt.
            store.write(Tokens{QStringLiteral("a"), QStringLiteral("r")});
            ApiClient::Timing timing = fastTiming();
            timing.readRetryDelays = {std::chrono::milliseconds(50), std::chrono::milliseconds(50)};
            auto client = std::make_unique<ApiClient>(server.baseUrl(), store, timing);
            QList<std::shared_ptr<Outcome<QJsonValue>>> reads;
            QList<std::shared_ptr<Outcome<QJsonObject>>> writes;
            // Four reads and four writes here, plus /gone, /flaky and the upload below, make
            // eleven calls. That is more than the connections open to one host, so some are still
            // queued when the client closes.
            for (int i = 0; i < 4; ++i) {
                reads << start(client->getJson("/slow"));
                writes << start(client->postJson("/slow", QJsonObject{{"n", i}}));
            }
            reads << start(client->getJson("/gone")) << start(client->getJson("/flaky"));
            auto upload = start(client->uploadFile("/upload", QByteArray(64 * 1024, 'x'), "photo.jpg"));
            if (phase == 1)
                // Qt opens at most six connections to one host: the rest wait in its queue.
                QTRY_VERIFY(server.pending().size() >= 6);
            if (phase == 2)
                QTRY_VERIFY(server.count("GET", "/flaky") >= 1);
            client.reset();
            // Reads are asked only to have failed, whatever their code. The writes below must also
            // have status 0, the status of a call that ended without an HTTP answer.
            for (const auto& read : reads) {
                VM_AWAIT(read);
                QVERIFY(read->failed());
            }
            for (const auto& write : writes) {
                VM_AWAIT(write);
                QCOMPARE(apiError(write)->status(), 0);
            }
            VM_AWAIT(upload);
            QVERIFY(upload->failed());
            // This round's deferred deletions run before its server goes.
            drainPostedEvents();
        }
    }

    void exceptionTextForm()
    {
        // The text holds status, code and message and leaves the details out. A missing message
        // keeps its place, so the text then ends in ", )". what() must give the same text as
        // toString().
        const ApiException e(503, "HTTP_503", "Down", QJsonObject{{"x", 1}});
        QCOMPARE(e.toString(), "ApiException(503, HTTP_503, Down)");
        QCOMPARE(QByteArray(e.what()), "ApiException(503, HTTP_503, Down)");
        QCOMPARE(ApiException(0, "NETWORK").toString(), "ApiException(0, NETWORK, )");
    }

    // ---- decoding of answers and error bodies ----

    void decoding_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");     // empty: success; "format": not JSON
        QTest::addColumn<QByteArray>("value"); // success: the JSON value; error: the details or empty
        QTest::addColumn<QString>("message");

        QTest::newRow("object") << 200 << QByteArray(R"({"a":1,"b":"x"})") << "" << QByteArray(R"({"a":1,"b":"x"})")
                                << "";
        QTest::newRow("array") << 200 << QByteArray("[1,2]") << "" << QByteArray("[1,2]") << "";
        // A bare value with spaces around it is valid JSON, so the client must accept more than
        // objects and arrays at the top level.
        QTest::newRow("bare number") << 200 << QByteArray(" 42 ") << "" << QByteArray("42") << "";
        // A success without a body counts as an empty object, so callers that expect an object
        // need no special case for 204 or for an empty 201.
        QTest::newRow("no content") << 204 << QByteArray() << "" << QByteArray("{}") << "";
        QTest::newRow("created, empty body") << 201 << QByteArray() << "" << QByteArray("{}") << "";
        QTest::newRow("2xx not json") << 200 << QByteArray("<html>ok</html>") << "format" << QByteArray() << "";
        // Guards against a shortcut: a reader that only wraps the text in brackets, as parsed()
        // does, would see "[1,2]" and hand back 1. Two values in one answer must be a format
        // error.
        QTest::newRow("2xx two values") << 200 << QByteArray("1,2") << "format" << QByteArray() << "";
        QTest::newRow("full error body") << 500
                                         << QByteArray(
                                                R"({"error":{"code":"BOOM","message":"Broke","details":{"x":1}}})")
                                         << "BOOM" << QByteArray(R"({"x":1})") << "Broke";
        // When the body gives no usable code, the code is made from the status, here HTTP_500. A
        // 401 is the exception and becomes UNAUTHORIZED, as the rows below show.
        QTest::newRow("html error") << 500 << QByteArray("<html>") << "HTTP_500" << QByteArray() << "";
        QTest::newRow("code only") << 404 << QByteArray(R"({"error":{"code":"NOT_FOUND"}})") << "NOT_FOUND"
                                   << QByteArray() << "";
        QTest::newRow("401 empty") << 401 << QByteArray() << "UNAUTHORIZED" << QByteArray() << "";
        QTest::newRow("401 with code") << 401 << QByteArray(R"({"error":{"code":"OTP_INVALID","message":"Wrong"}})")
                                       << "OTP_INVALID" << QByteArray() << "Wrong";
        QTest::newRow("401 code not a text")
            << 401 << QByteArray(R"({"error":{"code":5}})") << "UNAUTHORIZED" << QByteArray() << "";
        // The error's members are read in the order code, message, details, and the first one of a
        // wrong type ends the reading. Here the code is a number, so the valid message and details
        // after it are dropped as well and the status gives the code.
        QTest::newRow("code not a text stops reading")
            << 422 << QByteArray(R"({"error":{"code":7,"message":"m","details":{"x":1}}})") << "HTTP_422"
            << QByteArray() << "";
        // What was read before the bad member is kept: the code BAD stands, while the message
        // stays empty and the details after it are not taken.
        QTest::newRow("message not a text keeps the code")
            << 400 << QByteArray(R"({"error":{"code":"BAD","message":5,"details":{"x":1}}})") << "BAD" << QByteArray()
            << "";
        // Details are read last, so a wrong type there costs only the details; code and message
        // both stand.
        QTest::newRow("details not an object")
            << 409 << QByteArray(R"({"error":{"code":"C","message":"m","details":"d"}})") << "C" << QByteArray() << "m";
        // A null counts as absent, not as a wrong type. Reading goes on past both nulls, the code
        // falls back to HTTP_400 and the details are still taken.
        QTest::newRow("null members") << 400
                                      << QByteArray(R"({"error":{"code":null,"message":null,"details":{"f":1}}})")
                                      << "HTTP_400" << QByteArray(R"({"f":1})") << "";
        QTest::newRow("error not an object")
            << 400 << QByteArray(R"({"error":"boom"})") << "HTTP_400" << QByteArray() << "";
        QTest::newRow("array error body") << 400 << QByteArray("[1]") << "HTTP_400" << QByteArray() << "";
    }
    void decoding()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        QFETCH(QByteArray, value);
        QFETCH(QString, message);

        // The Rig is signed in, yet the call below asks for no authentication. With authentication
        // the 401 rows would start a refresh, and the outcome would depend on that instead of on
        // the body.
        Rig rig;
        rig.server.on("GET", "/thing", answerFor(status, body));
        // Without authentication, so a 401 is decoded as it stands.
        auto outcome = start(rig.client.getJson("/thing", {}, false));
        VM_AWAIT(outcome);
        if (code.isEmpty()) {
            QVERIFY(!outcome->error);
            QCOMPARE(QJsonArray{*outcome->value}, QJsonArray{parsed(value)});
        } else if (code == "format") {
            // A 2xx answer that cannot be read is a failure of its own type, with no status or
            // code for the caller to look at.
            QVERIFY(outcome->errorAs<ApiFormatError>());
            QVERIFY(!apiError(outcome));
        } else {
            const auto e = apiError(outcome);
            QVERIFY(e);
            QCOMPARE(e->status(), status);
            QCOMPARE(e->code(), code);
            QCOMPARE(e->message(), message);
            // An empty value column means that there are no details at all, which is not the same
            // as an empty details object.
            QCOMPARE(e->details().has_value(), !value.isEmpty());
            if (e->details())
                QCOMPARE(QJsonValue(*e->details()), parsed(value));
        }
        // One request per row, the 500 rows included. The table leaves out 502, 503 and 504,
        // because a read answered with those is sent again.
        QCOMPARE(rig.server.count("GET", "/thing"), 1);
        QVERIFY(rig.settle());
    }

    void objectResults_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("isObject");
        // An empty success counts as an object here too, so this row expects {} and not a format
        // error.
        QTest::newRow("204 to postJson") << QByteArray("POST") << 204 << QByteArray() << true;
        // The body is valid JSON and getJson would return it. These calls promise an object, so a
        // list, a text or a number has to fail instead of turning into an empty object.
        QTest::newRow("array to postJson") << QByteArray("POST") << 200 << QByteArray("[1]") << false;
        QTest::newRow("text to putJson") << QByteArray("PUT") << 200 << QByteArray(R"("done")") << false;
        QTest::newRow("number to patchJson") << QByteArray("PATCH") << 201 << QByteArray("3") << false;
        QTest::newRow("object to patchJson") << QByteArray("PATCH") << 200 << QByteArray(R"({"v":2})") << true;
    }
    void objectResults()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, isObject);

        Rig rig;
        rig.server.on(method, "/thing", answerFor(status, body));
        const QJsonObject payload{{"v", 1}};
        // The three verbs give the same type of task, so one expression can choose between them;
        // discard() is not needed, and the value stays available for the comparison.
        auto outcome = start(method == "POST"  ? rig.client.postJson("/thing", payload)
                             : method == "PUT" ? rig.client.putJson("/thing", payload)
                                               : rig.client.patchJson("/thing", payload));
        VM_AWAIT(outcome);
        if (isObject) {
            QVERIFY(!outcome->error);
            QCOMPARE(*outcome->value, body.isEmpty() ? QJsonObject{} : parsed(body).toObject());
        } else {
            QVERIFY(outcome->errorAs<ApiFormatError>());
            QVERIFY(!apiError(outcome));
        }
        QVERIFY(rig.settle());
    }

    // A call whose answer carries nothing still reads it: a 2xx page that is not JSON (a captive
    // portal's or a filtering proxy's) never reached the platform and must not pass for done.
    void noContentCallsReadTheirAnswer_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("done");
        // Writes the same four answers for both verbs, eight rows in all. Only the page that is
        // not JSON must fail: an empty body and an unused JSON body both count as done.
        for (const QByteArray& method : {QByteArray("POST"), QByteArray("DELETE")}) {
            QTest::addRow("%s 204", method.constData()) << method << 204 << QByteArray() << true;
            QTest::addRow("%s 200 empty", method.constData()) << method << 200 << QByteArray() << true;
            QTest::addRow("%s 200 JSON", method.constData()) << method << 200 << QByteArray(R"({"ok":true})") << true;
            QTest::addRow("%s 200 login page", method.constData())
                << method << 200 << QByteArray("<html><body>Wi-Fi login</body></html>") << false;
        }
    }
    void noContentCallsReadTheirAnswer()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, done);

        Rig rig;
        // The content type follows the body, as it would from a real portal: text that starts with
        // "<" is sent as HTML, anything else, an empty body included, as JSON.
        rig.server.on(method, "/thing",
                      FakeResponse::raw(status, body, body.startsWith('<') ? "text/html" : "application/json"));
        auto outcome =
            start(method == "POST" ? rig.client.postNoContent("/thing") : rig.client.deleteNoContent("/thing"));
        VM_AWAIT(outcome);
        if (done) {
            QVERIFY(!outcome->error);
        } else {
            QVERIFY(outcome->errorAs<ApiFormatError>());
            QVERIFY(!apiError(outcome));
        }
        QCOMPARE(rig.server.count(method, "/thing"), 1);
        QVERIFY(rig.settle());
    }

    // ---- long answers ----

    // An answer longer than the client takes is cut off as soon as that is known, whether it
    // declares its length or simply goes on: the call fails at once with its own error (an error
    // answer keeps its status) long before the server could send the whole of it, and nothing is
    // sent again.
    void tooLongAnswersAreCutOff_data()
    {
        // "GET bytes" stands for getBytes and plain "GET" for getJson. Both go out as GET, so the
        // test works out the wire method from how the name begins.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("declared");
        QTest::addColumn<QString>("code"); // empty: AnswerTooLargeError

        QTest::newRow("declared length, getJson") << QByteArray("GET") << 200 << true << "";
        QTest::newRow("no length, getJson") << QByteArray("GET") << 200 << false << "";
        QTest::newRow("no length, getBytes") << QByteArray("GET bytes") << 200 << false << "";
        QTest::newRow("no length, postJson") << QByteArray("POST") << 201 << false << "";
        // With an error status the caller gets an ApiException and not AnswerTooLargeError. The
        // body is filler without a code, so the code comes from the status.
        QTest::newRow("error answer") << QByteArray("GET") << 404 << false << "HTTP_404";
    }
    void tooLongAnswersAreCutOff()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(bool, declared);
        QFETCH(QString, code);

        // With the short bound of 300 ms a slow machine could time out before the limit is
        // reached, and the test would then see a network failure instead of the cut.
        Rig rig(true, patientTiming());
        // The server offers eight times the bound. The check below allows up to half of that, four
        // times the bound, which leaves room for data already on its way in socket buffers when
        // the client cuts the answer off.
        const qint64 pieces = 8 * kPiecesAtTheBound;
        const qint64 whole = pieces * kPiece.size();
        const QByteArray verb = method.startsWith("GET") ? "GET" : "POST";
        rig.server.on(verb, "/long", FakeResponse::stream(status, kPiece, pieces, declared));
        rig.server.on("GET", "/next", FakeResponse::json(QJsonObject{}));
        QElapsedTimer clock;
        clock.start();
        const auto outcome = start(method == "GET bytes" ? discard(rig.client.getBytes("/long"))
                                   : verb == "GET"       ? discard(rig.client.getJson("/long"))
                                                         : discard(rig.client.postJson("/long", QJsonObject{})));
        VM_AWAIT(outcome);
        // What had left the server when the call failed: far from the whole answer. (Once a reply
        // is aborted, Qt's network thread may still drain an upload's connection on some machines;
        // that is Qt's, and nothing of it reaches the program.)
        const qint64 sentWhenCut = rig.server.streamedBytes();
        QVERIFY2(clock.elapsed() < 5000, QByteArray::number(clock.elapsed()));
        if (code.isEmpty()) {
            // The filler is a run of the letter x and not JSON, so getJson would have failed with
            // a format error had it read the whole answer. This error type shows that the length
            // ended the call.
            QVERIFY(outcome->errorAs<AnswerTooLargeError>());
        } else {
            QVERIFY(apiError(outcome));
            QCOMPARE(apiError(outcome)->status(), status);
            QCOMPARE(apiError(outcome)->code(), code);
        }
        QVERIFY2(sentWhenCut < whole / 2, QByteArray::number(sentWhenCut) + " of " + QByteArray::number(whole));
        // A later exchange with the same server goes through, and the long one is not sent again.
        auto next = start(rig.client.getJson("/next"));
        // The cut must not leave the client or its connections unable to work. Awaiting a second
        // exchange also gives a wrong repeat of the long request time to show up in the count
        // below.
        VM_AWAIT(next);
        QVERIFY(!next->error);
        QCOMPARE(rig.server.count(verb, "/long"), 1);
        QVERIFY(rig.settle());
    }

    // An answer exactly as long as the bound is taken whole.
    void anAnswerAsLongAsTheBoundIsTaken_data()
    {
        QTest::addColumn<bool>("declared");
        QTest::newRow("declared length") << true;
        QTest::newRow("no length") << false;
    }
    void anAnswerAsLongAsTheBoundIsTaken()
    {
        QFETCH(bool, declared);
        Rig rig(true, patientTiming());
        rig.server.on("GET", "/long", FakeResponse::stream(200, kPiece, kPiecesAtTheBound, declared));
        // Read as bytes, because the filler is not JSON and getJson would refuse it whatever its
        // length.
        auto outcome = start(rig.client.getBytes("/long"));
        VM_AWAIT(outcome);
        QVERIFY(!outcome->error);
        // The bound itself is still allowed; only an answer longer than it is cut. The two rows
        // check this both for a length known from the header and for one counted as the data
        // arrives.
        QCOMPARE(outcome->value->size(), ApiClient::maxAnswerBytes);
        QVERIFY(rig.settle());
    }

    // A long answer, far beyond the largest real menu yet within the bound, is read whole and
    // right while the window keeps answering: no pause of the event loop during the call (a 10 ms
    // timer keeps track) reaches half of what reading that answer on the UI thread takes on this
    // machine now.
    void longAnswersAreReadWhileTheWindowAnswers()
    {
        constexpr int count = 100'000;
        const QByteArray body = menuItems(count);
        // Makes sure that the answer is long enough for reading it to take a measurable time; with
        // a small body the comparison of pauses at the end would mean little.
        QVERIFY(body.size() > 8'000'000);
        Rig rig(true, patientTiming());
        rig.server.on("GET", "/menu", FakeResponse::raw(200, body, "application/json"));

        // Watching starts before the call and stops as soon as it has ended, so the conversions
        // and checks below, which run on this thread, do not count as pauses.
        LoopPauses pauses;
        auto outcome = start(rig.client.getJson("/menu"));
        VM_AWAIT(outcome);
        const qint64 longestPause = pauses.stop();

        QVERIFY(!outcome->error);
        const QJsonArray items = outcome->value->toArray();
        QCOMPARE(items.size(), count);
        // The first, middle and last items stand for the whole list: item 50000 must have the id
        // "item-50000" and the price 51000. The last tag holds accented letters, which shows that
        // the text was decoded as UTF-8.
        for (const int i : {0, count / 2, count - 1}) {
            const QJsonObject item = items.at(i).toObject();
            QCOMPARE(item.value("id").toString(), QStringLiteral("item-%1").arg(i));
            QCOMPARE(item.value("price").toInt(), 1000 + i);
            QCOMPARE(item.value("tags").toArray().last().toString(), QString::fromUtf8("végétarien"));
        }
        // Reads the same bytes on this thread, on the same machine and right after the call, so
        // the limit grows and shrinks with the machine's speed instead of being a fixed number of
        // milliseconds.
        const qint64 onTheUiThread =
            frozenFor([&body] { QVERIFY(QJsonDocument::fromJson(body).array().size() == count); });
        qInfo().noquote() << QStringLiteral("answer %1 bytes, read on the UI thread in %2 ms; longest pause %3 ms")
                                 .arg(body.size())
                                 .arg(onTheUiThread)
                                 .arg(longestPause);
        // If reading takes 200 ms on this thread, the longest pause must stay under 100 ms. A
        // client that read the answer here would pause for about the whole 200 ms and fail.
        QVERIFY2(longestPause * 2 < onTheUiThread, QByteArray::number(longestPause) + " ms");
        QVERIFY(rig.settle());
    }

    // ---- requests: verbs, headers, bodies, query ----

    void requestsCarryHeadersAndBody_data()
    {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("hasBody");
        QTest::newRow("getJson") << "getJson" << QByteArray("GET") << false;
        QTest::newRow("postJson") << "postJson" << QByteArray("POST") << true;
        // "postJson-" means postJson called without a body, which must send neither a body nor a
        // Content-Type.
        QTest::newRow("postJson without body") << "postJson-" << QByteArray("POST") << false;
        QTest::newRow("putJson") << "putJson" << QByteArray("PUT") << true;
        QTest::newRow("patchJson") << "patchJson" << QByteArray("PATCH") << true;
        QTest::newRow("deleteNoContent") << "deleteNoContent" << QByteArray("DELETE") << false;
        QTest::newRow("postNoContent") << "postNoContent" << QByteArray("POST") << false;
        QTest::newRow("getBytes") << "getBytes" << QByteArray("GET") << false;
    }
    void requestsCarryHeadersAndBody()
    {
        QFETCH(QString, verb);
        QFETCH(QByteArray, method);
        QFETCH(bool, hasBody);

        Rig rig;
        QCOMPARE(rig.client.baseUrl(), rig.server.baseUrl());
        // The route takes any method, so a wrong verb still gets an answer and is caught by the
        // comparison of methods below instead of ending as a failed call.
        rig.server.on("*", "/thing", FakeResponse::json(QJsonObject{{"ok", true}}));
        // The keys are given as name, then n, but QJsonObject keeps its keys sorted, so the
        // expected body below starts with n.
        const QJsonObject body{{"name", QString::fromUtf8("قهوة é")}, {"n", 1}};
        std::shared_ptr<Outcome<void>> outcome;
        if (verb == "getJson")
            outcome = start(discard(rig.client.getJson("/thing")));
        else if (verb == "postJson")
            outcome = start(discard(rig.client.postJson("/thing", body)));
        else if (verb == "postJson-")
            outcome = start(discard(rig.client.postJson("/thing")));
        else if (verb == "putJson")
            outcome = start(discard(rig.client.putJson("/thing", body)));
        else if (verb == "patchJson")
            outcome = start(discard(rig.client.patchJson("/thing", body)));
        else if (verb == "deleteNoContent")
            outcome = start(rig.client.deleteNoContent("/thing"));
        else if (verb == "postNoContent")
            outcome = start(rig.client.postNoContent("/thing"));
        else
            outcome = start(discard(rig.client.getBytes("/thing")));
        VM_AWAIT(outcome);
        QVERIFY(!outcome->error);

        // Exactly one request, so the one looked at below is the call itself and not a repeat or a
        // refresh.
        QCOMPARE(rig.server.requests().size(), 1);
        const RecordedRequest r = rig.server.requests().first();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, "/thing"); // the trailing slashes of the base URL are gone
        QCOMPARE(r.header("Accept"), "application/json");
        QCOMPARE(r.header("Authorization"), "Bearer A1");
        if (hasBody) {
            QCOMPARE(r.header("Content-Type"), "application/json; charset=utf-8");
            // Compact JSON, non-ASCII characters as they are.
            QCOMPARE(r.body, QString::fromUtf8(R"({"n":1,"name":"قهوة é"})").toUtf8());
        } else {
            QCOMPARE(r.header("Content-Type"), QByteArray());
            QVERIFY(r.body.isEmpty());
        }
        QVERIFY(rig.settle());
    }

    void bytesComeBackUnchanged()
    {
        Rig rig;
        // The length is given because the data holds a zero byte, at which a plain C string would
        // end. The zero, the line break and the bytes that are not valid UTF-8 would each reveal a
        // conversion to text on the way.
        const QByteArray png("\x89PNG\r\n\x00\xff\xfe", 9);
        rig.server.on("GET", "/files/1", FakeResponse::raw(200, png, "image/png"));
        rig.server.on("GET", "/files/2", FakeResponse::error(404, "FILE_NOT_FOUND", "Gone"));
        auto found = start(rig.client.getBytes("/files/1"));
        // Although a success is returned as raw bytes, an error answer to getBytes is still read
        // as JSON, so its code reaches the caller.
        auto missing = start(rig.client.getBytes("/files/2"));
        VM_AWAIT(found);
        VM_AWAIT(missing);
        QCOMPARE(*found->value, png);
        QCOMPARE(apiError(missing)->code(), "FILE_NOT_FOUND");
        QCOMPARE(apiError(missing)->status(), 404);
        QVERIFY(rig.settle());
    }

    void queryIsFormEncoded()
    {
        Rig rig;
        rig.server.on("GET", "/search", FakeResponse::json(QJsonArray{}));
        // The keys are given as q, tag, city, "x y" and must go out sorted, city first. A space
        // becomes "+", so a real plus sign has to become %2B; "&" and "=" inside a value become
        // %26 and %3D, or they would split it into further fields. Other letters go out as
        // percent-encoded UTF-8.
        const ApiClient::Query query{
            {"q", "ice cream"}, {"tag", "a+b&c=d"}, {"city", QString::fromUtf8("وهران")}, {"x y", "1"}};
        auto withQuery = start(rig.client.getJson("/search", query));
        // The first call is awaited before the second starts, so the order of the recorded
        // requests is known and they can be told apart by index.
        VM_AWAIT(withQuery);
        auto bare = start(rig.client.getJson("/search", {}));
        VM_AWAIT(bare);
        QVERIFY(!withQuery->error && !bare->error);

        const auto requests = rig.server.requests("GET", "/search");
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].query.query(QUrl::FullyEncoded),
                 "city=%D9%88%D9%87%D8%B1%D8%A7%D9%86&q=ice+cream&tag=a%2Bb%26c%3Dd&x+y=1");
        QVERIFY(requests[1].query.isEmpty());
        QVERIFY(rig.settle());
    }

    // ---- retries and time bounds ----

    void getRetriesAfterNetworkFailures()
    {
        // Attempts that time out after 40 ms; the waits before the second and third are 100 and 250 ms.
        ApiClient::Timing timing = fastTiming();
        // A short time-out keeps the waits between attempts the larger part of each gap, so a
        // missing or swapped wait shows clearly in the arrival times.
        timing.requestTimeout = 40ms;
        Rig rig(true, timing);
        QElapsedTimer clock;
        clock.start();
        QList<qint64> arrivals;
        connect(&rig.server, &FakePlatform::requestReceived, this,
                [&](const RecordedRequest&) { arrivals << clock.elapsed(); });
        // Two held answers use up two attempts and the third succeeds. With one attempt fewer the
        // call would fail, so this also shows that both retries are available.
        rig.server.onSequence(
            "GET", "/orders",
            {FakeResponse::hold(), FakeResponse::hold(), FakeResponse::json(QJsonObject{{"orders", QJsonArray{}}})});
        auto outcome = start(rig.client.getJson("/orders", {{"limit", "100"}}));
        VM_AWAIT(outcome);
        QVERIFY(!outcome->error);
        QCOMPARE(outcome->value->toObject().value("orders"), QJsonArray{});
        QCOMPARE(arrivals.size(), 3);
        // Qt's coarse timers may fire up to 5 % early. The gaps are seen where the requests arrive:
        // an attempt the busy server took late shortens the gap after it by as much, so the lower
        // bounds leave the attempt's own 40 ms out; a loaded machine lengthens either gap, so the
        // second is only asked to be the longer one.
        const qint64 first = arrivals[1] - arrivals[0];  // 40 + 100
        const qint64 second = arrivals[2] - arrivals[1]; // 40 + 250
        // The lower bounds are the waits less 5 %: 95 ms for 100 and 237 ms for 250. The upper
        // ones leave room above the expected 140 and 290 ms. Asking for the second gap to be
        // longer shows that the waits are used in their order.
        QVERIFY2(first >= 95 && first < 300, qPrintable(QString::number(first)));
        QVERIFY2(second >= 237 && second < 600 && second > first, qPrintable(QString::number(second)));
        QVERIFY(rig.settle());
    }

    void gatewayFailuresOfReads_data()
    {
        // The statuses are the answers in the order the server gives them. The requests column
        // says how many of them the client should have used up.
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<int>("failure"); // 0: the call succeeds
        QTest::addColumn<int>("requests");
        QTest::newRow("503 then 200") << QList<int>{503, 200} << 0 << 2;
        // Three attempts are the limit, after which the caller gets the last answer as an error
        // with its real status, not a network failure.
        QTest::newRow("502 three times") << QList<int>{502, 502, 502} << 502 << 3;
        QTest::newRow("503 three times") << QList<int>{503, 503, 503} << 503 << 3;
        QTest::newRow("504 three times") << QList<int>{504, 504, 504} << 504 << 3;
        QTest::newRow("502, 504, then 200") << QList<int>{502, 504, 200} << 0 << 3;
        // A 500 comes from the platform itself and is not tried again. The 200 behind it is there
        // to be missed: a client that retried would succeed and fail this row.
        QTest::newRow("500 is final") << QList<int>{500, 200} << 500 << 1;
    }
    void gatewayFailuresOfReads()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(int, failure);
        QFETCH(int, requests);

        Rig rig;
        QList<FakeResponse> answers;
        for (int status : statuses)
            answers << (status == 200 ? FakeResponse::json(QJsonObject{{"ok", true}}) : FakeResponse::empty(status));
        rig.server.onSequence("GET", "/shop", answers);
        auto outcome = start(rig.client.getJson("/shop"));
        VM_AWAIT(outcome);
        if (failure == 0) {
            QVERIFY(!outcome->error);
            QCOMPARE(outcome->value->toObject().value("ok"), true);
        } else {
            // The failing answers are empty, so the code is made from the status: 502 gives
            // HTTP_502.
            QCOMPARE(apiError(outcome)->status(), failure);
            QCOMPARE(apiError(outcome)->code(), QStringLiteral("HTTP_%1").arg(failure));
        }
        QCOMPARE(rig.server.count("GET", "/shop"), requests);
        QVERIFY(rig.settle());
    }

    void failuresWithoutAnswer_data()
    {
        // "POST" is postJson, "POST-" is postNoContent and "UPLOAD" is uploadFile; all three go
        // out as POST. Status 0 means that no HTTP answer was received.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("bound"); // the time-out the call must wait for, when it times out
        // The 503 that a read would retry is final for a write, since repeating a write could
        // carry it out twice.
        QTest::newRow("post 503 fails at once") << QByteArray("POST") << 503 << 503 << 1 << 0;
        QTest::newRow("post times out, sent once") << QByteArray("POST") << kHold << 0 << 1 << 300;
        QTest::newRow("post closed midway") << QByteArray("POST") << kCloseMidway << 0 << 1 << 0;
        QTest::newRow("bodiless post closed midway") << QByteArray("POST-") << kCloseMidway << 0 << 1 << 0;
        QTest::newRow("delete 504 fails at once") << QByteArray("DELETE") << 504 << 504 << 1 << 0;
        // Three attempts of 300 ms and the waits of 100 and 250 ms between them make 1250 ms, the
        // earliest moment at which the call may give up.
        QTest::newRow("get times out three times") << QByteArray("GET") << kHold << 0 << 3 << 3 * 300 + 350;
        // A closed connection is noticed at once, so only the two waits count, 350 ms together.
        QTest::newRow("get closed midway three times") << QByteArray("GET") << kCloseMidway << 0 << 3 << 350;
        // Uploads have their own bound of 400 ms. An upload that wrongly used the request bound
        // would end after about 300 ms and fail the lower limit.
        QTest::newRow("upload times out, sent once") << QByteArray("UPLOAD") << kHold << 0 << 1 << 400;
        QTest::newRow("upload 503 fails at once") << QByteArray("UPLOAD") << 503 << 503 << 1 << 0;
    }
    void failuresWithoutAnswer()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, answer);
        QFETCH(int, status);
        QFETCH(int, requests);
        QFETCH(int, bound);

        Rig rig;
        // The server knows only real HTTP methods, so the table's own names are turned into POST
        // before the route is set and its requests are counted.
        const QByteArray wire = method == "UPLOAD" || method == "POST-" ? QByteArray("POST") : method;
        rig.server.on(wire, "/thing", answerFor(answer));
        QElapsedTimer clock;
        clock.start();
        std::shared_ptr<Outcome<void>> outcome;
        if (method == "GET")
            outcome = start(discard(rig.client.getJson("/thing")));
        else if (method == "POST")
            outcome = start(discard(rig.client.postJson("/thing", QJsonObject{{"a", 1}})));
        else if (method == "POST-")
            outcome = start(rig.client.postNoContent("/thing"));
        else if (method == "DELETE")
            outcome = start(rig.client.deleteNoContent("/thing"));
        else
            outcome = start(discard(rig.client.uploadFile("/thing", "bytes", "f.bin")));
        VM_AWAIT(outcome);
        const qint64 elapsed = clock.elapsed();
        const auto e = apiError(outcome);
        QVERIFY(e);
        QCOMPARE(e->status(), status);
        QCOMPARE(e->code(), status == 0 ? QStringLiteral("NETWORK") : QStringLiteral("HTTP_%1").arg(status));
        QCOMPARE(e->message(), QString());
        // The 10 ms below the bound allow for timers that fire a little early, the 2 seconds above
        // it for a loaded machine. With a bound of 0 only the upper limit matters.
        QVERIFY2(elapsed >= bound - 10 && elapsed < bound + 2000, qPrintable(QString::number(elapsed)));
        // Nothing is sent again later either: nothing is left under way.
        QVERIFY(waitUntilIdle(rig.client));
        if (method == "GET" && answer == kCloseMidway) {
            // Qt itself quietly re-sends a read whose connection dropped before the answer began.
            QVERIFY(rig.server.count(wire, "/thing") >= requests);
        } else {
            QCOMPARE(rig.server.count(wire, "/thing"), requests);
        }
        QVERIFY(rig.settle());
    }

    // ---- token refresh ----

    void concurrentUnauthorizedCallsShareOneRefresh()
    {
        Rig rig;
        rig.protect("GET", "/a");
        rig.protect("GET", "/b");
        // The refresh is held open so that both refused calls must meet while it is still running.
        // With a quick answer the first could finish before the second 401 arrived, and sharing
        // would not be tested.
        rig.server.holdAll("POST", "/auth/refresh");
        // Made before the calls start, so that neither of their answers can be missed. Requests
        // seen by the server are not enough here: the client must also have received the 401
        // answers.
        const AnswersReceived received(rig.client);
        auto a = start(rig.client.getJson("/a"));
        auto b = start(rig.client.getJson("/b"));
        QTRY_COMPARE(rig.server.count("GET", "/a") + rig.server.count("GET", "/b"), 2);
        QTRY_COMPARE(rig.server.pending().size(), 1);
        // Both 401 answers are in and handled: a second refresh would have gone out by now.
        QTRY_COMPARE(received.count(), 2);
        drainPostedEvents();
        QCOMPARE(rig.server.count("POST", "/auth/refresh"), 1);

        const RecordedRequest refresh = rig.server.pending().first()->request();
        // The refresh goes out without the refused access token; the refresh token in the body is
        // all that identifies the session.
        QCOMPARE(refresh.header("Authorization"), QByteArray());
        QCOMPARE(refresh.object(), (QJsonObject{{"refreshToken", "R1"}}));
        rig.server.pending().first()->respond(
            FakeResponse::json(QJsonObject{{"accessToken", "A2"}, {"refreshToken", "R2"}}));
        VM_AWAIT(a);
        VM_AWAIT(b);
        QCOMPARE(a->value->toObject().value("auth"), "Bearer A2");
        QCOMPARE(b->value->toObject().value("auth"), "Bearer A2");
        QCOMPARE(rig.server.count("POST", "/auth/refresh"), 1);
        // Two requests: the refused one with A1 and its repeat with A2.
        QCOMPARE(rig.server.count("GET", "/a"), 2);
        QCOMPARE(rig.store.tokens(), kRenewed);
        QCOMPARE(rig.store.profile(), kProfile); // the profile stays
        QVERIFY(rig.settle());
        QCOMPARE(rig.stored().value("refresh"), "R2");
        QCOMPARE(rig.stored().value("profile").toObject().value("id"), "u1");

        // Once it is over, a later 401 starts a new refresh.
        rig.protect("GET", "/a", "A3");
        // The route now wants A3, so the A2 just obtained is refused in turn. This refresh has to
        // send R2, the token from the first renewal, which shows that the old R1 is no longer in
        // use.
        rig.refreshAnswers("A3", "R3");
        auto later = start(rig.client.getJson("/a"));
        VM_AWAIT(later);
        QCOMPARE(later->value->toObject().value("auth"), "Bearer A3");
        QCOMPARE(rig.server.count("POST", "/auth/refresh"), 2);
        QCOMPARE(rig.server.requests("POST", "/auth/refresh").last().object().value("refreshToken"), "R2");
        QVERIFY(rig.settle());
        QCOMPARE(rig.expiredCalls, 0);
    }

    void refreshOutcomes_data()
    {
        // The rows sort the refresh answers into two kinds of failure. A 400, 401 or 403 means
        // that the platform refused the refresh token, and the session ends. The other failures
        // say nothing certain about the token, so the user stays signed in and only this call
        // fails.
        QTest::addColumn<int>("refreshStatus");
        QTest::addColumn<QByteArray>("refreshBody");
        QTest::addColumn<bool>("routeTakesNewToken");
        QTest::addColumn<QString>("outcome"); // "ok", "expired", "unavailable", or "refused again"

        const QByteArray renewed = R"({"accessToken":"A2","refreshToken":"R2"})";
        QTest::newRow("ok") << 200 << renewed << true << "ok";
        QTest::newRow("ok, new token refused too") << 200 << renewed << false << "refused again";
        QTest::newRow("refused 400") << 400 << QByteArray() << true << "expired";
        QTest::newRow("refused 401") << 401 << QByteArray(R"({"error":{"code":"TOKEN_REVOKED"}})") << true << "expired";
        QTest::newRow("refused 403") << 403 << QByteArray() << true << "expired";
        QTest::newRow("server error") << 500 << QByteArray() << true << "unavailable";
        // A read answered 503 would be tried again; the refresh is a POST and is sent once, even
        // when a read caused it.
        QTest::newRow("gateway error, not retried") << 503 << QByteArray() << true << "unavailable";
        // A 200 is not enough: both tokens must be there and be texts. Keeping only the new access
        // token would leave a session that could not be renewed later.
        QTest::newRow("lacks refreshToken") << 200 << QByteArray(R"({"accessToken":"A2"})") << true << "unavailable";
        QTest::newRow("token not a text")
            << 200 << QByteArray(R"({"accessToken":"A2","refreshToken":5})") << true << "unavailable";
        QTest::newRow("not json") << 200 << QByteArray("ok") << true << "unavailable";
        QTest::newRow("connection closed") << kCloseMidway << QByteArray() << true << "unavailable";
        QTest::newRow("no answer") << kHold << QByteArray() << true << "unavailable";
    }
    void refreshOutcomes()
    {
        QFETCH(int, refreshStatus);
        QFETCH(QByteArray, refreshBody);
        QFETCH(bool, routeTakesNewToken);
        QFETCH(QString, outcome);

        Rig rig;
        // The session written by the Rig must have reached the backend first; otherwise the value
        // remembered below could be empty or incomplete, and the later comparison with it would
        // fail or prove nothing.
        QVERIFY(rig.settle());
        const QString before = rig.backend->values.value(kSessionKey);
        // "nobody" is a token that no refresh in this test hands out, so the repeated call is
        // refused as well. That would lead to endless refreshing if the client did not stop after
        // one.
        rig.protect("GET", "/orders", routeTakesNewToken ? "A2" : "nobody");
        rig.server.on("POST", "/auth/refresh", answerFor(refreshStatus, refreshBody));
        auto call = start(rig.client.getJson("/orders"));
        VM_AWAIT(call);
        QVERIFY(rig.settle());
        QCOMPARE(rig.server.count("POST", "/auth/refresh"), 1);

        if (outcome == "ok") {
            QVERIFY(!call->error);
            QCOMPARE(rig.server.count("GET", "/orders"), 2);
            QCOMPARE(rig.store.tokens(), kRenewed);
            QCOMPARE(rig.stored().value("access"), "A2");
        } else if (outcome == "refused again") {
            // The second answer is final; the renewed session stays.
            QCOMPARE(apiError(call)->status(), 401);
            QCOMPARE(apiError(call)->code(), "UNAUTHORIZED");
            QCOMPARE(rig.server.count("GET", "/orders"), 2);
            QCOMPARE(rig.store.tokens(), kRenewed);
        } else if (outcome == "expired") {
            // The first 401 answer, decoded; the session is cleared everywhere.
            QCOMPARE(apiError(call)->status(), 401);
            QCOMPARE(apiError(call)->code(), "UNAUTHORIZED");
            QCOMPARE(rig.server.count("GET", "/orders"), 1);
            QCOMPARE(rig.store.tokens(), std::nullopt);
            QCOMPARE(rig.store.profile(), std::nullopt);
            // The key must be gone from the backend, not just from the store's memory, or the
            // ended session would come back at the next start.
            QVERIFY(!rig.backend->values.contains(kSessionKey));
        } else {
            QCOMPARE(apiError(call)->status(), 0);
            QCOMPARE(apiError(call)->code(), "REFRESH_UNAVAILABLE");
            QCOMPARE(apiError(call)->message(), QString());
            QCOMPARE(rig.server.count("GET", "/orders"), 1);
            QCOMPARE(rig.store.tokens(), kSignedIn);
            QCOMPARE(rig.store.profile(), kProfile);
            // The stored text must be exactly the same as before, so a failed refresh leaves
            // neither half a pair of tokens nor a lost profile behind.
            QCOMPARE(rig.backend->values.value(kSessionKey), before);
        }
        // Being told of an expired session is reserved for a refused refresh. A passing failure,
        // or a new token that is refused, must not sign the user out.
        QCOMPARE(rig.expiredCalls, outcome == "expired" ? 1 : 0);
    }

    void refreshReadsTheStoredSessionFirst()
    {
        Rig rig;
        QVERIFY(rig.settle());
        // Another writer (a staff switch) stored a newer session behind this client's back.
        QJsonObject newer = rig.stored();
        // Only the refresh token changes. The access token is still the old one, so the call is
        // refused first and the refresh gets its turn.
        newer.insert("refresh", "R9");
        // Written straight into the backend, so the store is not told. Settling beforehand
        // matters: a write of the Rig's own session still under way could land later and cover
        // this one.
        rig.backend->values.insert(kSessionKey, QString::fromUtf8(QJsonDocument(newer).toJson()));
        rig.protect("GET", "/orders");
        rig.refreshAnswers("A2", "R2");
        auto call = start(rig.client.getJson("/orders"));
        VM_AWAIT(call);
        QVERIFY(!call->error);
        // R9 exists only in the backend. Sending R1 would mean that the client trusted its memory
        // and used a token which the other writer may already have replaced.
        QCOMPARE(rig.server.requests("POST", "/auth/refresh").first().object().value("refreshToken"), "R9");
        QVERIFY(rig.settle());
    }

    void signedOutCallEndsTheSession()
    {
        Rig rig(false);
        rig.protect("GET", "/me");
        auto call = start(rig.client.getJson("/me"));
        VM_AWAIT(call);
        // The request still went out, without a token; with nothing to refresh the session is over.
        QCOMPARE(rig.server.requests("GET", "/me").first().header("Authorization"), QByteArray());
        QCOMPARE(apiError(call)->code(), "UNAUTHORIZED");
        // With no refresh token there is nothing to send, so the refresh route must not be called
        // at all. The caller gets the first 401, and the end of the session is reported once.
        QCOMPARE(rig.server.count("POST", "/auth/refresh"), 0);
        QCOMPARE(rig.expiredCalls, 1);
        QVERIFY(rig.settle());
    }

    void unauthenticatedCallsSendNoTokenAndNeverRefresh()
    {
        Rig rig;
        rig.server.on("GET", "/categories", FakeResponse::error(401, "NO"));
        rig.server.on("POST", "/auth/otp", FakeResponse::empty(401));
        // A refresh would succeed if it were tried, and the store holds a valid pair. That no
        // refresh goes out is therefore the client's own choice and not a lack of means.
        rig.refreshAnswers("A2", "R2");
        auto read = start(rig.client.getJson("/categories", {}, false));
        auto signIn = start(rig.client.postJson("/auth/otp", QJsonObject{{"phone", "0555"}}, false));
        VM_AWAIT(read);
        VM_AWAIT(signIn);
        QCOMPARE(apiError(read)->code(), "NO");
        QCOMPARE(apiError(signIn)->code(), "UNAUTHORIZED");
        // Goes through the whole record and not just the two routes, so a token on an unexpected
        // request would be found too.
        for (const RecordedRequest& r : rig.server.requests())
            QCOMPARE(r.header("Authorization"), QByteArray());
        QCOMPARE(rig.server.count("POST", "/auth/refresh"), 0);
        // A 401 here concerns the call alone, such as a wrong sign-in code. It must not touch the
        // session that is already stored, nor report it as expired.
        QCOMPARE(rig.store.tokens(), kSignedIn);
        QCOMPARE(rig.expiredCalls, 0);
        QVERIFY(rig.settle());
    }

    // A redirect never takes the token anywhere, not even to the same host: it fails the call as
    // the error answer it is, whatever the verb.
    void redirectsAreNeverFollowed_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("sameHost");
        QTest::newRow("read to another host") << QByteArray("GET") << false;
        QTest::newRow("write to another host") << QByteArray("POST") << false;
        QTest::newRow("read on the same host") << QByteArray("GET") << true;
    }
    void redirectsAreNeverFollowed()
    {
        QFETCH(QByteArray, method);
        QFETCH(bool, sameHost);
        Rig rig;
        // A second loopback address acts as the other host on the same machine. The check below is
        // needed because, if this server were not listening, its request count would be zero even
        // for a client that followed the redirect.
        FakePlatform elsewhere(nullptr, 0, "/v1", QHostAddress(QStringLiteral("127.0.0.2")));
        QVERIFY(elsewhere.isListening());
        elsewhere.on("*", "/orders", FakeResponse::json(QJsonObject{{"stolen", true}}));
        rig.server.on("*", "/moved", FakeResponse::json(QJsonObject{{"moved", true}}));
        const QString target = sameHost ? rig.server.baseUrl() + "/moved" : elsewhere.baseUrl() + "/orders";
        // A 307 asks for the same method and body again at the new address. A client that followed
        // it would therefore repeat a POST as a POST, and the counts by method below would show
        // it.
        rig.server.on(method, "/orders", FakeResponse::redirect(307, target.toUtf8()));

        std::optional<ApiException> error;
        if (method == "GET") {
            auto read = start(rig.client.getJson("/orders"));
            VM_AWAIT(read);
            error = apiError(read);
        } else {
            auto write = start(rig.client.postJson("/orders", QJsonObject{{"a", 1}}));
            VM_AWAIT(write);
            error = apiError(write);
        }
        QVERIFY(error);
        QCOMPARE(error->status(), 307);
        QCOMPARE(elsewhere.requests().size(), 0);
        QCOMPARE(rig.server.count(method, "/moved"), 0);
        // One attempt: a redirect is an answer, not a failure to retry.
        QCOMPARE(rig.server.count(method, "/orders"), 1);
        QVERIFY(rig.settle());
    }

    // ---- plan lock ----

    void planLockReportsTheFeature_data()
    {
        // A list and not a single text, because "reported with an empty feature" and "not
        // reported" differ: the first is a list holding one empty text, the second an empty list.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QJsonObject>("details");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("feature") << "PLAN_FEATURE_LOCKED" << QJsonObject{{"feature", "POS"}} << QStringList{"POS"};
        QTest::newRow("no details") << "PLAN_FEATURE_LOCKED" << QJsonObject{} << QStringList{""};
        QTest::newRow("details without feature")
            << "PLAN_FEATURE_LOCKED" << QJsonObject{{"plan", "basic"}} << QStringList{""};
        // A feature that is not a text is still passed on, written out as one: 3 becomes "3".
        QTest::newRow("numeric feature") << "PLAN_FEATURE_LOCKED" << QJsonObject{{"feature", 3}} << QStringList{"3"};
        // The status is 403 and the details name a feature, yet nothing is reported: the code
        // alone decides.
        QTest::newRow("other code") << "FORBIDDEN" << QJsonObject{{"feature", "POS"}} << QStringList{};
    }
    void planLockReportsTheFeature()
    {
        QFETCH(QString, code);
        QFETCH(QJsonObject, details);
        QFETCH(QStringList, reported);

        Rig rig;
        rig.server.on("GET", "/pos", FakeResponse::error(403, code, "Locked", details));
        auto call = start(rig.client.getJson("/pos"));
        VM_AWAIT(call);
        QCOMPARE(rig.lockedFeatures, reported);
        for (const QString& path : rig.lockedPaths)
            QVERIFY2(path.endsWith(QStringLiteral("/pos")), qPrintable(path));
        // The report comes in addition to the error and does not replace it; the caller still gets
        // status, code and message.
        QCOMPARE(apiError(call)->status(), 403);
        QCOMPARE(apiError(call)->code(), code);
        QCOMPARE(apiError(call)->message(), "Locked");
        QVERIFY(rig.settle());
    }

    // ---- upload ----

    void uploadRefreshesAndSendsTheWholeFormAgain()
    {
        Rig rig;
        rig.protect("POST", "/images");
        rig.refreshAnswers("A2", "R2");
        // The length is given because of the zero byte in the middle. The whole sequence must
        // appear in the body, so a file cut at the zero would fail the check below.
        const QByteArray bytes("\x89PNG\x00\x01\x02", 7);
        auto call = start(rig.client.uploadFile("/images", bytes, QString::fromUtf8("logo \"1\".png"),
                                                {{"kind", "logo"}, {"note", QString::fromUtf8("شعار")}}));
        VM_AWAIT(call);
        QVERIFY(!call->error);
        QCOMPARE(call->value->value("auth"), "Bearer A2");

        const auto sent = rig.server.requests("POST", "/images");
        // The first attempt is refused for its token A1, the second goes out after the refresh.
        // The form must be built anew or kept for it, because the first attempt has already sent
        // its data.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].header("Authorization"), "Bearer A1");
        const RecordedRequest& last = sent[1];
        QCOMPARE(last.header("Authorization"), "Bearer A2");
        QCOMPARE(last.header("Accept"), "application/json");
        QVERIFY(last.header("Content-Type").startsWith("multipart/form-data; boundary="));
        // "multipart/form-data; boundary=" is 30 characters long, so mid(30) is the bare boundary.
        // The body must open with two dashes and that same text, or a server could not split the
        // form.
        QVERIFY(last.body.startsWith("--" + last.header("Content-Type").mid(30) + "\r\n"));
        const QByteArray& body = last.body;
        QVERIFY(body.contains("Content-Disposition: form-data; name=\"kind\"\r\n\r\nlogo\r\n"));
        QVERIFY(body.contains("Content-Disposition: form-data; name=\"note\"\r\n\r\n" +
                              QString::fromUtf8("شعار").toUtf8() + "\r\n"));
        // A quote in the file name cannot end the header's quoted text.
        QVERIFY(body.contains("Content-Disposition: form-data; name=\"file\"; filename=\"logo %221%22.png\"\r\n"
                              "Content-Type: application/octet-stream\r\n\r\n" +
                              bytes + "\r\n"));
        // The same form again, only under a new boundary.
        QByteArray firstBody = sent[0].body;
        // The first line of each body is its two dashes and boundary. Replacing every occurrence
        // of the first body's line with the second's also changes the closing line, which begins
        // with the same text, so what remains to compare is the form itself.
        firstBody.replace(firstBody.left(firstBody.indexOf("\r\n")), body.left(body.indexOf("\r\n")));
        QCOMPARE(firstBody, body);
        QCOMPARE(rig.server.count("POST", "/auth/refresh"), 1);
        QVERIFY(rig.settle());
    }

    // The fields go in the order given, not sorted; a file name from the user's disk cannot end its
    // header line or open another part.
    void uploadKeepsTheFieldOrderAndOneFilePart()
    {
        // No bound is tested here: a loaded machine may take its time.
        Rig rig(true, ApiClient::Timing{});
        rig.server.on("POST", "/proofs", FakeResponse::json(QJsonObject{{"id", "p1"}}));
        // The file name holds a quote and two line breaks around a made-up header. The field names
        // are not in alphabetical order, since method comes before amountMinor, so sorting them
        // would show.
        auto call =
            start(rig.client.uploadFile("/proofs", "bytes", QString::fromUtf8("a\"b\r\nContent-Type: x\r\n.png"),
                                        {{"method", "CCP"}, {"amountMinor", "500"}, {"note", "n"}}));
        VM_AWAIT(call);
        QVERIFY(!call->error);
        const QByteArray body = rig.server.requests("POST", "/proofs").last().body;
        const qsizetype method = body.indexOf("name=\"method\"");
        const qsizetype amount = body.indexOf("name=\"amountMinor\"");
        const qsizetype note = body.indexOf("name=\"note\"");
        // indexOf gives -1 for a missing name. Only the first position is checked against that,
        // because each of the others must be greater than the one before it.
        QVERIFY(method >= 0 && method < amount && amount < note);
        // The quote becomes %22 and each line break %0D%0A, so the name stays inside its quotes
        // and on one line. The words of the made-up header remain, but only as part of the name.
        QVERIFY(body.contains("name=\"file\"; filename=\"a%22b%0D%0AContent-Type: x%0D%0A.png\"\r\n"
                              "Content-Type: application/octet-stream\r\n\r\nbytes\r\n"));
        // One of the two is the file part's real header and the other is the text inside the file
        // name. A third would mean that a further header had been written.
        QCOMPARE(body.count("Content-Type:"), 2);
        QVERIFY(rig.settle());
    }
};

// Runs the tests with an event loop but without a GUI, so no display is needed. The moc output is
// included below because the Q_OBJECT class is declared in a .cpp file and not in a header.
QTEST_GUILESS_MAIN(ApiClientTest)
#include "api_client_test.moc"
