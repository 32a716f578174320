// The offer views on their own: which card, line, dot and button each offer and request shows,
// and the offer request page against the fake platform.
#include "tests/plans/onboarding/onboarding_rig.h"
#include "tests/support/screens.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_plans/ui/offer_card.h"
#include "velmora_plans/ui/offer_details_sheet.h"
#include "velmora_plans/ui/offer_request_card.h"
#include "velmora_plans/ui/offer_request_page.h"
#include "velmora_plans/ui/offer_step_dot.h"
#include "velmora_plans/ui/offer_welcome_view.h"
#include "velmora_plans/ui/registration_status_card.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Given to the cards as an argument of its own, beside the palette, and expected back as the
// colour of rejected and suspended states.
const QColor kError = QColor::fromRgba(0xFFB3261E);

// Collects the object names below root that begin with the prefix. The search goes through the
// whole tree and ignores visibility, so views can be checked without being shown.
QStringList shownKeys(QWidget* root, const QString& prefix)
{
    QStringList keys;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->objectName().startsWith(prefix))
            keys << widget->objectName();
    }
    return keys;
}

// An active catalogue with just these offers. The months keep the defaults of OfferCatalog, 12 for
// the gift and 24 for the open features, which the expected texts below contain.
OfferCatalog catalogOf(QList<OfferTerm> offers)
{
    OfferCatalog catalog;
    catalog.enabled = catalog.applies = true;
    catalog.offers = std::move(offers);
    return catalog;
}

} // namespace

// Most of these tests build a view straight from data and look up its parts by object name. The
// two page tests at the end go through a controller and the fake platform instead.
class OfferViewsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other tests, so the fonts are there before any view is laid out.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void thePickerShowsEachOfferInItsLook()
    {
        const OfferStrings en = OfferStrings::of(u"en");
        const PlanPalette palette = planPalette(nullptr);
        OfferWelcomeView onlyFree(catalogOf({{"FREE", 500, 0}}), en, palette, true, {});
        // The list is compared as a whole: offers that the catalogue lacks must not leave a card
        // behind.
        QCOMPARE(shownKeys(&onlyFree, "offer-card-"), QStringList{"offer-card-FREE"});
        // The free title has no amount even when the catalogue gives one.
        QCOMPARE(onlyFree.findChild<OfferCard*>()->findChildren<BidiText*>().first()->text(), QStringLiteral("Free"));
        // The welcome part follows the fourth argument: true here, false in the next view, where
        // it must be missing.
        QVERIFY(onlyFree.findChild<QWidget*>(OfferWelcomeView::welcomeKey));

        OfferWelcomeView noStar(catalogOf({{"PLAN_10000", 1000000, 500000}, {"FREE", 0, 0}}), en, palette, false, {});
        QCOMPARE(noStar.findChild<OfferCard*>("offer-card-PLAN_10000")->look(), OfferCard::Look::basic);
        QVERIFY(!noStar.findChild<QWidget*>("offer-card-PLAN_20000"));
        // PLAN_10000 does have a gift, but its basic card does not show it; the gift is told in
        // the details.
        QVERIFY(!noStar.findChild<QWidget*>(OfferCard::giftLineKey));
        QVERIFY(!noStar.findChild<QWidget*>(OfferWelcomeView::welcomeKey));

        // The badge belongs to PLAN_20000 with or without a gift, while the gift line needs a gift
        // above zero.
        OfferCard star({"PLAN_20000", 2000000, 0}, en, palette);
        QVERIFY(star.findChild<QWidget*>(OfferCard::badgeKey));
        QVERIFY(!star.findChild<QWidget*>(OfferCard::giftLineKey));
        OfferCard starWithGift({"PLAN_20000", 2000000, 2000000}, en, palette);
        QVERIFY(starWithGift.findChild<QWidget*>(OfferCard::giftLineKey));
    }

    // A gift is told in one of two places: among the lines for PLAN_10000, and in a part of its
    // own under the title for PLAN_20000.
    void detailsListWhatTheOfferGives_data()
    {
        QTest::addColumn<OfferTerm>("offer");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("giftUnderTitle");
        QTest::newRow("free") << OfferTerm{"FREE", 0, 0}
                              << QStringList{"No payment.", "You receive online orders and get your restaurant page.",
                                             "Paid features stay locked; open them any time with a top-up at an agent."}
                              << false;
        // Amounts are in hundredths: 1000000 reads as 10 000 DA, the gift of 500000 as 5000 DA,
        // and the balance is their sum, 1500000, so 15 000 DA. Four digits stay ungrouped. Each
        // number sits in a left-to-right isolate (U+2066 to U+2069) with a narrow no-break space
        // between groups, and a no-break space ties it to DA.
        QTest::newRow("basic with gift")
            << OfferTerm{"PLAN_10000", 1000000, 500000}
            << QStringList{"You pay \u206610\u202F000\u2069\u00A0DA in cash to a Velmora agent or kiosk.",
                           "The amount becomes a balance your commissions are taken from.",
                           "With the first payment, a \u20665000\u2069\u00A0DA gift valid \u206612\u2069 months: your "
                           "balance "
                           "is \u206615\u202F000\u2069\u00A0DA.",
                           "All features open for \u206624\u2069 months from the last payment.",
                           "No online payment: features open as soon as the agent records the top-up."}
            << false;
        // Without a gift its line is left out rather than left blank, so four lines remain instead
        // of five.
        QTest::newRow("best without gift")
            << OfferTerm{"PLAN_20000", 2000000, 0}
            << QStringList{"You pay \u206620\u202F000\u2069\u00A0DA in cash to a Velmora agent or kiosk.",
                           "The amount becomes a balance your commissions are taken from.",
                           "All features open for \u206624\u2069 months from the last payment.",
                           "No online payment: features open as soon as the agent records the top-up."}
            << false;
        // The empty list means that the lines are not compared in this row; only the place of the
        // gift matters.
        QTest::newRow("best with gift") << OfferTerm{"PLAN_20000", 2000000, 2000000} << QStringList{} << true;
    }
    void detailsListWhatTheOfferGives()
    {
        QFETCH(OfferTerm, offer);
        QFETCH(QStringList, lines);
        QFETCH(bool, giftUnderTitle);
        const OfferCatalog catalog = catalogOf({offer});
        OfferDetailsSheet sheet(catalog, offer, OfferStrings::of(u"en"), planPalette(nullptr));
        if (!lines.isEmpty())
            QCOMPARE(OfferDetailsSheet::lines(catalog, offer, OfferStrings::of(u"en")), lines);
        // Checked in both directions, so the gift of PLAN_10000 must not show up a second time
        // under the title.
        QCOMPARE(sheet.findChild<QWidget*>(OfferDetailsSheet::giftKey) != nullptr, giftUnderTitle);
    }

    // The months of the gift and of the open features take the form of their count.
    void monthsAgreeWithTheirCount_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("giftMonths");
        QTest::addColumn<int>("openMonths");
        QTest::addColumn<QString>("gift");
        QTest::addColumn<QString>("open");
        // The isolate around the digits keeps them in their place inside right-to-left text.
        const QString lri = QStringLiteral("\u2066"), pdi = QStringLiteral("\u2069");
        // Arabic needs more than a singular and a plural: 6 takes أشهر and 2 the dual شهرين, while
        // in the next row 12 takes شهراً and 1 takes شهر. The digit is written in each case.
        QTest::newRow("ar 6 and 2") << "ar" << 6 << 2 << "صالحة لمدة " + lri + "6" + pdi + " أشهر"
                                    << "كل الميزات مفتوحة لمدة " + lri + "2" + pdi + " شهرين من آخر دفعة.";
        QTest::newRow("ar 12 and 1") << "ar" << 12 << 1 << "صالحة لمدة " + lri + "12" + pdi + " شهراً"
                                     << "كل الميزات مفتوحة لمدة " + lri + "1" + pdi + " شهر من آخر دفعة.";
        // English has two forms, and 1 must not read "months".
        QTest::newRow("en 1") << "en" << 1 << 1 << "valid " + lri + "1" + pdi + " month:"
                              << "All features open for " + lri + "1" + pdi + " month from the last payment.";
    }
    void monthsAgreeWithTheirCount()
    {
        QFETCH(QString, language);
        QFETCH(int, giftMonths);
        QFETCH(int, openMonths);
        QFETCH(QString, gift);
        QFETCH(QString, open);
        // The offer needs a gift, since without one the gift line is missing and the later lines
        // move up by one.
        const OfferTerm offer{"PLAN_10000", 1000000, 500000};
        OfferCatalog catalog = catalogOf({offer});
        catalog.giftValidityMonths = giftMonths;
        catalog.paymentValidityMonths = openMonths;
        const QStringList lines = OfferDetailsSheet::lines(catalog, offer, OfferStrings::of(language));
        QCOMPARE(lines.size(), 5);
        // Only a part is compared, because this line also holds the amounts of the gift and the
        // balance.
        QVERIFY2(lines[2].contains(gift), qPrintable(lines[2]));
        QCOMPARE(lines[3], open);
    }

    // The steps done grow with the status: NEW 1, CONTACTED 2, CHARGED 3. The rows after that
    // cover the cases without progress.
    void requestCardFollowsTheAgent_data()
    {
        QTest::addColumn<QString>("offer");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("doneSteps");  // -1: no progress row
        QTest::addColumn<QString>("button"); // empty: none
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("help");
        QTest::newRow("new") << "PLAN_20000"
                             << "NEW" << 1 << "Change offer" << true << "No agent has contacted you yet.";
        QTest::newRow("contacted") << "PLAN_10000"
                                   << "CONTACTED" << 2 << "Change offer" << true
                                   << "The agent contacted you. Pay them in cash to top up your balance.";
        // Once charged there is nothing left to change, so both the button and the sent text are
        // gone.
        QTest::newRow("charged") << "PLAN_20000"
                                 << "CHARGED" << 3 << "" << false << "Your balance is topped up and features are open.";
        QTest::newRow("rejected") << "PLAN_20000"
                                  << "REJECTED" << -1 << "Request a new offer" << true
                                  << "Request rejected: Numéro injoignable";
        // The same status as the first row but without steps: the progress row depends on the
        // offer as well as on the status.
        QTest::newRow("free") << "FREE"
                              << "NEW" << -1 << "Change offer" << true << "No agent has contacted you yet.";
        // An unknown status keeps the three dots with none done, offers a new request as a
        // rejected one does, and shows the bare text key, since no text exists for it.
        QTest::newRow("unknown status") << "PLAN_10000"
                                        << "LOST" << 0 << "Request a new offer" << true << "help_LOST";
    }
    void requestCardFollowsTheAgent()
    {
        QFETCH(QString, offer);
        QFETCH(QString, status);
        QFETCH(int, doneSteps);
        QFETCH(QString, button);
        QFETCH(bool, header);
        QFETCH(QString, help);
        OfferRequest request =
            OfferRequest::fromJson(QJsonObject{{"offer", offer}, {"amountMinor", 1000000}, {"status", status}});
        // The reason is filled into the help line, which gives "Request rejected: Numéro
        // injoignable".
        if (status == u"REJECTED")
            request.rejectReason = QStringLiteral("Numéro injoignable");
        // Declared before the card, whose callback holds a reference to it.
        int changes = 0;
        const PlanPalette palette = planPalette(nullptr);
        OfferRequestCard card(request, OfferStrings::of(u"en"), palette, kError, [&changes] { ++changes; });
        // The object name carries the status as received, even an unknown one such as LOST.
        QVERIFY(card.findChild<QWidget*>("offer-status-" + status));
        QCOMPARE(card.findChild<BidiText*>(OfferRequestCard::helpKey)->text(), help);
        QCOMPARE(card.findChild<QWidget*>(OfferRequestCard::sentBodyKey) != nullptr, header);
        const QList<OfferStepDot*> dots = card.findChildren<OfferStepDot*>();
        // Two different cases: -1 means no dots at all, while 0 means three dots with none done.
        if (doneSteps < 0) {
            QVERIFY(dots.isEmpty());
        } else {
            QCOMPARE(dots.size(), 3);
            QCOMPARE(std::count_if(dots.cbegin(), dots.cend(), [](OfferStepDot* dot) { return dot->isDone(); }),
                     doneSteps);
        }
        auto* change = card.findChild<QPushButton*>(OfferRequestCard::changeKey);
        // A missing button reads as an empty text, which is how the charged row says that there is
        // none.
        QCOMPARE(change ? change->text() : QString(), button);
        if (change) {
            change->click();
            QCOMPARE(changes, 1);
        }
        // NEW and the unknown LOST share the muted colour; the other three statuses have one each.
        const QColor expected = status == u"CHARGED"     ? palette.success
                                : status == u"REJECTED"  ? kError
                                : status == u"CONTACTED" ? palette.accent
                                                         : palette.muted;
        QCOMPARE(card.statusColor(), expected);
    }

    void registrationStatusShowsUnderReviewForAnyOtherStatus()
    {
        const PlanPalette palette = planPalette(nullptr);
        // A status the card does not know takes over the object name and colour of PENDING_REVIEW,
        // so it is never shown raw.
        RegistrationStatusCard odd("Dar El Bahdja", "WAITING_DOCS", OfferStrings::of(u"fr"), palette, kError);
        QCOMPARE(odd.objectName(), QStringLiteral("reg-status-PENDING_REVIEW"));
        QCOMPARE(odd.statusColor(), palette.accent);
        RegistrationStatusCard suspended("Dar El Bahdja", "SUSPENDED", OfferStrings::of(u"fr"), palette, kError);
        QCOMPARE(suspended.findChild<BidiText*>("reg-status-title")->text(), QStringLiteral("Compte suspendu"));
        QCOMPARE(suspended.statusColor(), kError);
    }

    // Follows one page through its whole life: loading, failed, retried, refused, sent, then
    // changed and cancelled. Each step starts from the state the one before left, so their order
    // matters.
    void requestPageLoadsChoosesAndTellsRefusals()
    {
        OnboardingRig rig("en");
        // Held back so that the loading state lasts long enough to be seen.
        rig.server().holdAll("GET", "/plan-offers");
        auto* opened = new OfferRequestPage(std::make_unique<OfferRequestController>(rig.api, "org_1"), rig.locale);
        // Declared after the rig, so the page and its controller are gone before the API they use.
        std::unique_ptr<OfferRequestPage> page(opened);
        page->resize(600, 1100);
        page->show();
        QTRY_VERIFY(page->findChild<QWidget*>(OfferRequestPage::loadingKey));
        // The loading sign can appear before the request reaches the platform, and first() needs
        // one that is pending.
        QTRY_COMPARE(rig.server().pending().size(), 1);
        rig.server().pending().first()->respond(FakeResponse::error(500, "HTTP_500"));
        QTRY_VERIFY(page->findChild<QWidget*>(OfferRequestPage::retryKey));

        // Replaces the held route before the click, so that the retry is answered at once.
        rig.server().on("GET", "/plan-offers", FakeResponse::json(activeCatalog()));
        page->findChild<QPushButton*>(OfferRequestPage::retryKey)->click();
        QTRY_VERIFY(page->findChild<QWidget*>("offer-welcome"));
        QCOMPARE(page->title(), QStringLiteral("Choose your offer"));
        // Without an earlier request there is nothing to go back to, so the picker offers no
        // cancel.
        QVERIFY(!page->findChild<QWidget*>(OfferRequestPage::cancelKey));

        rig.server().on("POST", "/organizations/{org}/offer-request", FakeResponse::error(409, "PLANS_DISABLED"));
        QVERIFY(rig.chooseOffer("PLAN_20000", page.get()));
        QTRY_VERIFY(page->findChild<QWidget*>(OfferRequestPage::errorKey));
        // PLANS_DISABLED has a text of its own.
        QCOMPARE(page->findChild<BidiText*>(OfferRequestPage::errorKey)->text(),
                 QStringLiteral("Offers are not available right now."));
        // The picker is still open, so the same offer can be chosen again below.
        QVERIFY(page->findChild<QWidget*>("offer-welcome"));

        rig.server().on("POST", "/organizations/{org}/offer-request",
                        FakeResponse::json(offerRequest("PLAN_20000", 2000000, "NEW")));
        QVERIFY(rig.chooseOffer("PLAN_20000", page.get()));
        QTRY_VERIFY(page->findChild<QWidget*>("offer-status-NEW"));
        QCOMPARE(page->title(), QStringLiteral("Request an offer"));
        // last() is needed here: the refused attempt was recorded too.
        QCOMPARE(rig.sent("POST", "/organizations/org_1/offer-request").last().object(),
                 (QJsonObject{{"offer", "PLAN_20000"}}));
        QVERIFY(saveScreen(page.get(), "offer-request-page-en-light"));

        // Changing the offer can be cancelled back to the request.
        page->findChild<QPushButton*>(OfferRequestCard::changeKey)->click();
        // This time the picker was opened over an existing request, so it can be cancelled.
        QTRY_VERIFY(page->findChild<QWidget*>(OfferRequestPage::cancelKey));
        page->findChild<QPushButton*>(OfferRequestPage::cancelKey)->click();
        QTRY_VERIFY(page->findChild<QWidget*>("offer-status-NEW"));
    }

    void requestPageWithOffersOffShowsOnlyThat()
    {
        OnboardingRig rig("fr");
        rig.server().on("GET", "/plan-offers", FakeResponse::json(QJsonObject{{"enabled", false}}));
        // The answer still carries a request, to show that switched-off offers hide it as well.
        rig.server().on("GET", "/organizations/{org}/offer-request",
                        FakeResponse::json(
                            QJsonObject{{"enabled", false}, {"request", offerRequest("PLAN_10000", 1000000, "NEW")}}));
        auto page =
            std::make_unique<OfferRequestPage>(std::make_unique<OfferRequestController>(rig.api, "org_1"), rig.locale);
        page->show();
        // This wait must come before the check for the missing card, which would also pass while
        // the page is still loading.
        QTRY_VERIFY(page->findChild<QWidget*>(OfferRequestPage::disabledKey));
        QVERIFY(!page->findChild<QWidget*>(OfferRequestCard::cardKey));
    }
};

QTEST_MAIN(OfferViewsTest)
#include "offer_views_test.moc"
