// The onboarding gate against the fake platform: what it shows for each answer of the platform,
// what it sends, and how it hands over to the home.
#include "tests/plans/onboarding/onboarding_rig.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_plans/ui/onboarding_form.h"

#include "velmora_foundation/core/api/kept_answers.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QLineEdit>

using namespace velmora;
using namespace velmora::test;

namespace {

// A place in Oran, wilaya 31. With 31 chosen the form has nothing to say about it; with 16 it must
// warn that the place lies outside.
const GeoPlace kRestaurantOnboardingBahia{35.6971, -0.6308, QStringLiteral("Boulevard de la Soummam, Oran")};

// Gives the text of the BidiText named `key`, or an empty string when there is none, so a missing
// label fails the comparison instead of crashing the test.
QString bidiText(QWidget* within, const QString& key)
{
    auto* text = within->findChild<BidiText*>(key);
    return text ? text->text() : QString();
}

// Fills the registration form: the name as typed and the wilaya of `code`.
void fillForm(OnboardingRig& rig, const QString& name, const QString& code)
{
    auto* field = rig.find<QLineEdit>(OnboardingForm::nameKey);
    field->setFocus();
    // Types into whatever the field already holds and clears nothing. An empty name therefore
    // leaves the field as it is, which lets a test change the wilaya alone.
    QTest::keyClicks(field, name);
    auto* wilaya = rig.find<QComboBox>(OnboardingForm::wilayaKey);
    // findData gives -1 when no item holds the code, and setCurrentIndex(-1) then leaves the box
    // without a choice.
    const int index = wilaya->findData(code);
    wilaya->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, the signal of a choice made by the user, so
    // it is sent here.
    emit wilaya->activated(index);
}

} // namespace

// Each test builds its own rig, so answers, clock and recorded requests do not carry over. The
// usual order is to set the answers, open the screen, wait with a QTRY macro for the view that
// proves the answer was handled, and then check the rest at once. An answer has to be set before
// the step that makes the screen ask for it.
class RestaurantOnboardingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void anActiveRestaurantOpensTheHome()
    {
        OnboardingRig rig;
        // The active restaurant comes second, behind one under review, so a screen that looked
        // only at the first entry would fail here.
        rig.orgs({org("org_1", "Snack Sétif", "PENDING_REVIEW"), org("org_2", "Dar El Bahdja", "ACTIVE")});
        RestaurantOnboarding& screen = rig.open(50ms);
        QTRY_VERIFY(screen.showsHome());
        QTRY_VERIFY(rig.shown("test-home"));
        QVERIFY(!rig.shown(RestaurantOnboarding::listKey));
        // Every start of an existing restaurant passes here: the registration form and the load
        // error it never shows are never made.
        QVERIFY(!screen.findChild<OnboardingForm*>());
        // findChild also finds hidden widgets, so a null result proves the label was not made,
        // which a check of its visibility could not.
        QVERIFY(!screen.findChild<QLabel*>(RestaurantOnboarding::loadErrorKey));
    }

    // A start with the line down shows the home on the restaurants last known, without a spinner
    // or an error first; the platform's answer then makes the home anew for another role, or brings
    // the onboarding back for a restaurant that is no longer active.
    void anOfflineHomeFollowsThePlatformsFirstAnswer_data()
    {
        // "home" tells whether a home must be showing after the platform's answer. The restaurant
        // starts as ACTIVE with the role CASHIER, and each row changes just one of the two: the
        // first the role, the second the status.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("home");
        QTest::newRow("another role") << "ACTIVE" << "MANAGER" << true;
        QTest::newRow("under review") << "PENDING_REVIEW" << "CASHIER" << false;
    }
    void anOfflineHomeFollowsThePlatformsFirstAnswer()
    {
        QFETCH(QString, status);
        QFETCH(QString, role);
        QFETCH(bool, home);
        QTemporaryDir folder;
        OnboardingRig rig;
        // The kept answers are filed by user: the file awaited below is looked up under this id,
        // u-1.
        rig.platform.store.writeProfile(Profile{{"id", "u-1"}});
        new KeptAnswers(folder.path(), rig.platform.store, rig.platform.client);
        QJsonObject restaurant = org("org_1", "Dar El Bahdja", "ACTIVE");
        restaurant.insert("myRoles", QJsonArray{"CASHIER"});
        rig.orgs({restaurant});
        rig.open();
        QTRY_VERIFY(rig.screen->showsHome());
        // The home can be up before the answer is on disk. Without this wait the next start might
        // find nothing to show while the line is down.
        QTRY_VERIFY(QFileInfo::exists(KeptAnswers::pathFor(folder.path(), "u-1", "/organizations/mine")));
        // Ends the first start. The second one builds a new screen on the same rig, with only the
        // kept answer to go by.
        rig.screen.reset();

        // The connection breaks in the middle of the answer, which stands for the line being down.
        rig.server().on("GET", "/organizations/mine", FakeResponse::closeMidway());
        RestaurantOnboarding& screen = rig.open();
        QTRY_VERIFY(rig.shown("test-home"));
        // A QPointer turns null when its widget is destroyed. Waiting for that below proves the
        // old home was really deleted, and not merely hidden or updated in place.
        QPointer<QWidget> offlineHome = screen.home();
        QVERIFY(!rig.shown(RestaurantOnboarding::loadErrorKey));

        // insert replaces the value of an existing key, so the id and the name stay the same and
        // the answer still speaks of the same restaurant.
        restaurant.insert("status", status);
        restaurant.insert("myRoles", QJsonArray{role});
        rig.orgs({restaurant});
        // Asks for the list again at once, so the test does not depend on when the screen would do
        // so by itself.
        screen.load();
        QTRY_VERIFY(!offlineHome);
        // Checked without a wait: by the time the old home is gone, the screen must already have
        // settled on a new home or on the onboarding.
        QCOMPARE(screen.showsHome(), home);
        if (home) {
            QVERIFY(rig.shown("test-home"));
        } else {
            QTRY_VERIFY(rig.shown(RestaurantOnboarding::registerAnotherKey));
            QVERIFY(!rig.shown("test-home"));
        }
    }

    void theFirstLoadShowsProgressThenAnErrorWithRetry()
    {
        OnboardingRig rig;
        // Held requests stay unanswered until the test responds, which keeps the spinner up long
        // enough to be seen.
        rig.server().holdAll("GET", "/organizations/mine");
        rig.open();
        QTRY_VERIFY(rig.shown(RestaurantOnboarding::spinnerKey));
        QTRY_COMPARE(rig.server().pending().size(), 1);
        rig.server().pending().first()->respond(FakeResponse::error(500, "HTTP_500"));
        QTRY_VERIFY(rig.shown(RestaurantOnboarding::retryKey));
        QCOMPARE(rig.find<QLabel>(RestaurantOnboarding::loadErrorKey)->text(),
                 QStringLiteral("Cannot reach the server. Make sure it is running."));
        // A failed first load leaves polling off; the same check after the retry expects it on,
        // once a list has arrived.
        QVERIFY(!rig.screen->isPolling());

        // An empty list is a valid answer, not an error: it leads to the offers. It is set before
        // the click so that the retry meets it.
        rig.orgs({});
        rig.click(RestaurantOnboarding::retryKey);
        QTRY_VERIFY(rig.shown("offer-welcome"));
        QVERIFY(!rig.shown(RestaurantOnboarding::retryKey));
        QVERIFY(rig.screen->isPolling());
    }

    // The load error says when the screen tries again by itself, and counts down to it.
    void theLoadErrorCountsDownToTheNextTry()
    {
        OnboardingRig rig;
        // Both values are the same, so the delay is known to be 30 s and the countdown can be
        // checked in numbers.
        rig.retry = {30s, 30s};
        rig.server().on("GET", "/organizations/mine", FakeResponse::error(500, "HTTP_500"));
        rig.open();
        QTRY_VERIFY(rig.shown(RestaurantOnboarding::nextTryKey));
        QVERIFY(rig.shown(RestaurantOnboarding::loadErrorKey));
        QVERIFY(rig.shown(RestaurantOnboarding::retryKey));
        auto* line = rig.find<QLabel>(RestaurantOnboarding::nextTryKey);
        // 30 s, ending on a whole second.
        const int seconds = rig.screen->controller().secondsToNextTry();
        QVERIFY2(seconds == 30 || seconds == 31, qPrintable(QString::number(seconds)));
        // The text is built from the seconds just read, so the check holds for 30 as well as for
        // 31.
        QCOMPARE(line->text(), QStringLiteral("Trying again in %1 s").arg(seconds));
        // Moves the rig's clock, so the test does not wait 12 real seconds. From 30 the line must
        // come down to 18, from 31 to 19; the QTRY gives the label time to follow.
        rig.clock.advanceMs(12000);
        QTRY_COMPARE(line->text(), QStringLiteral("Trying again in %1 s").arg(seconds - 12));

        // Retry tries at once; the line says so while the answer is awaited.
        rig.server().holdAll("GET", "/organizations/mine");
        rig.click(RestaurantOnboarding::retryKey);
        // Compared without a wait: the line must change during the click itself, before any answer
        // can arrive.
        QCOMPARE(line->text(), QStringLiteral("Trying again…"));
        QVERIFY(rig.shown(RestaurantOnboarding::retryKey));
        QTRY_COMPARE(rig.server().pending().size(), 1);
        rig.server().pending().first()->respond(FakeResponse::json(QJsonArray{}));
        QTRY_VERIFY(rig.shown("offer-welcome"));
        QVERIFY(!rig.shown(RestaurantOnboarding::nextTryKey));
    }

    void withNothingWaitingTheOffersComeFirstThenTheForm()
    {
        OnboardingRig rig;
        // An organization under review whose kind is PROPERTY. It must not count as a waiting
        // restaurant, or the screen would show its review instead of the offers.
        rig.orgs({QJsonObject{{"id", "p1"}, {"kind", "PROPERTY"}, {"status", "PENDING_REVIEW"}}});
        rig.open();
        QTRY_VERIFY(rig.shown("offer-welcome"));
        QVERIFY(rig.shown("offer-card-PLAN_20000") && rig.shown("offer-card-PLAN_10000") &&
                rig.shown("offer-card-FREE"));
        // With no restaurant to go back to, there is nothing to cancel; the button is expected
        // only after asking to register another one.
        QVERIFY(!rig.shown("reg-form"));
        QVERIFY(!rig.shown(RestaurantOnboarding::cancelKey));

        // Dismissing the details chooses nothing.
        QTest::mouseClick(rig.find("offer-card-PLAN_10000"), Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_VERIFY(OnboardingRig::window("offer-details"));
        OnboardingRig::window("offer-details")->close();
        // Waits until the details are gone, so that the next ones to open cannot be mistaken for
        // these.
        QTRY_VERIFY(!OnboardingRig::window("offer-details"));
        QVERIFY(rig.shown("offer-welcome"));

        QVERIFY(rig.chooseOffer("PLAN_20000"));
        QTRY_VERIFY(rig.shown("reg-form"));
        QVERIFY(!rig.shown("offer-welcome"));
        // The invisible characters count in the comparison. U+2066 and U+2069 isolate the number
        // so that it reads from left to right, U+202F is the narrow space inside 20 000, and
        // U+00A0 keeps the number and DA on one line. Plain spaces would fail.
        QCOMPARE(bidiText(rig.screen.get(), "offer-chosen-text"),
                 QStringLiteral("Your offer: \u206620\u202F000\u2069\u00A0DA offer"));
        // "Change" brings the offers back.
        rig.click("offer-chosen-change");
        QTRY_VERIFY(rig.shown("offer-welcome"));
    }

    void eachReloadedCatalogDecidesThePickerButKeepsTheChoice()
    {
        OnboardingRig rig;
        // Offers can be enabled and still not apply. The picker is then skipped and the form comes
        // up with no chosen offer above it.
        rig.server().on("GET", "/plan-offers", FakeResponse::json(QJsonObject{{"enabled", true}, {"applies", false}}));
        rig.open();
        QTRY_VERIFY(rig.shown("reg-form"));
        QVERIFY(!rig.shown("offer-chosen"));

        // Offers switched on: the picker comes back while nothing is chosen.
        rig.server().on("GET", "/plan-offers", FakeResponse::json(activeCatalog()));
        rig.screen->load();
        QTRY_VERIFY(rig.shown("offer-welcome"));
        QVERIFY(rig.chooseOffer("PLAN_20000"));
        QTRY_VERIFY(rig.shown("offer-chosen"));

        // The chosen offer left the catalogue: its bar goes, the choice is still sent.
        QJsonObject withoutIt = activeCatalog();
        // Replaces just the list of offers with one that holds FREE alone; the rest of the
        // catalogue stays as it was.
        withoutIt.insert("offers", QJsonArray{QJsonObject{{"code", "FREE"}}});
        rig.server().on("GET", "/plan-offers", FakeResponse::json(withoutIt));
        // Earlier loads have already asked for the catalogue, so the count is taken now and the
        // test waits for one more. With 2 requests so far, it would wait for the third.
        const int loads = rig.server().count("GET", "/plan-offers");
        rig.screen->load();
        QTRY_COMPARE(rig.server().count("GET", "/plan-offers"), loads + 1);
        // The request being recorded does not mean its answer has been handled, hence a second
        // wait for the bar to go.
        QTRY_VERIFY(!rig.shown("offer-chosen"));
        QVERIFY(rig.shown("reg-form"));
        fillForm(rig, "Chawarma Bab Ezzouar", "16");
        // The refusal does not matter here: the test reads the body that was sent, not what
        // follows from it.
        rig.server().on("POST", "/organizations", FakeResponse::error(500, "HTTP_500"));
        rig.click(OnboardingForm::submitKey);
        QTRY_COMPARE(rig.server().count("POST", "/organizations"), 1);
        QCOMPARE(rig.server().requests("POST", "/organizations").first().object().value("offer").toString(),
                 QStringLiteral("PLAN_20000"));
    }

    void theFormChecksTheNameBeforeTheWilaya_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("wilaya");
        QTest::addColumn<QString>("message");
        // " A  " has one letter once its spaces are gone, below the minimum of 2, and no wilaya is
        // chosen either. The message about the name must win, which proves the order of the
        // checks.
        QTest::newRow("one letter, no wilaya") << " A  "
                                               << ""
                                               << "Enter the restaurant name (at least 2 characters).";
        QTest::newRow("spaces only") << "    "
                                     << "16"
                                     << "Enter the restaurant name (at least 2 characters).";
        // The name passes, so the check reaches the wilaya and its message appears.
        QTest::newRow("name, no wilaya") << "Le Tlemcenien"
                                         << ""
                                         << "Choose the wilaya.";
    }
    void theFormChecksTheNameBeforeTheWilaya()
    {
        QFETCH(QString, name);
        QFETCH(QString, wilaya);
        QFETCH(QString, message);
        OnboardingRig rig;
        // With the catalogue off, the screen opens on the form directly and no offer has to be
        // chosen first.
        rig.server().on("GET", "/plan-offers", FakeResponse::json(QJsonObject{{"enabled", false}}));
        rig.open();
        QTRY_VERIFY(rig.shown("reg-form"));
        fillForm(rig, name, wilaya);
        rig.click(OnboardingForm::submitKey);
        QTRY_VERIFY(rig.shown(OnboardingForm::errorKey));
        QCOMPARE(rig.find<QLabel>(OnboardingForm::errorKey)->text(), message);
        // Read after the error has appeared, so the refusal came from the form itself and nothing
        // was sent.
        QCOMPARE(rig.server().count("POST", "/organizations"), 0);
    }

    void registrationSendsTheFormThenSavesThePlaceAndFollowsTheReview()
    {
        OnboardingRig rig;
        rig.open();
        QTRY_VERIFY(rig.shown("offer-welcome"));
        QVERIFY(rig.chooseOffer("PLAN_10000"));
        QTRY_VERIFY(rig.shown("reg-form"));
        // The spaces around the name are deliberate: the field keeps what was typed, and the
        // request checked further down must carry "Pizzeria El Bahia" without them.
        fillForm(rig, "  Pizzeria El Bahia ", "31");
        QCOMPARE(rig.find<QComboBox>(OnboardingForm::wilayaKey)->currentText(), QStringLiteral("31 · Oran"));
        QVERIFY(rig.pickPlace(OnboardingForm::locationKey, kRestaurantOnboardingBahia));
        QTRY_VERIFY(rig.shown(OnboardingForm::locationTextKey));
        QCOMPARE(rig.find<QLabel>(OnboardingForm::locationTextKey)->text(), kRestaurantOnboardingBahia.text);
        QCOMPARE(rig.find<QPushButton>(OnboardingForm::locationKey)->text(), QStringLiteral("Edit location"));
        // Picking a place only keeps it in the form. There is no restaurant to save it to before
        // the registration has returned an id.
        QCOMPARE(rig.sent("PUT", "/organizations/*/location").size(), 0);
        // The place lies in Oran: nothing to point out; in Algiers it would lie outside.
        QVERIFY(!rig.shown(OnboardingForm::locationOutsideKey));
        // The empty name types nothing, so this changes only the wilaya, from 31 to 16, while the
        // name and the place stay. That alone must bring up the warning, and going back to 31 must
        // remove it.
        fillForm(rig, QString(), "16");
        QTRY_VERIFY(rig.shown(OnboardingForm::locationOutsideKey));
        QCOMPARE(
            rig.find<QLabel>(OnboardingForm::locationOutsideKey)->text(),
            QStringLiteral("This place seems to lie outside the wilaya of Alger. Make sure the pin is on the shop."));
        fillForm(rig, QString(), "31");
        QTRY_VERIFY(!rig.shown(OnboardingForm::locationOutsideKey));

        // Holding the answer freezes the form in its sending state, so the buttons can be checked
        // before the registration completes.
        rig.server().holdAll("POST", "/organizations");
        // Set now because the place is saved as soon as the registration is answered, with no step
        // of the test in between.
        rig.server().on("PUT", "/organizations/{org}/location", FakeResponse::json(QJsonObject{{"ok", true}}));
        rig.click(OnboardingForm::submitKey);
        QTRY_COMPARE(rig.server().pending().size(), 1);
        // While it is sent, the button turns and the place cannot be changed; the rest stays usable.
        QVERIFY(!rig.find<QPushButton>(OnboardingForm::submitKey)->isEnabled());
        QVERIFY(!rig.find<QPushButton>(OnboardingForm::locationKey)->isEnabled());
        QVERIFY(rig.find<QLineEdit>(OnboardingForm::nameKey)->isEnabled());
        // The whole body is compared, so an extra field would fail too. The place is not part of
        // it; it goes in a request of its own afterwards.
        QCOMPARE(rig.server().pending().first()->request().object(), (QJsonObject{{"kind", "RESTAURANT"},
                                                                                  {"displayName", "Pizzeria El Bahia"},
                                                                                  {"wilayaCode", "31"},
                                                                                  {"offer", "PLAN_10000"}}));

        // The list must hold the new restaurant before the POST is answered, so that a reload
        // after the answer finds org_9 and shows its review.
        rig.orgs({org("org_9", "Pizzeria El Bahia", "PENDING_REVIEW")});
        rig.server().pending().first()->respond(FakeResponse::json(201, QJsonObject{{"id", "org_9"}}));
        QTRY_VERIFY(rig.shown("reg-status-PENDING_REVIEW"));
        const auto saved = rig.sent("PUT", "/organizations/*/location");
        // No wait is needed: the place must already have been sent when the review appears, and
        // just once. The id in its path is the one the registration returned.
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().path, QStringLiteral("/organizations/org_9/location"));
        QCOMPARE(saved.first().object(), (QJsonObject{{"lat", kRestaurantOnboardingBahia.latitude},
                                                      {"lng", kRestaurantOnboardingBahia.longitude},
                                                      {"address", kRestaurantOnboardingBahia.text}}));
        QVERIFY(rig.shown("loc-org_9"));
        QVERIFY(!rig.shown(RestaurantOnboarding::locationFailedKey));
        // The form starts afresh for another restaurant; the location card keeps what it read.
        const QPointer<QWidget> card = rig.find("loc-org_9");
        // Leaves the review for a new registration. This time there is a restaurant to return to,
        // so the cancel button must be there.
        rig.click(RestaurantOnboarding::registerAnotherKey);
        QTRY_VERIFY(rig.shown("offer-welcome"));
        QVERIFY(rig.shown(RestaurantOnboarding::cancelKey));
        QVERIFY(rig.find<QLineEdit>(OnboardingForm::nameKey)->text().isEmpty());
        rig.click(RestaurantOnboarding::cancelKey);
        QTRY_VERIFY(rig.shown("reg-status-PENDING_REVIEW"));
        QVERIFY(card && rig.shown("loc-org_9"));
        // The same widget as before, so leaving and coming back does not build the card again. The
        // single read of delivery-settings below confirms it: a rebuilt card would have to ask a
        // second time.
        QCOMPARE(rig.find("loc-org_9"), card.data());
        QCOMPARE(rig.sent("GET", "/organizations/*/delivery-settings").size(), 1);
    }

    void aLanguageChangeRewritesTheScreen()
    {
        OnboardingRig rig("ar");
        rig.orgs({org("org_1", "Dar El Bahdja", "SUSPENDED")});
        rig.open();
        QTRY_VERIFY(rig.shown("reg-status-SUSPENDED"));
        QCOMPARE(rig.screen->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(rig.find<QPushButton>(RestaurantOnboarding::logoutKey)->text(), QStringLiteral("تسجيل الخروج"));
        // The language changes while the screen is open, and it is not opened again: texts and
        // direction must both follow on the widgets already there.
        rig.locale.set("fr");
        QTRY_COMPARE(bidiText(rig.screen.get(), "reg-status-title"), QStringLiteral("Compte suspendu"));
        QCOMPARE(rig.screen->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(rig.find<QPushButton>(RestaurantOnboarding::logoutKey)->text(), QStringLiteral("Se déconnecter"));
    }

    void aPlaceNotSavedIsMarkedUntilALocationCardSavesOne()
    {
        OnboardingRig rig;
        rig.server().on("GET", "/plan-offers", FakeResponse::json(QJsonObject{{"enabled", false}}));
        rig.open();
        QTRY_VERIFY(rig.shown("reg-form"));
        fillForm(rig, "Grill Sidi Yahia", "16");
        QVERIFY(rig.pickPlace(OnboardingForm::locationKey, kRestaurantOnboardingBahia));
        QTRY_VERIFY(rig.shown(OnboardingForm::locationTextKey));
        // The registration succeeds but the place is refused. The restaurant must still be taken
        // as registered, with only its place marked as not saved.
        rig.server().on("POST", "/organizations", FakeResponse::json(201, QJsonObject{{"id", "org_5"}}));
        rig.server().on("PUT", "/organizations/{org}/location", FakeResponse::error(400, "LOCATION_ZERO"));
        // org_6 is a second restaurant under review. It gives the screen another location card,
        // whose save is tested further down.
        rig.orgs({org("org_5", "Grill Sidi Yahia", "PENDING_REVIEW"), org("org_6", "Snack Hydra", "PENDING_REVIEW")});
        rig.click(OnboardingForm::submitKey);
        QTRY_VERIFY(rig.shown(RestaurantOnboarding::locationFailedKey));
        // Registered without offer: the catalogue is off.
        QVERIFY(!rig.server().requests("POST", "/organizations").first().object().contains("offer"));
        // Two notes for two cards: the mark is not limited to org_5, whose place was refused.
        QCOMPARE(rig.screen->findChildren<BidiText*>(RestaurantOnboarding::locationFailedKey).size(), 2);
        QTRY_VERIFY(rig.shown("loc-edit"));

        // The second card saves a place: the note goes from every card.
        rig.server().on("PUT", "/organizations/{org}/location", FakeResponse::json(QJsonObject{{"ok", true}}));
        QTRY_VERIFY(rig.find("loc-org_6")->findChild<QPushButton*>("loc-edit")->isVisible());
        // Both cards have a button named "loc-edit", so it is looked up inside the card of org_6;
        // a search from the screen could return the other one.
        QVERIFY(rig.pickPlace(rig.find("loc-org_6")->findChild<QPushButton*>("loc-edit"), kRestaurantOnboardingBahia));
        QTRY_VERIFY(!rig.shown(RestaurantOnboarding::locationFailedKey));
        // The last PUT is the one that counts, as the refused one for org_5 is in the record too.
        QCOMPARE(rig.sent("PUT", "/organizations/*/location").last().path,
                 QStringLiteral("/organizations/org_6/location"));
        QCOMPARE(rig.find("loc-org_6")->findChild<QLabel*>("loc-address")->text(), kRestaurantOnboardingBahia.text);
    }

    // A status of 0 is no HTTP status: it marks the row in which the connection breaks before a
    // full answer.
    void registrationFailuresKeepTheForm_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // The code TOO_MANY_PENDING has a message of its own, while HTTP_500 falls under the
        // general one. No answer at all is told apart from a refusal.
        QTest::newRow("too many") << 409 << "TOO_MANY_PENDING"
                                  << "You have too many requests under review.";
        QTest::newRow("refused") << 500 << "HTTP_500"
                                 << "Registration failed. Try again.";
        QTest::newRow("no answer") << 0 << ""
                                   << "Cannot reach the server. Make sure it is running.";
    }
    void registrationFailuresKeepTheForm()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(QString, message);
        OnboardingRig rig;
        rig.open();
        QTRY_VERIFY(rig.shown("offer-welcome"));
        QVERIFY(rig.chooseOffer("FREE"));
        QTRY_VERIFY(rig.shown("reg-form"));
        fillForm(rig, "Cafe Milano", "09");
        // Decides by the status of the row: 409 and 500 become error answers, 0 a connection
        // closed midway.
        rig.server().on("POST", "/organizations",
                        status ? FakeResponse::error(status, code) : FakeResponse::closeMidway());
        rig.click(OnboardingForm::submitKey);
        QTRY_VERIFY(rig.shown(OnboardingForm::errorKey));
        QCOMPARE(rig.find<QLabel>(OnboardingForm::errorKey)->text(), message);
        // The button must be usable again and every input kept, the offer included, so that the
        // user can send the same form once more.
        QVERIFY(rig.find<QPushButton>(OnboardingForm::submitKey)->isEnabled());
        QCOMPARE(rig.find<QLineEdit>(OnboardingForm::nameKey)->text(), QStringLiteral("Cafe Milano"));
        QCOMPARE(rig.find<QComboBox>(OnboardingForm::wilayaKey)->currentData().toString(), QStringLiteral("09"));
        QVERIFY(rig.shown("offer-chosen"));
    }

    void underReviewShowsTheStatusThePlaceAndTheOfferRequest()
    {
        OnboardingRig rig;
        rig.orgs({org("org_1", "Dar El Bahdja", "PENDING_REVIEW"), org("org_2", "Snack Hydra", "PENDING_REVIEW")});
        // The answer depends on the restaurant in the path: org_1 has a request in progress, org_2
        // gets null, meaning none. One screen thus shows both cases.
        rig.server().on("GET", "/organizations/{org}/offer-request", [](const RecordedRequest& r) {
            const QJsonValue request = r.params.value("org") == u"org_1"
                                           ? QJsonValue(offerRequest("PLAN_20000", 2000000, "CONTACTED"))
                                           : QJsonValue(QJsonValue::Null);
            return FakeResponse::json(QJsonObject{{"enabled", true}, {"request", request}});
        });
        rig.open();
        QTRY_VERIFY(rig.shown("offer-status-CONTACTED"));
        QVERIFY(rig.shown("loc-org_1") && rig.shown("loc-org_2"));
        QCOMPARE(rig.screen->findChildren<QWidget*>("reg-status-PENDING_REVIEW").size(), 2);
        QCOMPARE(rig.find<QPushButton>("offer-change")->text(), QStringLiteral("Change offer"));
        // Only org_2 may offer to ask for one; org_1 already has a request and gets "Change offer"
        // instead.
        QCOMPARE(rig.screen->findChildren<QPushButton*>(RestaurantOnboarding::requestOfferKey).size(), 1);

        // Asking an offer for the second one: a refusal keeps the picker with its message.
        rig.click(RestaurantOnboarding::requestOfferKey);
        QTRY_VERIFY(rig.shown(RestaurantOnboarding::offerPickTitleKey));
        // The choice is made inside the section of org_2, so the offer is asked for that
        // restaurant.
        auto* section = rig.find("onb-offers-org_2");
        // The code PLANS_DISABLED is what leads to the message checked below.
        rig.server().on("POST", "/organizations/{org}/offer-request", FakeResponse::error(403, "PLANS_DISABLED"));
        QVERIFY(rig.chooseOffer("PLAN_10000", section));
        QTRY_VERIFY(rig.shown(RestaurantOnboarding::offerErrorKey));
        QCOMPARE(bidiText(rig.screen.get(), RestaurantOnboarding::offerErrorKey),
                 QStringLiteral("Offers are not available right now."));
        QVERIFY(rig.shown(RestaurantOnboarding::offerPickTitleKey));

        rig.server().on("POST", "/organizations/{org}/offer-request",
                        FakeResponse::json(offerRequest("PLAN_10000", 1000000, "NEW")));
        // The section is looked up again, so the test does not rely on the earlier widget having
        // outlived the refusal.
        QVERIFY(rig.chooseOffer("PLAN_10000", rig.find("onb-offers-org_2")));
        QTRY_VERIFY(rig.shown("offer-status-NEW"));
        QVERIFY(!rig.shown(RestaurantOnboarding::offerErrorKey));
        // The refused attempt was recorded as well, so the last request is the one that succeeded.
        const RecordedRequest sent = rig.sent("POST", "/organizations/*/offer-request").last();
        QCOMPARE(sent.path, QStringLiteral("/organizations/org_2/offer-request"));
        QCOMPARE(sent.object(), (QJsonObject{{"offer", "PLAN_10000"}}));
    }

    void rejectedAndSuspendedShowOnlyTheirStatus()
    {
        OnboardingRig rig;
        rig.orgs({org("org_1", "Dar El Bahdja", "REJECTED"), org("org_2", "Snack Hydra", "SUSPENDED")});
        rig.open();
        QTRY_VERIFY(rig.shown("reg-status-REJECTED"));
        QVERIFY(rig.shown("reg-status-SUSPENDED"));
        // These must not exist at all, which is stricter than not being visible.
        QVERIFY(!rig.find("loc-org_1") && !rig.find("loc-org_2"));
        QVERIFY(!rig.find(RestaurantOnboarding::requestOfferKey));
        QVERIFY(rig.shown(RestaurantOnboarding::registerAnotherKey));
        // No offer request may even be asked for when neither restaurant is under review.
        QCOMPARE(rig.sent("GET", "/organizations/*/offer-request").size(), 0);
    }

    void signOutRunsTheSessionsSignOut()
    {
        OnboardingRig rig;
        // A failed load keeps the screen on its error view; signing out must be possible from
        // there too, without a restaurant list.
        rig.server().on("GET", "/organizations/mine", FakeResponse::error(500, "HTTP_500"));
        rig.open();
        QTRY_VERIFY(rig.shown(RestaurantOnboarding::retryKey));
        rig.click(RestaurantOnboarding::logoutKey);
        // Compared without a wait, so the click itself must run the sign-out, and only once.
        QCOMPARE(rig.logouts, 1);
    }
};

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(RestaurantOnboardingTest)
#include "restaurant_onboarding_test.moc"
