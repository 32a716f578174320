// How the statement, the payment view and the proofs read the platform's answers, and the texts.
#include "tests/plans/account/account_fixtures.h"
#include "tests/support/text_table_check.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_plans/domain/account_statement.h"
#include "velmora_plans/domain/payment_view.h"
#include "velmora_plans/l10n/account_strings.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

// These tests decode objects in memory, with no fake platform and no waiting, so a failure here
// points at the reading rules and not at the calls.
class AccountRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statementReadsEveryFigure()
    {
        const AccountStatement s = AccountStatement::fromJson(statementJson(-500, "LOW_BALANCE"));
        QCOMPARE(s.commissions.size(), 1);
        QCOMPARE(s.commissions[0].number, std::optional<qint64>(101));
        // The "Z" in the text marks UTC, and the moment read has to stay in UTC.
        QCOMPARE(s.commissions[0].at, std::optional(QDateTime(QDate(2026, 12, 3), QTime(11, 20), Qt::UTC)));
        QCOMPARE(s.commissions[0].orderMinor, std::optional<qint64>(250000));
        QCOMPARE(s.commissions[0].commissionMinor, 25000);
        QCOMPARE(s.commissionsTotalMinor, 25000);
        QCOMPARE(s.penalties.size(), 3);
        // A null time reads as no time, and the item itself is still kept.
        QVERIFY(!s.penalties[1].at);
        QVERIFY(s.penalties[2].waived);
        QCOMPARE(s.penalties[2].waiveReason, std::optional<QString>("Road closed"));
        QCOMPARE(s.penaltiesTotalMinor, 50000);
        QCOMPARE(s.dueMinor, 75000);
        QCOMPARE(s.paidMinor, 30000);
        QCOMPARE(s.pointsConvertedMinor, 1200);
        QCOMPARE(s.balanceMinor, -500);
        QCOMPARE(s.maxDebtMinor, 2000000);
        QCOMPARE(s.status, QStringLiteral("LOW_BALANCE"));
        // A balance below zero means that the restaurant owes.
        QVERIFY(s.owes());
    }

    // One change to a good answer each; the whole statement reads or fails.
    void statementDecoding_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("dueMinor");
        // Undefined marks a key to take out of the answer, as opposed to QJsonValue(), which puts
        // an explicit null there.
        const QJsonValue remove = QJsonValue::Undefined;
        QTest::newRow("no status reads OK") << "status" << remove << true << "OK" << qint64(75000);
        QTest::newRow("null status reads OK") << "status" << QJsonValue() << true << "OK" << qint64(75000);
        // The fraction is cut off and not rounded: 12.9 gives 12.
        QTest::newRow("a fraction is truncated") << "dueMinor" << QJsonValue(12.9) << true << "OK" << qint64(12);
        QTest::newRow("null amount reads 0") << "dueMinor" << QJsonValue() << true << "OK" << qint64(0);
        QTest::newRow("missing amount reads 0") << "dueMinor" << remove << true << "OK" << qint64(0);
        // An absent or null amount is let through as 0, but one of the wrong type fails the whole
        // statement, even if the text holds a number.
        QTest::newRow("amount as text") << "dueMinor" << QJsonValue("75000") << false << "" << qint64(0);
        // The margin is checked as well, although no test here compares its value.
        QTest::newRow("margin of another type") << "warnMarginMinor" << QJsonValue("x") << false << "" << qint64(0);
        QTest::newRow("no commissions") << "commissions" << remove << false << "" << qint64(0);
        QTest::newRow("commissions as a list") << "commissions" << QJsonValue(QJsonArray{}) << false << "" << qint64(0);
        // The list of items is required; a total alone does not make a readable section.
        QTest::newRow("penalties without items")
            << "penalties" << QJsonValue(QJsonObject{{"totalMinor", 0}}) << false << "" << qint64(0);
        QTest::newRow("an item that is not an object")
            << "commissions" << QJsonValue(QJsonObject{{"items", QJsonArray{1}}}) << false << "" << qint64(0);
        QTest::newRow("a number as text")
            << "commissions"
            << QJsonValue(QJsonObject{{"items", QJsonArray{QJsonObject{{"number", "101"}, {"commissionMinor", 1}}}}})
            << false << "" << qint64(0);
        QTest::newRow("waived as text")
            << "penalties"
            << QJsonValue(QJsonObject{{"items", QJsonArray{QJsonObject{{"amountMinor", 1}, {"waived", "yes"}}}}})
            << false << "" << qint64(0);
        // A wrong type fails even in a field that may be missing: other penalties in these tests
        // have no kind at all and still read.
        QTest::newRow("kind of another type")
            << "penalties" << QJsonValue(QJsonObject{{"items", QJsonArray{QJsonObject{{"kind", 3}}}}}) << false << ""
            << qint64(0);
    }
    void statementDecoding()
    {
        QFETCH(QString, path);
        QFETCH(QJsonValue, value);
        QFETCH(bool, reads);
        QFETCH(QString, status);
        QFETCH(qint64, dueMinor);
        // The base answer has no status, so every row that reads expects "OK".
        QJsonObject json = statementJson(-500);
        if (value.isUndefined())
            json.remove(path);
        else
            json.insert(path, value);
        // Only JsonReadError counts as a refusal; another kind of exception would escape and fail
        // the test.
        try {
            const AccountStatement s = AccountStatement::fromJson(json);
            QVERIFY2(reads, "read an answer that should fail");
            QCOMPARE(s.status, status);
            QCOMPARE(s.dueMinor, dueMinor);
        } catch (const JsonReadError&) {
            QVERIFY2(!reads, "refused an answer that should read");
        }
    }

    void paymentViewDecoding()
    {
        const PaymentView view = PaymentView::fromJson(jsonObject(R"({
            "account": {"methods": ["CCP", "BARIDIMOB"], "accountNumber": "0079", "accountHolder": null},
            "proofs": [{"id": "p1", "method": "CCP", "amountMinor": 5000.7, "paidOn": "2026-12-01",
                        "status": "CONFIRMED", "confirmedAmountMinor": 4000},
                       {"id": "p2", "method": "X", "amountMinor": 100, "paidOn": "2026-12-02",
                        "status": "REJECTED", "rejectReason": "Blurred"}]})"));
        QVERIFY(view.account);
        QCOMPARE(view.account->methods, (QStringList{"CCP", "BARIDIMOB"}));
        // A null holder reads as an empty string and does not cost the account.
        QCOMPARE(view.account->accountHolder, QString());
        QCOMPARE(view.proofs.size(), 2);
        QCOMPARE(view.proofs[0].amountMinor, 5000);
        // Once an amount is confirmed it is the one shown, so 4000 replaces the 5000 that was
        // claimed. The second proof has no confirmed amount and shows its own 100.
        QCOMPARE(view.proofs[0].shownAmountMinor(), 4000);
        QVERIFY(view.proofs[0].confirmed());
        QCOMPARE(view.proofs[1].shownAmountMinor(), 100);
        QVERIFY(view.proofs[1].rejected());
        // A method the app does not know is labelled as CCP.
        QCOMPARE(paymentMethodLabel(view.proofs[1].method), QStringLiteral("CCP"));
        QCOMPARE(paymentMethodLabel(u"BARIDIMOB"), QStringLiteral("BaridiMob"));

        // Transfers are offered only with an account number and a method.
        for (const char* account : {R"({"account": {"methods": ["CCP"], "accountNumber": ""}})",
                                    R"({"account": {"methods": [], "accountNumber": "0079"}})",
                                    R"({"account": null, "proofs": null})", R"({"account": "0079"})"}) {
            // An empty number, an empty list of methods, null, or an account that is not an object
            // all read as no account. None of them is an error.
            const PaymentView none = PaymentView::fromJson(jsonObject(account));
            QVERIFY2(!none.account, account);
            QVERIFY(none.proofs.isEmpty());
        }
        for (const char* broken :
             {R"({"account": {"methods": "CCP", "accountNumber": "0079"}})",
              R"({"account": {"methods": ["CCP"], "accountNumber": 79}})", R"({"proofs": ["p1"]})",
              R"({"proofs": [{"method": "CCP", "amountMinor": 1, "paidOn": "d", "status": "s"}]})"}) {
            // Inside an account or a proof the rules are strict: methods that are not a list, a
            // number that is not text, a proof that is not an object and a proof without an id
            // each fail the whole view.
            QVERIFY_THROWS_EXCEPTION(JsonReadError, PaymentView::fromJson(jsonObject(broken)));
        }
    }

    void accountTextsInThreeLanguages()
    {
        verifyTextTable(AccountStrings::table());
        // A language without texts of its own falls back to Arabic.
        QCOMPARE(AccountStrings::of(u"de").t(u"title"), QStringLiteral("حسابي مع Velmora"));
        QCOMPARE(AccountStrings::of(u"fr").t(u"noFines"), QStringLiteral("Aucune amende"));
        // An unknown key comes back as its own text, so a missing entry is visible on the screen.
        QCOMPARE(AccountStrings::of(u"en").t(u"unknown"), QStringLiteral("unknown"));
    }
};

// Nothing here draws, so no GUI application is created.
QTEST_GUILESS_MAIN(AccountRecordsTest)
#include "account_records_test.moc"
