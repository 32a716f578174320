// What every stock form shares, checked form by form: the wheel over a drop-down scrolls the form
// and changes nothing, even just after a choice from it, a barcode read into a scan field never saves or
// closes the form, and a refused save shows its reason where the eye is and brings the faulty field
// into view. A reader's burst into any other field of a form is taken back and goes to the form's
// scan action, and Enter in a field never saves.
#include "tests/restaurant/stock/purchases_rig.h"
#include "tests/restaurant/stock/usage_rig.h"
#include "tests/support/machine_zone.h"
#include "tests/support/screens.h"
#include "tests/support/timed_keys.h"
#include "velmora_restaurant/stock/domain/supplier_statement.h"
#include "velmora_restaurant/stock/ui/combo_links_dialog.h"
#include "velmora_restaurant/stock/ui/count_one_dialog.h"
#include "velmora_restaurant/stock/ui/import_dialog.h"
#include "velmora_restaurant/stock/ui/material_form.h"
#include "velmora_restaurant/stock/ui/payment_dialog.h"
#include "velmora_restaurant/stock/ui/produce_dialog.h"
#include "velmora_restaurant/stock/ui/purchase_dialog.h"
#include "velmora_restaurant/stock/ui/recipe_editor.h"
#include "velmora_restaurant/stock/ui/rules_dialog.h"
#include "velmora_restaurant/stock/ui/stock_settings_dialog.h"
#include "velmora_restaurant/stock/ui/waste_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace stock_forms {

// The usage rig with the purchasing answers too, and the lunch combo linked to a pizza of a
// chosen size: every stock form opens over it with each of its drop-downs shown.
struct FormsRig : UsageRig
{
    FormsRig()
        : UsageRig(QStringLiteral("en"), VmBrightness::light, StockRights{},
                   QJsonArray{QJsonObject{{"itemId", "pizza"}, {"sizeId", "m"}, {"qty", 1}}})
    {
        auto& server = platform.server;
        server.on("GET", kStockBase + "suppliers",
                  FakeResponse::json(QJsonObject{{"items", PurchasesRig::suppliers()}}));
        server.on("GET", kStockBase + "purchases",
                  FakeResponse::json(QJsonObject{{"items", PurchasesRig::purchases()}}));
        server.on("GET", kStockBase + "payables", FakeResponse::json(PurchasesRig::payables()));
        server.on("POST", kStockBase + "purchases", FakeResponse::json(QJsonObject{{"id", "p-new"}}));
        server.on("POST", kStockBase + "materials", FakeResponse::json(QJsonObject{{"id", "m-new"}}));
        awaited(stock.loadPurchases());
        awaited(stock.loadCombos());
    }

    const StockMaterial& material(const QString& id) const
    {
        for (const StockMaterial& material : stock.list()->items) {
            if (material.id == id)
                return material;
        }
        qFatal("no material %s", qPrintable(id));
    }

    int posts(const QString& path) const { return platform.server.count("POST", "/" + kStockBase + path); }
};

using MakeForm = std::function<QDialog*(FormsRig&)>;
// What the storekeeper typed before pressing Save.
using FillForm = std::function<void(QDialog*)>;
// What the form holds or sent at the end of a case.
using CheckForm = std::function<void(FormsRig&, QDialog*)>;

QList<QComboBox*> dropDownsOf(const QDialog* dialog)
{
    QList<QComboBox*> shown;
    for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
        if (box->isVisibleTo(dialog) && box->isEnabled())
            shown << box;
    }
    return shown;
}

void showActive(QDialog* dialog)
{
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
}

// The field keyed `key` of a shown form, with the keyboard in it.
QLineEdit* focusOn(QDialog* dialog, const QString& key)
{
    auto* line = dialog->findChild<QLineEdit*>(key);
    if (!line)
        return nullptr;
    line->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([line] { return line->hasFocus(); }) ? line : nullptr;
}

// The form `make` builds, shown, filled by `fill`, with the keyboard in its field `key`: that field,
// or null when it cannot take the keyboard.
QLineEdit* openFilled(FormsRig& t, std::unique_ptr<QDialog>& dialog, const MakeForm& make, const FillForm& fill,
                      const QString& key)
{
    dialog.reset(make(t));
    showActive(dialog.get());
    fill(dialog.get());
    return focusOn(dialog.get(), key);
}

} // namespace stock_forms

using namespace stock_forms;
Q_DECLARE_METATYPE(stock_forms::MakeForm)
Q_DECLARE_METATYPE(stock_forms::FillForm)
Q_DECLARE_METATYPE(stock_forms::CheckForm)

class StockFormsTest : public QObject
{
    Q_OBJECT

private slots:
    // Whether the user chose from a drop-down a moment ago (it keeps the focus) or not, the wheel
    // over the form changes none of them.
    void theWheelScrollingAFormChangesNoDropDown_data()
    {
        QTest::addColumn<MakeForm>("make");
        QTest::newRow("purchase") << MakeForm(
            [](FormsRig& t) -> QDialog* { return new PurchaseDialog(t.stock, t.themed.locale, ScanBarcode{}); });
        QTest::newRow("payment") << MakeForm([](FormsRig& t) -> QDialog* {
            return new PaymentDialog(t.stock, t.language(), "s-mill",
                                     SupplierStatement::fromJson(PurchasesRig::statement()), std::nullopt);
        });
        QTest::newRow("waste") << MakeForm(
            [](FormsRig& t) -> QDialog* { return new WasteDialog(t.stock, t.language(), t.material("rice")); });
        QTest::newRow("production") << MakeForm(
            [](FormsRig& t) -> QDialog* { return new ProduceDialog(t.stock, t.language()); });
        QTest::newRow("new material") << MakeForm([](FormsRig& t) -> QDialog* {
            return new MaterialForm(t.stock, t.language(), std::nullopt, StockKind::raw, std::nullopt, ScanBarcode{});
        });
        QTest::newRow("material") << MakeForm([](FormsRig& t) -> QDialog* {
            return new MaterialForm(t.stock, t.language(), t.material("flour"), StockKind::raw, std::nullopt,
                                    ScanBarcode{});
        });
        QTest::newRow("recipe") << MakeForm(
            [](FormsRig& t) -> QDialog* { return new RecipeEditor(t.stock, t.language(), t.item("pizza")); });
        QTest::newRow("rules") << MakeForm(
            [](FormsRig& t) -> QDialog* { return new RulesDialog(t.stock, t.language(), t.material("napkins")); });
        QTest::newRow("combo links") << MakeForm([](FormsRig& t) -> QDialog* {
            return new ComboLinksDialog(t.stock, t.language(), t.stock.combos().first());
        });
        QTest::newRow("import") << MakeForm([](FormsRig& t) -> QDialog* {
            return new ImportDialog(t.stock, t.language(), StockKind::raw, ImportDialog::FilePick{});
        });
    }
    void theWheelScrollingAFormChangesNoDropDown()
    {
        QFETCH(MakeForm, make);
        FormsRig t;
        std::unique_ptr<QDialog> dialog(make(t));
        dialog->resize(480, 360);
        showActive(dialog.get());
        const QList<QComboBox*> boxes = dropDownsOf(dialog.get());
        QVERIFY(!boxes.isEmpty());
        const auto chosenNow = [&dialog] {
            QList<int> chosen;
            for (QComboBox* box : dropDownsOf(dialog.get()))
                chosen << box->currentIndex();
            return chosen;
        };
        QList<int> chosen = chosenNow();
        auto* area = dialog->findChild<QScrollArea*>();
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();

        // Over the form with nothing chosen.
        turnWheel(area->viewport(), QPointF(8, 8));
        for (QComboBox* box : boxes)
            turnWheel(box);
        QCOMPARE(chosenNow(), chosen);
        // Right after a choice from each drop-down in turn: the one chosen from keeps the focus, and
        // the wheel turned over it at once scrolls the form on.
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            const QList<QComboBox*> shown = dropDownsOf(dialog.get());
            if (i >= shown.size())
                break;
            QComboBox* box = shown.at(i);
            if (box->count() < 2)
                continue;
            area->ensureWidgetVisible(box);
            const QPointer<QComboBox> kept(box);
            chooseFromList(box, box->currentIndex() == 1 ? 0 : 1);
            // A choice that remakes its line leaves no drop-down under the pointer.
            if (!kept)
                continue;
            chosen = chosenNow();
            const int at = bar->value();
            for (int notch = 0; notch < 3; ++notch)
                turnWheel(box);
            QCOMPARE(chosenNow(), chosen);
            QVERIFY(bar->value() > at || at == bar->maximum());
        }
    }

    // A refusal in a long form is said next to the buttons, outside the scrolling fields, wherever
    // they were scrolled to, and the field at fault is scrolled into view with the keyboard in it.
    void aRefusedSaveShowsItsReasonAndTheFaultyField_data()
    {
        QTest::addColumn<MakeForm>("make");
        QTest::addColumn<FillForm>("fill");
        QTest::addColumn<bool>("scrolledDown");
        QTest::addColumn<QString>("faulty");
        QTest::addColumn<QString>("reason");
        const MakeForm recipe = [](FormsRig& t) -> QDialog* {
            return new RecipeEditor(t.stock, t.language(), t.item("pizza"));
        };
        const MakeForm purchase = [](FormsRig& t) -> QDialog* {
            return new PurchaseDialog(t.stock, t.themed.locale, ScanBarcode{});
        };
        const QString invalid = QStringLiteral("Invalid value");
        QTest::newRow("a recipe's third line without material")
            << recipe << FillForm([](QDialog* dialog) { tap(dialog, "recipe-add"); }) << false << "recipe-material-2"
            << invalid;
        QTest::newRow("a recipe's first quantity at 0") << recipe << FillForm([](QDialog* dialog) {
            tap(dialog, "recipe-add");
            typeInto(dialog, "recipe-qty-0", "0");
        }) << true << "recipe-qty-0" << invalid;
        const auto twoLines = [](QDialog* dialog) {
            choose(dialog, "purchase-material-0", "rice");
            typeInto(dialog, "purchase-qty-0", "5");
            typeInto(dialog, "purchase-price-0", "80");
            clickOn(dialog, "purchase-add-line");
            QTRY_VERIFY(visibleIn(dialog, "purchase-material-1"));
            choose(dialog, "purchase-material-1", "oil");
            typeInto(dialog, "purchase-qty-1", "2");
        };
        QTest::newRow("an invoice's second price missing")
            << purchase << FillForm(twoLines) << false << "purchase-price-1" << invalid;
        QTest::newRow("a debt without supplier") << purchase << FillForm([twoLines](QDialog* dialog) {
            twoLines(dialog);
            typeInto(dialog, "purchase-price-1", "900");
            typeInto(dialog, "purchase-paid", "100");
        }) << true << "purchase-supplier"
                                                 << "A debt needs a supplier: pick one or pay in full.";
    }
    void aRefusedSaveShowsItsReasonAndTheFaultyField()
    {
        QFETCH(MakeForm, make);
        QFETCH(FillForm, fill);
        QFETCH(bool, scrolledDown);
        QFETCH(QString, faulty);
        QFETCH(QString, reason);
        FormsRig t;
        std::unique_ptr<QDialog> dialog(make(t));
        dialog->resize(480, 420);
        showActive(dialog.get());
        fill(dialog.get());
        auto* area = dialog->findChild<QScrollArea*>();
        QScrollBar* bar = area->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(scrolledDown ? bar->maximum() : 0);

        clickOn(dialog.get(), dialog->objectName() == RecipeEditor::testKey ? "recipe-save" : "purchase-save");
        auto* error = dialog->findChild<QLabel*>(StockFormDialog::errorKey);
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), reason);
        QVERIFY(!area->isAncestorOf(error));
        // The fields scroll in less room: with the reason shown the dialog still fits the screen.
        QVERIFY(dialog->minimumSizeHint().height() <= dialog->screen()->availableGeometry().height());
        QVERIFY(dialog->height() <= dialog->screen()->availableGeometry().height());
        auto* field = find<QWidget>(dialog.get(), faulty);
        QTRY_VERIFY(field->hasFocus());
        const QRect shown(field->mapTo(area->viewport(), QPoint(0, 0)), field->size());
        QVERIFY2(area->viewport()->rect().contains(shown), qPrintable(faulty));
        QCOMPARE(t.writes("PUT") + t.posts("purchases"), 0);
    }

    // On a screen 800 px tall, a refused save (a check of the form's own, or the platform's 422)
    // shows its reason and leaves the dialog as it was: the button just pressed, and Cancel beside
    // it, stay under the finger, the reason is in view, and the field at fault shows.
    void aRefusedSaveLeavesTheActionsInPlace_data()
    {
        QTest::addColumn<MakeForm>("make");
        QTest::addColumn<FillForm>("fill");
        QTest::addColumn<bool>("platformRefuses");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("reasonKey");
        QTest::addColumn<QString>("faulty");
        const MakeForm material = [](FormsRig& t) -> QDialog* {
            return new MaterialForm(t.stock, t.language(), std::nullopt, StockKind::raw, std::nullopt, ScanBarcode{});
        };
        const QString reason = QString::fromLatin1(StockFormDialog::errorKey);
        QTest::newRow("material without a name")
            << material << FillForm([](QDialog*) {}) << false << "material-save" << reason << "material-name";
        QTest::newRow("material refused by the platform")
            << material << FillForm([](QDialog* dialog) { typeInto(dialog, "material-name", "Semoule"); }) << true
            << "material-save" << reason << "";
        QTest::newRow("purchase without a material")
            << MakeForm([](FormsRig& t) -> QDialog* { return new PurchaseDialog(t.stock, t.themed.locale, {}); })
            << FillForm([](QDialog*) {}) << false << "purchase-save" << reason << "purchase-material-0";
        QTest::newRow("stock settings of no days")
            << MakeForm([](FormsRig& t) -> QDialog* { return new StockSettingsDialog(t.stock, t.language()); })
            << FillForm([](QDialog* dialog) { typeInto(dialog, "settings-cover", "0"); }) << false << "settings-save"
            << reason << "settings-cover";
        QTest::newRow("single count left empty") << MakeForm([](FormsRig& t) -> QDialog* {
            return new CountOneDialog(t.stock, t.language(), t.material("rice"));
        }) << FillForm([](QDialog*) {}) << false << "count-one-save"
                                                 << reason << "count-one-qty";
        QTest::newRow("import of a table without names") << MakeForm([](FormsRig& t) -> QDialog* {
            return new ImportDialog(t.stock, t.language(), StockKind::raw, ImportDialog::FilePick{});
        }) << FillForm([](QDialog* dialog) {
            find<QPlainTextEdit>(dialog, "import-text")->setPlainText(QStringLiteral("Unit;Price\ng;12"));
        }) << false << "import-preview"
                                                         << "import-error"
                                                         << "";
    }
    void aRefusedSaveLeavesTheActionsInPlace()
    {
        QFETCH(MakeForm, make);
        QFETCH(FillForm, fill);
        QFETCH(bool, platformRefuses);
        QFETCH(QString, pressed);
        QFETCH(QString, reasonKey);
        QFETCH(QString, faulty);
        FormsRig t;
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().height(), 800);
        if (platformRefuses)
            t.platform.server.on("POST", kStockBase + "materials",
                                 FakeResponse::error(422, "VALIDATION_ERROR", "name: taken"));
        std::unique_ptr<QDialog> dialog(make(t));
        showActive(dialog.get());
        fill(dialog.get());
        auto* button = find<QPushButton>(dialog.get(), pressed);
        const QList<QPushButton*> cancels =
            dialog->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("-cancel$")));
        QCOMPARE(cancels.size(), 1);
        QPushButton* cancel = cancels.first();
        const QPoint buttonAt = button->mapToGlobal(QPoint(0, 0));
        const QPoint cancelAt = cancel->mapToGlobal(QPoint(0, 0));

        clickOn(dialog.get(), pressed);
        auto* reason = find<QLabel>(dialog.get(), reasonKey);
        QTRY_VERIFY(reason->isVisible() && !reason->text().isEmpty());
        QTRY_VERIFY(button->isEnabled());
        settleLayouts(dialog.get());
        QCOMPARE(button->mapToGlobal(QPoint(0, 0)), buttonAt);
        QCOMPARE(cancel->mapToGlobal(QPoint(0, 0)), cancelAt);
        // The whole reason is read, inside the dialog.
        QVERIFY(dialog->rect().contains(QRect(reason->mapTo(dialog.get(), QPoint(0, 0)), reason->size())));
        QVERIFY(reason->height() >= reason->heightForWidth(reason->width()));
        if (!faulty.isEmpty()) {
            auto* field = find<QWidget>(dialog.get(), faulty);
            auto* area = dialog->findChild<QScrollArea*>();
            QTRY_VERIFY(field->hasFocus());
            const QRect shown(field->mapTo(area->viewport(), QPoint(0, 0)), field->size());
            QVERIFY2(area->viewport()->rect().contains(shown), qPrintable(faulty));
        }
    }

    // A reason of two lines in a form as tall as the screen: the fields give up the room, the
    // dialog stays within the screen with Save in reach.
    void aLongReasonKeepsTheFormWithinTheScreen()
    {
        FormsRig t;
        RecipeItem pizza = t.item("pizza");
        RecipeLine hidden = pizza.lines.first();
        hidden.materialId = QStringLiteral("cumin");
        hidden.materialName = QStringLiteral("Cumin");
        pizza.lines.append(hidden);
        RecipeEditor dialog(t.stock, t.language(), pizza);
        const QRect screen = dialog.screen()->availableGeometry();
        dialog.resize(480, screen.height());
        showActive(&dialog);
        dialog.move(screen.topLeft());
        clickOn(&dialog, "recipe-save");
        QVERIFY(formError(&dialog).startsWith(u"A line uses a hidden material"));
        QTRY_VERIFY(dialog.height() <= screen.height());
        const QWidget* save = find<QWidget>(&dialog, "recipe-save");
        QVERIFY(save->mapToGlobal(QPoint(0, save->height())).y() <= screen.bottom() + 1);
    }

    // A drop-down opens its list beside the field, leaving the field in view, with every entry in
    // view up to its most: no list laid over the field like a menu, where three prepared meals
    // showed two and a half at a time.
    void aDropDownOpensWithItsEntriesInView()
    {
        FormsRig t;
        QJsonArray materials = restaurantMaterials();
        materials.append(stockMaterialJson("couscous", "PREPARED", "Couscous (portion)", "pc", 8, "LOW", 10));
        materials.append(stockMaterialJson("dough", "PREPARED", "Pizza dough", "pc", 30, "OK"));
        t.answer(stockListAnswer(materials));
        t.load();
        ProduceDialog dialog(t.stock, t.language());
        showActive(&dialog);
        dialog.move(dialog.screen()->availableGeometry().topLeft() + QPoint(40, 40));
        for (const char* key : {"produce-out", "produce-input-0"}) {
            auto* box = find<QComboBox>(&dialog, key);
            box->showPopup();
            QAbstractItemView* list = box->view();
            QTRY_VERIFY(list->isVisible());
            const QRect field(box->mapToGlobal(QPoint(0, 0)), box->size());
            const QRect opened = list->window()->geometry();
            QVERIFY2(opened.top() >= field.bottom() || opened.bottom() <= field.top(), key);
            QTRY_COMPARE(list->verticalScrollBar()->maximum(), 0);
            const int rows = std::min(box->count(), box->maxVisibleItems());
            QVERIFY2(list->viewport()->height() >= rows * list->sizeHintForRow(0), key);
            box->hidePopup();
        }
    }

    // The storekeeper types into a field, then scans the next item with the cursor still there:
    // the field keeps what was typed, nothing is saved, and the code goes where the form takes
    // codes. Save then sends the form as the storekeeper finished it.
    void aReadersBurstIsNeverTypedIntoAForm_data()
    {
        QTest::addColumn<MakeForm>("make");
        QTest::addColumn<FillForm>("fill");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<CheckForm>("then");
        QTest::newRow("an invoice's quantity")
            << MakeForm(
                   [](FormsRig& t) -> QDialog* { return new PurchaseDialog(t.stock, t.themed.locale, ScanBarcode{}); })
            << FillForm([](QDialog* dialog) {
                   choose(dialog, "purchase-material-0", "rice");
                   typeInto(dialog, "purchase-price-0", "950");
               })
            << "purchase-qty-0"
            << "3" << CheckForm([](FormsRig& t, QDialog* form) {
                   auto* dialog = static_cast<PurchaseDialog*>(form);
                   // The scanned drink is the invoice's next line.
                   QTRY_COMPARE(dialog->draft().lines.size(), 2);
                   QCOMPARE(dialog->draft().lines[0].qty, QStringLiteral("3"));
                   QCOMPARE(dialog->draft().lines[1].materialId, std::optional<QString>("cola"));
                   QCOMPARE(textIn(dialog, "purchase-scan-note"), QStringLiteral("Scanned: Cola 33 cl"));
                   typeInto(dialog, "purchase-qty-1", "24");
                   typeInto(dialog, "purchase-price-1", "90");
                   clickOn(dialog, "purchase-save");
                   QTRY_COMPARE(t.posts("purchases"), 1);
                   QCOMPARE(t.lastWrite("POST")["lines"].toArray().size(), 2);
               });
        QTest::newRow("a new material's name")
            << MakeForm([](FormsRig& t) -> QDialog* {
                   return new MaterialForm(t.stock, t.language(), std::nullopt, StockKind::raw,
                                           QStringLiteral("6130000000024"), ScanBarcode{});
               })
            << FillForm([](QDialog*) {}) << "material-name"
            << "Semoule" << CheckForm([](FormsRig& t, QDialog* form) {
                   // The code read is the material's barcode, as the camera's would be.
                   QCOMPARE(find<QLineEdit>(form, "material-barcode")->text(), QStringLiteral("5449000000996"));
                   clickOn(form, "material-save");
                   QTRY_COMPARE(t.posts("materials"), 1);
                   QCOMPARE(t.lastWrite("POST")["name"].toString(), QStringLiteral("Semoule"));
               });
        QTest::newRow("a recipe's quantity")
            << MakeForm([](FormsRig& t) -> QDialog* { return new RecipeEditor(t.stock, t.language(), t.item("soup")); })
            << FillForm([](QDialog* dialog) { typeInto(dialog, "recipe-qty-0", QString()); }) << "recipe-qty-0"
            << "90" << CheckForm([](FormsRig& t, QDialog* form) {
                   clickOn(form, "recipe-save");
                   QTRY_COMPARE(t.writes("PUT"), 1);
                   QCOMPARE(t.lastWrite()["lines"].toArray().first()["qty"].toInteger(), 90);
               });
        QTest::newRow("a waste's quantity") << MakeForm([](FormsRig& t) -> QDialog* {
            return new WasteDialog(t.stock, t.language(), t.material("rice"));
        }) << FillForm([](QDialog*) {}) << "waste-qty"
                                            << "17" << CheckForm([](FormsRig&, QDialog*) {});
    }
    void aReadersBurstIsNeverTypedIntoAForm()
    {
        QFETCH(MakeForm, make);
        QFETCH(FillForm, fill);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(CheckForm, then);
        FormsRig t;
        std::unique_ptr<QDialog> dialog;
        QLineEdit* line = openFilled(t, dialog, make, fill, field);
        QVERIFY(line);
        TimedKeys keys(dialog.get());
        keys.type(typed);
        keys.scan(QStringLiteral("5449000000996"));

        QCOMPARE(line->text(), typed);
        QVERIFY(dialog->isVisible());
        QVERIFY(!t.stock.busy());
        QCOMPARE(formError(dialog.get()), QString());
        QCOMPARE(t.writes("PUT") + t.writes("POST"), 0);
        then(t, dialog.get());
    }

    // The days of an invoice and of a payment to a supplier are typed year first, as the platform
    // takes them: the caption says so and the field starts with today on the machine's calendar,
    // also at an hour when UTC is already on another day (the due date starts empty). A day typed
    // day first is refused with "Invalid value" and nothing goes out; the field keeps it, also when
    // a reader's burst follows. Typed year first, the day is sent as typed.
    void aDayIsTypedYearFirst_data()
    {
        QTest::addColumn<MakeForm>("make");
        QTest::addColumn<FillForm>("fill");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("startsToday");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("member");
        const MakeForm invoice = [](FormsRig& t) -> QDialog* {
            return new PurchaseDialog(t.stock, t.themed.locale, ScanBarcode{});
        };
        QTest::newRow("an invoice's date") << invoice << FillForm([](QDialog* dialog) {
            choose(dialog, "purchase-material-0", "rice");
            typeInto(dialog, "purchase-qty-0", "3");
            typeInto(dialog, "purchase-price-0", "950");
        }) << "purchase-date"
                                           << "Date (YYYY-MM-DD)" << true << "purchases"
                                           << "date";
        QTest::newRow("an invoice's due date") << invoice << FillForm([](QDialog* dialog) {
            choose(dialog, "purchase-supplier", "s-mill");
            choose(dialog, "purchase-material-0", "rice");
            typeInto(dialog, "purchase-qty-0", "3");
            typeInto(dialog, "purchase-price-0", "950");
            typeInto(dialog, "purchase-paid", "0");
        }) << "purchase-due"
                                               << "Due date (YYYY-MM-DD)" << false << "purchases"
                                               << "dueDate";
        QTest::newRow("a payment's date") << MakeForm([](FormsRig& t) -> QDialog* {
            return new PaymentDialog(t.stock, t.language(), "s-mill",
                                     SupplierStatement::fromJson(PurchasesRig::statement()), std::nullopt);
        }) << FillForm([](QDialog* dialog) { typeInto(dialog, "payment-amount", "100"); })
                                          << "payment-date"
                                          << "Date (YYYY-MM-DD)" << true << "suppliers/s-mill/payments"
                                          << "date";
    }
    void aDayIsTypedYearFirst()
    {
        QFETCH(MakeForm, make);
        QFETCH(FillForm, fill);
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(bool, startsToday);
        QFETCH(QString, path);
        QFETCH(QString, member);
        // Thirteen hours or more off UTC, on the side where the date is another at this hour.
        const MachineZone zone(QDateTime::currentDateTimeUtc().time().hour() < 11 ? "Etc/GMT+12" : "Etc/GMT-14");
        const QDate today = QDate::currentDate();
        QVERIFY(today != QDateTime::currentDateTimeUtc().date());
        const QString first = startsToday ? today.toString(QStringLiteral("yyyy-MM-dd")) : QString();
        FormsRig t;
        t.platform.server.on("POST", kStockBase + "suppliers/{id}/payments", FakeResponse::json(QJsonObject{}));
        std::unique_ptr<QDialog> dialog;
        QLineEdit* line = openFilled(t, dialog, make, fill, field);
        QVERIFY(line);
        QCOMPARE(line->text(), first);
        QStringList captions;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->isVisibleTo(dialog.get()))
                captions << label->text();
        }
        QVERIFY2(captions.contains(caption), qPrintable(captions.join(u'|')));
        const QString save = field.section(u'-', 0, 0) + QStringLiteral("-save");

        // Day first over what the field held, then an unknown code read with the cursor still there.
        TimedKeys keys(dialog.get());
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        keys.type(QStringLiteral("14/03/2026"));
        keys.scan(QStringLiteral("0000000000000"));
        QCOMPARE(line->text(), QStringLiteral("14/03/2026"));
        clickOn(dialog.get(), save);
        QCOMPARE(formError(dialog.get()), QStringLiteral("Invalid value"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(t.posts(path), 0);
        QCOMPARE(line->text(), QStringLiteral("14/03/2026"));

        QVERIFY(focusOn(dialog.get(), field));
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        keys.type(QStringLiteral("2026-03-14"));
        clickOn(dialog.get(), save);
        QTRY_COMPARE(t.posts(path), 1);
        QCOMPARE(t.lastWrite("POST")[member].toString(), QStringLiteral("2026-03-14"));
    }

    // A form filled in full: Enter pressed in its field (slowly, by a person) saves nothing, and
    // the form is saved when Save is pressed.
    void enterInAFormFieldNeverSaves_data()
    {
        QTest::addColumn<MakeForm>("make");
        QTest::addColumn<FillForm>("fill");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("save");
        QTest::newRow("an invoice") << MakeForm([](FormsRig& t) -> QDialog* {
            return new PurchaseDialog(t.stock, t.themed.locale, ScanBarcode{});
        }) << FillForm([](QDialog* dialog) {
            choose(dialog, "purchase-material-0", "rice");
            typeInto(dialog, "purchase-qty-0", "3");
            typeInto(dialog, "purchase-price-0", "950");
        }) << "purchase-qty-0"
                                    << "purchase-save";
        QTest::newRow("a new material") << MakeForm([](FormsRig& t) -> QDialog* {
            return new MaterialForm(t.stock, t.language(), std::nullopt, StockKind::raw, std::nullopt, ScanBarcode{});
        }) << FillForm([](QDialog* dialog) { typeInto(dialog, "material-name", "Semoule"); })
                                        << "material-name"
                                        << "material-save";
        QTest::newRow("a recipe") << MakeForm([](FormsRig& t) -> QDialog* {
            return new RecipeEditor(t.stock, t.language(), t.item("soup"));
        }) << FillForm([](QDialog* dialog) { typeInto(dialog, "recipe-qty-0", "90"); })
                                  << "recipe-qty-0"
                                  << "recipe-save";
    }
    void enterInAFormFieldNeverSaves()
    {
        QFETCH(MakeForm, make);
        QFETCH(FillForm, fill);
        QFETCH(QString, field);
        QFETCH(QString, save);
        FormsRig t;
        std::unique_ptr<QDialog> dialog;
        QLineEdit* line = openFilled(t, dialog, make, fill, field);
        QVERIFY(line);
        QTest::keyClick(line, Qt::Key_Return);
        QTest::keyClick(line, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(dialog->isVisible());
        QVERIFY(!t.stock.busy());

        clickOn(dialog.get(), save);
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(t.writes("PUT") + t.writes("POST"), 1);
    }

    // A reader ends each code with Enter: the code goes to the invoice, the focus stays for the
    // next one, and the invoice is neither saved nor closed, whether the code adds a line, names a
    // material already on it or is unknown.
    void aCodeReadIntoTheInvoiceNeverSavesIt_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("lines");
        QTest::newRow("a second material") << "5449000000996" << 2;
        QTest::newRow("the material already on it") << "6130000000017" << 1;
        QTest::newRow("an unknown code") << "000" << 1;
    }
    void aCodeReadIntoTheInvoiceNeverSavesIt()
    {
        QFETCH(QString, code);
        QFETCH(int, lines);
        FormsRig t;
        PurchaseDialog dialog(t.stock, t.themed.locale, ScanBarcode{});
        showActive(&dialog);
        choose(&dialog, "purchase-material-0", "rice");
        typeInto(&dialog, "purchase-qty-0", "5");
        typeInto(&dialog, "purchase-price-0", "80");

        auto* scan = find<QLineEdit>(&dialog, "purchase-scan");
        scan->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(scan, code);
        QTest::keyClick(scan, Qt::Key_Return);
        QTRY_COMPARE(dialog.draft().lines.size(), lines);
        QVERIFY(dialog.isVisible());
        QCOMPARE(formError(&dialog), QString());
        QVERIFY(scan->hasFocus());
        QVERIFY(scan->text().isEmpty());

        // Save sends the invoice once, as the storekeeper finished it.
        if (lines == 2) {
            typeInto(&dialog, "purchase-qty-1", "24");
            typeInto(&dialog, "purchase-price-1", "90");
        }
        clickOn(&dialog, "purchase-save");
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(t.posts("purchases"), 1);
    }

    // The barcode field of the material form takes a reader too: its Enter does not save the form.
    void aCodeReadIntoTheMaterialFormNeverSavesIt()
    {
        FormsRig t;
        MaterialForm form(t.stock, t.language(), std::nullopt, StockKind::raw, std::nullopt, ScanBarcode{});
        showActive(&form);
        typeInto(&form, "material-name", "Semoule");
        auto* barcode = find<QLineEdit>(&form, "material-barcode");
        barcode->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(barcode, "6130000000024");
        QTest::keyClick(barcode, Qt::Key_Return);
        QVERIFY(form.isVisible());
        QCOMPARE(barcode->text(), QStringLiteral("6130000000024"));

        clickOn(&form, "material-save");
        QTRY_VERIFY(!form.isVisible());
        QCOMPARE(t.posts("materials"), 1);
    }
};

QTEST_MAIN(StockFormsTest)
#include "stock_forms_test.moc"
