/*
 * Checks how a failed request, given as a status and a code, becomes a failure kind, a text key
 * and a verdict on whether it is final. The mapping is tried from a fresh exception and again from
 * a bare code with no status. Where a test has a table, Qt Test runs the slot ending in _data
 * first and then the slot of the same name once for each row. The tests share no state, so a row
 * or a test can be added without regard to order.
 */
#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_foundation/core/api/api_exception.h"

#include <QtTest>

using namespace velmora;

class ActionFailureTest : public QObject
{
    Q_OBJECT

private slots:
    void mapsEveryCodeAndStatus_data()
    {
        // Each column must have the same name and type as the QFETCH that reads it, as Qt Test
        // checks this only at run time. The plain literals in the rows fill QString columns
        // because Qt Test converts them.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<ActionFailKind>("kind");
        QTest::addColumn<QString>("keptCode");
        // Status 0 means that no answer came: the kind is network and the code is dropped, so the
        // kept code is empty.
        QTest::newRow("no answer") << 0 << "NETWORK" << ActionFailKind::network << "";
        // The same code gives noShift with 409 below, so the status has to be looked at before the
        // code.
        QTest::newRow("no answer, code ignored") << 0 << "NO_OPEN_SHIFT" << ActionFailKind::network << "";
        // For 403 the code decides: this one asks for approval, others mean a wrong PIN or a
        // locked plan, and FORBIDDEN is left with the plain forbidden kind.
        QTest::newRow("approval") << 403 << "MANAGER_APPROVAL_REQUIRED" << ActionFailKind::needsApproval
                                  << "MANAGER_APPROVAL_REQUIRED";
        QTest::newRow("wrong pin") << 403 << "INVALID_MANAGER_PIN" << ActionFailKind::wrongPin << "INVALID_MANAGER_PIN";
        QTest::newRow("locked") << 429 << "APPROVAL_LOCKED" << ActionFailKind::locked << "APPROVAL_LOCKED";
        QTest::newRow("no shift") << 409 << "NO_OPEN_SHIFT" << ActionFailKind::noShift << "NO_OPEN_SHIFT";
        QTest::newRow("table busy 409") << 409 << "TABLE_HAS_OPEN_TAB" << ActionFailKind::tableBusy
                                        << "TABLE_HAS_OPEN_TAB";
        QTest::newRow("closed") << 409 << "ORDER_CLOSED" << ActionFailKind::closed << "ORDER_CLOSED";
        // A 404 counts as closed with this code, while NOT_FOUND below gives forbidden.
        QTest::newRow("not in store") << 404 << "NOT_IN_STORE_ORDER" << ActionFailKind::closed << "NOT_IN_STORE_ORDER";
        QTest::newRow("unavailable") << 422 << "ITEM_UNAVAILABLE" << ActionFailKind::unavailable << "ITEM_UNAVAILABLE";
        // A 400 shares the kind of the 422 above because of its code; with VALIDATION it is
        // invalid.
        QTest::newRow("selection") << 400 << "INVALID_SELECTION" << ActionFailKind::unavailable << "INVALID_SELECTION";
        QTest::newRow("refund") << 409 << "REFUND_NEEDED" << ActionFailKind::refundNeeded << "REFUND_NEEDED";
        QTest::newRow("400") << 400 << "VALIDATION" << ActionFailKind::invalid << "VALIDATION";
        QTest::newRow("403 other code") << 403 << "FORBIDDEN" << ActionFailKind::forbidden << "FORBIDDEN";
        QTest::newRow("the plan locks the counter")
            << 403 << "PLAN_FEATURE_LOCKED" << ActionFailKind::planLocked << "PLAN_FEATURE_LOCKED";
        QTest::newRow("404 other code") << 404 << "NOT_FOUND" << ActionFailKind::forbidden << "NOT_FOUND";
        QTest::newRow("500 made by client") << 500 << "HTTP_500" << ActionFailKind::generic << "HTTP_500";
        // A 409 with a code that has no kind of its own ends as generic, and the code is still
        // kept.
        QTest::newRow("409 other code") << 409 << "CONFLICT" << ActionFailKind::generic << "CONFLICT";
    }
    void mapsEveryCodeAndStatus()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(ActionFailKind, kind);
        QFETCH(QString, keptCode);
        const ActionFailure failure = mapActionError(ApiException(status, code));
        QCOMPARE(failure.kind(), kind);
        // Differs from the code passed in only for the rows with status 0.
        QCOMPARE(failure.code(), keptCode);
    }

    // A waiting operation keeps only the code of its last failure: read again, it gives a kind the
    // cashier has words for, the code itself never.
    void readsAKeptCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<ActionFailKind>("kind");
        // The empty code is what a failure without an answer keeps in the table above, so it has
        // to read back as network.
        QTest::newRow("no answer") << "" << ActionFailKind::network;
        // With no status to fall back on, a code without its own kind gives generic. It must not
        // be taken for ITEM_UNAVAILABLE.
        QTest::newRow("busy platform") << "UNAVAILABLE" << ActionFailKind::generic;
        QTest::newRow("made by client") << "HTTP_500" << ActionFailKind::generic;
        QTest::newRow("platform code") << "NO_OPEN_SHIFT" << ActionFailKind::noShift;
    }
    void readsAKeptCode()
    {
        QFETCH(QString, code);
        QFETCH(ActionFailKind, kind);
        QCOMPARE(actionFailKindOf(code), kind);
    }

    void textFormAndTextKeys()
    {
        const ActionFailure failure(ActionFailKind::noShift, "NO_OPEN_SHIFT");
        QCOMPARE(failure.toString(), QStringLiteral("ActionFailure(ActionFailKind.noShift, NO_OPEN_SHIFT)"));
        QCOMPARE(QString::fromUtf8(failure.what()), failure.toString());
        // In these samples the key is err_ and the kind in snake case, so needsApproval becomes
        // err_needs_approval.
        QCOMPARE(textKey(ActionFailKind::network), QStringLiteral("err_network"));
        QCOMPARE(textKey(ActionFailKind::needsApproval), QStringLiteral("err_needs_approval"));
        QCOMPARE(textKey(ActionFailKind::refundNeeded), QStringLiteral("err_refund_needed"));
        QCOMPARE(textKey(ActionFailKind::generic), QStringLiteral("err_generic"));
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
        // For 401 the code makes no difference: the operation is not turned down for good.
        QTest::newRow("expired session, platform code") << 401 << "TOKEN_EXPIRED" << false;
        // 408 and 429 are 4xx too, yet they stay open to another try even with a code.
        QTest::newRow("timeout") << 408 << "REQUEST_TIMEOUT" << false;
        QTest::newRow("rate limit") << 429 << "RATE_LIMITED" << false;
        QTest::newRow("4xx without platform code") << 404 << "HTTP_404" << false;
        // A code such as INTERNAL does not make a 500 final, so both the status and the code have
        // to qualify.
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
};

QTEST_GUILESS_MAIN(ActionFailureTest)
#include "action_failure_test.moc"
