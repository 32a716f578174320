/*
 * Uses the inventory page and its count and adjust dialogs the way a person does, with clicks and
 * typed text, over the real controller and client and a fake platform. PageRig registers the
 * answers, and open() shows the page, starts the controller and waits for the first load. The
 * tests then find widgets by object name and compare their texts, or the bodies of the requests
 * the server recorded. Dialogs appear some time after a click and may be deleted when they close,
 * so they are waited for on the way in and watched through a QPointer on the way out.
 */
#include "tests/restaurant/menu/inventory/inventory_routes.h"
#include "tests/support/platform_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/menu/data/inventory_api.h"
#include "velmora_restaurant/menu/state/inventory_controller.h"
#include "velmora_restaurant/menu/ui/inventory_page.h"
#include "velmora_restaurant/menu/ui/stock_adjust_dialog.h"
#include "velmora_restaurant/menu/ui/stock_edit_dialog.h"
#include "velmora_restaurant/menu/ui/stock_row.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// One text for each language. The tests expect the one in the page's language: "Meat bourek" in
// English, "Chorba frik" in French.
QJsonObject names(const char* ar, const char* fr, const char* en)
{
    return QJsonObject{{"ar", QString::fromUtf8(ar)}, {"fr", QString::fromUtf8(fr)}, {"en", QString::fromUtf8(en)}};
}

// Null is passed for what an item does not have, and the key is then sent with null. An empty
// category means none.
QJsonObject row(const char* id, const char* category, QJsonObject name, QJsonValue qty, QJsonValue low,
                QJsonValue status)
{
    return QJsonObject{{"itemId", id},        {"category", QString::fromUtf8(category)},
                       {"name", name},        {"stockQty", qty},
                       {"lowThreshold", low}, {"status", status}};
}

// A restaurant's stock: dishes, drinks and desserts, one item without a category between them.
QJsonObject stock()
{
    // Plats stands first and fourth and the empty category third and sixth, so grouping has to
    // gather rows that are not neighbours. The statuses are given, not worked out here: chorba is
    // LOW with 4 at a threshold of 4, makroud OUT with 0, and lben OK with 30 and no threshold.
    const QJsonValue none = QJsonValue::Null;
    return QJsonObject{
        {"items",
         QJsonArray{
             row("couscous", "Plats", names("كسكس باللحم", "Couscous à l'agneau", "Lamb couscous"), 24, 5, "OK"),
             row("chorba", "Soupes", names("شوربة فريك", "Chorba frik", "Frik soup"), 4, 4, "LOW"),
             row("extra", "", names("خبز الدار", "Pain maison", "House bread"), none, none, none),
             row("bourek", "Plats", names("بوراك باللحم", "Bourek à la viande", "Meat bourek"), none, none, none),
             row("makroud", "Desserts", names("مقروط", "Makroud aux dattes", "Date makroud"), 0, 5, "OUT"),
             row("lben", "", names("لبن", "Lben", "Buttermilk"), 30, none, "OK"),
         }},
        {"summary", QJsonObject{{"low", 1}, {"out", 1}}}};
}

// A page in one language and theme with all that it needs. The members are built from top to
// bottom, each from those above it, and destroyed the other way round, so the page goes before its
// controller. The controller keeps its default interval of 60 seconds, which leaves the requests
// of a short test to the test's own actions.
struct PageRig
{
    ThemedScreen themed;
    PlatformRig platform{fastInventoryTiming()};
    InventoryApi api{platform.client};
    InventoryController inventory{api, QStringLiteral("r-1")};
    std::unique_ptr<InventoryPage> page;

    // The answer to the list can be given here, so that a failing or empty first load is in place
    // before the page opens.
    explicit PageRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light,
                     const FakeResponse& answer = FakeResponse::json(stock()))
        : themed{code, brightness}
    {
        platform.signIn();
        platform.server.on("GET", kInventoryList, answer);
        platform.server.on("PUT", kInventoryItem, FakeResponse::json(QJsonObject{{"ok", true}}));
        platform.server.on("POST", kInventoryAdjust, FakeResponse::json(QJsonObject{{"ok", true}}));
    }

    InventoryPage& open(QSize size = QSize(900, 900))
    {
        page = std::make_unique<InventoryPage>(inventory, themed.locale);
        page->resize(size);
        page->show();
        // Started after the page is shown, so the page goes through the loading state as well as
        // the result.
        inventory.start();
        // Loading ends on a failure too, so open() serves tests of both. The result is dropped
        // because each caller checks what is visible.
        const bool loaded = QTest::qWaitFor([this] { return !inventory.loading(); }, 5000);
        Q_UNUSED(loaded);
        return *page;
    }

    template <class W = QWidget> W* at(const QString& key) const { return find<W>(page.get(), key); }
    // Looks for the common base class of buttons, so it works for push buttons and tool buttons
    // alike.
    void click(const QString& key) const { QTest::mouseClick(at<QAbstractButton>(key), Qt::LeftButton); }
    // Choosing by method leaves out the reads of the list, so a test can count the changes alone.
    QList<RecordedRequest> sent(const QByteArray& method) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : platform.server.requests())
            if (request.method == method)
                found << request;
        return found;
    }
};

// Asks again and again while the event loop runs, as the dialog need not be there right after the
// click. Gives null after five seconds, which the callers check before they use it.
template <class D> D* openedDialog()
{
    D* dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = openDialog<D>()) != nullptr; }, 5000))
        return nullptr;
    return dialog;
}

// Clears the field first because it may be filled in already, then sends single key presses, which
// go through the field's own input handling as typing does. An empty text leaves the field empty.
void type(QWidget* dialog, const QString& key, const QString& text)
{
    auto* field = dialog->findChild<QLineEdit*>(key);
    QVERIFY(field);
    field->clear();
    QTest::keyClicks(field, text);
}

void press(QWidget* dialog, const QString& key)
{
    auto* button = dialog->findChild<QPushButton*>(key);
    QVERIFY(button);
    // A click on a disabled button does nothing, so without this check a test would fail later and
    // in a less telling place.
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class InventoryPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Loaded once, before the first test: the width of a text depends on its font, and so do the
    // pictures and the search for cut texts.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void aFirstLoadFailureShowsItsTextAndRefresh_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("text");
        const QString noAccess = QStringLiteral("No inventory access");
        const QString failed = QStringLiteral("Could not load inventory");
        // Five answers lead to two texts: 403 and 404 say that there is no access, the other three
        // that loading failed.
        QTest::newRow("403") << FakeResponse::error(403, "FORBIDDEN") << noAccess;
        QTest::newRow("404") << FakeResponse::error(404, "NOT_FOUND") << noAccess;
        QTest::newRow("no answer") << FakeResponse::closeMidway() << failed;
        QTest::newRow("400") << FakeResponse::error(400, "BAD") << failed;
        QTest::newRow("500") << FakeResponse::error(500, "BOOM") << failed;
    }

    void aFirstLoadFailureShowsItsTextAndRefresh()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, text);
        PageRig t{"en", VmBrightness::light, answer};
        InventoryPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "inventory-error"));
        QCOMPARE(textIn(&page, "inventory-error"), text);
        QCOMPARE(t.at<QPushButton>("inventory-refresh")->text(), QStringLiteral("Refresh"));
        t.platform.server.on("GET", kInventoryList, FakeResponse::json(stock()));
        t.click("inventory-refresh");
        QTRY_VERIFY(visibleIn(&page, "stock-couscous"));
        QVERIFY(!visibleIn(&page, "inventory-error"));
        // After a list, a failing refresh changes nothing that is shown.
        t.platform.server.on("GET", kInventoryList, FakeResponse::error(500, "BOOM"));
        // With an empty log, the one request counted below is the one from this second start().
        t.platform.server.clearLog();
        t.inventory.start();
        QTRY_COMPARE(t.platform.server.requests().size(), 1);
        QTRY_VERIFY(!t.inventory.loading());
        QVERIFY(visibleIn(&page, "stock-couscous") && !visibleIn(&page, "inventory-error"));
    }

    void showsProgressUntilTheFirstList()
    {
        PageRig t;
        t.platform.server.holdAll("GET", kInventoryList);
        // Made by hand and not with open(), which would wait five seconds for an answer that is
        // held back here.
        t.page = std::make_unique<InventoryPage>(t.inventory, t.themed.locale);
        t.page->show();
        t.inventory.start();
        QTRY_COMPARE(t.platform.server.pending().size(), 1);
        QVERIFY(t.page->findChild<QWidget*>("inventory-list")->isHidden() ||
                !t.page->findChild<QWidget*>("inventory-list")->isVisible());
        QVERIFY(!visibleIn(t.page.get(), "inventory-error"));
        t.platform.server.pending().first()->respond(FakeResponse::json(stock()));
        QTRY_VERIFY(visibleIn(t.page.get(), "stock-couscous"));
    }

    void showsItemsByCategoryWithTheirStock()
    {
        PageRig t;
        InventoryPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "stock-couscous"));
        // The numbers are wrapped in direction isolates, invisible characters that a comparison
        // with the plain text would trip over.
        QCOMPARE(page.findChild<BidiText*>("inventory-summary")->text(),
                 ltrIsolate(u"1") + " low · " + ltrIsolate(u"1") + " out");
        // Groups in the order of their first item; the items without category share one group.
        QStringList order;
        for (const StockRow* row : page.findChildren<StockRow*>())
            order << row->objectName();
        // The list begins couscous, chorba, extra, so the groups are Plats, Soupes, no category
        // and Desserts. Bourek moves up to couscous and lben to extra, and inside a group the
        // order of the list is kept.
        QCOMPARE(order, (QStringList{"stock-couscous", "stock-bourek", "stock-chorba", "stock-extra", "stock-lben",
                                     "stock-makroud"}));
        QCOMPARE(textIn(&page, "stock-status-couscous"), QStringLiteral("In stock"));
        QCOMPARE(textIn(&page, "stock-status-chorba"), QStringLiteral("Low"));
        QCOMPARE(textIn(&page, "stock-status-makroud"), QStringLiteral("Out"));
        QCOMPARE(textIn(&page, "stock-status-bourek"), QStringLiteral("Not tracked"));
        QCOMPARE(textIn(&page, "stock-qty-chorba"), ltrIsolate(u"4"));
        QCOMPARE(textIn(&page, "stock-qty-makroud"), ltrIsolate(u"0"));
        // Untracked: no quantity, Track; tracked: Restock and Waste.
        QVERIFY(!visibleIn(&page, "stock-qty-bourek"));
        QCOMPARE(textIn(&page, "stock-track-bourek"), QStringLiteral("Track"));
        QVERIFY(!visibleIn(&page, "stock-restock-bourek") && !visibleIn(&page, "stock-waste-bourek"));
        QVERIFY(visibleIn(&page, "stock-restock-couscous") && visibleIn(&page, "stock-waste-couscous"));
        QVERIFY(!visibleIn(&page, "stock-track-couscous"));
        // This button's word is checked in its tip, not in a text of its own.
        QCOMPARE(t.at<QToolButton>("stock-waste-couscous")->toolTip(), QStringLiteral("Waste"));
    }

    void anEmptyListExplainsWithoutSummary()
    {
        // The answer has no count for "out", which has to be accepted too. The summary stays
        // hidden although the answer brings one, as there are no items to sum up.
        PageRig t{"fr", VmBrightness::light,
                  FakeResponse::json(QJsonObject{{"items", QJsonArray{}}, {"summary", QJsonObject{{"low", 0}}}})};
        InventoryPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "inventory-empty"));
        QCOMPARE(textIn(&page, "inventory-empty"), QStringLiteral("Aucun article au menu"));
        QVERIFY(visibleIn(&page, "inventory-about"));
        QVERIFY(!visibleIn(&page, "inventory-summary"));
    }

    void trackingAnItemSendsTheCheckedCount()
    {
        PageRig t;
        InventoryPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "stock-bourek"));
        t.click("stock-track-bourek");
        auto* dialog = openedDialog<StockEditDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>("stock-edit-title")->text(), QStringLiteral("Count: Meat bourek"));
        // Bourek is not tracked, so there is nothing to fill in and, below, no button to stop
        // tracking.
        QVERIFY(dialog->findChild<QLineEdit*>("stock-qty-field")->text().isEmpty());
        QVERIFY(dialog->findChild<QLineEdit*>("stock-low-field")->text().isEmpty());
        QVERIFY(!dialog->findChild<QPushButton*>("stock-stop"));

        // Refused values send nothing and say why; the dialog keeps what was typed.
        for (const QString refused : {"2.5", "-1", "1000001", ""}) {
            // The values are not whole, negative, one above a million, and empty. Each try
            // replaces the text of the one before.
            type(dialog, "stock-qty-field", refused);
            press(dialog, "stock-save");
            QVERIFY(dialog->findChild<QLabel*>("stock-invalid")->isVisible());
            QCOMPARE(dialog->findChild<QLineEdit*>("stock-qty-field")->text(), refused);
        }
        // A good count does not make up for a bad threshold: 12 with "abc" is refused, and after
        // all five tries nothing has been sent.
        type(dialog, "stock-qty-field", "12");
        type(dialog, "stock-low-field", "abc");
        press(dialog, "stock-save");
        QVERIFY(t.sent("PUT").isEmpty());

        // Becomes null if the dialog is deleted. The wait below can then accept a dialog that is
        // hidden or gone, where a plain pointer would dangle.
        QPointer<StockEditDialog> watched = dialog;
        // The spaces are dropped and 25 is sent as a number. The empty threshold is allowed,
        // unlike an empty count, and goes out as null.
        type(dialog, "stock-qty-field", " 25 ");
        type(dialog, "stock-low-field", "");
        press(dialog, "stock-save");
        QTRY_VERIFY(!watched || !watched->isVisible());
        QCOMPARE(t.sent("PUT").size(), 1);
        QCOMPARE(t.sent("PUT").first().path, QStringLiteral("/organizations/r-1/inventory/bourek"));
        QCOMPARE(t.sent("PUT").first().object(), (QJsonObject{{"stockQty", 25}, {"lowThreshold", QJsonValue::Null}}));
    }

    void aRefusedCountKeepsTheDialogOpen()
    {
        PageRig t;
        InventoryPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "stock-couscous"));
        t.platform.server.on("PUT", kInventoryItem, FakeResponse::error(403, "FORBIDDEN"));
        // A click on the row opens the count of a tracked item, filled in.
        QTest::mouseClick(t.at("stock-couscous"), Qt::LeftButton, {}, QPoint(30, 20));
        auto* dialog = openedDialog<StockEditDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLineEdit*>("stock-qty-field")->text(), QStringLiteral("24"));
        QCOMPARE(dialog->findChild<QLineEdit*>("stock-low-field")->text(), QStringLiteral("5"));
        type(dialog, "stock-qty-field", "30");
        press(dialog, "stock-save");
        // This label is for a refusal by the server; values refused before sending show in
        // stock-invalid instead.
        QTRY_VERIFY(dialog->findChild<QLabel*>("stock-failure")->isVisible());
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<QLabel*>("stock-failure")->text(),
                 QStringLiteral("You are not allowed to do this."));
        // What was typed is still there after the refusal, so it can be sent again.
        QCOMPARE(dialog->findChild<QLineEdit*>("stock-qty-field")->text(), QStringLiteral("30"));

        // Stop tracking sends null for both.
        QPointer<StockEditDialog> watched = dialog;
        // The same dialog is used once more, now with an answer that accepts, which shows that a
        // refusal leaves it working.
        t.platform.server.on("PUT", kInventoryItem, FakeResponse::json(QJsonObject{{"ok", true}}));
        press(dialog, "stock-stop");
        QTRY_VERIFY(!watched || !watched->isVisible());
        // The last PUT, because the refused one with 30 was recorded before it.
        QCOMPARE(t.sent("PUT").last().object(),
                 (QJsonObject{{"stockQty", QJsonValue::Null}, {"lowThreshold", QJsonValue::Null}}));
    }

    void wasteIsCheckedAgainstWhatIsLeft()
    {
        PageRig t{"fr"};
        InventoryPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "stock-chorba"));
        t.click("stock-waste-chorba");
        auto* dialog = openedDialog<StockAdjustDialog>();
        // One dialog class serves waste and restock, so the test has to ask which of the two was
        // opened.
        QVERIFY(dialog && dialog->isWaste());
        QCOMPARE(dialog->findChild<QLabel*>("adjust-title")->text(), QStringLiteral("Chorba frik : Perte"));
        QCOMPARE(dialog->findChild<QLineEdit*>("adjust-amount")->text(), QStringLiteral("1"));
        // Four are left of this item, so 5 is refused without a request, while 4 further down is
        // accepted and may use up the rest.
        type(dialog, "adjust-amount", "5");
        press(dialog, "adjust-save");
        QVERIFY(dialog->findChild<QLabel*>("adjust-invalid")->isVisible());
        QVERIFY(t.sent("POST").isEmpty());
        QPointer<StockAdjustDialog> watched = dialog;
        type(dialog, "adjust-amount", "4");
        press(dialog, "adjust-save");
        QTRY_VERIFY(!watched || !watched->isVisible());
        // The amount is typed without a sign: 4 becomes a delta of -4 because the dialog was
        // opened for waste.
        QCOMPARE(t.sent("POST").first().object(), (QJsonObject{{"delta", -4}, {"reason", "WASTE"}}));
    }

    void restockSendsAPositiveDelta()
    {
        PageRig t;
        InventoryPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "stock-makroud"));
        t.click("stock-restock-makroud");
        auto* dialog = openedDialog<StockAdjustDialog>();
        QVERIFY(dialog && !dialog->isWaste());
        QCOMPARE(dialog->findChild<QLabel*>("adjust-title")->text(), QStringLiteral("Date makroud: Restock"));
        // An adjustment by nothing is refused here and not sent.
        type(dialog, "adjust-amount", "0");
        press(dialog, "adjust-save");
        QVERIFY(dialog->findChild<QLabel*>("adjust-invalid")->isVisible());
        QPointer<StockAdjustDialog> watched = dialog;
        // A million goes through for an item that has 0 left: a restock is not measured against
        // what is there, as waste is.
        type(dialog, "adjust-amount", "1000000");
        press(dialog, "adjust-save");
        QTRY_VERIFY(!watched || !watched->isVisible());
        QCOMPARE(t.sent("POST").first().object(), (QJsonObject{{"delta", 1000000}, {"reason", "RESTOCK"}}));
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // The name of the data row ends every file name, so the pictures of one language and theme
        // do not replace those of another.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        PageRig t{code, brightness};
        InventoryPage& page = t.open(QSize(1366, 768));
        QTRY_VERIFY(visibleIn(&page, "stock-couscous"));
        QCOMPARE(page.layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // Lets waiting layout and paint events run, so that the picture shows the finished page.
        // After the resize below, the search for cut texts needs this as well.
        QCoreApplication::processEvents();
        QVERIFY(saveScreen(&page, QStringLiteral("inventory_wide_") + tag));
        page.resize(420, 820);
        QCoreApplication::processEvents();
        // At 420 wide the texts have the least room of the sizes used here. The texts that were
        // cut are printed when the check fails.
        QVERIFY2(cutTexts(&page).isEmpty(), qPrintable(cutTexts(&page).join('\n')));
        QVERIFY(saveScreen(page.grab().toImage(), QStringLiteral("inventory_narrow_") + tag));

        t.click("stock-waste-chorba");
        auto* dialog = openedDialog<StockAdjustDialog>();
        QVERIFY(dialog);
        // More than the 4 that are left of this item, to bring up the refusal.
        type(dialog, "adjust-amount", "9");
        press(dialog, "adjust-save");
        // The refusal shows in view, the dialog and its Save where they were.
        auto* scroll = dialog->findChild<QScrollArea*>();
        auto* invalid = dialog->findChild<QLabel*>("adjust-invalid");
        QTRY_VERIFY(invalid->isVisible());
        // A label scrolled out of sight still counts as visible in Qt. Its rectangle is therefore
        // moved into the coordinates of the viewport, which has to contain all of it.
        const QRect shown(invalid->mapTo(scroll->viewport(), QPoint()), invalid->size());
        QVERIFY(scroll->viewport()->rect().contains(shown));
        QVERIFY(saveScreen(dialog->grab().toImage(), QStringLiteral("inventory_waste_") + tag));
        QVERIFY2(cutTexts(dialog).isEmpty(), qPrintable(cutTexts(dialog).join('\n')));
        // Closes the dialog while the page and its controller still exist; both go at the end of
        // the test.
        dialog->reject();
    }
};

// Widgets need the full application, which this macro creates before it runs the tests.
QTEST_MAIN(InventoryPageTest)
#include "inventory_page_test.moc"
