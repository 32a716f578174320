// The stand-in's account routes as the program meets them: statements from the demo restaurant's
// orders and fines, and proofs checked, kept and confirmed later.
#include "tests/support/async_test.h"
#include "tests/support/standin_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_plans/data/account_api.h"
#include "velmora_plans/data/payment_proofs_api.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kDemo = QStringLiteral("org_dar_el_bahdja");
// The length 17 is given by hand: 8 bytes of PNG signature, 8 of "-receipt" and the literal's
// closing zero byte. Change it whenever the text changes.
const QByteArray kPng("\x89PNG\r\n\x1A\n-receipt", 17);

// Both APIs share the client inherited from StandinRig, which is built before them.
struct StandinAccountRig : StandinRig
{
    AccountApi accounts{client};
    PaymentProofsApi proofs{client};

    // Spans 2024-01-01 to today, so it takes in the demo orders whenever the test runs. Call it
    // only once signed in: the value is dereferenced straight away.
    AccountStatement statement()
    {
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        return *awaited(accounts.accountStatement(kDemo, "2024-01-01", today))->value;
    }
    // Sends a proof that is accepted as long as the defaults and a real picture are used; each
    // refusal changes one argument. The amount is fixed at 250000, which the balance check counts
    // on. The whole outcome is returned so that callers can read either the value or the error.
    std::shared_ptr<Outcome<PaymentProof>> send(QByteArray bytes, QDate paidOn = QDate::currentDate(),
                                                const QString& method = QStringLiteral("CCP"))
    {
        return awaited(proofs.submit(kDemo, method, 250000, paidOn.toString(Qt::ISODate), "", bytes, "receipt.png"));
    }
};

} // namespace

class StandinAccountTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statementFollowsTheOrdersAndFines()
    {
        StandinAccountRig rig;
        QVERIFY(rig.signIn());
        const AccountStatement s = rig.statement();
        QVERIFY(!s.commissions.isEmpty());
        qint64 commissions = 0;
        for (const StatementCommission& item : s.commissions) {
            // Each line is recomputed from its own order, so an item without an order amount has
            // no place in this statement. Multiplying before dividing by 100 keeps what
            // whole-number division would cut off first.
            QCOMPARE(item.commissionMinor, *item.orderMinor * standin::StandinAccount::commissionPercent / 100);
            commissions += item.commissionMinor;
        }
        QCOMPARE(s.commissionsTotalMinor, commissions);
        QVERIFY(!s.penalties.isEmpty());
        QCOMPARE(s.dueMinor, s.commissionsTotalMinor + s.penaltiesTotalMinor);
        QVERIFY(s.owes());
        // The demo balance is not fixed here, so any of the three known statuses will do.
        QVERIFY(s.status == u"OK" || s.status == u"LOW_BALANCE" || s.status == u"BLOCKED");

        // A period before any order is empty but keeps the balance.
        const AccountStatement old = *awaited(rig.accounts.accountStatement(kDemo, "2024-01-01", "2024-01-31"))->value;
        QVERIFY(old.commissions.isEmpty());
        QCOMPARE(old.balanceMinor, s.balanceMinor);
    }

    // A proof is kept under review, then confirmed and credited to the balance.
    void proofIsConfirmedLaterAndCredited()
    {
        StandinAccountRig rig;
        QVERIFY(rig.signIn());
        const PaymentView before = *awaited(rig.proofs.view(kDemo))->value;
        QVERIFY(before.account);
        QCOMPARE(before.account->methods, (QStringList{"CCP", "BARIDIMOB"}));
        const qint64 balance = rig.statement().balanceMinor;

        // A short delay lets the confirmation arrive well within the default time limit of
        // QTRY_VERIFY.
        rig.standin.setProofConfirmDelay(100);
        const auto sent = rig.send(kPng);
        QVERIFY(sent->value);
        QCOMPARE(sent->value->status, QStringLiteral("PENDING"));
        const PaymentView pending = *awaited(rig.proofs.view(kDemo))->value;
        // Compared with the count of before, since the demo account may already hold proofs.
        QCOMPARE(pending.proofs.size(), before.proofs.size() + 1);
        // The newest proof comes first, which the wait below also relies on.
        QCOMPARE(pending.proofs.first().id, sent->value->id);

        // A view is a snapshot, so every try asks for a fresh one.
        QTRY_VERIFY(awaited(rig.proofs.view(kDemo))->value->proofs.first().confirmed());
        QCOMPARE(rig.statement().balanceMinor, balance + 250000);
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("code");
        QTest::newRow("gif") << QByteArray("GIF89a....") << 0 << "CCP"
                             << "UNSUPPORTED_FILE";
        // The file name sent is still receipt.png, so the refusal comes from the bytes and not
        // from the name.
        QTest::newRow("text called png") << QByteArray("hello") << 0 << "CCP"
                                         << "UNSUPPORTED_FILE";
        // 17 + 5242880 = 5242897 bytes, just over the limit. The PNG signature in front leaves the
        // size as the only reason to refuse.
        QTest::newRow("over 5 MB") << (kPng + QByteArray(5 * 1024 * 1024, 'x')) << 0 << "CCP"
                                   << "FILE_TOO_LARGE";
        QTest::newRow("tomorrow") << kPng << -1 << "CCP"
                                  << "PAID_ON_FUTURE";
        QTest::newRow("91 days ago") << kPng << 91 << "CCP"
                                     << "PAID_ON_TOO_OLD";
        // Only CCP and BARIDIMOB are among the demo account's methods.
        QTest::newRow("cash") << kPng << 0 << "CASH"
                              << "PAYMENT_METHOD_DISABLED";
    }
    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, daysAgo);
        QFETCH(QString, method);
        QFETCH(QString, code);
        StandinAccountRig rig;
        QVERIFY(rig.signIn());
        // The sign is turned round: 91 gives a day 91 days back, and -1 gives tomorrow.
        const auto sent = rig.send(bytes, QDate::currentDate().addDays(-daysAgo), method);
        QCOMPARE(sent->errorAs<ApiException>()->code(), code);
    }

    void atMostFivePending()
    {
        StandinAccountRig rig;
        QVERIFY(rig.signIn());
        // Long enough that no proof is confirmed during the test, which would free a place among
        // the five.
        rig.standin.setProofConfirmDelay(3600 * 1000);
        const QByteArray jpeg("\xFF\xD8\xFF\xE0jpeg", 8);
        // A RIFF header: the four bytes of its length stay zero, and the WEBP mark follows at
        // offset 8.
        const QByteArray webp = QByteArray("RIFF") + QByteArray(4, '\0') + "WEBPVP8 ";
        // Shows on the way that JPEG and WebP are accepted, and that the same picture sent again
        // counts as another proof.
        for (const QByteArray& picture : {kPng, jpeg, webp, kPng, kPng})
            QVERIFY(rig.send(picture)->value);
        QCOMPARE(rig.send(kPng)->errorAs<ApiException>()->code(), QStringLiteral("TOO_MANY_PENDING"));
    }
};

QTEST_GUILESS_MAIN(StandinAccountTest)
#include "standin_account_test.moc"
