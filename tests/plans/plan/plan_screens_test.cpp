// The plan page, the locked view, the notice bar, the pay dialog and the locked snack bar: what
// they show of the plan controller and what their buttons do.
#include "tests/plans/plan/plan_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_plans/ui/locked_feature_view.h"
#include "velmora_plans/ui/my_plan_page.h"
#include "velmora_plans/ui/plan_locked_snack.h"
#include "velmora_plans/ui/plan_notice_bar.h"
#include "velmora_plans/ui/plan_notice_row.h"
#include "velmora_plans/ui/plan_pay_dialog.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Gives null both for a missing widget and for a hidden one. Qt calls a widget visible when its
// ancestors are visible too, so the root must have been shown first.
template <class T = QWidget> T* shown(const QWidget* root, const QString& key)
{
    T* widget = root->findChild<T*>(key);
    return widget && widget->isVisible() ? widget : nullptr;
}

QString textOf(const QWidget* root, const QString& key)
{
    if (const auto* text = root->findChild<BidiText*>(key))
        return text->text();
    if (const auto* button = root->findChild<QPushButton*>(key))
        return button->text();
    return {};
}

} // namespace

// Tests of the plan screens, run against a controller fed by the fake server. Where a test has a
// rig, it is declared before the widgets, so they are destroyed while the controller and locale
// they refer to still exist.
class PlanScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    // Notice keeps its last key and text in static state, which would otherwise pass from one test
    // to the next.
    void cleanup() { Notice::resetTestHooks(); }

    void paidPlanPage()
    {
        PlanRig rig;
        rig.load(paidPlan());
        MyPlanPage page(*rig.plan, rig.locale, {}, {});
        page.resize(900, 1600);
        page.show();
        QCOMPARE(textOf(&page, "plan-name"), QStringLiteral("Paid plan"));
        QVERIFY(textOf(&page, "plan-state").startsWith(QStringLiteral("All features are open · until ")));
        // A paid plan with open features has nothing to pay.
        QVERIFY(!page.findChild<QWidget*>("plan-unlock"));
        // The plan locks 21 days after the rig's clock and one gift ends after 10, so both notices
        // are due at once.
        QVERIFY(shown(&page, "plan-notice-lockSoon"));
        QVERIFY(shown(&page, "plan-notice-giftExpiring"));
        QVERIFY(shown(&page, "plan-paid-until"));
        // 845000 hundredths are 8450 DA. Four digits get no separator, while five do, as in 20 000
        // below.
        QCOMPARE(textOf(&page, "plan-balance-value"), QStringLiteral("\u20668450\u2069\u00A0DA"));
        // Gifts are listed as the server sends them, unfiltered; a reversed payment says so.
        QVERIFY(shown(&page, "plan-gifts"));
        // The list holds one text per gift, so two texts mean that the gift with 300 days left is
        // there too.
        QCOMPARE(page.findChild<QWidget*>("plan-gifts")->findChildren<BidiText*>().size(), 2);
        QVERIFY(shown(&page, "plan-payments"));
        QVERIFY(page.findChild<QWidget*>("plan-offer-FREE")->findChild<QWidget*>("plan-offer-yours") == nullptr);
        // The offers share the key of their body, so the search starts at the widget of the offer
        // meant. Its 2000000 hundredths give 20 000 DA, and its firstGiftMinor of 0 gives the
        // second sentence.
        QCOMPARE(
            textOf(page.findChild<QWidget*>("plan-offer-PLAN_20000"), "plan-offer-body"),
            QStringLiteral("Pay \u206620\u202F000\u2069\u00A0DA or more: all features for two years. The first-payment "
                           "gift is no longer available to you."));
        QCOMPARE(textOf(&page, "plan-trial-text"), QStringLiteral("The free trial has already been used."));
        QVERIFY(shown(&page, "plan-terms"));
    }

    // The trial's days take the form of their count: a week is the Arabic plural of 3 to 10, one day
    // the singular.
    void trialDaysAgreeWithTheirCount()
    {
        PlanRig rig;
        QJsonObject plan = freePlan();
        // Replaces the 30-day trial of freePlan() in this copy.
        plan.insert("trial", QJsonObject{{"available", true}, {"days", 7}});
        rig.load(plan);
        rig.locale.set(QStringLiteral("ar"));
        MyPlanPage page(*rig.plan, rig.locale, {}, {});
        page.show();
        QCOMPARE(textOf(&page, "plan-trial-text"),
                 QStringLiteral("يمكنك تجربة كل الميزات مجانًا لمدة \u20667\u2069 أيام، مرة واحدة. اسأل وكيلك."));
        // The page is already open here, so this also checks that it follows a change of language
        // and a new plan.
        rig.locale.set(QStringLiteral("fr"));
        plan.insert("trial", QJsonObject{{"available", true}, {"days", 1}});
        rig.load(plan);
        // Waits, since the page may take up the new plan a little after load() returns.
        QTRY_COMPARE(textOf(&page, "plan-trial-text"),
                     QStringLiteral("Vous pouvez essayer toutes les fonctionnalités gratuitement pendant \u20661\u2069 "
                                    "jour, une seule fois. Demandez à votre agent."));
    }

    void freePlanPage()
    {
        PlanRig rig;
        QJsonObject plan = freePlan();
        QJsonArray offers = plan.value("offers").toArray();
        // A code outside the known offers, with a minimum of 500000 hundredths, shown below as
        // 5000.
        offers.append(QJsonObject{{"code", "GOLD"}, {"minPaymentMinor", 500000}});
        // toArray() gave a copy, so the longer list has to be put back into the plan.
        plan.insert("offers", offers);
        rig.load(plan);
        int askedAgent = 0;
        MyPlanPage page(*rig.plan, rig.locale, [&] { ++askedAgent; }, {});
        page.resize(900, 1600);
        page.show();
        QCOMPARE(textOf(&page, "plan-name"), QStringLiteral("Free"));
        QCOMPARE(textOf(&page, "plan-state"), QStringLiteral("Paid features are locked"));
        QVERIFY(shown(&page, "plan-offer-FREE")->findChild<QWidget*>("plan-offer-yours"));
        // An offer the texts do not know shows its key and the common body.
        QCOMPARE(textOf(page.findChild<QWidget*>("plan-offer-GOLD"), "plan-offer-title"), QStringLiteral("offer_GOLD"));
        QVERIFY(textOf(page.findChild<QWidget*>("plan-offer-GOLD"), "plan-offer-body").startsWith("Pay \u20665000"));
        QVERIFY(!page.findChild<QWidget*>("plan-paid-until"));
        // freePlan() has no gifts, payments or paidUntil. The search ignores visibility, so these
        // parts must be absent, not merely hidden.
        QVERIFY(!page.findChild<QWidget*>("plan-gifts") && !page.findChild<QWidget*>("plan-payments"));
        QCOMPARE(textOf(&page, "plan-trial-text"),
                 QStringLiteral("You can try all features for \u206630\u2069 days for free, once. Ask your agent."));

        // POS is locked and SCHEDULING is paid but open; the key of the row tells which.
        QVERIFY(page.findChild<QWidget*>("plan-feature-locked-POS"));
        QVERIFY(page.findChild<QWidget*>("plan-feature-SCHEDULING"));

        // Unlock opens "How do I pay?"; asking the agent closes it first.
        auto* unlock = shown<QPushButton>(&page, "plan-unlock");
        QVERIFY(unlock);
        QCOMPARE(unlock->text(), QStringLiteral("Unlock all features"));
        unlock->click();
        PlanPayDialog* dialog = nullptr;
        // The dialog is looked up again at each try, because it may open after click() has
        // returned.
        QTRY_VERIFY((dialog = page.findChild<PlanPayDialog*>()) && dialog->isVisible());
        // 10 000 DA is the minimum of PLAN_10000; the lower one of GOLD does not displace it from
        // the text.
        QVERIFY(textOf(dialog, PlanPayDialog::bodyKey).contains(QStringLiteral("\u206610\u202F000\u2069\u00A0DA")));
        auto* ask = shown<QPushButton>(dialog, PlanPayDialog::askAgentKey);
        QVERIFY(ask);
        ask->click();
        QTRY_COMPARE(askedAgent, 1);
        // Finding no dialog at all means it was destroyed, which can happen after the agent's
        // callback has run.
        QTRY_VERIFY(!page.findChild<PlanPayDialog*>());
    }

    // Gives four rows, two languages by two brightnesses, with names such as "ar dark".
    void planPagePngs_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<VmBrightness>("brightness");
        for (const char* language : {"ar", "fr"}) {
            QTest::addRow("%s light", language) << QString::fromLatin1(language) << VmBrightness::light;
            QTest::addRow("%s dark", language) << QString::fromLatin1(language) << VmBrightness::dark;
        }
    }
    void planPagePngs()
    {
        QFETCH(QString, language);
        QFETCH(VmBrightness, brightness);
        // Ends the name of each picture: the paid plan in dark Arabic is saved as
        // "plan-page-paid-ar-dark", so rows do not overwrite each other's pictures.
        const QString look = language + (brightness == VmBrightness::dark ? "-dark" : "-light");
        // The first pair is spelled out because the list takes its type from it; a bare pair of
        // braces would give the compiler nothing to deduce.
        for (const auto& [name, json] :
             {std::pair{QStringLiteral("paid"), paidPlan()}, {QStringLiteral("free"), freePlan()}}) {
            // A new rig for each plan, so the second picture owes nothing to the first plan's
            // controller or server.
            PlanRig rig(language, brightness);
            rig.load(json);
            MyPlanPage page(*rig.plan, rig.locale, [] {}, {});
            page.resize(1366, 768);
            page.show();
            // The plan as loaded, not its loading or its error.
            QTRY_VERIFY(!visibleIn(&page, MyPlanPage::loadingKey));
            QVERIFY(!visibleIn(&page, MyPlanPage::loadErrorKey));
            QVERIFY(saveScreen(&page, "plan-page-" + name + "-" + look));
        }
        PlanRig rig(language, brightness);
        rig.load(freePlan());
        LockedFeatureView view(
            "KITCHEN", *rig.plan, rig.locale, [] {}, [] {});
        view.resize(1366, 768);
        view.show();
        // The key is also the failure message, so a failed run names the missing part.
        for (const char* key : {LockedFeatureView::titleKey, LockedFeatureView::bodyKey, LockedFeatureView::unlockKey})
            QVERIFY2(visibleIn(&view, key), key);
        // A button can be visible and still blank, which the loop above would let through.
        QVERIFY(!textIn(&view, LockedFeatureView::unlockKey).isEmpty());
        QVERIFY(saveScreen(&view, "plan-locked-view-" + look));
        // The bar needs a plan with a notice, hence a second rig with the paid plan.
        PlanRig paid(language, brightness);
        paid.load(paidPlan());
        PlanNoticeBar bar(*paid.plan, paid.locale, [] {});
        bar.resize(1366, 60);
        bar.show();
        QVERIFY(saveScreen(&bar, "plan-notice-bar-" + look));
    }

    void planPageLoadErrorAndRetry()
    {
        PlanRig rig;
        // The first read gets the 500 and the next one the free plan. The error must reach the
        // page: if the client repeated a read after a 500, as it does after a 503, it would fetch
        // the good answer itself and no error would show.
        rig.server.onSequence("GET", "/organizations/r1/plan",
                              {FakeResponse::error(500, "BOOM"), FakeResponse::json(freePlan())});
        MyPlanPage page(*rig.plan, rig.locale, {}, {});
        page.show();
        // The controller has not been started yet, and the page already shows its loading state.
        QVERIFY(shown(&page, MyPlanPage::loadingKey));
        rig.plan->start();
        QTRY_VERIFY(shown(&page, MyPlanPage::loadErrorKey));
        // The click causes the second read, which takes the second answer of the sequence.
        shown<QPushButton>(&page, MyPlanPage::retryKey)->click();
        QTRY_COMPARE(textOf(&page, "plan-name"), QStringLiteral("Free"));
        QVERIFY(!shown(&page, MyPlanPage::loadErrorKey));
    }

    // The plan page reads the plan again with its refresh button or F5.
    void planPageRefreshesByHand()
    {
        PlanRig rig;
        rig.server.on("GET", "/organizations/r1/plan", FakeResponse::json(freePlan()));
        MyPlanPage page(*rig.plan, rig.locale, {}, {});
        page.show();
        rig.plan->start();
        QTRY_COMPARE(textOf(&page, "plan-name"), QStringLiteral("Free"));
        // The first read must be over before the count is taken, so that the increases below come
        // from the button and the key.
        QTRY_VERIFY(!rig.plan->loading());
        const int before = rig.server.count("GET", "/organizations/r1/plan");
        // The page is laid out afresh at each change: the button of the latest layout.
        const auto refreshButton = [&page]() -> QAbstractButton* {
            // Several buttons can have this key while an older layout awaits deletion, so
            // findChild() might return a stale one. A disabled button is passed over too, since
            // click() does nothing on it.
            for (QAbstractButton* button : page.findChildren<QAbstractButton*>(MyPlanPage::refreshKey)) {
                if (button->isVisible() && button->isEnabled())
                    return button;
            }
            return nullptr;
        };
        QTRY_VERIFY(refreshButton());
        refreshButton()->click();
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r1/plan"), before + 1);
        // Lets the button's read end before F5 asks for another, so that the two are counted
        // apart.
        QTRY_VERIFY(!rig.plan->loading());
        page.activateWindow();
        // Qt matches window shortcuts in the active window, so the key is sent once activation has
        // come through.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        QTest::keyClick(&page, Qt::Key_F5);
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r1/plan"), before + 2);
    }

    void lockedViewActions()
    {
        PlanRig rig;
        rig.load(freePlan());
        int opened = 0;
        {
            // The block destroys this view before the next one is made. With a callback for
            // opening the plan page, Unlock calls it and no pay dialog appears.
            LockedFeatureView view("KITCHEN", *rig.plan, rig.locale, [&] { ++opened; }, {});
            view.show();
            QCOMPARE(view.objectName(), QStringLiteral("plan-locked-KITCHEN"));
            QCOMPARE(textOf(&view, LockedFeatureView::titleKey),
                     QStringLiteral("“Kitchen” is locked in the Free plan"));
            QVERIFY(textOf(&view, LockedFeatureView::bodyKey)
                        .startsWith(QStringLiteral("Pay \u206610\u202F000\u2069\u00A0DA")));
            shown<QPushButton>(&view, LockedFeatureView::unlockKey)->click();
            QCOMPARE(opened, 1);
            QVERIFY(!view.findChild<PlanPayDialog*>());
        }
        // Without the plan page the pay dialog opens; without an agent it offers Close only.
        LockedFeatureView view("POS", *rig.plan, rig.locale, {}, {});
        view.show();
        shown<QPushButton>(&view, LockedFeatureView::unlockKey)->click();
        PlanPayDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = view.findChild<PlanPayDialog*>()) && dialog->isVisible());
        QVERIFY(!shown(dialog, PlanPayDialog::askAgentKey));
        shown<QPushButton>(dialog, PlanPayDialog::closeKey)->click();
        QTRY_VERIFY(!view.findChild<PlanPayDialog*>());
        // Retry loads the plan again.
        shown<QPushButton>(&view, LockedFeatureView::retryKey)->click();
        // One read came from load() and one from Retry.
        QTRY_COMPARE(rig.server.count("GET", "/organizations/r1/plan"), 2);
    }

    void noticeBarShowsTheFirstNoticeAndOpensThePlan()
    {
        PlanRig rig;
        int opened = 0;
        QWidget column;
        // The bar belongs to the column, which deletes it; it must not be put on the stack after
        // its parent or deleted by hand.
        auto* bar = new PlanNoticeBar(
            *rig.plan, rig.locale, [&] { ++opened; }, &column);
        (new QVBoxLayout(&column))->addWidget(bar);
        column.resize(1000, 120);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        // No plan has been loaded, so there is no notice and the bar stays hidden.
        QVERIFY(!bar->isVisible());
        rig.load(paidPlan());
        // Rows are laid out afresh at each change and shown on the next turn of the event loop.
        QWidget* row = nullptr;
        QTRY_VERIFY((row = shown(bar, "plan-notice-lockSoon")));
        QVERIFY(bar->isVisible());
        // The same plan gives two notices on the page, yet the bar keeps to one row.
        QCOMPARE(bar->findChildren<PlanNoticeRow*>().size(), 1);
        // The 26 characters are 22 of words and spaces, the invisible mark and "22/": 1 March plus
        // 21 days is the 22nd. The rest of the date is left unchecked.
        QCOMPARE(textOf(row, PlanNoticeRow::textKey).left(26), QStringLiteral("Paid features lock on \u206622/"));
        QVERIFY(shown(row, PlanNoticeRow::openKey));
        // mouseClick() aims at the middle of the row, so the row needs its size first.
        QTRY_VERIFY(row->height() > 0);
        // Clicks the row itself, not its open button: the whole row leads to the plan.
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(opened, 1);
        // Plans that do not apply have no notice.
        QJsonObject off = paidPlan();
        off.insert("applies", false);
        // Sets the next answer without reading it; refresh() below fetches it into the running
        // controller.
        rig.answer(off);
        auto done = start(rig.plan->refresh());
        VM_AWAIT(done);
        QTRY_VERIFY(!bar->isVisible());
    }

    void lockedSnackOffersUnlockOnlyWhenGiven()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        int unlocked = 0;
        showPlanLockedSnack(&window, "en", "KITCHEN", [&] { ++unlocked; });
        QCOMPARE(Notice::lastKey(), QStringLiteral("plan-locked-snack"));
        QCOMPARE(Notice::lastText(), QStringLiteral("“Kitchen” is locked in the Free plan."));
        auto* action = window.findChild<QPushButton*>("plan-locked-snack-action");
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Unlock all features"));
        action->click();
        QCOMPARE(unlocked, 1);
        // The first snack bar must be gone before the second opens, or the searches below could
        // find its action button.
        QTRY_VERIFY(!window.findChild<QWidget*>("plan-locked-snack"));
        // An empty callback leaves the snack bar without its button, while the message still
        // appears.
        showPlanLockedSnack(&window, "en", "POS", {});
        QVERIFY(window.findChild<QWidget*>("plan-locked-snack"));
        QVERIFY(!window.findChild<QPushButton*>("plan-locked-snack-action"));
    }
};

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PlanScreensTest)
#include "plan_screens_test.moc"
