// The onboarding gate as the user sees it, in Arabic and French, light and dark: the load error
// with its next try, the offers, the details of the best offer, the registration form and the
// waiting view. Saves each as PNG.
#include "tests/plans/onboarding/onboarding_rig.h"
#include "tests/support/screens.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_plans/ui/onboarding_form.h"

#include <QComboBox>
#include <QLineEdit>

using namespace velmora;
using namespace velmora::test;

// Each test has a _data twin that calls addScreenRows, and the rows must carry the columns "code"
// and "brightness" that the bodies fetch. Every file name ends in the row's tag, so pictures of
// different rows do not overwrite one another.
class OnboardingScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void unreachable_data() { addScreenRows(); }
    void unreachable()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        OnboardingRig rig(code, brightness);
        // The delay is set before the screen opens. At 30 s, the view with its next-try line
        // outlasts the few seconds a QTRY macro waits.
        rig.retry = {30s, 30s};
        rig.server().on("GET", "/organizations/mine", FakeResponse::error(500, "HTTP_500"));
        rig.open(10min, {620, 500});
        QTRY_VERIFY(rig.shown(RestaurantOnboarding::nextTryKey));
        QVERIFY(rig.shown(RestaurantOnboarding::retryKey));
        QVERIFY(saveScreen(rig.screen.get(), "onboarding-unreachable-" + QString::fromLatin1(QTest::currentDataTag())));
    }

    void registration_data() { addScreenRows(); }
    void registration()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        OnboardingRig rig(code, brightness);
        rig.open(10min, {620, 1000});
        QTRY_VERIFY(rig.shown("offer-welcome"));
        // Among the rows, "ar" alone must mirror the screen; any other code is laid out from left
        // to right.
        QCOMPARE(rig.screen->layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        QVERIFY(saveScreen(rig.screen.get(), "onboarding-offers-" + row));

        // QTest clicks the centre of a widget unless given a point; this one lands near the card's
        // top left corner.
        QTest::mouseClick(rig.find("offer-card-PLAN_20000"), Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_VERIFY(OnboardingRig::window("offer-details"));
        // The details open as a window of their own, so they are looked up among the windows, and
        // the button is then searched inside that window.
        QWidget* sheet = OnboardingRig::window("offer-details");
        QVERIFY(saveScreen(sheet, "onboarding-offer-details-" + row));
        QTest::mouseClick(sheet->findChild<QPushButton*>("offer-choose"), Qt::LeftButton);
        QTRY_VERIFY(rig.shown("reg-form"));

        auto* name = rig.find<QLineEdit>(OnboardingForm::nameKey);
        name->setText(code == u"ar" ? QStringLiteral("مطعم الباهية") : QStringLiteral("Pizzeria El Bahia"));
        auto* wilaya = rig.find<QComboBox>(OnboardingForm::wilayaKey);
        // Looked up by the stored code, not by the visible text, so the same line works in both
        // languages.
        wilaya->setCurrentIndex(wilaya->findData("31"));
        // QComboBox emits activated only when the user picks an item, not on setCurrentIndex, so
        // the signal is sent by hand to act as a real choice.
        emit wilaya->activated(wilaya->currentIndex());
        QVERIFY(rig.pickPlace(OnboardingForm::locationKey,
                              GeoPlace{35.6971, -0.6308, QStringLiteral("Boulevard de la Soummam, Oran")}));
        QTRY_VERIFY(rig.shown(OnboardingForm::locationTextKey));
        // This test sets no answer for POST /organizations; the picture wants the filled form with
        // its error line.
        rig.click(OnboardingForm::submitKey);
        QTRY_VERIFY(rig.shown(OnboardingForm::errorKey));
        QVERIFY(saveScreen(rig.screen.get(), "onboarding-form-" + row));
    }

    void waiting_data() { addScreenRows(); }
    void waiting()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        OnboardingRig rig(code, brightness);
        // One restaurant under review and one rejected, so a single picture holds both states.
        rig.orgs({org("org_1", code == u"ar" ? QStringLiteral("دار البهجة") : QStringLiteral("Dar El Bahdja"),
                      "PENDING_REVIEW"),
                  org("org_2", QStringLiteral("Snack Hydra"), "REJECTED")});
        rig.server().on("GET", "/organizations/{org}/offer-request",
                        FakeResponse::json(QJsonObject{{"enabled", true},
                                                       {"request", offerRequest("PLAN_20000", 2000000, "CONTACTED")}}));
        rig.server().on(
            "GET", "/organizations/{org}/delivery-settings",
            FakeResponse::json(QJsonObject{
                {"location", QJsonObject{{"lat", 36.7654},
                                         {"lng", 3.0471},
                                         {"address", QStringLiteral("12 Rue Didouche Mourad, Alger Centre")}}}}));
        rig.open(10min, {620, 1250});
        // The offer and the address come from requests of their own, so each has its own wait. The
        // rejected status needs none: it comes with the list, which had to arrive first.
        QTRY_VERIFY(rig.shown("offer-status-CONTACTED"));
        QTRY_VERIFY(rig.shown("loc-address"));
        QVERIFY(rig.shown("reg-status-REJECTED"));
        QVERIFY(saveScreen(rig.screen.get(), "onboarding-waiting-" + row));
    }
};

QTEST_MAIN(OnboardingScreensTest)
#include "onboarding_screens_test.moc"
