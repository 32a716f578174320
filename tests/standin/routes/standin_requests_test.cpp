// The stand-in's details change requests and help requests must answer the program's own clients
// the way the platform does: its refusals, decisions and answers that come later.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tools/standin/standin_menu.h"
#include "tools/standin/standin_orders.h"
#include "tools/standin/standin_requests.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/shop/data/help_api.h"
#include "velmora_restaurant/shop/data/shop_api.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Two restaurants with different support: the tests expect an agent for this one and the
// platform's own support for the other.
const QString kBahdja = QStringLiteral("org_dar_el_bahdja");
const QString kOran = QStringLiteral("org_saveurs_oran");

// Puts the menu, orders and requests routes on the rig's fake server and signs in, so that a test
// can talk to them through ShopApi at once. Its helpers turn a refusal into its code, which keeps
// the tests to one line a request.
struct StandinRequestsRig : PlatformRig
{
    // The orders call back into the menu through the lambda given to install(). Members are
    // destroyed in reverse order, so the menu, declared first, outlives both of its users.
    standin::StandinMenu menu;
    standin::StandinOrders orders;
    standin::StandinRequests requests;
    ShopApi api{client};

    StandinRequestsRig() : PlatformRig(ApiClient::Timing{})
    {
        // Whoever sends an Authorization header counts as the owner, whatever the token. Without
        // the header the user id is empty, which stands for a caller who is not signed in.
        const auto owner = [](const QByteArray& authorization) {
            return authorization.isEmpty() ? QString() : QStringLiteral("u-owner");
        };
        orders.install(server, owner, [this](const QString& org) { return menu.itemObjects(org); });
        // The requests are given the orders object, so the orders are installed first.
        requests.install(server, owner, orders);
        signIn();
    }

    template <class T> std::shared_ptr<Outcome<T>> await(QCoro::Task<T> task)
    {
        auto outcome = start(std::move(task));
        // A request that gets no answer in ten seconds leaves a warning and an unfinished outcome.
        // The wait itself does not end the test.
        if (!QTest::qWaitFor([&] { return outcome->done; }, 10000))
            qWarning("the stand-in did not answer");
        return outcome;
    }
    ProfileRequestsState profile(const QString& restaurant = kBahdja)
    {
        // A failed read gives a default state with nothing in it, so the tests look at its content
        // and not just at the call.
        return await(api.profileRequests(restaurant))->value.value_or(ProfileRequestsState{});
    }
    // The code of the refusal of a request, or the empty text when it was taken.
    QString submit(const ProfileChanges& changes, const QString& restaurant = kBahdja)
    {
        const auto refusal = await(api.submitProfileRequest(restaurant, changes))->template errorAs<ApiException>();
        return refusal ? refusal->code() : QString();
    }
    QString send(const QString& restaurant, const QString& message)
    {
        const auto refusal =
            await(api.help().send(restaurant, QStringLiteral("MENU"), message))->template errorAs<ApiException>();
        return refusal ? refusal->code() : QString();
    }
};

// Sets the phone number alone, so the other details are left out of the request.
ProfileChanges phone(const QString& number)
{
    ProfileChanges changes;
    changes.phone = number;
    return changes;
}

} // namespace

// Every test makes its own rig and so starts from the seeded state. Within a test the order of
// steps matters, because a request left open changes how the next one is answered.
class StandinRequestsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detailsRequestsAreRefusedDecidedAndCancelled()
    {
        StandinRequestsRig rig;
        const ProfileRequestsState first = rig.profile();
        QCOMPARE(first.current.displayName, QStringLiteral("دار البهجة"));
        // The seeded restaurant has one decision behind it and nothing waiting, so the first valid
        // request has room.
        QVERIFY(first.lastDecided());
        QVERIFY(!first.pending());

        // The two refused requests must leave nothing pending. If one did, the third would be
        // answered REQUEST_PENDING instead of being taken. The number in the fourth differs from
        // the third, so it is the waiting request that stops it.
        QCOMPARE(rig.submit(phone(*first.current.phone)), QStringLiteral("NO_CHANGES"));
        QCOMPARE(rig.submit(phone("call me")), QStringLiteral("INVALID_PHONE"));
        QCOMPARE(rig.submit(phone("0555 12 34 56")), QString());
        QCOMPARE(rig.submit(phone("0555 12 34 57")), QStringLiteral("REQUEST_PENDING"));
        const ProfileRequestsState waiting = rig.profile();
        QVERIFY(waiting.pending());
        QCOMPARE(waiting.pending()->changes.value("phone"), QStringLiteral("0555 12 34 56"));
        // A waiting request is a proposal: the current phone stays the old one until the request
        // is approved.
        QCOMPARE(waiting.current.phone, first.current.phone);

        // Cancelled: it can be cancelled once.
        const QString id = waiting.pending()->id;
        QVERIFY(rig.await(rig.api.cancelProfileRequest(kBahdja, id))->value);
        QVERIFY(!rig.profile().pending());
        QCOMPARE(rig.await(rig.api.cancelProfileRequest(kBahdja, id))->errorAs<ApiException>()->status(), 409);

        // Decided once the administration's delay has passed; some are declined with a reason.
        rig.requests.setDecisionDelay(0);
        QList<ProfileRequestStatus> decisions;
        // With no delay each request is decided by the next read of the profile, which makes room
        // for the following number. Three are sent because the test needs at least one approval
        // and one refusal among them.
        for (const QString number : {"0555 00 00 01", "0555 00 00 02", "0555 00 00 03"}) {
            QCOMPARE(rig.submit(phone(number)), QString());
            const ProfileRequestsState decided = rig.profile();
            QVERIFY(!decided.pending());
            decisions.append(decided.lastDecided()->status);
            // An approved number becomes the current one. A declined request must come with a
            // reason that is not empty.
            if (decisions.last() == ProfileRequestStatus::approved)
                QCOMPARE(decided.current.phone, number);
            else
                QVERIFY(!decided.lastDecided()->reviewReason.value_or(QString()).isEmpty());
        }
        QVERIFY(decisions.contains(ProfileRequestStatus::approved));
        QVERIFY(decisions.contains(ProfileRequestStatus::rejected));
    }

    void helpRequestsReachTheAgentOrTheSupport()
    {
        StandinRequestsRig rig;
        const HelpState bahdja = *rig.await(rig.api.help().load(kBahdja))->value;
        QVERIFY(bahdja.hasAgent);
        QVERIFY(bahdja.support.isAgent());
        QVERIFY(bahdja.support.telUri() && bahdja.support.whatsappUri());
        const HelpState oran = *rig.await(rig.api.help().load(kOran))->value;
        QVERIFY(!oran.hasAgent);
        QCOMPARE(oran.support.source, QStringLiteral("PLATFORM"));
        QVERIFY(oran.support.telUri());

        // Three open requests are the most a restaurant may have: numbers 0, 1 and 2 are taken and
        // the fourth is refused.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rig.send(kOran, QStringLiteral("Question %1").arg(i)), QString());
        QCOMPARE(rig.send(kOran, QStringLiteral("One more")), QStringLiteral("TOO_MANY_OPEN"));
        // The restaurant is already at its limit here, yet the answer is about the text. The
        // message is therefore checked before the open requests are counted.
        QCOMPARE(rig.send(kOran, QStringLiteral("ab")), QStringLiteral("VALIDATION_ERROR"));
        const HelpState open = *rig.await(rig.api.help().load(kOran))->value;
        QCOMPARE(open.requests.size(), 3);
        // The list is newest first, so the last of the three questions, number 2, leads it.
        QCOMPARE(open.requests.first().message, QStringLiteral("Question 2"));

        // Answered once the agent's delay has passed; then there is room again.
        rig.requests.setAnswerDelay(0);
        // With the delay at zero this read finds all three requests answered. They no longer count
        // as open, and the same text that was refused before is now taken.
        const HelpState answered = *rig.await(rig.api.help().load(kOran))->value;
        for (const HelpRequest& request : answered.requests)
            QVERIFY(!request.isOpen() && request.response);
        QCOMPARE(rig.send(kOran, QStringLiteral("One more")), QString());
    }
};

QTEST_GUILESS_MAIN(StandinRequestsTest)
#include "standin_requests_test.moc"
