// The restaurant details page and its request dialog against the fake platform: what each state
// of the requests shows, cancelling, and what the dialog sends.
#include "tests/restaurant/shop/requests/request_page_rig.h"
#include "tests/support/platform_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/text_table_check.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/l10n/profile_texts.h"
#include "velmora_restaurant/shop/state/profile_request_controller.h"
#include "velmora_restaurant/shop/ui/profile_page.h"
#include "velmora_restaurant/shop/ui/profile_request_dialog.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The path as it is really requested, used to look up recorded requests. Answers are registered
// under the route below, where {org} is a placeholder.
const QString kProfilePagePath = QStringLiteral("/organizations/org_1/profile-requests");
const QString kProfilePageRoute = QStringLiteral("/organizations/{org}/profile-requests");

// The null English name is on purpose: it gives the page a value to show as not set and the dialog
// a field that opens empty.
const QJsonObject kCurrent{{"displayName", "دار البهجة"},
                           {"displayNameFr", "Dar El Bahdja"},
                           {"displayNameEn", QJsonValue::Null},
                           {"address", "12 Rue Didouche Mourad, Alger"},
                           {"phone", "+213 21 63 45 90"}};

QJsonObject request(const QString& id, const QString& status, const QJsonObject& changes = {},
                    const QJsonValue& reason = QJsonValue::Null)
{
    return QJsonObject{{"id", id}, {"status", status}, {"changes", changes}, {"reviewReason", reason}};
}

// The pending id is given apart from the requests and their statuses, so a test can name one that
// matches none of them.
QJsonObject profilePageAnswer(const QJsonArray& requests, const QJsonValue& pending = QJsonValue::Null)
{
    return QJsonObject{{"current", kCurrent}, {"requests", requests}, {"pending", pending}};
}

// Holds the fake platform, the page and its controller for one test. The constructor takes the
// answer to the first load; open() builds the page and loaded() also waits for its state. Answers
// can still be replaced between construction and open().
struct ProfilePageRig : RequestPageRig<ProfilePage>
{
    explicit ProfilePageRig(const QJsonObject& first = profilePageAnswer({}),
                            const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : RequestPageRig{kProfilePageRoute, first, code, brightness}
    {
    }
    // Shows the page without waiting for its load, which is what a test needs when that load is
    // meant to fail.
    ProfilePage& open()
    {
        return show(std::make_unique<ProfilePage>(
            std::make_unique<ProfileRequestController>(api, QStringLiteral("org_1")), themed.locale));
    }
    // Waits for a state, not just for the end of the load, so a refused load returns false after
    // five seconds.
    bool loaded()
    {
        open();
        return QTest::qWaitFor([this] { return page->controller().state().has_value(); }, 5000);
    }
    // A label that is not there gives an empty text, so a comparison with expected words fails
    // instead of crashing.
    QString bidi(const QString& key) const
    {
        auto* text = find<BidiText>(page.get(), key);
        return text ? text->text() : QString();
    }
    // Clicks the page's request button as a user would, so it works only while that button is
    // enabled, that is, with no request pending. Returns null if no dialog appears within three
    // seconds; callers check this before they use it.
    ProfileRequestDialog* requestDialog()
    {
        QTest::mouseClick(button(ProfilePage::requestKey), Qt::LeftButton);
        ProfileRequestDialog* dialog = nullptr;
        // The lambda assigns and tests in one go, so dialog already holds the open dialog when the
        // wait succeeds.
        const bool opened =
            QTest::qWaitFor([&dialog] { return (dialog = openDialog<ProfileRequestDialog>("profile-dialog")); }, 3000);
        return opened ? dialog : nullptr;
    }
};

QLineEdit* field(QDialog* dialog, const char* key)
{
    return dialog->findChild<QLineEdit*>(QString::fromLatin1(key));
}

} // namespace

// Each test builds its own rig, so the answers and the recorded requests of one test do not reach
// the next. The usual course is to load the page, replace the server's answers, click, and then
// wait for the page or dialog to show the outcome.
class ProfilePageTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the fonts are loaded before any page is built.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void textTableIsComplete() { verifyTextTable(ProfileTexts::table()); }

    void theValuesInForce()
    {
        ProfilePageRig rig;
        QVERIFY(rig.loaded());
        QCOMPARE(rig.bidi(ProfilePage::nameKey), QStringLiteral("دار البهجة"));
        // The null in kCurrent shows as words, not as a blank line.
        QCOMPARE(rig.bidi(ProfilePage::nameEnKey), QStringLiteral("Not set"));
        // The phone keeps its order inside Arabic text.
        QCOMPARE(rig.bidi(ProfilePage::phoneKey), ltrIsolate(u"+213 21 63 45 90"));
    }

    void whatTheRequestsShow_data()
    {
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("decided"); // empty: no decision card
        const QJsonObject changes{{"phone", "0555 12 34 56"}, {"displayNameEn", "House of Joy"}};
        // While p1 is pending the earlier approval stays hidden, so no decision card is expected
        // although one request is approved.
        QTest::newRow("pending") << profilePageAnswer({request("p1", "PENDING", changes), request("a", "APPROVED")},
                                                      "p1")
                                 << true << "";
        // The id "zz" matches no request, so nothing is pending, the button stays enabled and the
        // approval shows.
        QTest::newRow("a pending id no request has")
            << profilePageAnswer({request("a", "APPROVED")}, "zz") << false << "Last change approved";
        // The cancelled request is passed over, and of the two decided ones the first in the list
        // wins. These requests carry no dates, so their order alone decides.
        QTest::newRow("cancelled, then declined with a reason")
            << profilePageAnswer({request("c", "CANCELLED"), request("r", "REJECTED", {}, "Documents missing"),
                                  request("a", "APPROVED")})
            << false << "Last request declined: Documents missing";
        QTest::newRow("declined without a reason")
            << profilePageAnswer({request("r", "REJECTED")}) << false << "Last request declined: ";
        // The unknown status brings up neither card, and it does not block a new request either.
        QTest::newRow("an unknown status is no decision")
            << profilePageAnswer({request("x", "ESCALATED")}) << false << "";
    }
    void whatTheRequestsShow()
    {
        QFETCH(QJsonObject, state);
        QFETCH(bool, pending);
        QFETCH(QString, decided);
        ProfilePageRig rig{state};
        QVERIFY(rig.loaded());
        QCOMPARE(rig.shows(ProfilePage::pendingKey), pending);
        // One request at a time: the button is disabled for as long as another is pending.
        QCOMPARE(rig.button(ProfilePage::requestKey)->isEnabled(), !pending);
        QCOMPARE(rig.shows(ProfilePage::decidedKey), !decided.isEmpty());
        if (!decided.isEmpty())
            QCOMPARE(textIn(rig.page.get(), ProfilePage::decidedKey), decided);
        // The pending request's values show under those in force; the others show nothing more.
        const QString phone = QString::fromLatin1(ProfilePage::phoneKey) + ProfilePage::requestedSuffix;
        // A requested value has its own label, named by the key of the value in force plus a
        // shared suffix.
        const QString nameEn = QString::fromLatin1(ProfilePage::nameEnKey) + ProfilePage::requestedSuffix;
        const QString name = QString::fromLatin1(ProfilePage::nameKey) + ProfilePage::requestedSuffix;
        QCOMPARE(visibleIn(rig.page.get(), phone), pending);
        // The pending row asks for a new phone and English name only, so the Arabic name has no
        // requested value in any row.
        QVERIFY(!visibleIn(rig.page.get(), name));
        if (pending) {
            // The arrow stands outside the isolate; only the number is held left to right. The
            // English name below gets no isolate at all.
            QCOMPARE(rig.bidi(phone), QStringLiteral("→ ") + ltrIsolate(u"0555 12 34 56"));
            QCOMPARE(rig.bidi(nameEn), QStringLiteral("→ House of Joy"));
        }
    }

    void cancellingThePendingRequest()
    {
        ProfilePageRig rig{profilePageAnswer({request("p1", "PENDING", {{"phone", "0555"}})}, "p1")};
        QVERIFY(rig.loaded());
        // A refused cancellation shows nothing and leaves the request as it was.
        rig.server().on("DELETE", kProfilePageRoute + "/{request}", FakeResponse::error(409, "NOT_PENDING"));
        QTest::mouseClick(rig.button(ProfilePage::cancelKey), Qt::LeftButton);
        // Wait until the call has reached the server. Looking at the button straight after the
        // click could find it enabled before the cancellation had even begun.
        QTRY_COMPARE(rig.server().count("DELETE", kProfilePagePath + "/p1"), 1);
        // The button coming back marks the end of the refused call, so the two checks that follow
        // see its final result.
        QTRY_VERIFY(rig.button(ProfilePage::cancelKey)->isEnabled());
        QVERIFY(rig.shows(ProfilePage::pendingKey));
        QVERIFY(!rig.shows(ProfilePage::errorKey));

        rig.server().on("DELETE", kProfilePageRoute + "/{request}", FakeResponse::empty(204));
        // A successful cancellation reloads the page, so this answer must be in place before the
        // click. With the first one still set, the reload would bring p1 back as pending.
        rig.server().on("GET", kProfilePageRoute, FakeResponse::json(profilePageAnswer({request("p1", "CANCELLED")})));
        QTest::mouseClick(rig.button(ProfilePage::cancelKey), Qt::LeftButton);
        QTRY_VERIFY(!rig.shows(ProfilePage::pendingKey));
        // The count covers the whole life of the rig: the refused call and this one make 2.
        QCOMPARE(rig.server().count("DELETE", kProfilePagePath + "/p1"), 2);
        QVERIFY(rig.button(ProfilePage::requestKey)->isEnabled());
        // A cancelled request is no decision, so the page shows no card for it.
        QVERIFY(!rig.shows(ProfilePage::decidedKey));
    }

    void aFailedFirstLoadOffersRefresh()
    {
        ProfilePageRig rig{profilePageAnswer({})};
        // Replaces the good answer given to the rig, and must come before open(), which starts the
        // load.
        rig.server().on("GET", kProfilePageRoute, FakeResponse::error(403, "FORBIDDEN"));
        // loaded() would not do here: it waits for a state, and a refused load brings none.
        rig.open();
        QTRY_VERIFY(rig.shows(ProfilePage::errorKey));
        QCOMPARE(textIn(rig.page.get(), ProfilePage::errorKey), QStringLiteral("Owner and manager only"));
        rig.server().on("GET", kProfilePageRoute, FakeResponse::json(profilePageAnswer({})));
        QTest::mouseClick(rig.button(ProfilePage::refreshKey), Qt::LeftButton);
        // The request button shows once a load has succeeded, so it marks the end of the retry.
        QTRY_VERIFY(rig.shows(ProfilePage::requestKey));
        QVERIFY(!rig.shows(ProfilePage::errorKey));
    }

    void theDialogSendsOnlyWhatChanged()
    {
        ProfilePageRig rig;
        QVERIFY(rig.loaded());
        ProfileRequestDialog* dialog = rig.requestDialog();
        QVERIFY(dialog);
        QCOMPARE(field(dialog, ProfileRequestDialog::nameFrKey)->text(), QStringLiteral("Dar El Bahdja"));
        // A missing name opens as an empty field, not with the "Not set" words of the page.
        QCOMPARE(field(dialog, ProfileRequestDialog::nameEnKey)->text(), QString());
        auto* send = dialog->findChild<QPushButton*>(ProfileRequestDialog::sendKey);

        // Unchanged values send nothing.
        field(dialog, ProfileRequestDialog::nameKey)->setText(QStringLiteral(" دار البهجة "));
        // The spaces around the Arabic name are trimmed before it is compared, so the form still
        // equals the values in force.
        QTest::mouseClick(send, Qt::LeftButton);
        // Checked without a wait, because the dialog refuses the values within the click itself.
        QVERIFY(visibleIn(dialog, ProfileRequestDialog::invalidKey));
        QCOMPARE(textIn(dialog, ProfileRequestDialog::invalidKey),
                 QStringLiteral("Check values: name 2–80, address 5–200 characters"));

        // Sending is followed by a reload, so the answer with the pending request is set up before
        // the click, together with the one for the POST.
        rig.server().on(
            "GET", kProfilePageRoute,
            FakeResponse::json(profilePageAnswer({request("p1", "PENDING", {{"displayNameFr", ""}})}, "p1")));
        rig.server().on("POST", kProfilePageRoute, FakeResponse::json(201, QJsonObject{{"id", "p1"}}));
        field(dialog, ProfileRequestDialog::nameFrKey)->clear();
        field(dialog, ProfileRequestDialog::phoneKey)->clear();
        QTest::mouseClick(send, Qt::LeftButton);
        QTRY_VERIFY(!openDialog<ProfileRequestDialog>("profile-dialog"));
        const QList<RecordedRequest> posts = rig.server().requests("POST", kProfilePagePath);
        // A single POST also proves that the first click, with unchanged values, sent nothing.
        QCOMPARE(posts.size(), 1);
        // An emptied French name is sent as empty; an emptied phone is left out.
        QCOMPARE(posts[0].object(), (QJsonObject{{"displayNameFr", ""}}));
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Request sent to admin"));
        // The page shows the pending card through the reload; the dialog's own values do not put
        // it there.
        QTRY_VERIFY(rig.shows(ProfilePage::pendingKey));
    }

    void aRefusedRequestKeepsTheDialogOpen()
    {
        ProfilePageRig rig;
        QVERIFY(rig.loaded());
        ProfileRequestDialog* dialog = rig.requestDialog();
        QVERIFY(dialog);
        // The page knows of no pending request, so it lets the dialog open. Only the platform's
        // answer tells that there is one.
        rig.server().on("POST", kProfilePageRoute, FakeResponse::error(409, "REQUEST_PENDING"));
        field(dialog, ProfileRequestDialog::phoneKey)->setText(QStringLiteral("0555 12 34 56"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(ProfileRequestDialog::sendKey), Qt::LeftButton);
        QTRY_VERIFY(visibleIn(dialog, ProfileRequestDialog::errorKey));
        QCOMPARE(textIn(dialog, ProfileRequestDialog::errorKey), QStringLiteral("A request is already pending"));
        QVERIFY(dialog->isVisible());
        // The typed number stays, so the user can try again without entering it anew.
        QCOMPARE(field(dialog, ProfileRequestDialog::phoneKey)->text(), QStringLiteral("0555 12 34 56"));
        // The two lines have different causes: the invalid line is for values the dialog refuses
        // itself, the error line for a refusal by the platform.
        QVERIFY(!visibleIn(dialog, ProfileRequestDialog::invalidKey));
        dialog->findChild<QPushButton*>("profile-dialog-cancel")->click();
        QTRY_VERIFY(!openDialog<ProfileRequestDialog>("profile-dialog"));
        QVERIFY(Notice::lastText().isEmpty());
    }

    void screens_data() { addScreenRows(); }
    // Saves two pictures per row from one page: the page with a pending request, then the dialog.
    // The state has to change in between, since the request button is disabled while a request is
    // pending.
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // The row's tag goes into the file names, so one row does not overwrite another's
        // pictures.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        ProfilePageRig rig{
            profilePageAnswer(
                {request("p1", "PENDING", {{"phone", "0555 12 34 56"}, {"displayNameEn", "House of Joy"}})}, "p1"),
            code, brightness};
        QVERIFY(rig.loaded());
        settle();
        QVERIFY(saveScreen(rig.page.get(), QStringLiteral("profile-page-") + tag));
        // A requested value is words in the accent red: it reads on the card, light or dark.
        auto* requested =
            rig.page->findChild<QWidget*>(QString::fromLatin1(ProfilePage::phoneKey) + ProfilePage::requestedSuffix);
        QVERIFY(requested && requested->isVisible());
        // The label's position is relative to its parent, so it is mapped to the page, which is
        // the widget being examined.
        const QString faint =
            faintArea(rig.page.get(), QRect(requested->mapTo(rig.page.get(), QPoint(0, 0)), requested->size()));
        // An empty text means no faint spot was found; any other text becomes the failure message.
        QVERIFY2(faint.isEmpty(), qPrintable(faint));

        // The declined request replaces the pending one, which enables the request button for
        // requestDialog() below.
        rig.server().on(
            "GET", kProfilePageRoute,
            FakeResponse::json(profilePageAnswer({request("r", "REJECTED", {}, "Le registre ne correspond pas")})));
        rig.page->controller().load();
        // Waiting for the decision card makes sure the new answer is in before the button is
        // clicked.
        QTRY_VERIFY(rig.shows(ProfilePage::decidedKey));
        ProfileRequestDialog* dialog = rig.requestDialog();
        QVERIFY(dialog);
        // Sending the untouched form brings up the invalid line, so the picture includes it.
        QTest::mouseClick(dialog->findChild<QPushButton*>(ProfileRequestDialog::sendKey), Qt::LeftButton);
        QVERIFY(visibleIn(dialog, ProfileRequestDialog::invalidKey));
        settle();
        QVERIFY(saveScreen(dialog, QStringLiteral("profile-dialog-") + tag));
        dialog->reject();
    }
};

// Creates a full QApplication, which the widgets, mouse clicks and pictures here need.
QTEST_MAIN(ProfilePageTest)
#include "profile_page_test.moc"
