// The stock tab: which sections the platform's rights show, the section kept while out of sight,
// the loads of a section's first visit, the wait and the failure before the first list, and the
// stock settings with their ranges and rights.
#include "tests/restaurant/stock/stock_screen_rig.h"
#include "tests/support/screens.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/stock_sections.h"
#include "velmora_restaurant/stock/ui/material_detail.h"
#include "velmora_restaurant/stock/ui/materials_view.h"
#include "velmora_restaurant/stock/ui/purchases_view.h"
#include "velmora_restaurant/stock/ui/stock_hub.h"
#include "velmora_restaurant/stock/ui/stock_settings_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Gives the sections as their key strings, in the order received, so a failed comparison prints
// readable names and a wrong order fails as surely as a wrong member.
QStringList names(const QList<StockSection>& sections)
{
    QStringList out;
    for (const StockSection section : sections)
        out << sectionName(section);
    return out;
}

// The section loads answer with empty data.
void answerSections(FakePlatform& server)
{
    // One empty list serves all six paths of the loop. Payables and the estimate get a bare object
    // without an items key instead.
    const QJsonObject none{{"items", QJsonArray{}}};
    for (const char* path : {"recipes", "rules", "combos", "counts", "purchases", "suppliers"})
        server.on("GET", kStockBase + path, FakeResponse::json(none));
    server.on("GET", kStockBase + "payables", FakeResponse::json(QJsonObject{}));
    server.on("GET", kStockBase + "estimate", FakeResponse::json(QJsonObject{}));
}

// Compared as one joined string, so the order matters as well as the members: counts, for
// instance, has to stand between purchases and reports.
const QString kAllSeven = QStringLiteral("materials estimate recipes purchases counts reports direct");

} // namespace

// Each test builds its own StockScreenRig, so answers and request counts do not carry over from
// one test to the next. The usual order is to register the answers, call load(), then look at the
// sections or widgets. A slot ending in _data supplies the rows for the slot of the same name.
class StockHubTest : public QObject
{
    Q_OBJECT

private slots:
    // One row per right shows what that right adds to the three sections that need none: managing
    // brings purchases and reports, operations brings counts, and direct brings the direct count.
    // The last row checks that they combine in the fixed order.
    void sectionsFollowTheRights_data()
    {
        QTest::addColumn<bool>("manage");
        QTest::addColumn<bool>("ops");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no rights") << false << false << false << QStringLiteral("materials estimate recipes");
        QTest::newRow("no rights, direct")
            << false << false << true << QStringLiteral("materials estimate recipes direct");
        QTest::newRow("operations") << false << true << false << QStringLiteral("materials estimate recipes counts");
        QTest::newRow("managing") << true << false << false
                                  << QStringLiteral("materials estimate recipes purchases reports");
        QTest::newRow("everything") << true << true << true << kAllSeven;
    }
    // Compares the visible sections twice, before and after the list arrives. Direct is passed to
    // the constructor instead of coming with the list, so it already counts in the first
    // comparison, while manage and ops have no effect until the load.
    void sectionsFollowTheRights()
    {
        QFETCH(bool, manage);
        QFETCH(bool, ops);
        QFETCH(bool, direct);
        QFETCH(QString, expected);
        StockScreenRig t;
        // Built before the load and not rebuilt after it: the second comparison passes only if
        // visible() follows the stock's present flags and not a copy taken here.
        StockSections sections(t.stock, direct);
        // No list yet: the flags count as false.
        QCOMPARE(names(sections.visible()).join(u' '),
                 QStringLiteral("materials estimate recipes") + (direct ? QStringLiteral(" direct") : QString()));
        // The third flag is true in every row, so the differences between the rows come from
        // manage, ops and direct alone.
        t.answer(stockListAnswer(restaurantMaterials(), {manage, ops, true}));
        // The next comparison does not wait, so the new flags must be in place when load()
        // returns.
        t.load();
        QCOMPARE(names(sections.visible()).join(u' '), expected);
    }

    // A section out of sight gives way to the materials and comes back with its right.
    void theChosenSectionReturns()
    {
        StockScreenRig t;
        answerSections(t.platform.server);
        // This first load uses the rig's own list answer, whose flags have to allow purchases for
        // the open() below to take effect.
        t.load();
        StockSections sections(t.stock, false);
        sections.open(StockSection::purchases);
        QCOMPARE(sections.current(), StockSection::purchases);
        // Only the manage flag is false here, which takes purchases away while operations stay
        // allowed.
        t.answer(stockListAnswer(restaurantMaterials(), {false, true, true}));
        t.load();
        // current() is what can be shown now, chosen() is what was last opened. Losing the right
        // changes the first and must leave the second alone, or there would be nothing to return
        // to.
        QCOMPARE(sections.current(), StockSection::materials);
        QCOMPARE(sections.chosen(), StockSection::purchases);
        // The default answer grants the right again. No open() follows, so the return to purchases
        // comes from the kept choice.
        t.answer(stockListAnswer());
        t.load();
        QCOMPARE(sections.current(), StockSection::purchases);
    }

    // A section's data loads on its first visit; the estimate at every visit; the materials never.
    void sectionsLoadOnTheirFirstVisit()
    {
        StockScreenRig t;
        answerSections(t.platform.server);
        t.load();
        FakePlatform& server = t.platform.server;
        StockSections sections(t.stock, true);
        // Two rounds tell the kinds of loading apart: a load per visit counts 2, a load on the
        // first visit counts 1. With a single round both would count 1.
        for (int visit = 0; visit < 2; ++visit) {
            for (const StockSection section :
                 {StockSection::materials, StockSection::estimate, StockSection::recipes, StockSection::purchases,
                  StockSection::counts, StockSection::reports, StockSection::direct})
                sections.open(section);
        }
        // Requests reach the server through the event loop, so the first comparisons wait for
        // their counts. Answers are registered without a leading slash, but requests are counted
        // with one.
        QTRY_COMPARE(server.count("GET", "/" + kStockBase + "estimate"), 2);
        QTRY_COMPARE(server.count("GET", "/" + kStockBase + "counts"), 1);
        QTRY_COMPARE(server.count("GET", "/" + kStockBase + "payables"), 1);
        QTRY_COMPARE(server.count("GET", "/" + kStockBase + "rules"), 1);
        QCOMPARE(server.count("GET", "/" + kStockBase + "recipes"), 1);
        QCOMPARE(server.count("GET", "/" + kStockBase + "purchases"), 1);
        // This one request is from t.load() above; the two visits to the materials add none.
        QCOMPARE(server.count("GET", "/" + kStockBase + "materials"), 1);
        // The materials count as opened even though visiting them sent no request.
        QVERIFY(sections.opened(StockSection::materials) && sections.opened(StockSection::direct));
    }

    // Before the first list: a spinner, then the failure with Retry, which brings the sections.
    void theHubWaitsForTheFirstList_data()
    {
        // The status and the error code together choose the message. A 403 with NOPE gives the
        // forbidden text, but the same 403 with PLAN_FEATURE_LOCKED gives the plan's own text; a
        // 404 reads like a refusal, and a 503 becomes the general load failure.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::newRow("refused") << 403 << "NOPE" << QStringLiteral("forbidden");
        QTest::newRow("locked by the plan") << 403 << "PLAN_FEATURE_LOCKED" << QStringLiteral("err_plan_locked");
        QTest::newRow("unknown") << 404 << "NOPE" << QStringLiteral("forbidden");
        QTest::newRow("server down") << 503 << "NOPE" << QStringLiteral("load_failed");
    }
    void theHubWaitsForTheFirstList()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(QString, key);
        StockScreenRig t;
        QWidget direct;
        auto* inner = new QWidget;
        inner->setObjectName(QStringLiteral("stock-direct"));
        StockHub hub(t.stock, t.themed.locale, inner, {});
        hub.resize(900, 600);
        hub.show();
        // Nothing has been asked yet, so neither the failure nor the section buttons may show.
        QVERIFY(!visibleIn(&hub, StockHub::errorKey));
        QVERIFY(!visibleIn(&hub, QStringLiteral("section-materials")));
        // Takes the place of the rig's list answer for this path and has to be set before load(),
        // which sends the request.
        t.platform.server.on("GET", kStockBase + "materials", FakeResponse::error(status, code));
        t.load();
        QTRY_VERIFY(visibleIn(&hub, StockHub::errorKey));
        QCOMPARE(textIn(&hub, StockHub::errorKey), InvStrings(u"en")(key));
        // The good answer must be ready before the click: the test does not call load() here, so
        // Retry itself has to send the new request.
        t.answer(stockListAnswer(restaurantMaterials(), {false, false, false}));
        clickOn(&hub, QStringLiteral("stock-error-retry"));
        QTRY_VERIFY(visibleIn(&hub, QStringLiteral("section-materials")));
        QVERIFY(!visibleIn(&hub, StockHub::errorKey));
        // Without rights: the materials, the estimate, the recipes and the direct count.
        QCOMPARE(names(hub.offered()), (QStringList{"materials", "estimate", "recipes", "direct"}));
        QVERIFY(visibleIn(&hub, QStringLiteral("section-direct")));
        // The widget handed to the hub is the direct section's content: it shows while that
        // section is current and hides again when the materials are chosen.
        clickOn(&hub, QStringLiteral("section-direct"));
        QVERIFY(inner->isVisible());
        QCOMPARE(hub.sections().current(), StockSection::direct);
        clickOn(&hub, QStringLiteral("section-materials"));
        QVERIFY(!inner->isVisible());
        // A later failing refresh keeps the sections.
        t.platform.server.on("GET", kStockBase + "materials", FakeResponse::error(503, "DOWN"));
        t.load();
        QVERIFY(visibleIn(&hub, QStringLiteral("section-materials")));
        QVERIFY(visibleIn(&hub, StockHub::settingsKey));
    }

    // The materials come with the barcode field and the old stock's banner: a reader's code of a
    // listed material opens it, an unknown one is held; leaving the section drops what it held.
    void theMaterialsSectionReadsCodes()
    {
        StockScreenRig t;
        t.platform.server.on(
            "GET", kStockBase + "legacy",
            FakeResponse::json(
                QJsonObject{{"pending", QJsonArray{QJsonObject{{"itemId", "i-1"}, {"name", "Chorba"}, {"qty", 4}}}}}));
        // A code that is not in the loaded list gets a 404 here, which is what makes it unknown.
        t.platform.server.on("GET", kStockBase + "materials/barcode/{code}", FakeResponse::error(404, "NOT_FOUND"));
        t.platform.server.on("GET", kStockBase + "materials/{id}/movements", FakeResponse::json(QJsonArray{}));
        t.load();
        StockHub hub(t.stock, t.themed.locale, new QWidget, {});
        hub.resize(1000, 700);
        hub.show();
        // A QPointer becomes null when its object is destroyed, which lets the check further down
        // tell a deleted page from a hidden one.
        QPointer<MaterialsView> view = qobject_cast<MaterialsView*>(hub.page(StockSection::materials));
        QVERIFY(view);
        QTRY_VERIFY(visibleIn(&hub, QStringLiteral("legacy-banner")));
        // Typed with a space on purpose: the held code is expected as 00001111, so the space must
        // be dropped before the code is looked up and kept.
        typeInto(&hub, QStringLiteral("stock-scan"), QStringLiteral("0000 1111"));
        QTest::keyClick(hub.findChild<QLineEdit*>("stock-scan"), Qt::Key_Return);
        QTRY_VERIFY(visibleIn(&hub, QStringLiteral("scan-unknown")));
        QCOMPARE(view->unmatchedCode(), std::optional<QString>(QStringLiteral("00001111")));
        // This code belongs to a material in the rig's list, so Return opens the detail dialog
        // instead of holding the code.
        typeInto(&hub, QStringLiteral("stock-scan"), QStringLiteral("5449000000996"));
        QTest::keyClick(hub.findChild<QLineEdit*>("stock-scan"), Qt::Key_Return);
        auto* detail = waitForDialog<QDialog>(MaterialDetail::testKey);
        QVERIFY(detail);
        detail->reject();
        // Waits until the detail is gone, so that no open dialog stands before the hub when the
        // next section is clicked.
        QTRY_VERIFY(!openDialog<QDialog>(MaterialDetail::testKey));

        clickOn(&hub, QStringLiteral("section-direct"));
        // Leaving the section destroys its view. The wait leaves room for a deletion that happens
        // only once the event loop runs.
        QTRY_VERIFY(!view);
        clickOn(&hub, QStringLiteral("section-materials"));
        auto* again = qobject_cast<MaterialsView*>(hub.page(StockSection::materials));
        // The page is a new view, so the code 00001111 held by the old one must not reappear.
        QVERIFY(again && !again->unmatchedCode());
    }

    // A manager's purchases chip shows the purchases, loaded once on the first visit.
    void thePurchasesSectionLoadsOnItsFirstVisit()
    {
        StockScreenRig t;
        t.platform.server.on("GET", kStockBase + "suppliers", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        t.platform.server.on("GET", kStockBase + "purchases", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        t.platform.server.on("GET", kStockBase + "payables", FakeResponse::json(QJsonObject{}));
        t.load();
        StockHub hub(t.stock, t.themed.locale, nullptr, {});
        hub.resize(1000, 700);
        hub.show();
        QVERIFY(hub.offered().contains(StockSection::purchases));
        clickOn(&hub, QStringLiteral("section-purchases"));
        QVERIFY(qobject_cast<PurchasesView*>(hub.page(StockSection::purchases)));
        // The payables request shows that the first visit started the section's load.
        QTRY_COMPARE(t.platform.server.count("GET", "/" + kStockBase + "payables"), 1);
        QTRY_VERIFY(visibleIn(&hub, QStringLiteral("purchases-empty")));
        // Away and back makes a second visit, which must show the section again without asking for
        // the purchases anew.
        clickOn(&hub, QStringLiteral("section-materials"));
        clickOn(&hub, QStringLiteral("section-purchases"));
        QTRY_VERIFY(visibleIn(&hub, QStringLiteral("purchase-new")));
        // A later request has come and gone: no second load went before it.
        t.load();
        QCOMPARE(t.platform.server.count("GET", "/" + kStockBase + "purchases"), 1);
    }

    // Days within their ranges are sent with the switch and the method; others are refused unsent.
    void settingsCheckTheirRanges_data()
    {
        // Cover runs from 1 to 60 days and lead from 0 to 30. Each limit has a row on it and a row
        // one step past it, with the other field valid, so a refusal can only come from the field
        // under test. Spaces around a number are accepted; an empty field and a decimal are not.
        QTest::addColumn<QString>("cover");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<bool>("sent");
        QTest::newRow("the largest") << "60"
                                     << "30" << true;
        QTest::newRow("the smallest") << "1"
                                      << "0" << true;
        QTest::newRow("spaces around") << " 7 "
                                       << " 2" << true;
        QTest::newRow("cover 61") << "61"
                                  << "1" << false;
        QTest::newRow("cover 0") << "0"
                                 << "1" << false;
        QTest::newRow("lead 31") << "3"
                                 << "31" << false;
        QTest::newRow("lead below 0") << "3"
                                      << "-1" << false;
        QTest::newRow("empty") << ""
                               << "1" << false;
        QTest::newRow("decimals") << "3.5"
                                  << "1" << false;
    }
    void settingsCheckTheirRanges()
    {
        QFETCH(QString, cover);
        QFETCH(QString, lead);
        QFETCH(bool, sent);
        StockScreenRig t;
        t.load();
        t.platform.server.on("PUT", kStockBase + "settings", FakeResponse::json(QJsonObject{}));
        StockSettingsDialog dialog(t.stock, t.language());
        dialog.show();
        // A click toggles the check box, so it has to start unchecked for the body below to carry
        // true.
        clickOn(&dialog, QStringLiteral("settings-auto"));
        clickOn(&dialog, QStringLiteral("settings-last"));
        typeInto(&dialog, QStringLiteral("settings-cover"), cover);
        typeInto(&dialog, QStringLiteral("settings-lead"), lead);
        clickOn(&dialog, QStringLiteral("settings-save"));
        if (!sent) {
            // Read without waiting: the refusal comes from the dialog's own check during the
            // click, not from an answer of the server.
            QCOMPARE(textIn(&dialog, StockFormDialog::errorKey), InvStrings(u"en")(u"invalid_input"));
            QVERIFY(dialog.isVisible());
            // A later refresh goes out and comes back: still nothing was sent.
            t.load();
            QCOMPARE(t.sent("PUT").size(), 0);
            return;
        }
        // The dialog closes once the save has been answered, so this waits; by then the request is
        // recorded.
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QList<RecordedRequest> puts = t.sent("PUT");
        QCOMPARE(puts.size(), 1);
        // Compares the exact bytes, so an extra or missing field fails too. QJsonObject keeps its
        // keys sorted, which makes the text predictable. For the row with spaces, " 7 " and " 2"
        // must arrive as the numbers 7 and 2.
        QCOMPARE(puts[0].body, QJsonDocument(QJsonObject{{"autoDisable", true},
                                                         {"costMethod", "LAST"},
                                                         {"coverDays", cover.trimmed().toInt()},
                                                         {"leadDays", lead.trimmed().toInt()}})
                                   .toJson(QJsonDocument::Compact));
    }

    // Before any load the dialog shows the defaults; a user who may not manage sees them locked and
    // Save sends them as they are; the platform's refusal stays on screen.
    void settingsWithoutTheRightSendThemUnchanged()
    {
        StockScreenRig t;
        {
            // The inner block destroys this dialog before the load, so the values checked later
            // belong to a dialog built from the loaded settings.
            StockSettingsDialog before(t.stock, t.language());
            QVERIFY(!before.findChild<QCheckBox*>("settings-auto")->isChecked());
            QVERIFY(before.findChild<QRadioButton*>("settings-avg")->isChecked());
            QCOMPARE(before.findChild<QLineEdit*>("settings-cover")->text(), QStringLiteral("3"));
            QCOMPARE(before.findChild<QLineEdit*>("settings-lead")->text(), QStringLiteral("1"));
        }
        t.answer(stockListAnswer(restaurantMaterials(), {false, true, true}));
        // All four values differ from the defaults checked above (off, average, 3 and 1), so a
        // dialog still showing defaults would fail.
        t.platform.server.on("GET", kStockBase + "settings",
                             FakeResponse::json(QJsonObject{
                                 {"autoDisable", true}, {"costMethod", "LAST"}, {"coverDays", 5}, {"leadDays", 2}}));
        t.load();
        t.platform.server.on("PUT", kStockBase + "settings", FakeResponse::error(403, "FORBIDDEN"));
        StockSettingsDialog dialog(t.stock, t.language());
        dialog.show();
        // The key is passed as the message, so a failure names the field that was left enabled.
        for (const char* key : {"settings-auto", "settings-avg", "settings-last", "settings-cover", "settings-lead"})
            QVERIFY2(!dialog.findChild<QWidget*>(key)->isEnabled(), key);
        QVERIFY(dialog.findChild<QRadioButton*>("settings-last")->isChecked());
        // Save has to stay enabled although the fields are locked, as the request counted below
        // comes from this click.
        clickOn(&dialog, QStringLiteral("settings-save"));
        QTRY_COMPARE(t.sent("PUT").size(), 1);
        QCOMPARE(t.sent("PUT")[0].object(),
                 (QJsonObject{{"autoDisable", true}, {"costMethod", "LAST"}, {"coverDays", 5}, {"leadDays", 2}}));
        // The refusal arrives with the answer, so the text is awaited; the dialog must remain open
        // to show it.
        QTRY_COMPARE(textIn(&dialog, StockFormDialog::errorKey), InvStrings(u"en")(u"forbidden"));
        QVERIFY(dialog.isVisible());
    }

    // The settings button opens the dialog over the hub.
    void theSettingsButtonOpensTheSettings()
    {
        StockScreenRig t;
        t.load();
        StockHub hub(t.stock, t.themed.locale, nullptr, {});
        hub.show();
        clickOn(&hub, StockHub::settingsKey);
        auto* dialog = waitForDialog<StockSettingsDialog>(StockSettingsDialog::testKey);
        QVERIFY(dialog);
        dialog->reject();
        // Waits for the dialog to go before the hub it was opened from is destroyed at the end of
        // the test.
        QTRY_VERIFY(!openDialog<StockSettingsDialog>(StockSettingsDialog::testKey));
    }

    // The shared rows supply the code and brightness columns that screens() fetches.
    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // The row's tag becomes part of both picture names, so the rows do not overwrite each
        // other's pictures.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Language and brightness go in with the rig, before any widget exists, so the hub and the
        // dialog are built with them.
        StockScreenRig t(code, brightness);
        t.load();
        auto* direct = new QLabel(QStringLiteral("—"));
        StockHub hub(t.stock, t.themed.locale, direct, {});
        hub.resize(1366, 768);
        hub.show();
        QVERIFY(saveScreen(&hub, QStringLiteral("stock_hub_") + tag));
        StockSettingsDialog dialog(t.stock, t.language());
        dialog.show();
        QVERIFY(saveScreen(&dialog, QStringLiteral("stock_settings_") + tag));
        // Its long first choice wraps in the dialog's column: the dialog keeps the frame's width,
        // its column and the frame's margins.
        QCOMPARE(dialog.width(), StockFormDialog::contentWidth + 48);
    }
};

// Supplies main() with the application object the widgets need. The class is declared in a .cpp,
// so the moc output has to be included after it for its slots to be found.
QTEST_MAIN(StockHubTest)
#include "stock_hub_test.moc"
