/*
 * Drives the stock screen's materials view against a fake server and checks what a user would see:
 * rights, filters, rows, barcode lookups, keyboard and pointer use, languages and themes. A rig
 * loads a prepared list into the stock and builds a visible view on it. The tests then click, type
 * or look up a code, and read the result back through the list's model, widgets found by key,
 * opened dialogs and the requests the server recorded. Loading, lookups and dialogs finish in the
 * event loop, so many checks poll, and steps that depend on an earlier result wait for it first.
 */
#include "tests/restaurant/stock/stock_screen_rig.h"
#include "tests/support/drain_events.h"
#include "tests/support/screens.h"
#include "tests/support/timed_keys.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_restaurant/stock/ui/material_detail.h"
#include "velmora_restaurant/stock/ui/material_form.h"
#include "velmora_restaurant/stock/ui/material_list.h"
#include "velmora_restaurant/stock/ui/material_row.h"
#include "velmora_restaurant/stock/ui/materials_model.h"
#include "velmora_restaurant/stock/ui/materials_view.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// Adds a shown MaterialsView to the stock, locale and fake server of the base rig. As a member of
// the derived struct, the view is destroyed before the base's stock and locale that it was built
// with.
struct MaterialsViewRig : StockScreenRig
{
    std::unique_ptr<MaterialsView> view;

    explicit MaterialsViewRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light,
                              const QJsonObject& materials = stockListAnswer())
        : StockScreenRig(code, brightness)
    {
        // The answer has to be in place before load() asks for it, and the list is loaded before
        // the view exists, so a test starts with the view built on a loaded stock.
        answer(materials);
        load();
        view = std::make_unique<MaterialsView>(stock, themed.locale);
        view->resize(900, 1400);
        view->show();
    }

    MaterialList* list() const { return view->findChild<MaterialList*>(QStringLiteral("materials-list")); }

    // The shown rows, as the list's model holds them: none while the list is hidden.
    QStringList rows() const
    {
        // isVisibleTo asks whether the list would show if the view did, so the result does not
        // hang on the window itself being on screen.
        MaterialList* shown = list();
        return shown && shown->isVisibleTo(view.get()) ? shown->materials().ids() : QStringList();
    }

    // Gives nullopt both for an id outside the shown kind or filter and for a hidden list. Callers
    // that use -> directly must know the row is shown, or wait for it first, as the napkins check
    // does after changing kind.
    std::optional<MaterialRow> row(const QString& id) const
    {
        const int at = list()->materials().rowOf(id);
        if (at < 0 || !list()->isVisibleTo(view.get()))
            return std::nullopt;
        return list()->materials().rowAt(at);
    }

    // A click in the middle of the row of that material, as the user makes it.
    void clickRow(const QString& id) const
    {
        MaterialList* shown = list();
        const int at = shown->materials().rowOf(id);
        // A failed check here returns from this helper only. The failure is recorded, but the
        // calling test goes on with its next line.
        QVERIFY2(at >= 0, qPrintable(id));
        const QModelIndex index = shown->materials().index(at);
        QCOMPARE(index.data(MaterialsModel::KeyRole).toString(), "material-" + id);
        // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
        // list around it.
        QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, shown->visualRect(index).center());
    }

    // Some keys belong to a BidiText, which is tried first; other keys fall back to textIn. The
    // text comes back with its isolates, so expected strings wrap their numbers in ltrIsolate.
    QString text(const QString& key) const
    {
        if (auto* bidi = find<BidiText>(view.get(), key))
            return bidi->text();
        return textIn(view.get(), key);
    }
};

// Rejects the dialogs still visible at top level, so that a sheet left open by one test cannot be
// found by the next one's waitForDialog. Hidden dialogs are left alone.
void closeMaterialsDialogs()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
    }
}

} // namespace

// QtTest calls the private slots by name: a slot ending in _data fills the table for its namesake,
// which then runs once per row. Tests build their own rigs, so they share no stock or view and can
// run singly.
class MaterialsViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, also when a check failed and returned
    // early. The test's local rig is already gone by then.
    void cleanup() { closeMaterialsDialogs(); }

    // What the list's rights offer: adding (also from an unknown code) to managers, costs to
    // those who may see them.
    void rightsDecideWhatIsOffered_data()
    {
        QTest::addColumn<bool>("manage");
        QTest::addColumn<bool>("ops");
        QTest::addColumn<bool>("cost");
        QTest::newRow("owner") << true << true << true;
        QTest::newRow("manager without costs") << true << true << false;
        QTest::newRow("kitchen") << false << true << false;
        // Costs without managing: with this row and "manager without costs", a view that tied one
        // right to the other would fail.
        QTest::newRow("costs only") << false << false << true;
    }

    void rightsDecideWhatIsOffered()
    {
        QFETCH(bool, manage);
        QFETCH(bool, ops);
        QFETCH(bool, cost);
        MaterialsViewRig t{QStringLiteral("en"), VmBrightness::light,
                           stockListAnswer(restaurantMaterials(), StockRights{manage, ops, cost})};
        // The 404 is what makes code 000 unknown, so that the line about it can be checked for
        // each set of rights.
        t.platform.server.on("GET", kStockBase + "materials/barcode/{code}", FakeResponse::error(404, "NOT_FOUND"));
        QCOMPARE(visibleIn(t.view.get(), "add-material"), manage);
        QCOMPARE(!t.row("rice")->costText().isEmpty(), cost);
        QCOMPARE(!t.row("rice")->valueText().isEmpty(), cost);
        t.view->lookUpCode(QStringLiteral("000"));
        // The line itself is expected whatever the rights; only the offer to add, checked below,
        // depends on managing.
        QTRY_VERIFY(visibleIn(t.view.get(), "scan-unknown"));
        QCOMPARE(t.text("scan-unknown"), QStringLiteral("No material has this barcode"));
        QCOMPARE(visibleIn(t.view.get(), "scan-add"), manage);
        // Only a manager's view asks for the old per-item stock.
        int legacyAsked = 0;
        for (const RecordedRequest& request : t.platform.server.requests())
            legacyAsked += request.path.endsWith(u"/stock/legacy") ? 1 : 0;
        // Exactly one request for a manager, so asking twice fails as well as not asking.
        QCOMPARE(legacyAsked, manage ? 1 : 0);
    }

    // Adding comes first, then importing, then producing a batch of prepared meals.
    void theActionsComeInTheirOrder_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("left to right") << "en";
        QTest::newRow("right to left") << "ar";
    }
    void theActionsComeInTheirOrder()
    {
        QFETCH(QString, language);
        MaterialsViewRig t{language};
        // The batch button is awaited after the prepared kind is chosen, so that all three buttons
        // are on screen when their places are read.
        clickOn(t.view.get(), "kind-PREPARED");
        QTRY_VERIFY(visibleIn(t.view.get(), "produce-batch"));
        const bool rtl = t.view->layoutDirection() == Qt::RightToLeft;
        QList<int> starts;
        for (const char* key : {"add-material", "import-materials", "produce-batch"}) {
            const QWidget* button = find<QWidget>(t.view.get(), key);
            const QRect at(button->mapTo(t.view.get(), QPoint(0, 0)), button->size());
            // Distance from the edge where reading starts, so one comparison serves both
            // directions. In a 900 wide view, a button at left 700 and 120 wide has right() 819
            // and starts at 81 from the right. Buttons stacked in one column would start at the
            // same place and fail the strict order.
            starts << (rtl ? t.view->width() - at.right() : at.left());
        }
        QVERIFY2(starts[0] < starts[1] && starts[1] < starts[2], qPrintable(QString::number(starts[1])));
    }

    void theSummaryAndKindsCountTheWholeList()
    {
        MaterialsViewRig t;
        // The kind shown is raw, yet the one material out is the napkins, a consumable: the
        // summary is not limited to the shown kind.
        QCOMPARE(t.text("stock-summary"), ltrIsolate(u"1") + " out · " + ltrIsolate(u"1") + " running low");
        // One of each: singular in French.
        QCOMPARE(MaterialsViewRig(QStringLiteral("fr")).text("stock-summary"),
                 ltrIsolate(u"1") + " épuisée · " + ltrIsolate(u"1") + " bientôt épuisée");
        QCOMPARE(find<QAbstractButton>(t.view.get(), "kind-RAW")->text(), "Raw materials " + ltrIsolate(u"3"));
        QCOMPARE(find<QAbstractButton>(t.view.get(), "kind-PREPARED")->text(), "Prepared meals " + ltrIsolate(u"1"));
        // No chip has been clicked yet, so these rows also pin raw materials as the kind shown
        // first.
        QTRY_COMPARE(t.rows(), (QStringList{"rice", "flour", "oil"}));
        QCOMPARE(t.text("stock-kind-hint"),
                 QStringLiteral("Flour, cheese, vegetables, meat: deducted automatically from each item's recipe."));
        clickOn(t.view.get(), "kind-RESOLD");
        QTRY_COMPARE(t.rows(), QStringList{"cola"});
        QCOMPARE(t.view->filter().kind, StockKind::resold);

        // The counts are the platform's, whatever the rows say.
        t.answer(stockListAnswer(restaurantMaterials(), {}, 0, 0));
        t.load();
        QCOMPARE(t.text("stock-summary"), QStringLiteral("Everything is in stock"));
    }

    // The last column is the message expected in place of rows; left empty, it means the message
    // must be hidden.
    void searchAndLevelFilterTheShownKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("empty");
        // The trailing space is dropped and the rest matches inside a word: "ice " becomes "ice",
        // which is found in "Rice".
        QTest::newRow("ice finds Rice") << "RAW"
                                        << "all"
                                        << "ice " << QStringList{"rice"} << "";
        QTest::newRow("case is ignored") << "RAW"
                                         << "all"
                                         << "  OLIVE" << QStringList{"oil"} << "";
        QTest::newRow("running low") << "RAW"
                                     << "low"
                                     << "" << QStringList{"rice"} << "";
        // The only material out is a consumable, so the level filter leaves nothing here, while
        // the same level under CONSUMABLE finds the napkins below.
        QTest::newRow("none out among raw") << "RAW"
                                            << "out"
                                            << "" << QStringList{} << "No results.";
        QTest::newRow("nothing by that name") << "RAW"
                                              << "all"
                                              << "cumin" << QStringList{} << "No results.";
        QTest::newRow("napkins out") << "CONSUMABLE"
                                     << "out"
                                     << "" << QStringList{"napkins"} << "";
        QTest::newRow("search stays within the kind") << "RESOLD"
                                                      << "all"
                                                      << "rice" << QStringList{} << "No results.";
    }

    void searchAndLevelFilterTheShownKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, level);
        QFETCH(QString, search);
        QFETCH(QStringList, rows);
        QFETCH(QString, empty);
        MaterialsViewRig t;
        clickOn(t.view.get(), "kind-" + kind);
        clickOn(t.view.get(), "level-" + level);
        typeInto(t.view.get(), "stock-search", search);
        QTRY_COMPARE(t.rows(), rows);
        // Checked both ways: the message must show when nothing matches and must be gone when rows
        // do.
        QTRY_COMPARE(visibleIn(t.view.get(), "stock-empty"), !empty.isEmpty());
        if (!empty.isEmpty())
            QCOMPARE(textIn(t.view.get(), "stock-empty"), empty);
    }

    void anEmptyKindInvitesTheFirstMaterial()
    {
        MaterialsViewRig t{QStringLiteral("en"), VmBrightness::light, stockListAnswer(QJsonArray{}, {}, 0, 0)};
        // Starts with RESOLD because RAW is shown already, so that each click really changes the
        // kind. The message differs from the "No results." that a filter gives on a list with
        // materials.
        for (const char* kind : {"RESOLD", "RAW", "CONSUMABLE", "PREPARED"}) {
            clickOn(t.view.get(), QStringLiteral("kind-") + kind);
            QTRY_COMPARE(textIn(t.view.get(), "stock-empty"), QStringLiteral("No materials yet. Add the first one."));
        }
    }

    // Quantities in the big unit from 1000 up, without grouping, and costs per kilogram or piece.
    void rowsShowQuantitiesAndCosts()
    {
        MaterialsViewRig t{QStringLiteral("fr")};
        // French writes the decimal with a comma: 1500 g reads 1,5 kg. Oil at 750 stays below 1000
        // and so keeps ml.
        QCOMPARE(t.row("rice")->quantityText(), ltrIsolate(u"1,5") + " kg");
        QCOMPARE(t.row("flour")->quantityText(), ltrIsolate(u"50") + " kg");
        QCOMPARE(t.row("oil")->quantityText(), ltrIsolate(u"750") + " ml");
        QCOMPARE(t.row("rice")->minimumText(), "Minimum " + ltrIsolate(u"2") + " kg");
        // A material without a minimum gives an empty text, not a minimum of zero.
        QVERIFY(t.row("oil")->minimumText().isEmpty());
        // Only the amount and the ending are pinned; what stands between them, such as the
        // currency, is left open.
        QVERIFY(t.row("rice")->costText().contains(u"1,80"));
        QVERIFY(t.row("rice")->costText().endsWith(u" par kg"));
        QVERIFY(!t.row("rice")->costUnknown());
        clickOn(t.view.get(), "kind-CONSUMABLE");
        // row() gives nullopt until the consumables are shown, so this wait has to pass before the
        // -> below.
        QTRY_VERIFY(t.row("napkins"));
        // An unknown cost is said in words and flagged, so it cannot be read as a price of zero.
        QCOMPARE(t.row("napkins")->costText(), QStringLiteral("Prix inconnu"));
        QVERIFY(t.row("napkins")->costUnknown());
        QCOMPARE(t.row("napkins")->quantityText(), ltrIsolate(u"0") + " pcs");
        // A click anywhere on a row opens its material.
        t.clickRow(QStringLiteral("napkins"));
        auto* detail = waitForDialog<MaterialDetail>(MaterialDetail::testKey);
        QVERIFY(detail);
        QCOMPARE(find<QLabel>(detail, "detail-name")->text(), QStringLiteral("Napkins"));
    }

    // A kitchen's long list: no widget per material, a search narrows it through the names only,
    // and the keyboard reaches and opens its last row, the section scrolling along.
    void aLongListMakesNoWidgetPerMaterial()
    {
        QJsonArray items;
        for (int i = 0; i < 2000; ++i) {
            const QByteArray id = "m" + QByteArray::number(i);
            const QByteArray name = "Material " + QByteArray::number(i);
            // The id and name are passed as bare pointers, so the named byte arrays above must
            // live until the call returns.
            items.append(stockMaterialJson(id.constData(), "RAW", name.constData(), "g", i * 10, "OK"));
        }
        MaterialsViewRig t{QStringLiteral("en"), VmBrightness::light, stockListAnswer(items)};
        QTRY_COMPARE(t.rows().size(), 2000);
        // The limit is a tenth of the row count: one widget per material would give at least 2000,
        // while the view's own fixed controls have ample room.
        QVERIFY2(t.view->findChildren<QWidget*>().size() < 200,
                 qPrintable(QString::number(t.view->findChildren<QWidget*>().size())));
        // Matches from the middle of "Material 1999", and no other name contains it.
        typeInto(t.view.get(), "stock-search", "rial 1999");
        QTRY_COMPARE(t.rows(), QStringList{"m1999"});
        typeInto(t.view.get(), "stock-search", "");
        QTRY_COMPARE(t.rows().size(), 2000);

        // Keyboard focus is given only within an active window, so the window is activated before
        // the list asks for focus.
        QApplication::setActiveWindow(t.view.get());
        t.list()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(t.list()->hasFocus());
        QTest::keyClick(t.list(), Qt::Key_End);
        QTRY_COMPARE(t.list()->currentIndex().row(), 1999);
        // The section around the list does the scrolling. The search finds that one, as an item
        // view such as the list is not a QScrollArea.
        auto* scroll = t.view->findChild<QScrollArea*>();
        const QRect last = t.list()->rowRect(QStringLiteral("m1999"));
        // rowRect is in the list's coordinates; mapped to the section's viewport, it can be held
        // against what is visible. contains() wants the whole row, so one cut off at the edge
        // fails.
        const QRect seen(t.list()->mapTo(scroll->viewport(), last.topLeft()), last.size());
        QVERIFY2(scroll->viewport()->rect().contains(seen), "the last row is in view");
        QTest::keyClick(t.list(), Qt::Key_Return);
        auto* detail = waitForDialog<MaterialDetail>(MaterialDetail::testKey);
        QVERIFY(detail);
        QCOMPARE(find<QLabel>(detail, "detail-name")->text(), QStringLiteral("Material 1999"));
    }

    // A wheel turned over the list scrolls the section under a pointer at rest: the row tinted is
    // the one under the pointer now, as a click there would open it.
    void theRowUnderARestingPointerIsTinted()
    {
        QJsonArray items;
        for (int i = 0; i < 40; ++i) {
            const QByteArray id = "m" + QByteArray::number(i);
            const QByteArray name = "Material " + QByteArray::number(i);
            items.append(stockMaterialJson(id.constData(), "RAW", name.constData(), "g", 100, "OK"));
        }
        MaterialsViewRig t{QStringLiteral("en"), VmBrightness::light, stockListAnswer(items)};
        // Lower than the rig's 1400, so that 40 rows overflow the section and leave it room to
        // scroll.
        t.view->resize(900, 600);
        QTRY_COMPARE(t.rows().size(), 40);
        MaterialList* list = t.list();
        QWidget* rows = list->viewport();
        // The colour at the start of a row, beside its name: the card's, or tinted.
        const auto shade = [&](const QString& id) {
            // rowRect counts from the list and grab from its viewport, hence the viewport's offset
            // is taken off. One pixel is enough, since rows are compared with each other and no
            // exact colour is expected.
            const QRect row = list->rowRect(id);
            return rows->grab(QRect(4, row.center().y() - list->viewport()->y(), 1, 1)).toImage().pixel(0, 0);
        };
        const QPoint pointer = rows->mapToGlobal(list->rowRect(QStringLiteral("m2")).center() - rows->pos());
        QCursor::setPos(pointer);
        drainPostedEvents();
        // m3 serves as the untinted neighbour. Waiting for the difference proves the tint was
        // there before the scroll, without which the checks after it would mean little.
        QTRY_VERIFY(shade(QStringLiteral("m2")) != shade(QStringLiteral("m3")));
        auto* scroll = t.view->findChild<QScrollArea*>();
        // Measured from top to top, so any gap between rows is included and three of these steps
        // move the list by exactly three rows.
        const int rowHeight = list->rowRect(QStringLiteral("m1")).top() - list->rowRect(QStringLiteral("m0")).top();
        // The pointer stays where it is and the rows move up by three, so the row under it goes
        // from m2 to m5. Scrolling by the bar's value sends no mouse move that could refresh the
        // tint by itself.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() + 3 * rowHeight);
        drainPostedEvents();
        QCOMPARE(list->indexAt(rows->mapFromGlobal(pointer)).data(MaterialsModel::IdRole).toString(),
                 QStringLiteral("m5"));
        QTRY_VERIFY(shade(QStringLiteral("m5")) != shade(QStringLiteral("m2")));
        // The old row must also lose its tint: m2 has to look like m3 again, or two rows would
        // seem to be under the pointer.
        QCOMPARE(shade(QStringLiteral("m2")), shade(QStringLiteral("m3")));
    }

    // A code of another kind's material opens that material; the kind shown stays.
    void aKnownCodeOpensItsMaterial()
    {
        MaterialsViewRig t;
        t.view->lookUpCode(QStringLiteral("5449000000996"));
        auto* detail = waitForDialog<MaterialDetail>(MaterialDetail::testKey);
        QVERIFY(detail);
        QCOMPARE(find<QLabel>(detail, "detail-name")->text(), QStringLiteral("Cola 33 cl"));
        QCOMPARE(t.view->filter().kind, StockKind::raw);
        QVERIFY(!t.view->unmatchedCode());
        // The code belongs to a material already in the loaded list, so it has to be matched
        // there, without asking the server.
        for (const RecordedRequest& request : t.platform.server.requests())
            QVERIFY(!request.path.contains(u"barcode"));
    }

    // A code read while the cursor is in the name search is looked up as one read into the barcode
    // field, and the search keeps what was typed.
    void aReadersBurstInTheSearchOpensItsMaterial()
    {
        MaterialsViewRig t;
        t.view->activateWindow();
        // The search can take focus only in an active window, and the keys below are meant to
        // arrive while it has it.
        QVERIFY(QTest::qWaitForWindowActive(t.view.get()));
        auto* search = find<QLineEdit>(t.view.get(), "stock-search");
        search->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(search->hasFocus());
        TimedKeys keys(t.view.get());
        // Two letters typed by hand, then a burst from a reader: the view has to tell them apart
        // by timing. The letters stay in the search and none of the digits may, neither in the
        // field nor in the filter.
        keys.type("ri");
        keys.scan("5449000000996");
        QCOMPARE(search->text(), QStringLiteral("ri"));
        QCOMPARE(t.view->filter().search, QStringLiteral("ri"));
        auto* detail = waitForDialog<MaterialDetail>(MaterialDetail::testKey);
        QVERIFY(detail);
        QCOMPARE(find<QLabel>(detail, "detail-name")->text(), QStringLiteral("Cola 33 cl"));

        // The next code, read while the sheet is in front, opens none of its actions.
        detail->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(detail));
        TimedKeys inSheet(detail);
        inSheet.scan("6130000000017");
        // Return could press a button of the sheet. A sheet still visible shows it was not closed,
        // and a sheet still the active modal shows that no other dialog opened over it.
        inSheet.press(Qt::Key_Return);
        QVERIFY(detail->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), detail);
    }

    // An unknown code is offered to a manager with the kind shown; its form opens with both.
    void anUnknownCodeOpensTheFormWithIt()
    {
        MaterialsViewRig t;
        t.platform.server.on("GET", kStockBase + "materials/barcode/{code}", FakeResponse::error(404, "NOT_FOUND"));
        // Another kind than the first one shown, so that the form's kind below can only match if
        // it was taken from the view.
        clickOn(t.view.get(), "kind-CONSUMABLE");
        typeInto(t.view.get(), "stock-search", "nap");
        t.view->lookUpCode(QStringLiteral("3017620422003"));
        QTRY_VERIFY(visibleIn(t.view.get(), "scan-add"));
        QCOMPARE(t.view->unmatchedCode(), std::optional<QString>(QStringLiteral("3017620422003")));
        QCOMPARE(t.view->filter().search, QStringLiteral("nap"));
        // A code nobody knows is an ordinary answer: the 404 must not leave the stock in an error
        // state.
        QCOMPARE(t.stock.error(), StockError::none);
        clickOn(t.view.get(), "scan-add");
        auto* form = waitForDialog<MaterialForm>(MaterialForm::testKey);
        QVERIFY(form);
        QCOMPARE(form->findChild<QLineEdit*>("material-barcode")->text(), QStringLiteral("3017620422003"));
        QCOMPARE(form->findChild<QComboBox*>("material-kind")->currentData().toString(), QStringLiteral("CONSUMABLE"));
        // For a consumable the form leaves a single unit to choose.
        QCOMPARE(form->findChild<QComboBox*>("material-unit")->count(), 1);
        form->reject();
        // A later code that is known clears the line.
        t.view->lookUpCode(QStringLiteral("6130000000017"));
        QTRY_VERIFY(!visibleIn(t.view.get(), "scan-unknown"));
    }

    // A code read that names no material says so in room kept for it from the start: the search,
    // the level chips and "Add material" below stay under the finger.
    void anUnknownCodeMovesNothingBelowIt()
    {
        MaterialsViewRig t;
        t.platform.server.on("GET", kStockBase + "materials/barcode/{code}", FakeResponse::error(404, "NOT_FOUND"));
        // Positions are read only once the layout has come to rest; otherwise a late first layout
        // would look like a shift caused by the code.
        settleLayouts(t.view.get());
        const QStringList keys{"stock-search", "level-all", "add-material", "import-materials"};
        QList<QPoint> before;
        for (const QString& key : keys) {
            QVERIFY2(visibleIn(t.view.get(), key), qPrintable(key));
            // Global positions, so that a shift of any container around a control is caught as
            // well as one of the control itself.
            before << find<QWidget>(t.view.get(), key)->mapToGlobal(QPoint());
        }
        t.view->lookUpCode(QStringLiteral("3017620422003"));
        QTRY_VERIFY(visibleIn(t.view.get(), "scan-add"));
        // The line is visible now, but its layout may still be pending; comparing before it
        // settles could miss the very shift looked for.
        settleLayouts(t.view.get());
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(find<QWidget>(t.view.get(), keys[i])->mapToGlobal(QPoint()), before[i]);
    }

    // The line about an unknown code goes once the code has its material: added from the offer,
    // the material comes back with the list, and the code is no longer unknown.
    void anUnknownCodeIsForgottenOnceItsMaterialIsAdded()
    {
        MaterialsViewRig t;
        const QString code = QStringLiteral("3017620422003");
        t.platform.server.on("GET", kStockBase + "materials/barcode/{code}", FakeResponse::error(404, "NOT_FOUND"));
        // Both handlers below share this array: the POST appends to it, and the next GET of the
        // list returns it with the new material. They are set after the rig's first load, so the
        // view starts without the spread.
        QJsonArray items = restaurantMaterials();
        t.platform.server.on("GET", kStockBase + "materials",
                             [&items](const RecordedRequest&) { return FakeResponse::json(stockListAnswer(items)); });
        t.platform.server.on("POST", kStockBase + "materials", [&items](const RecordedRequest& request) {
            QJsonObject added = stockMaterialJson("spread", "RAW", "Spread", "g", 0, "OUT");
            // The barcode is taken from the request, so the code is matched later only if the form
            // really sent it. The kind is RAW so that the new row appears in the kind shown.
            added["barcode"] = request.object().value("barcode");
            items.append(added);
            return FakeResponse::json(QJsonObject{{"id", "spread"}});
        });
        t.view->lookUpCode(code);
        QTRY_VERIFY(visibleIn(t.view.get(), "scan-unknown"));
        clickOn(t.view.get(), "scan-add");
        // The form goes once it is done.
        const QPointer<MaterialForm> form = waitForDialog<MaterialForm>(MaterialForm::testKey);
        QVERIFY(form);
        typeInto(form, "material-name", "Spread");
        clickOn(form, "material-save");
        QTRY_VERIFY(!form || !form->isVisible());
        // The reloaded list has to arrive first, since it is what gives the code its material; the
        // line and the kept code are checked after that.
        QTRY_VERIFY(t.rows().contains(QStringLiteral("spread")));
        QVERIFY(!visibleIn(t.view.get(), "scan-unknown"));
        QVERIFY(!t.view->unmatchedCode());
    }

    // A change of language redraws chips, hints and rows in place, filters kept.
    void followsTheLanguage()
    {
        MaterialsViewRig t;
        // Not the kind shown first, so a view that rebuilt itself and lost its filter would be
        // noticed.
        clickOn(t.view.get(), "kind-RESOLD");
        t.themed.locale.set(QStringLiteral("fr"));
        QCOMPARE(find<QAbstractButton>(t.view.get(), "kind-RESOLD")->text(), "Revendu " + ltrIsolate(u"1"));
        QCOMPARE(t.view->filter().kind, StockKind::resold);
        QTRY_COMPARE(t.rows(), QStringList{"cola"});
        // The row data carries the language too, so rows kept from before the change would still
        // say "en".
        QCOMPARE(t.row("cola")->language(), QStringLiteral("fr"));
        QCOMPARE(find<QLineEdit>(t.view.get(), "stock-search")->placeholderText(),
                 QStringLiteral("Rechercher une matière"));
    }

    // The view may go while a lookup is on its way; the answer then lands on nobody.
    void aLookupOutlivingTheView()
    {
        MaterialsViewRig t;
        // Held requests stay unanswered until the test responds, which fixes the order: lookup
        // sent, view destroyed, answer delivered.
        t.platform.server.holdAll("GET", kStockBase + "materials/barcode/{code}");
        t.view->lookUpCode(QStringLiteral("999"));
        // Waits until the request has reached the server; otherwise there would be nothing to
        // answer once the view is gone.
        QTRY_COMPARE(t.platform.server.pending().size(), 1);
        t.view.reset();
        t.platform.server.pending().first()->respond(FakeResponse::error(404, "NOT_FOUND"));
        // A later request lands after that answer.
        auto again = start(t.stock.findByBarcode(QStringLiteral("6130000000017")));
        VM_AWAIT(again);
        QVERIFY(!openDialog<MaterialDetail>(MaterialDetail::testKey));
    }

    void theMaterialsInEachLanguageAndTheme_data() { addScreenRows(); }

    void theMaterialsInEachLanguageAndTheme()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        MaterialsViewRig t{code, brightness};
        // A wide, low window in place of the rig's tall one, set before the picture is taken.
        t.view->resize(1366, 768);
        QCOMPARE(t.view->layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // The row's tag is part of the name, so the picture of one language and theme does not
        // overwrite another's.
        QVERIFY(saveScreen(t.view.get(), QStringLiteral("stock-materials-%1").arg(QTest::currentDataTag())));
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(MaterialsViewTest)
#include "materials_view_test.moc"
