/*
 * Fills in the form that adds or edits a stock material and checks the exact body it sends to a
 * fake platform, or that it sends nothing when a field does not read. A rig loads the list of
 * materials first, since edits start from a material taken out of it, and then opens a form over
 * the same stock. A form that closes means its write was accepted; one that stays open has refused
 * a value, is waiting for an answer or was refused by the platform. Holding a reply back lets a
 * test look at the form while its write is still running.
 */
#include "tests/restaurant/stock/stock_screen_rig.h"
#include "tests/support/screens.h"
#include "velmora_restaurant/stock/ui/material_form.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// Owns the form, while the stock it writes through belongs to the base and so outlives it. One
// test relies on this by destroying the form while a write is running.
struct MaterialFormRig : StockScreenRig
{
    std::unique_ptr<MaterialForm> form;

    explicit MaterialFormRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light,
                             StockRights rights = {})
        : StockScreenRig(code, brightness)
    {
        answer(stockListAnswer(restaurantMaterials(), rights));
        load();
        platform.server.on("POST", kStockBase + "materials", FakeResponse::json(QJsonObject{{"id", "m-new"}}));
        platform.server.on("PUT", kStockBase + "materials/{id}", FakeResponse::json(QJsonObject{}));
    }

    MaterialForm& open(std::optional<StockMaterial> existing = std::nullopt, StockKind kind = StockKind::raw,
                       std::optional<QString> barcode = std::nullopt, ScanBarcode scan = {})
    {
        // Without an existing material the form adds one, starting from the given kind and
        // barcode; with one it edits that material. Each call destroys the form opened before, so
        // earlier references must not be used afterwards.
        form = std::make_unique<MaterialForm>(stock, language(), std::move(existing), kind, std::move(barcode),
                                              std::move(scan));
        form->show();
        return *form;
    }

    StockMaterial material(const QString& id) const
    {
        // Needs the list that the constructor loaded. It returns a copy, so a test may change a
        // field without touching the stock, and an unknown id gives an empty material.
        for (const StockMaterial& material : stock.list()->items) {
            if (material.id == id)
                return material;
        }
        return {};
    }

    QString error() const { return textIn(form.get(), StockFormDialog::errorKey); }
};

// The camera scanner of a test: it reads one code.
QCoro::Task<std::optional<QString>> scanOneCode(QWidget*)
{
    // Returns at once with a fixed code and opens nothing; the widget passed in is not used.
    co_return QStringLiteral("4006381333931");
}

// What the user fills in, by field key; "-big" keys choose the big unit of a quantity.
using MaterialTyped = QList<std::pair<QString, QString>>;

void fillMaterialForm(MaterialForm& form, const MaterialTyped& typed)
{
    // Entries are applied in the order they are listed, as a user would do it. For a "-big" key
    // the text is ignored and the key is clicked; the kind and the unit are picked by their data,
    // and the rest is typed.
    for (const auto& [key, text] : typed) {
        if (key.endsWith(u"-big"))
            clickOn(&form, key);
        else if (key == u"material-kind")
            choose(&form, key, text);
        else if (key == u"material-unit")
            choose(&form, key, text);
        else
            typeInto(&form, key, text);
    }
}

} // namespace

class MaterialFormTest : public QObject
{
    Q_OBJECT

private slots:
    void aNewMaterialSendsWhatWasTyped_data()
    {
        QTest::addColumn<MaterialTyped>("typed");
        QTest::addColumn<QJsonObject>("changes"); // over the body of a raw material named Sugar
        QTest::newRow("only a name") << MaterialTyped{} << QJsonObject{};
        // The text is typed while grams are still chosen and the unit is switched after it. 1,5 in
        // the big unit is sent as 1500, so the number is read in the unit chosen at the time of
        // saving.
        QTest::newRow("minimum in kilograms")
            << MaterialTyped{{"material-min", "1,5"}, {"material-min-big", ""}} << QJsonObject{{"minQty", 1500}};
        // 2,5 kg is sent as 2500 g, and the price in minor units: 1250,50 becomes 125050.
        QTest::newRow("opening with its price")
            << MaterialTyped{{"material-opening", "2,5"}, {"material-opening-big", ""}, {"material-price", "1250,50"}}
            << QJsonObject{{"openingQty", 2500}, {"openingPriceMinor", 125050}};
        // Blanks are dropped both around the code and between its groups, so only the 13 digits
        // are sent.
        QTest::newRow("barcode typed in groups")
            << MaterialTyped{{"material-barcode", " 613 0000 00001 7 "}} << QJsonObject{{"barcode", "6130000000017"}};
        // Blanks alone leave the barcode null, as in the unchanged body.
        QTest::newRow("blank barcode") << MaterialTyped{{"material-barcode", "   "}} << QJsonObject{};
        // 1099511627776 is 2 to the power 40, the largest factor accepted. It does not fit in 32
        // bits, hence the 64-bit literal in the expected body.
        QTest::newRow("pack of the largest factor")
            << MaterialTyped{{"material-purchase-unit", " sack "}, {"material-factor", "1099511627776"}}
            << QJsonObject{{"purchaseUnit", "sack"}, {"purchaseFactor", 1099511627776LL}};
        QTest::newRow("millilitres") << MaterialTyped{{"material-unit", "ml"}, {"material-min", "250"}}
                                     << QJsonObject{{"unit", "ml"}, {"minQty", 250}};
        // Only the kind is picked here; the unit follows it from g to pc without being touched.
        QTest::newRow("a consumable counts pieces")
            << MaterialTyped{{"material-kind", "CONSUMABLE"}, {"material-opening", "300"}}
            << QJsonObject{{"kind", "CONSUMABLE"}, {"unit", "pc"}, {"openingQty", 300}};
    }

    void aNewMaterialSendsWhatWasTyped()
    {
        QFETCH(MaterialTyped, typed);
        QFETCH(QJsonObject, changes);
        MaterialFormRig t;
        MaterialForm& form = t.open();
        QCOMPARE(textIn(&form, "material-title"), QStringLiteral("Add material"));
        typeInto(&form, "material-name", "  Sugar ");
        fillMaterialForm(form, typed);
        clickOn(&form, "material-save");
        // The form closes once the write has been accepted, so the request can be counted safely
        // after this.
        QTRY_VERIFY(!form.isVisible());
        QCOMPARE(t.sent("POST").size(), 1);
        // The complete body of a form with only its name filled in. It is compared as a whole, so
        // a missing or extra field fails as well as a wrong one. An opening left empty is sent as
        // 0, but a price left empty as null.
        QJsonObject body{{"kind", "RAW"},
                         {"name", "Sugar"},
                         {"unit", "g"},
                         {"purchaseUnit", ""},
                         {"purchaseFactor", 1},
                         {"minQty", 0},
                         {"openingQty", 0},
                         {"openingPriceMinor", QJsonValue::Null},
                         {"barcode", QJsonValue::Null},
                         {"supplierId", QJsonValue::Null}};
        // Each change replaces the field of the same name, so a row lists only what differs from
        // the plain body.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            body[it.key()] = it.value();
        QCOMPARE(t.sent("POST").first().object(), body);
    }

    // Nothing is sent while a field does not read; the one text names no field, and stays.
    void refusedFieldsSendNothing_data()
    {
        QTest::addColumn<MaterialTyped>("typed");
        QTest::newRow("no name") << MaterialTyped{{"material-name", "   "}};
        QTest::newRow("factor 0") << MaterialTyped{{"material-factor", "0"}};
        QTest::newRow("negative factor") << MaterialTyped{{"material-factor", "-4"}};
        QTest::newRow("factor with decimals") << MaterialTyped{{"material-factor", "2.5"}};
        // An emptied factor is refused, whereas an empty minimum or opening quantity is accepted
        // as 0.
        QTest::newRow("empty factor") << MaterialTyped{{"material-factor", ""}};
        // One more than 2 to the power 40, just past the largest factor that the other test sends.
        QTest::newRow("factor above 2^40") << MaterialTyped{{"material-factor", "1099511627777"}};
        // This is 2 to the power 64 plus 1. Arithmetic that wrapped at 64 bits would turn it into
        // 1, a valid factor, so the row shows that overflow is noticed.
        QTest::newRow("factor past 64 bits") << MaterialTyped{{"material-factor", "18446744073709551617"}};
        // Grouping blanks are accepted in a barcode but not in a factor.
        QTest::newRow("grouped factor") << MaterialTyped{{"material-factor", "25 000"}};
        // Quantities are whole base units. 1,5 is fine in kilograms, as 1500 g, but not in grams.
        QTest::newRow("decimal minimum in grams") << MaterialTyped{{"material-min", "1,5"}};
        QTest::newRow("opening in letters") << MaterialTyped{{"material-opening", "lots"}};
        QTest::newRow("price of three decimals") << MaterialTyped{{"material-price", "12.345"}};
    }

    void refusedFieldsSendNothing()
    {
        QFETCH(MaterialTyped, typed);
        MaterialFormRig t;
        MaterialForm& form = t.open();
        // A valid name is typed first, so that each row spoils one thing only. The row without a
        // name types over it.
        typeInto(&form, "material-name", "Sugar");
        fillMaterialForm(form, typed);
        clickOn(&form, "material-save");
        QCOMPARE(t.error(), QStringLiteral("Invalid value"));
        QVERIFY(form.isVisible());
        // A later valid attempt is sent; the form's own text stays until it closes.
        t.platform.server.holdAll("POST", kStockBase + "materials");
        // Puts back every field that some row may have spoilt, whichever row is running. The
        // factor goes back to 1 because empty is refused; the others may be empty.
        typeInto(&form, "material-name", "Sugar");
        typeInto(&form, "material-factor", "1");
        typeInto(&form, "material-min", "");
        typeInto(&form, "material-opening", "");
        // The price box is created only for those who may see costs, so it is looked up before
        // anything is typed into it.
        if (form.findChild<QLineEdit*>("material-price"))
            typeInto(&form, "material-price", "");
        clickOn(&form, "material-save");
        // The reply is held, so the form stays open long enough for its old message to be read. An
        // accepted answer would close it.
        QTRY_COMPARE(t.platform.server.pending().size(), 1);
        QCOMPARE(t.error(), QStringLiteral("Invalid value"));
    }

    // An edit sends the fields that may change, never kind or unit; the minimum shows in base units.
    void anEditSendsItsFieldsAndKeepsTheSupplier()
    {
        MaterialFormRig t;
        MaterialForm& form = t.open(t.material("flour"));
        QCOMPARE(textIn(&form, "material-title"), QStringLiteral("Flour"));
        // Looks for the widgets themselves, so a field that was merely hidden would fail too.
        for (const char* absent : {"material-kind", "material-unit", "material-opening", "material-price"})
            QVERIFY2(!form.findChild<QWidget*>(absent), absent);
        // The minimum of 10000 g is shown as stored and not as 10 kg, with the base unit selected
        // to match.
        QCOMPARE(form.findChild<QLineEdit*>("material-min")->text(), QStringLiteral("10000"));
        QVERIFY(find<QAbstractButton>(&form, "material-min-base")->isChecked());
        // Saved without any change, so the body below shows what the form keeps by itself.
        clickOn(&form, "material-save");
        QTRY_VERIFY(!form.isVisible());
        const QList<RecordedRequest> puts = t.sent("PUT");
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first().path, QStringLiteral("/organizations/o/stock/materials/flour"));
        // The supplier s-gone is sent back although no suppliers were loaded, so saving an edit
        // does not silently clear it.
        QCOMPARE(puts.first().object(), (QJsonObject{{"name", "Flour"},
                                                     {"minQty", 10000},
                                                     {"purchaseUnit", "bag"},
                                                     {"purchaseFactor", 25000},
                                                     {"barcode", QJsonValue::Null},
                                                     {"supplierId", "s-gone"}}));
    }

    // A refusal leaves all that was typed and says why; Save waits while the write runs.
    void aRefusalKeepsWhatWasTyped()
    {
        MaterialFormRig t{QStringLiteral("fr")};
        t.platform.server.holdAll("POST", kStockBase + "materials");
        MaterialForm& form = t.open();
        typeInto(&form, "material-name", "Sucre");
        // The form lets this short code through; it is the platform that refuses it below.
        typeInto(&form, "material-barcode", "123");
        clickOn(&form, "material-save");
        QTRY_COMPARE(t.platform.server.pending().size(), 1);
        // With the button disabled, a second click cannot send the same material twice.
        QVERIFY(!form.findChild<QPushButton*>("material-save")->isEnabled());
        t.platform.server.pending().first()->respond(FakeResponse::error(409, "BARCODE_EXISTS"));
        // Save becoming available again is the sign that the answer has been handled, so the
        // checks after it see the final state.
        QTRY_VERIFY(form.findChild<QPushButton*>("material-save")->isEnabled());
        QVERIFY(form.isVisible());
        QCOMPARE(t.error(), QStringLiteral("Vérifiez les valeurs saisies"));
        QCOMPARE(form.findChild<QLineEdit*>("material-name")->text(), QStringLiteral("Sucre"));
        QCOMPARE(form.findChild<QLineEdit*>("material-barcode")->text(), QStringLiteral("123"));
    }

    // The form may close while its write is on its way (the window closed, the restaurant
    // switched); the answer then touches nothing.
    void aWriteOutlivingTheForm()
    {
        MaterialFormRig t;
        t.platform.server.holdAll("POST", kStockBase + "materials");
        MaterialForm& form = t.open();
        typeInto(&form, "material-name", "Sugar");
        clickOn(&form, "material-save");
        QTRY_COMPARE(t.platform.server.pending().size(), 1);
        // Destroys the form while its request is still held. The reference above dangles from here
        // on, so only the stock is looked at afterwards.
        t.form.reset();
        t.platform.server.pending().first()->respond(FakeResponse::json(QJsonObject{}));
        // The stock finishes the write without the form and ends with no error.
        QTRY_VERIFY(!t.stock.busy());
        QCOMPARE(t.stock.error(), StockError::none);
    }

    // Hiding, in the error colour, sends the flag alone.
    void hidingSendsOnlyTheFlag()
    {
        MaterialFormRig t;
        MaterialForm& form = t.open(t.material("oil"));
        auto* hide = find<QPushButton>(&form, "material-hide");
        // The Active group is named so that the colour does not depend on whether the window has
        // the focus during the test.
        QTRY_COMPARE(hide->palette().color(QPalette::Active, QPalette::ButtonText), vm(&form).error);
        clickOn(&form, "material-hide");
        QTRY_VERIFY(!form.isVisible());
        // The rest of the material is left out of the body, so hiding cannot change another field
        // along the way.
        QCOMPARE(t.sent("PUT").first().object(), (QJsonObject{{"active", false}}));
    }

    // Raw materials offer grams, millilitres and pieces; other kinds pieces alone, and going back to
    // raw keeps pieces.
    void theKindDecidesTheUnits()
    {
        MaterialFormRig t;
        MaterialForm& form = t.open();
        // The same box is refilled when the kind changes, so this pointer stays valid throughout
        // the test.
        auto* unit = form.findChild<QComboBox*>("material-unit");
        QCOMPARE(unit->count(), 3);
        QCOMPARE(unit->currentData().toString(), QStringLiteral("g"));
        QVERIFY(visibleIn(&form, "material-min-big"));
        choose(&form, "material-kind", QStringLiteral("PREPARED"));
        QCOMPARE(unit->count(), 1);
        QCOMPARE(unit->currentText(), QStringLiteral("Piece"));
        // Pieces have no bigger unit, so the choice beside the minimum disappears.
        QVERIFY(!visibleIn(&form, "material-min-big"));
        choose(&form, "material-kind", QStringLiteral("RAW"));
        QCOMPARE(unit->count(), 3);
        // Pieces are in both lists, so the choice made for the prepared kind still exists when the
        // raw units return, and it is not reset to grams.
        QCOMPARE(unit->currentData().toString(), QStringLiteral("pc"));
    }

    // The suppliers come with the purchases section. One no longer listed reads as none, a stopped
    // one as no choice; either is kept until the user picks an entry.
    void theSupplierIsKeptUntilAnotherIsPicked()
    {
        MaterialFormRig t;
        const QJsonArray suppliers{QJsonObject{{"id", "s-mill"}, {"name", "Moulin Sidi Ali"}},
                                   QJsonObject{{"id", "s-old"}, {"name", "Old farm"}, {"active", false}}};
        t.platform.server.on("GET", kStockBase + "suppliers", FakeResponse::json(QJsonObject{{"items", suppliers}}));
        t.platform.server.on("GET", kStockBase + "purchases", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        t.platform.server.on("GET", kStockBase + "payables", FakeResponse::json(QJsonObject{}));
        // Waits until the suppliers are held, so the forms opened below are built with them.
        awaited(t.stock.loadPurchases());
        QCOMPARE(t.stock.suppliers().size(), 2);

        MaterialForm& flour = t.open(t.material("flour"));
        auto* box = flour.findChild<QComboBox*>("material-supplier");
        QVERIFY(box);
        // The two entries are "No supplier" and the mill. The stopped supplier is left out
        // although the stock holds it.
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->currentText(), QStringLiteral("No supplier"));
        clickOn(&flour, "material-save");
        QTRY_VERIFY(!flour.isVisible());
        // What is shown and what is sent differ on purpose here: the box reads "No supplier", but
        // the unknown id goes back as it was.
        QCOMPARE(t.sent("PUT").last().object().value("supplierId").toString(), QStringLiteral("s-gone"));

        StockMaterial rice = t.material("rice");
        // Changes only this copy; the rice in the stock's list keeps its own supplier.
        rice.supplierId = QStringLiteral("s-old");
        MaterialForm& riceForm = t.open(rice);
        // An index of -1 is a combo box with nothing selected, which sets a stopped supplier apart
        // from an unknown one shown as "No supplier".
        QCOMPARE(riceForm.findChild<QComboBox*>("material-supplier")->currentIndex(), -1);
        choose(&riceForm, "material-supplier", QStringLiteral("s-mill"));
        clickOn(&riceForm, "material-save");
        QTRY_VERIFY(!riceForm.isVisible());
        // The flour was saved earlier in this test, so the last PUT is the one for rice.
        QCOMPARE(t.sent("PUT").last().object().value("supplierId").toString(), QStringLiteral("s-mill"));

        MaterialForm& fresh = t.open();
        typeInto(&fresh, "material-name", "Semolina");
        // The entry "No supplier" carries an empty QVariant as its data, and picking it sends
        // null.
        choose(&fresh, "material-supplier", QVariant());
        clickOn(&fresh, "material-save");
        QTRY_VERIFY(!fresh.isVisible());
        QVERIFY(t.sent("POST").last().object().value("supplierId").isNull());
    }

    void withoutCostsNoPriceIsAsked()
    {
        // Both other rights are granted, so only the missing right to see costs can remove the
        // price box.
        MaterialFormRig t{QStringLiteral("en"), VmBrightness::light, StockRights{true, true, false}};
        MaterialForm& form = t.open();
        QVERIFY(!form.findChild<QLineEdit*>("material-price"));
    }

    void theCameraFillsTheBarcode()
    {
        MaterialFormRig t;
        MaterialForm& form = t.open(std::nullopt, StockKind::raw, std::nullopt, scanOneCode);
        clickOn(&form, "material-barcode-scan");
        // The scan runs as a coroutine, so its code is waited for instead of being read straight
        // after the click.
        QTRY_COMPARE(form.findChild<QLineEdit*>("material-barcode")->text(), QStringLiteral("4006381333931"));
        MaterialFormRig plain;
        MaterialForm& without = plain.open();
        // Without a scanner the button is not created at all.
        QVERIFY(!without.findChild<QWidget*>("material-barcode-scan"));
    }

    void theFormInEachLanguageAndTheme_data() { addScreenRows(); }

    void theFormInEachLanguageAndTheme()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        MaterialFormRig t{code, brightness};
        // Opened with a barcode already filled in and a scanner available, so the picture includes
        // both.
        MaterialForm& form = t.open(std::nullopt, StockKind::raw, QStringLiteral("6130000000017"), scanOneCode);
        QVERIFY(saveScreen(&form, QStringLiteral("stock-form-new-%1").arg(QTest::currentDataTag())));
        // This destroys the first form, which is why its picture is saved before.
        MaterialForm& edit = t.open(t.material("flour"));
        // The material's own name for a title, at the start of the line in every language.
        QCOMPARE(textIn(&edit, "material-title"), QStringLiteral("Flour"));
        QVERIFY(saveScreen(&edit, QStringLiteral("stock-form-edit-%1").arg(QTest::currentDataTag())));
    }
};

// Supplies the main function for this test program. The moc file included below belongs to the
// Q_OBJECT class defined in this source file.
QTEST_MAIN(MaterialFormTest)
#include "material_form_test.moc"
