// The stand-in's commission points as the program meets them: a history of every kind and service,
// pending points credited as the run goes on, actions that honour their reference (a repeat posts
// nothing twice) and the platform's refusals, and cash withdrawal for the owner of the one
// restaurant where it is open.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/standin_rig.h"
#include "tools/standin/standin_points.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/loyalty/data/points_api.h"

#include <QSet>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kDemo = QStringLiteral("org_dar_el_bahdja");
const QString kSecond = QStringLiteral("org_saveurs_oran");

// Turns an outcome into a comparable string, so refusals and accepted actions can be checked with
// the same QCOMPARE. "(none)" stands for an outcome that holds no ApiException.
QString codeOf(const std::shared_ptr<Outcome<void>>& outcome)
{
    const std::optional<ApiException> error = outcome->errorAs<ApiException>();
    return error ? error->code() : QStringLiteral("(none)");
}

} // namespace

// Each slot builds its own rig, so balances, requests and used references don't carry over from
// one test to the next. The first three go through StandinRig; the last wires StandinPoints by
// hand to control its clock and the caller's role.
class StandinPointsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void demoRestaurantsPoints()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        PointsApi api{rig.client};
        const PointsSummary summary = rig.run(api.summary(kDemo));
        QVERIFY(summary.creditedMinor > 0);
        QVERIFY(summary.pendingMinor > 0);
        QVERIFY(summary.customers >= summary.activeCustomers && summary.activeCustomers > 0);
        const QList<PointsEntry> history = rig.run(api.history(kDemo));
        QSet<PointsEntryKind> kinds;
        QSet<PointsService> services;
        for (const PointsEntry& entry : history) {
            kinds.insert(entry.kind);
            // Only earned lines count towards the services, so all five must turn up among the
            // earnings themselves.
            if (entry.kind == PointsEntryKind::earned)
                services.insert(entry.service);
        }
        QCOMPARE(kinds.size(), 6);
        QVERIFY(!kinds.contains(PointsEntryKind::other));
        QCOMPARE(services.size(), 5);
        QVERIFY(history.size() <= PointsApi::historyLimit);
        // Newest first. The kind count above has already failed the test on an empty history, so
        // first() and last() have an entry to return.
        QVERIFY(history.first().createdAt >= history.last().createdAt);
        const WithdrawalStatus open = rig.run(api.withdrawals(kDemo));
        QVERIFY(open.enabled);
        QVERIFY(open.remainingLimitMinor && *open.remainingLimitMinor > 0);
        // The seeded balance fits within the remaining limit; refusals() builds on this when it
        // asks for more than the limit.
        QVERIFY(open.balanceMinor > 0 && open.balanceMinor <= *open.remainingLimitMinor);
        QCOMPARE(open.requests.size(), 2);
        // Reading the withdrawals of a restaurant where they are closed is answered normally with
        // enabled false; only a request there is refused.
        QVERIFY(!rig.run(api.withdrawals(kSecond)).enabled);
    }

    // The same reference again is answered as before and posts nothing twice.
    void aRepeatedReferencePostsOnce()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        PointsApi api{rig.client};
        const qint64 before = rig.run(api.summary(kDemo)).creditedMinor;
        const qsizetype lines = rig.run(api.history(kDemo)).size();
        // The second pass sends the same three references. The repeated withdrawal must also
        // succeed although the first is still pending, so a known reference is recognised before
        // the one-pending-request rule applies.
        for (int i = 0; i < 2; ++i) {
            rig.run(api.redeem(kDemo, 1000, QStringLiteral("pts-1-1")));
            rig.run(api.gift(kDemo, QStringLiteral("0555 12 34 56"), 500, QStringLiteral("pts-1-2")));
            rig.run(api.requestWithdrawal(kDemo, 2000, QStringLiteral("pts-1-3")));
        }
        // One pass takes 1000 + 500 + 2000 = 3500; posting the repeats as well would take 7000.
        QCOMPARE(rig.run(api.summary(kDemo)).creditedMinor, before - 3500);
        // Three new lines, unless the history was already near its cap: the list never grows
        // beyond historyLimit.
        QCOMPARE(rig.run(api.history(kDemo)).size(), std::min<qsizetype>(lines + 3, PointsApi::historyLimit));
        const WithdrawalStatus status = rig.run(api.withdrawals(kDemo));
        // The two seeded requests plus one new one, which comes first in the list.
        QCOMPARE(status.requests.size(), 3);
        QCOMPARE(status.requests.first().amountMinor, 2000);
        QCOMPARE(status.requests.first().status, QStringLiteral("PENDING"));
    }

    void refusals()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        PointsApi api{rig.client};
        QCOMPARE(codeOf(rig.outcome(api.redeem(kDemo, 999999999, QStringLiteral("pts-2-1")))),
                 QStringLiteral("INSUFFICIENT_BALANCE"));
        QCOMPARE(codeOf(rig.outcome(api.redeem(kDemo, 0, QStringLiteral("pts-2-2")))), QStringLiteral("VALIDATION"));
        // A well-formed number that belongs to no customer, as against the malformed one below:
        // the two have different codes.
        QCOMPARE(codeOf(rig.outcome(api.gift(kDemo, QStringLiteral("0699 00 00 00"), 100, QStringLiteral("pts-2-3")))),
                 QStringLiteral("RECIPIENT_NOT_FOUND"));
        QCOMPARE(codeOf(rig.outcome(api.gift(kDemo, QStringLiteral("1234 5678"), 100, QStringLiteral("pts-2-4")))),
                 QStringLiteral("INVALID_PHONE"));
        // The same customer written the international way.
        QCOMPARE(
            codeOf(rig.outcome(api.gift(kDemo, QStringLiteral("+213 555 12 34 56"), 100, QStringLiteral("pts-2-5")))),
            QStringLiteral("(none)"));
        // Asking for limit + 100 also exceeds the balance, which is no larger than the limit, so
        // the expected code shows that the limit is the reason given.
        const qint64 limit = *rig.run(api.withdrawals(kDemo)).remainingLimitMinor;
        QCOMPARE(codeOf(rig.outcome(api.requestWithdrawal(kDemo, limit + 100, QStringLiteral("pts-2-6")))),
                 QStringLiteral("WITHDRAWAL_LIMIT"));
        // This accepted request has to come before the next one: it stays pending, and that is
        // what gets a new reference refused.
        QCOMPARE(codeOf(rig.outcome(api.requestWithdrawal(kDemo, 100, QStringLiteral("pts-2-7")))),
                 QStringLiteral("(none)"));
        QCOMPARE(codeOf(rig.outcome(api.requestWithdrawal(kDemo, 100, QStringLiteral("pts-2-8")))),
                 QStringLiteral("WITHDRAWAL_PENDING"));
        QCOMPARE(codeOf(rig.outcome(api.requestWithdrawal(kSecond, 100, QStringLiteral("pts-2-9")))),
                 QStringLiteral("WITHDRAWAL_DISABLED"));
    }

    // Pending points become credited, and finance pays a request, as the run goes on; a manager
    // reads the points but not the withdrawals.
    void theRunMovesOn()
    {
        PlatformRig rig{ApiClient::Timing{}};
        rig.signIn();
        QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);
        QString role = QStringLiteral("OWNER");
        standin::StandinPoints points;
        points.install(
            rig.server, [](const QByteArray&) { return QStringLiteral("u1"); },
            [&role](const QString&, const QString&) { return role; }, [&now] { return now; });
        points.seed({"r1"});
        PointsApi api{rig.client};
        const PointsSummary before = *awaited(api.summary("r1"))->value;
        QVERIFY(before.pendingMinor > 0);
        QVERIFY(!awaited(api.requestWithdrawal("r1", 1000, "pts-3-1"))->failed());
        // Jumps ten minutes past the payout delay instead of waiting; the next reads must show the
        // effects of the elapsed time.
        now = now.addSecs(standin::StandinPoints::payoutSeconds + 600);
        const PointsSummary after = *awaited(api.summary("r1"))->value;
        QCOMPARE(after.pendingMinor, 0);
        // The first summary was read before the withdrawal, so its 1000 is taken off here: 5000
        // credited and 700 pending would give 4700.
        QCOMPARE(after.creditedMinor, before.creditedMinor + before.pendingMinor - 1000);
        QCOMPARE(awaited(api.withdrawals("r1"))->value->requests.first().status, QStringLiteral("PAID"));
        role = QStringLiteral("MANAGER");
        QVERIFY(awaited(api.summary("r1"))->value);
        // The role is looked up again on each call, so the same signed-in user now gets 403 here
        // while the summary above still answers.
        QCOMPARE(awaited(api.withdrawals("r1"))->errorAs<ApiException>()->status(), 403);
        role = QStringLiteral("WAITER");
        QCOMPARE(awaited(api.summary("r1"))->errorAs<ApiException>()->status(), 403);
    }
};

// Runs on a core application without a GUI, as nothing here opens a window.
QTEST_GUILESS_MAIN(StandinPointsTest)
#include "standin_points_test.moc"
