/*
 * Checks how a failed request to the platform is judged and how a queued operation gets its key.
 * mapPosError turns a status and code into the kind of failure shown to the cashier, posFailKindOf
 * finds a kind again from the code alone, and isRefusal tells whether sending the same operation
 * again is pointless. The last tests cover base36 and newOpKey, which builds a key from the time
 * and a random part. Exceptions and times are made by hand, so no server or real clock takes part.
 */
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/counter/domain/pending_op.h"
#include "velmora_restaurant/counter/domain/pos_failure.h"

#include <QRegularExpression>
#include <QtTest>

using namespace velmora;

class PosFailureTest : public QObject
{
    Q_OBJECT

private slots:
    void mapsEveryCodeAndStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<PosFailKind>("kind");
        QTest::addColumn<QString>("keptCode");
        // Status 0 means no answer came. The code is dropped, and the empty code left behind reads
        // back as network in readsAKeptCode.
        QTest::newRow("no answer") << 0 << "NETWORK" << PosFailKind::network << "";
        // The status is decisive here: the same code with 409 gives noShift.
        QTest::newRow("no answer, code ignored") << 0 << "NO_OPEN_SHIFT" << PosFailKind::network << "";
        QTest::newRow("approval") << 403 << "MANAGER_APPROVAL_REQUIRED" << PosFailKind::needsApproval
                                  << "MANAGER_APPROVAL_REQUIRED";
        // A 403 can mean four different kinds in these rows, so a known code has to be looked at
        // before the status.
        QTest::newRow("wrong pin") << 403 << "INVALID_MANAGER_PIN" << PosFailKind::wrongPin << "INVALID_MANAGER_PIN";
        QTest::newRow("locked") << 429 << "APPROVAL_LOCKED" << PosFailKind::locked << "APPROVAL_LOCKED";
        QTest::newRow("no shift") << 409 << "NO_OPEN_SHIFT" << PosFailKind::noShift << "NO_OPEN_SHIFT";
        QTest::newRow("table busy 409") << 409 << "TABLE_HAS_OPEN_TAB" << PosFailKind::tableBusy
                                        << "TABLE_HAS_OPEN_TAB";
        QTest::newRow("closed") << 409 << "ORDER_CLOSED" << PosFailKind::closed << "ORDER_CLOSED";
        // This code makes a 404 mean closed; a 404 with NOT_FOUND falls to forbidden.
        QTest::newRow("not in store") << 404 << "NOT_IN_STORE_ORDER" << PosFailKind::closed << "NOT_IN_STORE_ORDER";
        QTest::newRow("unavailable") << 422 << "ITEM_UNAVAILABLE" << PosFailKind::unavailable << "ITEM_UNAVAILABLE";
        QTest::newRow("selection") << 400 << "INVALID_SELECTION" << PosFailKind::unavailable << "INVALID_SELECTION";
        QTest::newRow("refund") << 409 << "REFUND_NEEDED" << PosFailKind::refundNeeded << "REFUND_NEEDED";
        // With a code that has no kind of its own the status decides: 400 is invalid, 403 and 404
        // are forbidden, and 409 and 500 are generic.
        QTest::newRow("400") << 400 << "VALIDATION" << PosFailKind::invalid << "VALIDATION";
        QTest::newRow("403 other code") << 403 << "FORBIDDEN" << PosFailKind::forbidden << "FORBIDDEN";
        QTest::newRow("the plan locks the counter")
            << 403 << "PLAN_FEATURE_LOCKED" << PosFailKind::planLocked << "PLAN_FEATURE_LOCKED";
        QTest::newRow("404 other code") << 404 << "NOT_FOUND" << PosFailKind::forbidden << "NOT_FOUND";
        QTest::newRow("500 made by client") << 500 << "HTTP_500" << PosFailKind::generic << "HTTP_500";
        QTest::newRow("409 other code") << 409 << "CONFLICT" << PosFailKind::generic << "CONFLICT";
    }
    void mapsEveryCodeAndStatus()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(PosFailKind, kind);
        QFETCH(QString, keptCode);
        const PosFailure failure = mapPosError(ApiException(status, code));
        QCOMPARE(failure.kind(), kind);
        QCOMPARE(failure.code(), keptCode);
    }

    // A waiting operation keeps only the code of its last failure: read again, it gives a kind the
    // cashier has words for, the code itself never.
    void readsAKeptCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<PosFailKind>("kind");
        QTest::newRow("no answer") << "" << PosFailKind::network;
        QTest::newRow("busy platform") << "UNAVAILABLE" << PosFailKind::generic;
        QTest::newRow("made by client") << "HTTP_500" << PosFailKind::generic;
        QTest::newRow("platform code") << "NO_OPEN_SHIFT" << PosFailKind::noShift;
    }
    void readsAKeptCode()
    {
        QFETCH(QString, code);
        QFETCH(PosFailKind, kind);
        QCOMPARE(posFailKindOf(code), kind);
    }

    void textFormAndTextKeys()
    {
        const PosFailure failure(PosFailKind::noShift, "NO_OPEN_SHIFT");
        // The text form writes the kind with a dot, not with the C++ "::", and what() must give
        // the same text in UTF-8.
        QCOMPARE(failure.toString(), QStringLiteral("PosFailure(PosFailKind.noShift, NO_OPEN_SHIFT)"));
        QCOMPARE(QString::fromUtf8(failure.what()), failure.toString());
        // In the kinds checked here the key is "err_" plus the kind's name in snake case:
        // needsApproval becomes err_needs_approval.
        QCOMPARE(textKey(PosFailKind::network), QStringLiteral("err_network"));
        QCOMPARE(textKey(PosFailKind::needsApproval), QStringLiteral("err_needs_approval"));
        QCOMPARE(textKey(PosFailKind::refundNeeded), QStringLiteral("err_refund_needed"));
        QCOMPARE(textKey(PosFailKind::generic), QStringLiteral("err_generic"));
    }

    // Only a 4xx with the platform's own code turns an operation down for good.
    void onlyBusinessRefusalsAreFinal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("refusal");
        QTest::newRow("no answer") << 0 << "NETWORK" << false;
        QTest::newRow("refresh unavailable") << 0 << "REFRESH_UNAVAILABLE" << false;
        QTest::newRow("expired session") << 401 << "UNAUTHORIZED" << false;
        // A 401 is never final in these rows, even with a platform code: the same operation can
        // pass once the session is renewed.
        QTest::newRow("expired session, platform code") << 401 << "TOKEN_EXPIRED" << false;
        // 408 and 429 are 4xx too, but they speak of the moment and not of the operation, so it
        // must stay queued.
        QTest::newRow("timeout") << 408 << "REQUEST_TIMEOUT" << false;
        QTest::newRow("rate limit") << 429 << "RATE_LIMITED" << false;
        // An HTTP_ code only repeats the status, so nothing shows that the platform itself judged
        // the operation.
        QTest::newRow("4xx without platform code") << 404 << "HTTP_404" << false;
        // A proper code is not enough either: outside the 4xx range the operation is kept.
        QTest::newRow("500") << 500 << "INTERNAL" << false;
        QTest::newRow("503") << 503 << "HTTP_503" << false;
        QTest::newRow("400") << 400 << "VALIDATION" << true;
        QTest::newRow("409 closed") << 409 << "ORDER_CLOSED" << true;
        QTest::newRow("403 approval") << 403 << "MANAGER_APPROVAL_REQUIRED" << true;
        QTest::newRow("422") << 422 << "ITEM_UNAVAILABLE" << true;
    }
    void onlyBusinessRefusalsAreFinal()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(bool, refusal);
        QCOMPARE(isRefusal(ApiException(status, code)), refusal);
    }

    void base36Digits_data()
    {
        QTest::addColumn<quint64>("value");
        QTest::addColumn<QString>("text");
        // Zero needs its own digit; a loop that divides until nothing is left would give an empty
        // text.
        QTest::newRow("zero") << quint64(0) << "0";
        QTest::newRow("nine") << quint64(9) << "9";
        QTest::newRow("ten") << quint64(10) << "a";
        // Digits run 0 to 9, then lowercase a to z, so 35 is the last single digit and 36 carries
        // to "10".
        QTest::newRow("35") << quint64(35) << "z";
        QTest::newRow("36") << quint64(36) << "10";
        // The largest 30-bit number, 1073741823, takes six digits, which is where the limit of six
        // for a key's random part comes from.
        QTest::newRow("2^30-1") << quint64((1u << 30) - 1) << "hra0hr";
        QTest::newRow("a present-day time") << quint64(1797249444123000) << "hp2kzvfb7c";
    }
    void base36Digits()
    {
        QFETCH(quint64, value);
        QFETCH(QString, text);
        QCOMPARE(base36(value), text);
    }

    void keysCarryTheTimeAndARandomPart()
    {
        // One fixed time for every key: their time parts are equal, so only the random part can
        // tell them apart.
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1797249444123, Qt::UTC);
        // Nothing is padded, so the random part may be shorter than six digits. The time, in
        // microseconds, has ten digits until it reaches 36^10, around the year 2085.
        static const QRegularExpression shape(QStringLiteral("^op-([0-9a-z]{10})-([0-9a-z]{1,6})$"));
        QSet<QString> keys;
        for (int i = 0; i < 200; ++i) {
            const QString key = newOpKey(now);
            const QRegularExpressionMatch match = shape.match(key);
            QVERIFY2(match.hasMatch(), qPrintable(key));
            // Milliseconds times 1000 give 1797249444123000, the value whose digits base36Digits
            // checks as "hp2kzvfb7c".
            QCOMPARE(match.captured(1), base36(quint64(1797249444123) * 1000));
            bool ok = false;
            // The shape alone would let six digits reach 2176782335, so the 30-bit bound is
            // checked apart. ok is read after the conversion has set it, because && evaluates its
            // left side first.
            QVERIFY(match.captured(2).toULongLong(&ok, 36) < (1u << 30) && ok);
            // The set drops a repeated key, so its size counts the distinct ones. With 2^30 random
            // values, 200 keys form 19900 pairs, about a 1 in 54000 chance of a repeat, and the
            // check below tolerates one.
            keys.insert(key);
        }
        // Made in the same millisecond, the keys still differ.
        QVERIFY(keys.size() >= 199);
    }
};

QTEST_GUILESS_MAIN(PosFailureTest)
#include "pos_failure_test.moc"
