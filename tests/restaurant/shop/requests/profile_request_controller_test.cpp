// The details requests without the page, against the fake platform: what a load keeps, how a
// request and a cancellation are sent, and what a refusal leaves behind.
#include "tests/restaurant/shop/requests/requests_test_kit.h"
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/settle.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/state/profile_request_controller.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The path as it is requested, used for counting. Answers are registered under the route below,
// whose {org} stands for any organization id.
const QString kProfileRequestControllerPath = QStringLiteral("/organizations/org_1/profile-requests");
const QString kProfileRequestControllerRoute = QStringLiteral("/organizations/{org}/profile-requests");

// The approved request "old" is in each answer, so there is always a last decision to find. A
// pending id adds a request in front of it and is also named in "pending". The phone serves to
// tell two answers apart.
QJsonObject profileRequestControllerAnswer(const QString& pending = {},
                                           const QString& phone = QStringLiteral("021 63 45 90"))
{
    QJsonArray requests;
    if (!pending.isEmpty())
        requests.append(
            QJsonObject{{"id", pending}, {"status", "PENDING"}, {"changes", QJsonObject{{"phone", "0555"}}}});
    requests.append(QJsonObject{{"id", "old"}, {"status", "APPROVED"}});
    return QJsonObject{{"current", QJsonObject{{"displayName", "دار البهجة"}, {"phone", phone}}},
                       {"requests", requests},
                       {"pending", pending.isEmpty() ? QJsonValue() : QJsonValue(pending)}};
}

// Each test starts signed in and with a good answer to the load. Building the controller sends
// nothing: a GET goes out only with load() or after a successful change, which is why the tests
// can count them exactly.
struct ProfileRequestControllerRig
{
    // The order of these three members matters: each is built from the one before it, and they are
    // destroyed in reverse, so the controller goes before the API and platform it uses.
    PlatformRig platform{shortTiming()};
    ShopApi api{platform.client};
    ProfileRequestController controller{api, QStringLiteral("org_1")};

    ProfileRequestControllerRig()
    {
        platform.signIn();
        server().on("GET", kProfileRequestControllerRoute, FakeResponse::json(profileRequestControllerAnswer()));
    }
    FakePlatform& server() { return platform.server; }
    // Waits for the load to end, whether well or badly. True therefore does not mean there is a
    // state, and a test of a failure can use it too.
    bool loaded()
    {
        controller.load();
        return QTest::qWaitFor([this] { return !controller.loading(); }, 5000);
    }
};

// Fills the changes directly, without a form, so the rules for typed values play no part in these
// tests.
ProfileChanges phoneChange(const QString& phone)
{
    ProfileChanges changes;
    changes.phone = phone;
    return changes;
}

} // namespace

// The calls under test run on while the event loop turns. start() sets one going and gives back an
// object whose done and value the test polls, so it can look at the controller, change the
// server's answers or answer a held request before the call ends.
class ProfileRequestControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void aFailedFirstLoadShowsItsErrorALaterOneChangesNothing()
    {
        ProfileRequestControllerRig rig;
        // Loading is already true before load() is called, so a new controller does not look like
        // one whose load has ended with nothing.
        QVERIFY(rig.controller.loading());
        rig.server().on("GET", kProfileRequestControllerRoute, FakeResponse::error(403, "FORBIDDEN"));
        QVERIFY(rig.loaded());
        QVERIFY(!rig.controller.state());
        QCOMPARE(rig.controller.error(), ProfileRequestError::forbidden);

        rig.server().on("GET", kProfileRequestControllerRoute, FakeResponse::json(profileRequestControllerAnswer()));
        rig.controller.load();
        QTRY_VERIFY(rig.controller.state());
        QCOMPARE(rig.controller.error(), ProfileRequestError::none);

        rig.server().on("GET", kProfileRequestControllerRoute, FakeResponse::error(500, "HTTP_500"));
        // Created only now, so the signals of the first two loads are not counted. State and error
        // both stay as they were, which leaves this signal as the one thing to wait for.
        QSignalSpy changed(&rig.controller, &ProfileRequestController::changed);
        rig.controller.load();
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(rig.controller.state()->current.displayName, QStringLiteral("دار البهجة"));
        // The failed reload leaves the error at none, because there is still a state to show.
        QCOMPARE(rig.controller.error(), ProfileRequestError::none);
    }

    void anAnswerOfTheWrongShapeEndsTheLoadWithoutAnError()
    {
        ProfileRequestControllerRig rig;
        // The list of requests is a text here, so the call succeeds but the answer cannot be read.
        rig.server().on("GET", kProfileRequestControllerRoute, FakeResponse::json(QJsonObject{{"requests", "none"}}));
        QVERIFY(rig.loaded());
        QVERIFY(!rig.controller.state());
        // An unreadable answer sets no error; the missing state is the only trace of it.
        QCOMPARE(rig.controller.error(), ProfileRequestError::none);
    }

    void onlyTheLatestLoadIsKept()
    {
        ProfileRequestControllerRig rig;
        // The first answer is held back for 300 ms and the second comes at once, so they arrive in
        // the opposite order to their loads.
        rig.server().onSequence("GET", kProfileRequestControllerRoute,
                                {FakeResponse::json(profileRequestControllerAnswer({}, "old")).after(300),
                                 FakeResponse::json(profileRequestControllerAnswer({}, "new"))});
        // Neither load is waited for, so both are under way at the same time.
        rig.controller.load();
        rig.controller.load();
        QTRY_VERIFY(rig.controller.state());
        // The first, slower answer lands after the second: it changes nothing once handled.
        QVERIFY(waitUntilIdle(rig.platform.client));
        // Both requests did go out: the second load does not stop the first from being sent, and
        // the older answer is ignored when it comes.
        QCOMPARE(rig.server().count("GET", kProfileRequestControllerPath), 2);
        QCOMPARE(rig.controller.state()->current.phone, QStringLiteral("new"));
    }

    void aRequestSendsOnlyTheChangesThenReloads()
    {
        ProfileRequestControllerRig rig;
        QVERIFY(rig.loaded());
        // Holding the POST keeps the call open, so the busy flag and the sent body can be checked
        // in the middle of it.
        rig.server().holdAll("POST", kProfileRequestControllerRoute);
        auto sent = start(rig.controller.submit(phoneChange("0555 12 34 56")));
        QTRY_COMPARE(rig.server().pending().size(), 1);
        QVERIFY(rig.controller.busy());
        QCOMPARE(rig.server().pending()[0]->request().object(), (QJsonObject{{"phone", "0555 12 34 56"}}));
        // The reload follows the answer to the POST, so its own answer has to be ready before
        // respond() is called.
        rig.server().on("GET", kProfileRequestControllerRoute,
                        FakeResponse::json(profileRequestControllerAnswer("p1")));
        rig.server().pending()[0]->respond(FakeResponse::json(201, QJsonObject{{"id", "p1"}}));
        QTRY_VERIFY(sent->done);
        QCOMPARE(sent->value, std::optional(true));
        QVERIFY(!rig.controller.busy());
        // No further wait is needed: the call ends only after its reload, so the new request is
        // already in the state.
        QCOMPARE(rig.controller.state()->pending()->id, QStringLiteral("p1"));
    }

    void aRefusalIsMapped_data()
    {
        QTest::addColumn<FakeResponse>("refusal");
        QTest::addColumn<ProfileRequestError>("error");
        // The connection closes before an answer is complete, so there is no status or code to go
        // by.
        QTest::newRow("no answer") << FakeResponse::closeMidway() << ProfileRequestError::network;
        QTest::newRow("pending") << FakeResponse::error(409, "REQUEST_PENDING") << ProfileRequestError::pending;
        QTest::newRow("no changes") << FakeResponse::error(400, "NO_CHANGES") << ProfileRequestError::noChanges;
        QTest::newRow("phone") << FakeResponse::error(400, "INVALID_PHONE") << ProfileRequestError::phone;
        // The same code with 400 gives the same error, so the code is looked at before the status.
        QTest::newRow("phone code wins over the status")
            << FakeResponse::error(422, "INVALID_PHONE") << ProfileRequestError::phone;
        // A 400 with a code that has no error of its own falls back to invalid.
        QTest::newRow("other 400") << FakeResponse::error(400, "VALIDATION_ERROR") << ProfileRequestError::invalid;
        QTest::newRow("403") << FakeResponse::error(403, "FORBIDDEN") << ProfileRequestError::forbidden;
        // An organization that is not found is reported like one the user may not touch.
        QTest::newRow("404") << FakeResponse::error(404, "NOT_FOUND") << ProfileRequestError::forbidden;
        QTest::newRow("500") << FakeResponse::error(500, "HTTP_500") << ProfileRequestError::generic;
    }
    void aRefusalIsMapped()
    {
        QFETCH(FakeResponse, refusal);
        QFETCH(ProfileRequestError, error);
        ProfileRequestControllerRig rig;
        QVERIFY(rig.loaded());
        rig.server().on("POST", kProfileRequestControllerRoute, refusal);
        auto sent = start(rig.controller.submit(phoneChange("0555 12 34 56")));
        QTRY_VERIFY(sent->done);
        QCOMPARE(sent->value, std::optional(false));
        QCOMPARE(rig.controller.error(), error);
        QVERIFY(!rig.controller.busy());
        // No reload follows a refused call; the next one starts with a clean error.
        QCOMPARE(rig.server().count("GET", kProfileRequestControllerPath), 1);
        // The empty object is enough: success does not depend on what the body of the 201 says.
        rig.server().on("POST", kProfileRequestControllerRoute, FakeResponse::json(201, QJsonObject{}));
        auto again = start(rig.controller.submit(phoneChange("0555 12 34 56")));
        QTRY_VERIFY(again->done);
        QCOMPARE(rig.controller.error(), ProfileRequestError::none);
    }

    void cancellingNamesTheRequestInThePathThenReloads()
    {
        ProfileRequestControllerRig rig;
        // The id contains a slash on purpose, to show how it is written into the path.
        rig.server().on("GET", kProfileRequestControllerRoute,
                        FakeResponse::json(profileRequestControllerAnswer("p/1")));
        QVERIFY(rig.loaded());
        rig.server().on("DELETE", kProfileRequestControllerRoute + "/{request}", FakeResponse::empty(204));
        // Replaces the answer that named p/1, so that the reload after the cancellation finds
        // nothing pending.
        rig.server().on("GET", kProfileRequestControllerRoute, FakeResponse::json(profileRequestControllerAnswer()));
        auto cancelled = start(rig.controller.cancel(QStringLiteral("p/1")));
        QTRY_VERIFY(cancelled->done);
        QCOMPARE(cancelled->value, std::optional(true));
        QList<RecordedRequest> deletes;
        // Picked out by method and not by path, so the test does not depend on how the slash in
        // the id is read back.
        for (const RecordedRequest& sent : rig.server().requests()) {
            if (sent.method == "DELETE")
                deletes.append(sent);
        }
        QCOMPARE(deletes.size(), 1);
        // The slash is sent as %2F, which keeps the id in one path segment. Sent plainly, "p/1"
        // would be two segments and name another path.
        QVERIFY(deletes[0].encodedPath.endsWith("/organizations/org_1/profile-requests/p%2F1"));
        QVERIFY(deletes[0].body.isEmpty());
        QVERIFY(!rig.controller.state()->pending());
        QCOMPARE(rig.controller.state()->lastDecided()->id, QStringLiteral("old"));
    }

    void aControllerGoneMidRequestIsLeftAlone()
    {
        // Built by hand instead of with the rig, because here the controller must go while the API
        // and the platform live on.
        PlatformRig platform{shortTiming()};
        platform.signIn();
        ShopApi api{platform.client};
        auto controller = std::make_unique<ProfileRequestController>(api, QStringLiteral("org_1"));
        // The delay of 100 ms leaves time to destroy the controller before the refusal arrives.
        platform.server.on("POST", kProfileRequestControllerRoute, FakeResponse::error(400, "NO_CHANGES").after(100));
        auto sent = start(controller->submit(phoneChange("0555 12 34 56")));
        // The call is still waiting for its answer at this point. When it goes on it must not
        // touch the controller's members, such as the error or the busy flag.
        controller.reset();
        QTRY_VERIFY(sent->done);
        // The call still runs to its end and reports the refusal, so whoever waits for it is not
        // left hanging.
        QCOMPARE(sent->value, std::optional(false));
    }
};

// Network answers and timers need an event loop, but there are no widgets, so a QCoreApplication
// is enough.
QTEST_GUILESS_MAIN(ProfileRequestControllerTest)
#include "profile_request_controller_test.moc"
