// The account page, its payment section and proof dialog, and the fines page, built offscreen over
// the fake platform: what the user sees and what each control sends.
#include "tests/plans/account/account_fixtures.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "tools/standin/standin_images.h"
#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/gaps_l10n.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/date_range_dialog.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_plans/state/payment_proofs_controller.h"
#include "velmora_plans/state/proof_form_controller.h"
#include "velmora_plans/ui/account_page.h"
#include "velmora_plans/ui/fines_page.h"
#include "velmora_plans/ui/payment_proof_section.h"
#include "velmora_plans/ui/proof_dialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// One proof for each status the section words differently. The confirmed one carries 290000
// against the 300000 claimed, so a test can tell which of the two amounts is shown.
const QJsonArray kProofs{
    QJsonObject{{"id", "p2"},
                {"method", "BARIDIMOB"},
                {"amountMinor", 150000},
                {"paidOn", "2026-12-09"},
                {"status", "REJECTED"},
                {"rejectReason", "Receipt unreadable"}},
    QJsonObject{{"id", "p1"},
                {"method", "CCP"},
                {"amountMinor", 300000},
                {"confirmedAmountMinor", 290000},
                {"paidOn", "2026-12-01"},
                {"status", "CONFIRMED"}},
    QJsonObject{
        {"id", "p3"}, {"method", "CCP"}, {"amountMinor", 50000}, {"paidOn", "2026-12-13"}, {"status", "PENDING"}}};

// A fine charged, one waived (without a day) and one of nothing that is not waived.
const QByteArray kFines = R"({"fines": [
    {"id": 1, "orderNumber": 101, "amountMinor": 50000, "createdAt": "2026-12-03T19:05:00Z"},
    {"id": 2, "orderNumber": 102, "amountMinor": 50000, "waived": true, "kind": "NO_RESPONSE"},
    {"id": 3, "orderNumber": 103, "amountMinor": 0, "waived": false, "createdAt": "2026-12-04T12:00:00Z"}]})";

// Every text a user sees under `root`.
QStringList shownTexts(const QWidget* root)
{
    QStringList texts;
    // Two sources are joined: the texts that the shared screen check finds, and those of the
    // BidiText widgets, which are collected separately below.
    for (const auto& [widget, text] : screen_checks::shownTexts(root))
        texts.append(text);
    for (const BidiText* bidi : root->findChildren<BidiText*>()) {
        // Visibility is judged relative to `root`, so a hidden child is left out even when its
        // text is set.
        if (bidi->isVisibleTo(root))
            texts.append(bidi->text());
    }
    return texts;
}

// A moment's local day (and time) as the screens write it, kept left to right.
QString planLtrDay(const QDateTime& moment, bool withTime = false)
{
    // A day alone is written in full; a moment with its time keeps the short day.
    const QString format = withTime ? QStringLiteral("dd/MM HH:mm") : QStringLiteral("dd/MM/yyyy");
    // The expected text goes through local time, so it holds in whatever time zone the tests run.
    // The two marks are Unicode isolates, which keep the digits in order inside Arabic text.
    return QStringLiteral("\u2066") + moment.toLocalTime().toString(format) + QStringLiteral("\u2069");
}

QString bidiText(const QWidget* root, const QString& key)
{
    const BidiText* text = find<BidiText>(root, key);
    return text ? text->text() : QStringLiteral("<none>");
}

// The test-run marker hides the receipt picker; the proof tests need it, so they lift the marker
// for their own length.
struct WithoutTestRunMarker
{
    // Members are initialised before the constructor body runs, so the value is read before the
    // variable is removed.
    QByteArray saved = qgetenv("VELMORA_TEST_RUN");
    WithoutTestRunMarker() { qunsetenv("VELMORA_TEST_RUN"); }
    ~WithoutTestRunMarker() { qputenv("VELMORA_TEST_RUN", saved); }
};

// A receipt on disk under a name that tries to add a header line.
struct Receipt
{
    QTemporaryDir dir;
    // Built from `dir`, which therefore has to be declared above it. The folder goes with this
    // struct, so a Receipt must live until the dialog has read the file.
    QString path = dir.filePath(QStringLiteral("a\"b\r\nc.png"));
    // The length of 17 takes in the closing zero of the literal, so the upload test also covers a
    // zero byte.
    QByteArray bytes{"\x89PNG\r\n\x1A\n-receipt", 17};
    Receipt()
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
};

// The usual sequence is to construct the rig, replace answers with statement() or view(), and then
// call open(), because the page asks for its data once it is opened. The platform and the clock
// are declared before the navigator, so they outlive the widgets that use them.
struct ScreenRig
{
    ThemedScreen themed;
    PlatformRig platform{accountTiming()};
    ManualClock clock{QDateTime(QDate(2026, 12, 14), QTime(12, 0))};
    std::unique_ptr<Navigator> navigator;
    // This struct hands the page to the navigator and never deletes it, so it keeps a pointer that
    // turns null when the page goes.
    QPointer<AccountPage> page;

    explicit ScreenRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : themed{code, brightness}
    {
        platform.signIn();
        statement(statementJson(-500, "OK"));
        view(paymentViewJson({"CCP", "BARIDIMOB"}, kProofs));
        // The last notice is static; without the reset, a text from an earlier test could satisfy
        // a check in this one.
        Notice::resetTestHooks();
    }
    ~ScreenRig()
    {
        // The widgets go first, so no open page or dialog is left when the file dialog hooks are
        // reset.
        navigator.reset();
        FileDialogs::resetTestHooks();
    }
    FakePlatform& server() { return platform.server; }
    void statement(const QJsonObject& json)
    {
        server().on("GET", "/organizations/{id}/account-statement", FakeResponse::json(json));
    }
    void view(const QJsonObject& json)
    {
        server().on("GET", "/organizations/{id}/payment-proofs", FakeResponse::json(json));
    }

    AccountPage& open(const QString& organizationId = QStringLiteral("r1"), QSize size = {900, 1600})
    {
        // The period comes from this clock, set to 14 December 2026, so the expected dates do not
        // depend on the day the tests run.
        page = new AccountPage(AccountControllers::make(platform.client, organizationId, clock), themed.locale, clock);
        navigator = std::make_unique<Navigator>(page);
        navigator->resize(size);
        navigator->show();
        return *page;
    }
    // The statement and, under it, the payment section have loaded.
    bool loaded()
    {
        return QTest::qWaitFor(
            [this] {
                // The section is looked up again on every turn, because it may not exist until the
                // statement has loaded. An account is part of the condition, so tests without one
                // cannot use this wait and look for the agent's text instead.
                auto* section = find<PaymentProofSection>(page, PaymentProofSection::key);
                return section && !section->controller().loading() && section->controller().view().account &&
                       visibleIn(page, PaymentProofSection::sentKey);
            },
            5000);
    }
    ProofDialog* openProofDialog()
    {
        QTest::mouseClick(find<QPushButton>(page, PaymentProofSection::sentKey), Qt::LeftButton);
        ProofDialog* dialog = nullptr;
        // The dialog is polled for after the click, up to 3 s. The result is null when none
        // opened, so callers check it before they use it.
        const bool opened = QTest::qWaitFor([&] { return (dialog = openDialog<ProofDialog>()) != nullptr; }, 3000);
        return opened ? dialog : nullptr;
    }
    QList<RecordedRequest> uploads() { return server().requests("POST", "/organizations/r1/payment-proofs"); }
};

// Lets a member initialiser sign in: FinesScreen needs the session before it builds OrdersSide
// from the same rig, and an initialiser has no room for a separate statement.
PlatformRig& signedIn(PlatformRig& platform)
{
    platform.signIn();
    return platform;
}

// The fines page of the signed-in owner's restaurant, "r1", shown once it resolved.
struct FinesScreen
{
    ThemedScreen themed;
    PlatformRig platform{accountTiming()};
    OrdersSide side{signedIn(platform)};
    // Declared last and so destroyed first: the controller inside the page refers to
    // `side.orders`.
    std::unique_ptr<FinesPage> page;

    explicit FinesScreen(const QString& code = QStringLiteral("en")) : themed{code} {}

    // Answers the fines with `fines` and shows the page; false when the restaurant did not resolve.
    bool open(const FakeResponse& fines)
    {
        // The restaurant has to resolve before the page is built, since loading fines without one
        // fails and sends nothing.
        if (!side.resolve())
            return false;
        platform.server.on("GET", "/organizations/{id}/fines", fines);
        page = std::make_unique<FinesPage>(std::make_unique<FinesController>(side.orders), themed.locale);
        page->resize(900, 1200);
        page->show();
        return true;
    }
};

void type(QWidget* dialog, const char* key, const QString& text)
{
    auto* field = find<QLineEdit>(dialog, QString::fromLatin1(key));
    // The amount may be prefilled, and typed keys would be added to it: "45" typed after "5" would
    // make "545".
    field->clear();
    // Real key events are sent, so the field reports the edits to the dialog as it would for a
    // user.
    QTest::keyClicks(field, text);
}

void click(QWidget* root, const char* key)
{
    QTest::mouseClick(find<QPushButton>(root, QString::fromLatin1(key)), Qt::LeftButton);
}

} // namespace

// The pages are driven through their widgets, found by key, and checked both by the text shown and
// by the requests that reached the fake platform. Most waits are QTRY checks, because answers
// arrive through the event loop.
class AccountScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests, so that every screen is laid out and drawn with the app's own
    // fonts.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void statementShowsItsFiguresAndWarning_data()
    {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<QString>("balanceTitle");
        QTest::addColumn<QString>("warning");
        // A missing status reads as "OK", so owing money does not bring up a warning by itself.
        QTest::newRow("no status, owing")
            << QJsonValue(QJsonValue::Undefined) << qint64(-500) << "Current balance (you owe)"
            << "";
        QTest::newRow("OK, nothing owed") << QJsonValue("OK") << qint64(0) << "Current balance (in your favour)"
                                          << "";
        // The figures fit the status: a debt of 1600000 leaves 400000 before the limit of 2000000,
        // which is inside the margin of 500000.
        QTest::newRow("low balance") << QJsonValue("LOW_BALANCE") << qint64(-1600000) << "Current balance (you owe)"
                                     << "You are close to the debt limit. Pay before orders stop.";
        // Here the debt is exactly the limit.
        QTest::newRow("blocked") << QJsonValue("BLOCKED") << qint64(-2000000) << "Current balance (you owe)"
                                 << "Debt limit reached: orders are paused until you pay.";
    }
    void statementShowsItsFiguresAndWarning()
    {
        QFETCH(QJsonValue, status);
        QFETCH(qint64, balance);
        QFETCH(QString, balanceTitle);
        QFETCH(QString, warning);
        ScreenRig rig;
        rig.statement(statementJson(balance, status));
        AccountPage& page = rig.open();
        QTRY_VERIFY(visibleIn(&page, AccountPage::balanceKey));
        QCOMPARE(page.title(), QStringLiteral("My account with Velmora"));
        // The clock says 14 December, yet the period runs to the 31st: the page opens on the whole
        // month and not on the days so far.
        QCOMPARE(rig.server().requests().first().query.toString(), QStringLiteral("from=2026-12-01&to=2026-12-31"));
        const QStringList texts = shownTexts(&page);
        QVERIFY(texts.contains(balanceTitle));
        // The amount is shown without its sign; the title above it says whether it is owed or in
        // the restaurant's favour.
        QCOMPARE(bidiText(&page, AccountPage::balanceKey), money(u"en", std::abs(balance)));
        QCOMPARE(bidiText(&page, AccountPage::dueKey), money(u"en", 75000));
        QCOMPARE(bidiText(&page, AccountPage::paidKey), money(u"en", 30000));
        QCOMPARE(bidiText(&page, AccountPage::pointsKey), money(u"en", 1200));
        QCOMPARE(bidiText(&page, AccountPage::limitKey), money(u"en", 2000000));
        // Checks both directions: a warning must show when one is expected, and must stay hidden
        // in the rows without a text.
        QCOMPARE(visibleIn(&page, AccountPage::warningKey), !warning.isEmpty());
        if (!warning.isEmpty())
            QCOMPARE(bidiText(&page, AccountPage::warningKey), warning);
    }

    void itemsShowTheirOrderDayAndState()
    {
        ScreenRig rig;
        AccountPage& page = rig.open();
        QVERIFY(rig.loaded());
        const QStringList texts = shownTexts(&page);
        const QString day = planLtrDay(QDateTime(QDate(2026, 12, 3), QTime(11, 20), Qt::UTC));
        // The order number is isolated and starts with a left-to-right mark, which keeps the "#"
        // in front of the digits in Arabic too.
        QVERIFY(texts.contains(QStringLiteral("\u2066\u200E#101\u2069 · ") + day + QStringLiteral(" · ") +
                               money(u"en", 250000)));
        QVERIFY(texts.contains(money(u"en", 25000)));
        QCOMPARE(bidiText(&page, AccountPage::commissionsTotalKey), money(u"en", 25000));
        // The charged penalties are set apart by the theme's error colour, which is read from the
        // page so that the check follows the theme.
        QCOMPARE(find<BidiText>(&page, AccountPage::penaltiesTotalKey)->palette().color(QPalette::WindowText),
                 vm(&page).error);
        // A penalty without amount that is not waived was waived for the launch; a waived one says why.
        QVERIFY(texts.contains(QStringLiteral("\u2066\u200E#103\u2069 ·  · Missed order: not answered in time")));
        // Penalty 103 has neither time nor kind, so its line keeps an empty place for the day and
        // uses the general wording. Its amount of 0 without a waiver is what brings up the launch
        // text.
        QVERIFY(texts.contains(money(u"en", 0) + QStringLiteral(" · Waived during the launch period")));
        QVERIFY(texts.contains(QStringLiteral("Waived")));
        QVERIFY(texts.contains(QStringLiteral("Waived because: Road closed")));
        QVERIFY(!texts.contains(QStringLiteral("No penalties in this period.")));
    }

    void failedLoadOffersRetry()
    {
        ScreenRig rig;
        rig.server().on("GET", "/organizations/{id}/account-statement", FakeResponse::json(jsonObject("{}")));
        AccountPage& page = rig.open();
        QTRY_VERIFY(visibleIn(&page, AccountPage::retryKey));
        QVERIFY(shownTexts(&page).contains(QStringLiteral("Could not load the statement.")));
        // Payment is not offered while there is no statement to pay against.
        QVERIFY(!visibleIn(&page, PaymentProofSection::key));
        // The good answer has to be in place before the click, because Retry asks at once.
        rig.statement(statementJson(0));
        click(&page, AccountPage::retryKey);
        QTRY_VERIFY(visibleIn(&page, AccountPage::balanceKey));
        // One request for the failed load and one for Retry: an answer that arrives but does not
        // decode is not asked for again by itself.
        QCOMPARE(rig.server().count("GET", "/organizations/r1/account-statement"), 2);
    }

    // Without a restaurant there is nothing to load and no payment to offer.
    void withoutARestaurantNothingLoads()
    {
        ScreenRig rig;
        // The page still opens with an empty id and shows the same Retry as a failed load.
        AccountPage& page = rig.open(QString());
        QTRY_VERIFY(visibleIn(&page, AccountPage::retryKey));
        QCOMPARE(rig.server().requests().size(), 0);
    }

    void periodComesFromTheRangeDialog()
    {
        ScreenRig rig;
        AccountPage& page = rig.open();
        QTRY_VERIFY(visibleIn(&page, AccountPage::rangeKey));
        QCOMPARE(bidiText(&page, AccountPage::rangeLabelKey),
                 QStringLiteral("\u206601/12/2026\u2069 → \u206631/12/2026\u2069"));

        click(&page, AccountPage::rangeKey);
        DateRangeDialog* dialog = nullptr;
        // The assignment inside the check is deliberate: each attempt looks for the dialog again,
        // and the one found is kept for the lines below.
        QTRY_VERIFY((dialog = openDialog<DateRangeDialog>()));
        QCOMPARE(dialog->range(), std::optional(DateRange{QDate(2026, 12, 1), QDate(2026, 12, 31)}));
        click(dialog, DateRangeDialog::cancelKey);
        QTRY_VERIFY(!openDialog<DateRangeDialog>());
        // Cancelling keeps the period, so only the request made on opening has been sent.
        QCOMPARE(rig.server().count("GET", "/organizations/r1/account-statement"), 1);

        click(&page, AccountPage::rangeKey);
        QTRY_VERIFY((dialog = openDialog<DateRangeDialog>()));
        // The first tap begins a new range in place of the one the dialog opened with, and the
        // second tap ends it.
        dialog->tap(QDate(2026, 11, 2));
        dialog->tap(QDate(2026, 11, 29));
        click(dialog, DateRangeDialog::okKey);
        QTRY_COMPARE(rig.server().count("GET", "/organizations/r1/account-statement"), 2);
        // Read from the requests for the statement alone, since the payment section sends its own
        // reads in between.
        QCOMPARE(rig.server().requests("GET", "/organizations/r1/account-statement").last().query.toString(),
                 QStringLiteral("from=2026-11-02&to=2026-11-29"));
        QTRY_COMPARE(bidiText(&page, AccountPage::rangeLabelKey),
                     QStringLiteral("\u206602/11/2026\u2069 → \u206629/11/2026\u2069"));
    }

    void arabicPeriodPointsLeft()
    {
        ScreenRig rig(QStringLiteral("ar"));
        AccountPage& page = rig.open();
        QTRY_VERIFY(visibleIn(&page, AccountPage::rangeLabelKey));
        // The arrow turns to follow the reading direction, while each date stays isolated and
        // keeps its digits in order.
        QCOMPARE(bidiText(&page, AccountPage::rangeLabelKey),
                 QStringLiteral("\u206601/12/2026\u2069 ← \u206631/12/2026\u2069"));
        QCOMPARE(page.layoutDirection(), Qt::RightToLeft);
    }

    void paymentSectionShowsTheAccountAndTheProofs()
    {
        ScreenRig rig;
        AccountPage& page = rig.open();
        QVERIFY(rig.loaded());
        QCOMPARE(bidiText(&page, PaymentProofSection::howKey),
                 QStringLiteral("Pay at your agent, or by CCP / BaridiMob transfer to the Velmora account:"));
        QCOMPARE(find<QLabel>(&page, PaymentProofSection::accountKey)->text(),
                 QStringLiteral("\u20660079999900123\u2069"));
        const QStringList texts = shownTexts(&page);
        QVERIFY(texts.contains(QStringLiteral("Holder SARL Velmora")));
        // The proof was sent for 300000 and confirmed for 290000; the confirmed amount is the one
        // shown.
        QVERIFY(texts.contains(money(u"en", 290000) + QStringLiteral(" · CCP · \u206601/12/2026\u2069")));
        QVERIFY(texts.contains(QStringLiteral("Confirmed")));
        QVERIFY(texts.contains(QStringLiteral("Rejected: Receipt unreadable")));
        QVERIFY(texts.contains(QStringLiteral("Under review")));
        // The widget of each proof is found by the prefix followed by the proof's id.
        for (const char* id : {"p1", "p2", "p3"})
            QVERIFY(visibleIn(&page, QString::fromLatin1(PaymentProofSection::proofKeyPrefix) + id));

        click(&page, PaymentProofSection::copyKey);
        // The label wraps the number in direction marks, but the clipboard must hold the bare
        // digits, or the pasted number would carry invisible characters.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0079999900123"));
        QCOMPARE(Notice::lastText(), QStringLiteral("Account number copied."));
    }

    // An account without a number, or a view that fails to load, leaves paying at the agent.
    void withoutAnAccountOnlyTheAgent_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("no number") << QByteArray(R"({"account": {"methods": ["CCP"], "accountNumber": ""}})");
        // The proofs are text where a list belongs, so the whole view fails to read; the page
        // treats that like having no account.
        QTest::newRow("broken answer") << QByteArray(R"({"proofs": "none"})");
    }
    void withoutAnAccountOnlyTheAgent()
    {
        QFETCH(QByteArray, answer);
        ScreenRig rig;
        rig.view(jsonObject(answer));
        AccountPage& page = rig.open();
        // loaded() cannot be used here, because it waits for an account that never comes.
        QTRY_VERIFY(visibleIn(&page, PaymentProofSection::agentOnlyKey));
        QCOMPARE(bidiText(&page, PaymentProofSection::agentOnlyKey), QStringLiteral("Pay at your agent."));
        QVERIFY(!visibleIn(&page, PaymentProofSection::sentKey));
        QVERIFY(!visibleIn(&page, PaymentProofSection::howKey));
    }

    // The whole proof as the user sends it: the owed amount prefilled, the method chosen, a blank
    // note, the receipt from the file dialog under a name that tries to add a header line.
    void proofDialogSendsTheProof()
    {
        // The marker must be lifted before the dialog opens, as it decides whether the picker is
        // there. Declared first, this object is destroyed last and restores the variable after the
        // screen has gone.
        WithoutTestRunMarker marker;
        Receipt receipt;
        ScreenRig rig;
        rig.server().on("POST", "/organizations/{id}/payment-proofs",
                        FakeResponse::json(201, QJsonObject{{"id", "p9"},
                                                            {"method", "BARIDIMOB"},
                                                            {"amountMinor", 500},
                                                            {"paidOn", "2026-12-14"},
                                                            {"status", "PENDING"}}));
        rig.open();
        QVERIFY(rig.loaded());
        ProofDialog* dialog = rig.openProofDialog();
        QVERIFY(dialog);
        // The statement's balance is -500, which is a debt of 5 whole dinars.
        QCOMPARE(find<QLineEdit>(dialog, ProofDialog::amountKey)->text(), QStringLiteral("5"));
        QCOMPARE(find<QPushButton>(dialog, ProofDialog::dateKey)->text(),
                 QStringLiteral("Transfer date: \u206614/12/2026\u2069"));
        auto* method = find<QComboBox>(dialog, ProofDialog::methodKey);
        QCOMPARE(method->count(), 2);
        method->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which a combo box sends only for a user's
        // choice, so the signal is emitted by hand.
        emit method->activated(1);
        type(dialog, ProofDialog::noteKey, QStringLiteral("   "));
        QVERIFY(!visibleIn(dialog, ProofDialog::receiptCantKey));
        // The name must be set before the click, since the click opens the file dialog that uses
        // it.
        FileDialogs::setNextFileName(receipt.path);
        click(dialog, ProofDialog::receiptKey);
        // Reading the file takes a few turns of the event loop. The button shows the name once the
        // receipt is held, and only then can the proof be submitted.
        QTRY_COMPARE(find<QPushButton>(dialog, ProofDialog::receiptKey)->text(), QStringLiteral("a\"b\r\nc.png"));
        click(dialog, ProofDialog::submitKey);

        QTRY_COMPARE(rig.uploads().size(), 1);
        const RecordedRequest sent = rig.uploads().first();
        QList<std::pair<QString, QString>> fields;
        QList<standin::MultipartPart> files;
        for (const standin::MultipartPart& part : standin::multipartParts(sent.header("content-type"), sent.body)) {
            if (part.filename)
                files.append(part);
            else
                fields.append({part.name, QString::fromUtf8(part.bytes)});
        }
        // The "5" in the field goes up as 500 minor units. Comparing the whole list also proves
        // that the blank note is left out and that the order is kept.
        QCOMPARE(fields, (QList<std::pair<QString, QString>>{
                             {"method", "BARIDIMOB"}, {"amountMinor", "500"}, {"paidOn", "2026-12-14"}}));
        QCOMPARE(files.size(), 1);
        QCOMPARE(files[0].name, QStringLiteral("file"));
        QCOMPARE(files[0].bytes, receipt.bytes);

        // The section tells it once the dialog's answer reaches it, a turn of the event loop after
        // the dialog closed.
        QTRY_VERIFY(!openDialog<ProofDialog>());
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Proof received. We will check it and top up your balance."));
        // The first read came with the page; the second shows that the section loads the proofs
        // again after a success.
        QTRY_COMPARE(rig.server().count("GET", "/organizations/r1/payment-proofs"), 2);
    }

    // Asked for the receipt's picture, the dialog stops asking once one is chosen.
    void choosingTheReceiptAnswersItsError()
    {
        WithoutTestRunMarker marker;
        Receipt receipt;
        ScreenRig rig;
        rig.open();
        QVERIFY(rig.loaded());
        ProofDialog* dialog = rig.openProofDialog();
        QVERIFY(dialog);
        // The amount is already prefilled with "5", so the receipt is the only thing missing and
        // the error can only be about that.
        click(dialog, ProofDialog::submitKey);
        QTRY_VERIFY(visibleIn(dialog, ProofDialog::errorKey));
        FileDialogs::setNextFileName(receipt.path);
        click(dialog, ProofDialog::receiptKey);
        QTRY_COMPARE(find<QPushButton>(dialog, ProofDialog::receiptKey)->text(), QStringLiteral("a\"b\r\nc.png"));
        // The error has to go when the picture is chosen, without another submit.
        QVERIFY(!visibleIn(dialog, ProofDialog::errorKey));
        QCOMPARE(rig.uploads().size(), 0);
        // The dialog is closed before the rig is destroyed, so it does not outlast the page that
        // opened it.
        dialog->reject();
    }

    // Each refusal of the platform shows its own text; the dialog stays with what was typed.
    void refusalsShowTheirText_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("account") << "PAYMENT_ACCOUNT_NOT_SET"
                                 << "Transfers are not available now. Pay at your agent.";
        QTest::newRow("method") << "PAYMENT_METHOD_DISABLED"
                                << "This method is not accepted now.";
        QTest::newRow("future") << "PAID_ON_FUTURE"
                                << "The transfer date is in the future.";
        QTest::newRow("too old") << "PAID_ON_TOO_OLD"
                                 << "Transfer older than 90 days. Contact support.";
        QTest::newRow("too large") << "FILE_TOO_LARGE"
                                   << "Image too large (5 MB max).";
        QTest::newRow("not an image") << "UNSUPPORTED_FILE"
                                      << "The file is not an accepted image.";
        QTest::newRow("too many") << "TOO_MANY_PENDING"
                                  << "You have 5 proofs under review. Wait for the answer.";
        // A code without wording of its own gets the general text, and so does a connection that
        // ends without an answer.
        QTest::newRow("other code") << "VALIDATION"
                                    << "Could not send. Try again.";
        // An empty code is this table's sign for a broken connection; the test turns it into
        // closeMidway().
        QTest::newRow("no answer") << ""
                                   << "Could not send. Try again.";
    }
    void refusalsShowTheirText()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        WithoutTestRunMarker marker;
        Receipt receipt;
        ScreenRig rig;
        rig.server().on("POST", "/organizations/{id}/payment-proofs",
                        code.isEmpty() ? FakeResponse::closeMidway() : FakeResponse::error(400, code));
        rig.open();
        QVERIFY(rig.loaded());
        ProofDialog* dialog = rig.openProofDialog();
        QVERIFY(dialog);
        // A comma with two decimals is a valid amount, so the form's own check passes and the
        // refusal comes from the platform.
        type(dialog, ProofDialog::amountKey, QStringLiteral("45,50"));
        type(dialog, ProofDialog::noteKey, QStringLiteral("CCP 12"));
        FileDialogs::setNextFileName(receipt.path);
        click(dialog, ProofDialog::receiptKey);
        // Without this wait the submit could come before the file is read, and the dialog would
        // ask for a receipt instead of sending.
        QTRY_VERIFY(dialog->controller().receipt());
        click(dialog, ProofDialog::submitKey);
        QTRY_COMPARE(bidiText(dialog, ProofDialog::errorKey), text);
        QVERIFY(openDialog<ProofDialog>());
        QCOMPARE(find<QLineEdit>(dialog, ProofDialog::amountKey)->text(), QStringLiteral("45,50"));
        QCOMPARE(find<QLineEdit>(dialog, ProofDialog::noteKey)->text(), QStringLiteral("CCP 12"));
        // The button has to come back after a refusal, so that the user can correct the proof and
        // send it again.
        QVERIFY(find<QPushButton>(dialog, ProofDialog::submitKey)->isEnabled());
        // A single upload, even in the row where the connection breaks: a proof is not sent again
        // by itself, since the platform may already have taken the first one.
        QCOMPARE(rig.uploads().size(), 1);
        dialog->reject();
    }

    // A picture the platform would refuse is refused as soon as it is picked, in the platform's own
    // words and the user's language; the dialog then has no receipt to send.
    void aReceiptThePlatformRefusesIsRefusedWhenPicked_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("text");
        QTest::newRow("too large") << "en" << kPngHead << qint64(6 * 1024 * 1024) << "Image too large (5 MB max).";
        // The 9 bytes are the whole text, so the file is small enough and is refused for its
        // content alone.
        QTest::newRow("not a picture") << "en" << QByteArray("%PDF-1.7\n") << qint64(9)
                                       << "The file is not an accepted image.";
        QTest::newRow("too large, French")
            << "fr" << kPngHead << qint64(6 * 1024 * 1024) << "Image trop grande (5 Mo au plus).";
        QTest::newRow("not a picture, Arabic")
            << "ar" << QByteArray("%PDF-1.7\n") << qint64(9) << "الملف ليس صورة مقبولة.";
    }
    void aReceiptThePlatformRefusesIsRefusedWhenPicked()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, head);
        QFETCH(qint64, size);
        QFETCH(QString, text);
        WithoutTestRunMarker marker;
        QTemporaryDir dir;
        ScreenRig rig(language);
        rig.open();
        QVERIFY(rig.loaded());
        ProofDialog* dialog = rig.openProofDialog();
        QVERIFY(dialog);
        type(dialog, ProofDialog::amountKey, QStringLiteral("45"));
        // The file is called receipt.jpg in every row, so the name cannot explain the differing
        // refusals: the first depends on the size and the other on the leading bytes.
        FileDialogs::setNextFileName(receiptFile(dir, QStringLiteral("receipt.jpg"), head, size));
        click(dialog, ProofDialog::receiptKey);
        QTRY_COMPARE(bidiText(dialog, ProofDialog::errorKey), text);
        // The button keeps its invitation to pick, which shows that the refused file was not
        // taken.
        QCOMPARE(find<QPushButton>(dialog, ProofDialog::receiptKey)->text(),
                 GapsL10n::forLang(language).payReceiptPick());
        click(dialog, ProofDialog::submitKey);
        // Submitting replaces the refusal with the request for a receipt, in the language of the
        // screen.
        QCOMPARE(bidiText(dialog, ProofDialog::errorKey), GapsL10n::forLang(language).payErrReceipt());
        QCOMPARE(rig.uploads().size(), 0);
        dialog->reject();
    }

    void checksSendNothing_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("receipt");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << "0" << true << "Enter the amount in dinars.";
        // The letters are really typed, so this also covers whatever the field itself lets
        // through: either way the amount is not valid.
        QTest::newRow("letters") << "abc" << true << "Enter the amount in dinars.";
        QTest::newRow("no receipt") << "45" << false << "Choose the receipt photo.";
    }
    void checksSendNothing()
    {
        QFETCH(QString, amount);
        QFETCH(bool, receipt);
        QFETCH(QString, text);
        WithoutTestRunMarker marker;
        Receipt file;
        ScreenRig rig;
        rig.open();
        QVERIFY(rig.loaded());
        ProofDialog* dialog = rig.openProofDialog();
        QVERIFY(dialog);
        type(dialog, ProofDialog::amountKey, amount);
        if (receipt) {
            FileDialogs::setNextFileName(file.path);
            click(dialog, ProofDialog::receiptKey);
            // In the rows with a receipt it must be held before submitting, so that the bad amount
            // is the only problem left.
            QTRY_VERIFY(dialog->controller().receipt());
        }
        click(dialog, ProofDialog::submitKey);
        QCOMPARE(bidiText(dialog, ProofDialog::errorKey), text);
        // Gives a request that is only queued the chance to start, so that the zeros below mean
        // that nothing was sent.
        drainPostedEvents();
        QCOMPARE(requestsUnderWay(rig.platform.client), 0);
        QCOMPARE(rig.uploads().size(), 0);
        // Cancel neither confirms nor reloads.
        click(dialog, ProofDialog::cancelKey);
        QTRY_VERIFY(!openDialog<ProofDialog>());
        // The rig cleared the last notice when it was built, so an empty text means that none was
        // shown since.
        QVERIFY(Notice::lastText().isEmpty());
        QCOMPARE(rig.server().count("GET", "/organizations/r1/payment-proofs"), 1);
    }

    // In a test run no picture can be picked: the dialog says so and cannot send. One method needs
    // no choice.
    void underTheTestRunMarkerNothingCanBeSent()
    {
        // No WithoutTestRunMarker here: the test relies on VELMORA_TEST_RUN being set in the
        // environment it is run in.
        ScreenRig rig;
        // 2.50 dinars is not a whole amount, so the amount field starts empty.
        rig.statement(statementJson(-250));
        rig.view(paymentViewJson({"CCP"}));
        rig.open();
        QVERIFY(rig.loaded());
        ProofDialog* dialog = rig.openProofDialog();
        QVERIFY(dialog);
        QCOMPARE(find<QLineEdit>(dialog, ProofDialog::amountKey)->text(), QString());
        QVERIFY(visibleIn(dialog, ProofDialog::receiptCantKey));
        QVERIFY(!dialog->findChild<QPushButton*>(ProofDialog::receiptKey));
        // With a single method the list is not built at all, and the controller already holds that
        // method.
        QVERIFY(!dialog->findChild<QComboBox*>(ProofDialog::methodKey));
        QVERIFY(!find<QPushButton>(dialog, ProofDialog::submitKey)->isEnabled());
        QCOMPARE(dialog->controller().method(), QStringLiteral("CCP"));
        dialog->reject();
    }

    void finesShowEachFine()
    {
        FinesScreen screen;
        QVERIFY(screen.open(FakeResponse::json(jsonObject(kFines))));
        FinesPage& page = *screen.page;
        // Waits for the last fine of the answer, so the checks below see the whole list.
        QTRY_VERIFY(visibleIn(&page, "fine-3"));
        QCOMPARE(page.title(), QStringLiteral("Fines"));
        QCOMPARE(bidiText(&page, "fine-title-1"),
                 QStringLiteral("Missed order: not answered in time · order no. \u2066101\u2069"));
        const QStringList texts = shownTexts(&page);
        // A charged fine is shown as a negative amount, although the platform sends it as a
        // positive one.
        QVERIFY(texts.contains(money(u"en", -50000)));
        QVERIFY(texts.contains(planLtrDay(QDateTime(QDate(2026, 12, 3), QTime(19, 5), Qt::UTC), true)));
        QVERIFY(texts.contains(QStringLiteral("Waived")));
        // Fine 3 costs 0 and is not waived, which marks it as free during the launch. Fine 2 is
        // waived but has an amount, so it must not carry that mark.
        QVERIFY(visibleIn(&page, "fine-free-3"));
        // A fine without a day has an empty subtitle.
        QStringList waived;
        // The texts are read in the order of the row's children, where the title comes first and
        // the subtitle second.
        for (const BidiText* text : find<QWidget>(&page, "fine-2")->findChildren<BidiText*>())
            waived.append(text->text());
        QCOMPARE(waived.value(1), QString());
        QVERIFY(!visibleIn(&page, "fine-free-2"));
        QVERIFY(texts.contains(QStringLiteral("Waived during the launch period")));
        QVERIFY(!visibleIn(&page, FinesPage::emptyKey));
        // A fine charges 500 DA: the intro does not say the fine is 0.
        QVERIFY(visibleIn(&page, "fines-intro"));
        // When fines do charge, the intro must not claim an amount of nothing; the text is printed
        // on failure to show what it said.
        QVERIFY2(!bidiText(&page, "fines-intro").contains(QStringLiteral("0 DZD")),
                 qPrintable(bidiText(&page, "fines-intro")));
    }

    // The explanation tells what the platform does: too many missed orders stop the restaurant's
    // receiving until it reopens (the board's header says so when it happens), in every language,
    // whether the fines charge or not.
    void finesSayMissedOrdersPauseReceiving_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("fines");
        QTest::addColumn<QString>("said");
        const QMap<QString, QString> said{
            {"ar", QStringLiteral("كثرة الطلبات الفائتة توقف استقبال الطلبات حتى تعيد فتحه.")},
            {"fr",
             QStringLiteral("Trop de commandes manquées suspendent la réception jusqu'à ce que vous la rouvriez.")},
            {"en", QStringLiteral("Too many missed orders pause receiving until you reopen it.")}};
        // Makes two rows for each language, one without fines and one with charged fines, so six
        // in all. The expected sentence is the same in both.
        for (auto it = said.cbegin(); it != said.cend(); ++it) {
            QTest::addRow("%s none", qPrintable(it.key())) << it.key() << QByteArray(R"({"fines": []})") << it.value();
            QTest::addRow("%s charged", qPrintable(it.key())) << it.key() << kFines << it.value();
        }
    }

    void finesSayMissedOrdersPauseReceiving()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, fines);
        QFETCH(QString, said);
        FinesScreen screen(code);
        QVERIFY(screen.open(FakeResponse::json(jsonObject(fines))));
        QTRY_VERIFY(visibleIn(screen.page.get(), "fines-intro"));
        const QString intro = bidiText(screen.page.get(), "fines-intro");
        // Only this sentence is looked for, because the rest of the intro may change with the
        // fines.
        QVERIFY2(intro.contains(said), qPrintable(intro));
    }

    void finesEmptyAndFailed()
    {
        FinesScreen screen(QStringLiteral("fr"));
        // The restaurant resolves first, so the failure comes from the fines call itself.
        QVERIFY(screen.open(FakeResponse::error(500, "BOOM")));
        FinesPage& page = *screen.page;
        PlatformRig& platform = screen.platform;
        QTRY_VERIFY(visibleIn(&page, FinesPage::retryKey));
        QVERIFY(shownTexts(&page).contains(QStringLiteral("Impossible de charger les amendes")));
        platform.server.on("GET", "/organizations/{id}/fines", FakeResponse::json(jsonObject(R"({"fines": []})")));
        click(&page, FinesPage::retryKey);
        QTRY_VERIFY(visibleIn(&page, FinesPage::emptyKey));
        QCOMPARE(bidiText(&page, FinesPage::emptyKey), QStringLiteral("Aucune amende"));
        // One request for opening and one for Retry: the client does not repeat a read by itself
        // after an error 500, although retry delays are set.
        QCOMPARE(platform.server.count("GET", "/organizations/r1/fines"), 2);
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // The row's name ends each picture's file name, so the languages and themes do not
        // overwrite one another.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        {
            // The block ends the account screen, its session and its hooks before the fines screen
            // is built below.
            ScreenRig rig(code, brightness);
            rig.statement(statementJson(-500, "LOW_BALANCE"));
            rig.open(QStringLiteral("r1"), {1366, 768});
            QVERIFY(rig.loaded());
            QVERIFY(saveScreen(rig.navigator.get(), QStringLiteral("account_") + tag));
            // The first picture shows what fits on a common screen; the taller window then brings
            // the lower part of the page into view.
            rig.navigator->resize(900, 2000);
            QVERIFY(saveScreen(rig.navigator.get(), QStringLiteral("account_whole_") + tag));
            // Checked at the tall size, while more of the page is laid out within the window.
            QVERIFY(faintTexts(rig.navigator.get()).isEmpty());

            // Lifted only now, since just the proof dialog below depends on the marker.
            WithoutTestRunMarker marker;
            rig.navigator->resize(1366, 768);
            ProofDialog* dialog = rig.openProofDialog();
            QVERIFY(dialog);
            // Submitting without a receipt brings up the error, so the picture shows the dialog
            // with its message.
            click(dialog, ProofDialog::submitKey);
            QVERIFY(saveScreen(dialog, QStringLiteral("account_proof_dialog_") + tag));
            QTemporaryDir dir;
            FileDialogs::setNextFileName(receiptFile(dir, QStringLiteral("scan.png"), kPngHead, 6 * 1024 * 1024));
            click(dialog, ProofDialog::receiptKey);
            // The refusal comes once the file has been looked at, so the picture has to wait for
            // it.
            QTRY_COMPARE(dialog->controller().problem(), ProofFormController::Problem::refused);
            QVERIFY(saveScreen(dialog, QStringLiteral("account_proof_refused_") + tag));
            dialog->reject();
        }
        {
            ThemedScreen themed{code, brightness};
            PlatformRig platform{accountTiming()};
            platform.signIn();
            // Built here rather than with FinesScreen because the page goes into a Navigator.
            // `side` is declared before it, so the page and its controller are destroyed before
            // the orders they refer to.
            OrdersSide side(platform);
            QVERIFY(side.resolve());
            platform.server.on("GET", "/organizations/{id}/fines", FakeResponse::json(jsonObject(kFines)));
            Navigator navigator(new FinesPage(std::make_unique<FinesController>(side.orders), themed.locale));
            navigator.resize(1366, 768);
            navigator.show();
            QTRY_VERIFY(visibleIn(&navigator, "fine-3"));
            QVERIFY(saveScreen(&navigator, QStringLiteral("fines_") + tag));
            // Looks for hard-to-read texts in each language and theme of the rows, as was done for
            // the account page.
            QVERIFY(faintTexts(&navigator).isEmpty());
        }
    }
};

// Widgets need a full application object, unlike the other two account tests, which run without a
// GUI.
QTEST_MAIN(AccountScreensTest)
#include "account_screens_test.moc"
