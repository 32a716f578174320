// The account statement, payment proof and fines calls and their controllers against the fake
// platform with the real client: what is sent, in which order, and what a failure leaves.
#include "tests/plans/account/account_fixtures.h"
#include "tests/support/async_test.h"
#include "tests/support/settle.h"
#include "tools/standin/standin_images.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_plans/data/account_api.h"
#include "velmora_plans/data/payment_proofs_api.h"
#include "velmora_plans/state/account_controller.h"
#include "velmora_plans/state/fines_controller.h"
#include "velmora_plans/state/proof_form_controller.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The base class is built first, so the client already exists when the two APIs take it, and each
// test begins signed in.
struct Rig : PlatformRig
{
    AccountApi accountApi{client};
    PaymentProofsApi proofsApi{client};
    // The last day of a month: the opening period is 1 to 31 December, and ninety days back is 2
    // October.
    ManualClock clock{QDateTime(QDate(2026, 12, 31), QTime(12, 0))};

    Rig() : PlatformRig(accountTiming()) { signIn(); }
};

// CCP comes first, and a new form starts on the first method.
const PaymentAccount kAccount{{"CCP", "BARIDIMOB"}, "0079", "SARL Velmora"};

QJsonObject createdProof()
{
    // The amount of 1 differs from what the tests upload, so this answer cannot be mistaken for an
    // echo of the request.
    return QJsonObject{
        {"id", "p9"}, {"method", "CCP"}, {"amountMinor", 1}, {"paidOn", "2026-12-30"}, {"status", "PENDING"}};
}

// The text fields of a multipart body in order, and its file parts.
struct Form
{
    QList<std::pair<QString, QString>> fields;
    QList<standin::MultipartPart> files;
};

// A part counts as a file when it carries a filename, whatever its field name. Order is kept
// within each list, but not between fields and files.
Form formOf(const RecordedRequest& request)
{
    Form form;
    for (const standin::MultipartPart& part : standin::multipartParts(request.header("content-type"), request.body)) {
        if (part.filename)
            form.files.append(part);
        else
            form.fields.append({part.name, QString::fromUtf8(part.bytes)});
    }
    return form;
}

} // namespace

// Each test builds its own rig, so the fake platform's answers and counts start afresh. The file
// dialog hooks are static and outlive a rig, which is why the tests that use them also reset them.
class AccountFlowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statementAsksForThePeriodInOrder()
    {
        Rig rig;
        rig.server.on("GET", "/organizations/{id}/account-statement", FakeResponse::json(statementJson(0, "OK")));
        // The slash in the id must be escaped as %2F; left as it is, it would split the id into
        // two path segments and address another resource.
        auto read = start(rig.accountApi.accountStatement("r/1", "2026-12-01", "2026-12-31"));
        VM_AWAIT(read);
        QVERIFY(read->value);
        const RecordedRequest sent = rig.server.requests().last();
        QCOMPARE(sent.encodedPath, QByteArray("/v1/organizations/r%2F1/account-statement"));
        QCOMPARE(sent.query.toString(), QStringLiteral("from=2026-12-01&to=2026-12-31"));

        // Registering the same path again replaces the earlier answer, so one rig can play a
        // success and then a refusal.
        rig.server.on("GET", "/organizations/{id}/account-statement", FakeResponse::error(403, "FORBIDDEN"));
        auto refused = start(rig.accountApi.accountStatement("r1", "2026-12-01", "2026-12-31"));
        VM_AWAIT(refused);
        QCOMPARE(refused->errorAs<ApiException>()->code(), QStringLiteral("FORBIDDEN"));
    }

    // The page opens on this month; a later period replaces it, and the answer of an older load that
    // comes last changes nothing.
    void controllerLoadsThisMonthThenTheChosenPeriod()
    {
        Rig rig;
        // The delay of 300 ms keeps the first load under way while the second one is sent and
        // answered.
        rig.server.on("GET", "/organizations/{id}/account-statement",
                      FakeResponse::json(statementJson(-500, "OK")).after(300));
        AccountController account(rig.accountApi, "r1", rig.clock);
        QCOMPARE(account.from(), QDate(2026, 12, 1));
        QCOMPARE(account.to(), QDate(2026, 12, 31));
        account.load();
        QVERIFY(account.loading());
        // The first request must have reached the platform before the answer is replaced below;
        // otherwise it could pick up the quick answer, and no late one would be left to test.
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r1/account-statement"), 1);
        rig.server.on("GET", "/organizations/{id}/account-statement", FakeResponse::json(statementJson(-250)));
        account.setPeriod(QDate(2026, 11, 3), QDate(2026, 11, 20));
        // Loading ends with the newer answer, although the older request may still be waiting for
        // its own.
        QTRY_VERIFY(!account.loading());
        QCOMPARE(rig.server.requests().last().query.toString(), QStringLiteral("from=2026-11-03&to=2026-11-20"));
        QCOMPARE(account.statement()->balanceMinor, -250);
        // The older load's late answer lands and is handled.
        QVERIFY(waitUntilIdle(rig.client));
        QCOMPARE(rig.server.count("GET", "/organizations/r1/account-statement"), 2);
        // If the controller took whichever answer came last, the balance would be -500 here.
        QCOMPARE(account.statement()->balanceMinor, -250);
    }

    void suggestedAmountPrefillsWholeDinarsOnly_data()
    {
        QTest::addColumn<qint64>("balanceMinor");
        QTest::addColumn<QString>("prefill");
        QTest::newRow("owes 5 DA") << qint64(-500) << "5";
        // 100 minor units make a dinar, so 250 is not a whole amount. The field stays empty
        // instead of being rounded to 2 or 3.
        QTest::newRow("owes 2,50 DA") << qint64(-250) << "";
        QTest::newRow("owes 3 DA") << qint64(-300) << "3";
        QTest::newRow("owes nothing") << qint64(0) << "";
        // A positive balance is credit, so there is no debt to suggest paying.
        QTest::newRow("in credit") << qint64(900) << "";
    }
    void suggestedAmountPrefillsWholeDinarsOnly()
    {
        QFETCH(qint64, balanceMinor);
        QFETCH(QString, prefill);
        Rig rig;
        rig.server.on("GET", "/organizations/{id}/account-statement", FakeResponse::json(statementJson(balanceMinor)));
        AccountController account(rig.accountApi, "r1", rig.clock);
        account.load();
        QTRY_VERIFY(account.statement());
        // The suggestion goes from the loaded statement through suggestedAmountMinor() into the
        // form, so a balance of -500 has to come out as the text "5".
        ProofFormController form(rig.proofsApi, "r1", kAccount, account.suggestedAmountMinor(), rig.clock);
        QCOMPARE(form.amountText(), prefill);
    }

    // Without a restaurant, or when the platform fails, no statement shows; Retry asks again.
    void failedLoadsShowNoStatement()
    {
        Rig rig;
        // An empty id stands for no restaurant; the load has to fail without a single request.
        AccountController unknown(rig.accountApi, QString(), rig.clock);
        unknown.load();
        QTRY_VERIFY(unknown.failed());
        QCOMPARE(rig.server.requests().size(), 0);

        // The platform answers with success here, but a statement without its commissions does not
        // decode, and that counts as a failed load too.
        rig.server.on("GET", "/organizations/{id}/account-statement", FakeResponse::json(jsonObject("{}")));
        AccountController account(rig.accountApi, "r1", rig.clock);
        account.load();
        QTRY_VERIFY(account.failed());
        QVERIFY(!account.statement());
        rig.server.on("GET", "/organizations/{id}/account-statement", FakeResponse::json(statementJson(0)));
        // The same controller loads again, which has to clear the failure while the period stays
        // as it was.
        account.load();
        QTRY_VERIFY(account.statement());
        QVERIFY(!account.failed());
        QCOMPARE(account.from(), QDate(2026, 12, 1));
    }

    // The upload carries the fields in their order, the note only when it says something, and the
    // receipt as the one file part, whatever its name holds.
    void submitSendsTheFieldsInOrderAndOneFilePart_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("sentNote");
        // Spaces around the note are trimmed, so what goes up is "virement du 30".
        QTest::newRow("with a note") << "  virement du 30  " << QStringList{"method", "amountMinor", "paidOn", "note"}
                                     << "virement du 30";
        // A note of only spaces and a tab is empty once trimmed, and the field is then left out
        // rather than sent empty.
        QTest::newRow("blank note") << " \t " << QStringList{"method", "amountMinor", "paidOn"} << "";
    }
    void submitSendsTheFieldsInOrderAndOneFilePart()
    {
        QFETCH(QString, note);
        QFETCH(QStringList, names);
        QFETCH(QString, sentNote);
        Rig rig;
        rig.server.on("POST", "/organizations/{id}/payment-proofs", FakeResponse::json(201, createdProof()));
        // The length of 17 is 8 bytes of signature, 8 of text and the literal's closing zero, so
        // the upload also has to carry a zero byte unharmed.
        const QByteArray png("\x89PNG\r\n\x1A\n-receipt", 17);
        auto sent = start(
            rig.proofsApi.submit("r1", "BARIDIMOB", 450000, "2026-12-30", note, png, QStringLiteral("a\"b\r\nc.png")));
        VM_AWAIT(sent);
        QCOMPARE(sent->value->id, QStringLiteral("p9"));

        const Form form = formOf(rig.server.requests().last());
        QStringList sentNames;
        for (const auto& [name, value] : form.fields)
            sentNames.append(name);
        // Compares the names as a list, so a wrong order fails as well as a missing or extra
        // field. It also guards the indexes used below, since a failed comparison leaves the test.
        QCOMPARE(sentNames, names);
        QCOMPARE(form.fields[0].second, QStringLiteral("BARIDIMOB"));
        QCOMPARE(form.fields[1].second, QStringLiteral("450000"));
        QCOMPARE(form.fields[2].second, QStringLiteral("2026-12-30"));
        if (!sentNote.isEmpty())
            QCOMPARE(form.fields[3].second, sentNote);
        QCOMPARE(form.files.size(), 1);
        QCOMPARE(form.files[0].name, QStringLiteral("file"));
        // The quote and the line break are percent-escaped. A raw quote would end the filename
        // early, and a raw line break would let the rest of the name start a header line of its
        // own.
        QCOMPARE(*form.files[0].filename, QStringLiteral("a%22b%0D%0Ac.png"));
        QCOMPARE(form.files[0].bytes, png);
        QVERIFY(!rig.server.requests().last().body.contains("\r\nc.png"));
    }

    // The amount and the receipt are checked before anything is sent.
    void formRefusesWithoutARequest_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("receipt");
        QTest::addColumn<ProofFormController::Problem>("problem");
        // Each row breaks one thing only: the rows with a bad amount have a receipt, and the row
        // without a receipt has a valid amount. The reported problem therefore has one possible
        // cause.
        QTest::newRow("zero") << "0" << true << ProofFormController::Problem::amount;
        QTest::newRow("letters") << "abc" << true << ProofFormController::Problem::amount;
        QTest::newRow("empty") << "" << true << ProofFormController::Problem::amount;
        QTest::newRow("three decimals") << "12,345" << true << ProofFormController::Problem::amount;
        QTest::newRow("no receipt") << "45" << false << ProofFormController::Problem::receipt;
    }
    void formRefusesWithoutARequest()
    {
        QFETCH(QString, amount);
        QFETCH(bool, receipt);
        QFETCH(ProofFormController::Problem, problem);
        Rig rig;
        ProofFormController form(rig.proofsApi, "r1", kAccount, std::nullopt, rig.clock);
        if (receipt) {
            // The folder is deleted at the end of this block, so the form must have read the
            // picture by then; the wait for form.receipt() inside the block sees to it.
            QTemporaryDir dir;
            const QString path = dir.filePath("receipt.png");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\x89PNG\r\n\x1A\n");
            file.close();
            // Stands in for the user's choice: the next file dialog yields this path, so it has to
            // be set before pickReceipt().
            FileDialogs::setNextFileName(path);
            form.pickReceipt();
            QTRY_VERIFY(form.receipt());
        }
        form.setAmountText(amount);
        form.submit();
        QCOMPARE(form.problem(), problem);
        QVERIFY(!form.busy());
        // A request might be queued on the event loop rather than sent at once. Letting the posted
        // events run first gives it the chance to show up in the counts below.
        drainPostedEvents();
        QCOMPARE(requestsUnderWay(rig.client), 0);
        // The session signIn() stored reaches storage before the rig goes.
        QTRY_VERIFY(!rig.backend->values.isEmpty());
        QCOMPARE(rig.server.requests().size(), 0);
        FileDialogs::resetTestHooks();
    }

    // A receipt the platform would refuse is refused as soon as it is picked, with the platform's
    // code, and nothing goes up; the next picture that it takes answers the refusal.
    void receiptsThePlatformRefusesAreRefusedWhenPicked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("refusal");
        // 6 MB is over the limit, and the row with exactly 5 MB further down is accepted, so the
        // limit itself is still allowed.
        QTest::newRow("6 MB picture") << "receipt.png" << kPngHead << qint64(6 * 1024 * 1024) << "FILE_TOO_LARGE";
        QTest::newRow("120 MB picture") << "scan.jpg" << QByteArray("\xFF\xD8\xFF\xE0") << qint64(120 * 1024 * 1024)
                                        << "FILE_TOO_LARGE";
        // The name says jpg, but the content decides. The size of 21 equals the length of the
        // text, so no zeros are added.
        QTest::newRow("text named jpg") << "receipt.jpg" << QByteArray("Virement CCP 4500 DA\n") << qint64(21)
                                        << "UNSUPPORTED_FILE";
        QTest::newRow("empty file") << "receipt.png" << QByteArray() << qint64(0) << "UNSUPPORTED_FILE";
        // The explicit length is needed because the head holds zero bytes; read as a C string it
        // would end after 5 of its 16 bytes. RIFF is a container for several formats, so the WEBP
        // mark at byte 8 has to be checked as well.
        QTest::newRow("RIFF but not WEBP")
            << "receipt.webp" << QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16) << qint64(16) << "UNSUPPORTED_FILE";
        // Opening what is no regular file may wait for ever (a pipe): it is not opened. Size -1: a folder.
        QTest::newRow("folder named jpg") << "receipt.jpg" << QByteArray() << qint64(-1) << "UNREADABLE_FILE";
        QTest::newRow("5 MB picture") << "receipt.jpg" << QByteArray("\xFF\xD8\xFF\xE0") << qint64(5 * 1024 * 1024)
                                      << "";
        QTest::newRow("webp picture") << "receipt.webp" << QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16) << qint64(16) << "";
    }
    void receiptsThePlatformRefusesAreRefusedWhenPicked()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, head);
        QFETCH(qint64, size);
        QFETCH(QString, refusal);
        // A failed check leaves a test early, before any reset at its end, so the static hooks are
        // reset at the start here.
        FileDialogs::resetTestHooks();
        Rig rig;
        QTemporaryDir dir;
        ProofFormController form(rig.proofsApi, "r1", kAccount, std::nullopt, rig.clock);
        form.setAmountText("45");
        // Makes what the row describes under the given name and returns its path: a file of `size`
        // bytes, or a folder when the size is negative.
        const auto chosen = [&dir, head, size](const QString& file) {
            if (size >= 0)
                return receiptFile(dir, file, head, size);
            QDir(dir.path()).mkdir(file);
            return dir.filePath(file);
        };
        FileDialogs::setNextFileName(chosen(name));
        form.pickReceipt();
        if (refusal.isEmpty()) {
            QTRY_VERIFY(form.receipt());
            QCOMPARE(form.receipt()->name, name);
            // The receipt holds the whole file and not just the head that was checked.
            QCOMPARE(form.receipt()->bytes.size(), size);
            QVERIFY(form.receipt()->bytes.startsWith(head));
            QCOMPARE(form.problem(), ProofFormController::Problem::none);
            return;
        }
        QTRY_COMPARE(form.problem(), ProofFormController::Problem::refused);
        QCOMPARE(form.refusalCode(), refusal);
        QVERIFY(!form.receipt());
        // The refused picture was not kept, so submitting now reports a missing receipt in place
        // of the refusal.
        form.submit();
        QCOMPARE(form.problem(), ProofFormController::Problem::receipt);
        QCOMPARE(rig.server.count("POST", "/organizations/r1/payment-proofs"), 0);

        // Brings the refusal back, since submit() has just replaced it, so that the good picture
        // below has one to clear. The prefix gives the second file or folder a path of its own.
        FileDialogs::setNextFileName(chosen("again-" + name));
        form.pickReceipt();
        QTRY_COMPARE(form.problem(), ProofFormController::Problem::refused);
        FileDialogs::setNextFileName(receiptFile(dir, "good.png", kPngHead, 64));
        form.pickReceipt();
        QTRY_VERIFY(form.receipt());
        QCOMPARE(form.problem(), ProofFormController::Problem::none);
    }

    void transferDayStaysWithinNinetyDays()
    {
        Rig rig;
        ProofFormController form(rig.proofsApi, "r1", kAccount, std::nullopt, rig.clock);
        QCOMPARE(form.paidOn(), QDate(2026, 12, 31));
        QCOMPARE(form.earliestDay(), QDate(2026, 10, 2));
        // A day outside the range is moved to the nearest end and not refused: 1 January becomes 2
        // October, and a day in the next year becomes today.
        form.setPaidOn(QDate(2026, 1, 1));
        QCOMPARE(form.paidOn(), QDate(2026, 10, 2));
        form.setPaidOn(QDate(2027, 1, 5));
        QCOMPARE(form.paidOn(), QDate(2026, 12, 31));
        QCOMPARE(form.method(), QStringLiteral("CCP"));
    }

    void finesNeedTheRestaurant()
    {
        Rig rig;
        OrdersSide side(rig);
        FinesController fines(side.orders);
        // The orders controller has not started yet, so there is no restaurant whose fines could
        // be asked for, and the load fails without a request.
        fines.load();
        QTRY_VERIFY(fines.failed());
        QCOMPARE(rig.server.count("GET", "/organizations/r1/fines"), 0);

        QVERIFY(side.resolve());
        rig.server.on("GET", "/organizations/{id}/fines",
                      FakeResponse::json(jsonObject(R"({"fines": [{"id": 3, "orderNumber": 101, "amountMinor": 50000},
                                                                  {"id": 4, "orderNumber": 102, "amountMinor": 0,
                                                                   "waived": true}]})")));
        fines.load();
        QVERIFY(fines.loading());
        QTRY_VERIFY(!fines.loading());
        QVERIFY(!fines.failed());
        QCOMPARE(fines.fines().size(), 2);
        QCOMPARE(fines.fines()[1].id, 4);

        // A null list is a failed answer and not an empty one.
        rig.server.on("GET", "/organizations/{id}/fines", FakeResponse::json(jsonObject(R"({"fines": null})")));
        fines.load();
        QTRY_VERIFY(fines.failed());
        // The two fines of the earlier load are dropped, so a failure never leaves old figures on
        // show.
        QVERIFY(fines.fines().isEmpty());
    }
};

// The controllers need an event loop but no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(AccountFlowsTest)
#include "account_flows_test.moc"
