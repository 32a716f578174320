// The consumption rules, combo links and production dialogs against the fake platform: what each
// sends, what each refuses before sending, and where each is opened from.
#include "tests/restaurant/stock/usage_rig.h"
#include "tests/support/screens.h"
#include "velmora_restaurant/stock/ui/combo_links_dialog.h"
#include "velmora_restaurant/stock/ui/material_detail.h"
#include "velmora_restaurant/stock/ui/materials_view.h"
#include "velmora_restaurant/stock/ui/produce_dialog.h"
#include "velmora_restaurant/stock/ui/rules_dialog.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// Checks the three stock dialogs by filling them in through their widget keys and comparing the
// body that reaches the fake server. Tests make a `UsageRig` first, then mostly create a dialog
// directly with `rulesOf`, `comboOf` or `produceOf`; a few go through the buttons of the material
// sheet or the materials view instead. After an accepted save they wait for the dialog to hide
// before reading the last write. Refused input goes through `saveAndExpectRefusal`, which relies
// on nothing having been written in that test yet.
const StockMaterial& materialOf(const UsageRig& t, const QString& id)
{
    // The list is dereferenced without a check, so the rig must have loaded its materials before
    // this is called.
    for (const StockMaterial& material : t.stock.list()->items) {
        if (material.id == id)
            return material;
    }
    // An unknown id is a mistake in the test itself, so the whole run stops. `qFatal` does not
    // return, which is why no value follows it.
    qFatal("no material %s", qPrintable(id));
}

template <class D> void saveAndExpectRefusal(UsageRig& t, D* dialog, const QString& text)
{
    // The save button's key is derived from the dialog's object name, with production as the
    // fallback. A further kind of dialog needs its own branch here.
    tap(dialog, dialog->objectName() == RulesDialog::testKey        ? "rules-save"
                : dialog->objectName() == ComboLinksDialog::testKey ? "combo-save"
                                                                    : "produce-save");
    // A failing `QCOMPARE` leaves only this helper, not the test that called it; the test is
    // marked as failed but goes on with its next line.
    QCOMPARE(formError(dialog), text);
    QVERIFY(dialog->isVisible());
    // The counts cover the whole test and not just this save, so the helper can be used only
    // before the first accepted save.
    QCOMPARE(t.writes("PUT") + t.writes("POST"), 0);
}

} // namespace

class UsageDialogsTest : public QObject
{
    Q_OBJECT

    static std::unique_ptr<RulesDialog> rulesOf(UsageRig& t, const QString& materialId)
    {
        // The caller owns the dialog, so it still exists after a save closes it and `isVisible()`
        // can be read directly, without the `QPointer` needed for dialogs opened from the sheet.
        auto dialog = std::make_unique<RulesDialog>(t.stock, t.language(), materialOf(t, materialId));
        dialog->show();
        return dialog;
    }

    static std::unique_ptr<ComboLinksDialog> comboOf(UsageRig& t)
    {
        // The first combo of the rig is "lunch", as the path of the saved request shows. The list
        // must not be empty, since `first()` requires an element.
        auto dialog = std::make_unique<ComboLinksDialog>(t.stock, t.language(), t.stock.combos().first());
        dialog->show();
        return dialog;
    }

    static std::unique_ptr<ProduceDialog> produceOf(UsageRig& t)
    {
        auto dialog = std::make_unique<ProduceDialog>(t.stock, t.language());
        dialog->show();
        return dialog;
    }

private slots:
    // The sheet's button reloads the rules before the dialog opens; a rule of a type this program
    // does not know keeps its code and goes back as it came, never as "ALL".
    void theRulesOpenFreshFromTheSheetAndKeepAnUnknownType()
    {
        UsageRig t;
        MaterialDetail detail(t.stock, "napkins", t.language(), ScanBarcode{});
        detail.show();
        // Read after the sheet is shown and before the tap, so loads made by the rig or the sheet
        // do not count towards the one expected from the button.
        const int loads = t.platform.server.count("GET", "/" + kStockBase + "rules");
        tap(&detail, "detail-rules");
        // The dialog deletes itself once closed.
        QPointer<RulesDialog> dialog = waitForDialog<RulesDialog>(RulesDialog::testKey);
        QVERIFY(dialog);
        QCOMPARE(t.platform.server.count("GET", "/" + kStockBase + "rules"), loads + 1);
        QCOMPARE(find<QComboBox>(dialog, "rule-type-0")->currentText(), "Delivery");
        // A stored amount of zero is shown as an empty field. On saving, the empty field becomes 0
        // again, so an unchanged rule makes the round trip intact.
        QCOMPARE(find<QLineEdit>(dialog, "rule-order-0")->text(), "");
        QCOMPARE(find<QLineEdit>(dialog, "rule-meal-0")->text(), "3");
        // With no label for this type, its code is displayed as it is.
        QCOMPARE(find<QComboBox>(dialog, "rule-type-1")->currentText(), "CATERING");
        QCOMPARE(find<QLineEdit>(dialog, "rule-order-1")->text(), "20");
        QCOMPARE(find<QLineEdit>(dialog, "rule-meal-1")->text(), "");
        tap(dialog, "rules-save");
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(t.sent("PUT").last().path, "/organizations/o/stock/materials/napkins/rules");
        // Nothing was edited, so this compares a pure round trip: both rules, in their order, with
        // the empty fields sent as the number 0.
        QCOMPARE(t.lastWrite(),
                 (QJsonObject{
                     {"rules", QJsonArray{QJsonObject{{"orderType", "DELIVERY"}, {"perOrder", 0}, {"perMeal", 3}},
                                          QJsonObject{{"orderType", "CATERING"}, {"perOrder", 20}, {"perMeal", 0}}}}}));
    }

    // Only consumables have rules, and only managers set them.
    void theRulesButtonIsForManagersOnConsumables()
    {
        UsageRig manager;
        MaterialDetail rice(manager.stock, "rice", manager.language(), ScanBarcode{});
        rice.show();
        QVERIFY(!visibleIn(&rice, "detail-rules"));
        // The staff rig still offers the waste button on the napkins sheet, so the missing rules
        // button is due to the permissions and not to a sheet without any actions.
        UsageRig staff{"en", VmBrightness::light, {false, true, false}};
        MaterialDetail napkins(staff.stock, "napkins", staff.language(), ScanBarcode{});
        napkins.show();
        QVERIFY(visibleIn(&napkins, "detail-waste"));
        QVERIFY(!visibleIn(&napkins, "detail-rules"));
    }

    void aRuleRowIsSentOrRefused_data()
    {
        QTest::addColumn<QString>("perOrder");
        QTest::addColumn<QString>("perMeal");
        // -1 in the two expected columns marks a row that must be refused; the test looks only at
        // the sign of the first.
        QTest::addColumn<qint64>("sentOrder");
        QTest::addColumn<qint64>("sentMeal");
        QTest::addRow("both empty") << ""
                                    << "" << -1LL << -1LL;
        // A rule that consumes nothing either way is refused, and the spaces around the second
        // zero show that trimming comes before this check.
        QTest::addRow("both zero") << "0"
                                   << " 0 " << -1LL << -1LL;
        QTest::addRow("negative") << "-1"
                                  << "2" << -1LL << -1LL;
        QTest::addRow("fraction") << "2.5"
                                  << "" << -1LL << -1LL;
        QTest::addRow("letters") << "x"
                                 << "1" << -1LL << -1LL;
        // One positive amount is enough: the empty field next to it is sent as 0.
        QTest::addRow("only per meal") << ""
                                       << "3" << 0LL << 3LL;
        QTest::addRow("only per order") << " 2 "
                                        << "0" << 2LL << 0LL;
        QTest::addRow("both") << "1"
                              << "4" << 1LL << 4LL;
    }

    void aRuleRowIsSentOrRefused()
    {
        QFETCH(QString, perOrder);
        QFETCH(QString, perMeal);
        QFETCH(qint64, sentOrder);
        QFETCH(qint64, sentMeal);
        UsageRig t;
        // This material starts without rules, so the row added next gets index 0.
        auto dialog = rulesOf(t, "oil");
        tap(dialog.get(), "rule-add");
        typeInto(dialog.get(), "rule-order-0", perOrder);
        typeInto(dialog.get(), "rule-meal-0", perMeal);
        if (sentOrder < 0) {
            saveAndExpectRefusal(t, dialog.get(), "Invalid value");
            // Without this return the test would go on to save again and wait for a dialog that is
            // meant to stay open.
            return;
        }
        tap(dialog.get(), "rules-save");
        QTRY_VERIFY(!dialog->isVisible());
        // The first row added gets the type "ALL" without any choice being made, and the amounts
        // are sent as numbers.
        QCOMPARE(t.lastWrite(),
                 (QJsonObject{{"rules", QJsonArray{QJsonObject{
                                            {"orderType", "ALL"}, {"perOrder", sentOrder}, {"perMeal", sentMeal}}}}}));
    }

    // Add offers the types in their order, up to one row each; two rows of one type never go.
    void addOffersEachTypeOnceAndTwoRowsOfOneTypeAreRefused()
    {
        UsageRig t;
        auto dialog = rulesOf(t, "oil");
        for (int i = 0; i < 4; ++i)
            tap(dialog.get(), "rule-add");
        QTRY_VERIFY(visibleIn(dialog.get(), "rule-type-3"));
        QStringList types;
        // The order is read from the dialog's drafts and not from the combo boxes, whose texts
        // depend on the language.
        for (const RuleDraft& row : dialog->rows())
            types << row.orderType;
        QCOMPARE(types, (QStringList{"ALL", "DELIVERY", "PICKUP", "TABLE"}));
        // Four types, four rows: with none left to offer, the button is disabled rather than
        // adding a duplicate.
        QVERIFY(!find<QPushButton>(dialog.get(), "rule-add")->isEnabled());
        // Rows are removed from the last one down, so the index in the next key still names the
        // intended row.
        tap(dialog.get(), "rule-remove-3");
        tap(dialog.get(), "rule-remove-2");
        QTRY_VERIFY(!visibleIn(dialog.get(), "rule-type-2"));
        QVERIFY(find<QPushButton>(dialog.get(), "rule-add")->isEnabled());
        // Row 1 is already "DELIVERY", so this choice creates the duplicate. Both rows then get
        // valid amounts, which leaves the repeated type as the only reason for refusal.
        choose(dialog.get(), "rule-type-0", "DELIVERY");
        typeInto(dialog.get(), "rule-meal-0", "1");
        typeInto(dialog.get(), "rule-meal-1", "2");
        saveAndExpectRefusal(t, dialog.get(), "Invalid value");
        tap(dialog.get(), "rule-remove-1");
        tap(dialog.get(), "rule-remove-0");
        QTRY_VERIFY(!visibleIn(dialog.get(), "rule-type-0"));
        tap(dialog.get(), "rules-save");
        QTRY_VERIFY(!dialog->isVisible());
        // Removing every rule is a valid save and sends an empty array, not a missing member.
        QCOMPARE(t.lastWrite(), (QJsonObject{{"rules", QJsonArray{}}}));
    }

    // The suggestions make the rows once; an item of one size is linked with no size.
    void theSuggestionsMakeTheRows()
    {
        UsageRig t;
        auto dialog = comboOf(t);
        QCOMPARE(textIn(dialog.get(), "combo-components"), "Components in the menu: Soup, Drink");
        QVERIFY(visibleIn(dialog.get(), "combo-suggest"));
        tap(dialog.get(), "combo-suggest");
        QTRY_VERIFY(visibleIn(dialog.get(), "combo-item-1"));
        // Once the rows exist the button disappears, so the suggestions cannot be added a second
        // time.
        QVERIFY(!visibleIn(dialog.get(), "combo-suggest"));
        QCOMPARE(find<QComboBox>(dialog.get(), "combo-item-0")->currentText(), "Soup");
        // The suggested count comes along with the item: the drink is taken twice, as the body
        // below confirms.
        QCOMPARE(find<QLineEdit>(dialog.get(), "combo-qty-1")->text(), "2");
        // A combo is never offered as an item of a combo.
        QCOMPARE(find<QComboBox>(dialog.get(), "combo-item-0")->findData("lunch"), -1);
        QVERIFY(!visibleIn(dialog.get(), "combo-size-0"));
        tap(dialog.get(), "combo-save");
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(t.sent("PUT").last().path, "/organizations/o/stock/combos/lunch");
        // The size is sent as an explicit null. The full comparison would fail if the member were
        // left out.
        QCOMPARE(
            t.lastWrite(),
            (QJsonObject{
                {"links", QJsonArray{QJsonObject{{"itemId", "soup"}, {"sizeId", QJsonValue()}, {"qty", 1}},
                                     QJsonObject{{"itemId", "cola-item"}, {"sizeId", QJsonValue()}, {"qty", 2}}}}}));
    }

    // An item of several sizes wants one; a row with no item, or a count out of 1 to 100, is wrong.
    void anIncompleteRowIsRefusedWithItsReason()
    {
        UsageRig t;
        auto dialog = comboOf(t);
        tap(dialog.get(), "combo-add");
        QTRY_VERIFY(visibleIn(dialog.get(), "combo-item-0"));
        // The fresh row has no item yet, which gives the general message; the more specific one
        // below appears only once an item with several sizes has been picked.
        saveAndExpectRefusal(t, dialog.get(), "Invalid value");
        choose(dialog.get(), "combo-item-0", "pizza");
        QTRY_VERIFY(visibleIn(dialog.get(), "combo-size-0"));
        // The warning about a missing recipe stays away, as pizza has one; the burger in the next
        // test does not.
        QVERIFY(!visibleIn(dialog.get(), "combo-norecipe-0"));
        saveAndExpectRefusal(t, dialog.get(), "Pick the item and size for each row");
        choose(dialog.get(), "combo-size-0", "m");
        // 0 and 101 lie just outside the range, and 1,5 is inside it but not whole. Item and size
        // are already valid, so only the count can cause the refusal.
        for (const char* count : {"0", "101", "1,5"}) {
            typeInto(dialog.get(), "combo-qty-0", count);
            saveAndExpectRefusal(t, dialog.get(), "Invalid value");
        }
        // 100 is the upper limit and must be accepted.
        typeInto(dialog.get(), "combo-qty-0", "100");
        tap(dialog.get(), "combo-save");
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(t.lastWrite(),
                 (QJsonObject{{"links", QJsonArray{QJsonObject{{"itemId", "pizza"}, {"sizeId", "m"}, {"qty", 100}}}}}));
    }

    // Another item clears the size, unless the new one has a single size; one without a recipe warns.
    void choosingAnotherItemClearsItsSize()
    {
        UsageRig t;
        auto dialog = comboOf(t);
        tap(dialog.get(), "combo-add");
        choose(dialog.get(), "combo-item-0", "pizza");
        choose(dialog.get(), "combo-size-0", "l");
        // The size "l" belonged to the pizza. Kept after the change, it would link the burger to a
        // size of another item.
        choose(dialog.get(), "combo-item-0", "burger");
        QTRY_VERIFY(visibleIn(dialog.get(), "combo-norecipe-0"));
        // The burger's only size is filled in by itself, which is why its size picker can stay
        // hidden.
        QCOMPARE(dialog->rows().first().sizeId, std::optional<QString>("one"));
        QVERIFY(!visibleIn(dialog.get(), "combo-size-0"));
        choose(dialog.get(), "combo-item-0", "salad");
        // The salad gets no size automatically, and the one taken over from the burger must be
        // gone as well.
        QCOMPARE(dialog->rows().first().sizeId, std::nullopt);
    }

    // A link to an item that left the menu shows no item and blocks the save until it goes.
    void aSavedLinkToAMissingItemBlocksTheSave()
    {
        UsageRig t{"en", VmBrightness::light, {}, QJsonArray{QJsonObject{{"itemId", "gone"}, {"qty", 1}}}};
        auto dialog = comboOf(t);
        // A saved link already makes a row, so no suggestions are offered even though its item
        // cannot be found.
        QVERIFY(!visibleIn(dialog.get(), "combo-suggest"));
        // An index of -1 means the combo box has nothing selected. The first item of the menu must
        // not be chosen silently in place of the missing one.
        QCOMPARE(find<QComboBox>(dialog.get(), "combo-item-0")->currentIndex(), -1);
        saveAndExpectRefusal(t, dialog.get(), "Invalid value");
        tap(dialog.get(), "combo-remove-0");
        QTRY_VERIFY(!visibleIn(dialog.get(), "combo-item-0"));
        tap(dialog.get(), "combo-save");
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(t.lastWrite(), (QJsonObject{{"links", QJsonArray{}}}));
    }

    // 12 meals, with flour typed as 1,2 kg: the inputs go in grams.
    void aBatchGoesInBaseUnits()
    {
        UsageRig t;
        auto dialog = produceOf(t);
        choose(dialog.get(), "produce-out", "chorba");
        typeInto(dialog.get(), "produce-qty", "12");
        choose(dialog.get(), "produce-input-0", "flour");
        // The larger unit is switched on before the number is typed, so 1,2 is read as kilograms:
        // 1.2 × 1000 gives the 1200 in the request.
        tap(dialog.get(), "produce-input-qty-0-big");
        typeInto(dialog.get(), "produce-input-qty-0", "1,2");
        // Adds a second input row and leaves it blank; the request below must contain the flour
        // alone.
        tap(dialog.get(), "produce-add-input");
        tap(dialog.get(), "produce-save");
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(t.sent("POST").last().path, "/organizations/o/stock/production");
        QCOMPARE(t.lastWrite("POST"),
                 (QJsonObject{{"materialId", "chorba"},
                              {"qty", 12},
                              {"inputs", QJsonArray{QJsonObject{{"materialId", "flour"}, {"qty", 1200}}}}}));
    }

    void anUntouchedRowIsLeftOut()
    {
        // The dialog begins with one blank input row. It is neither an error nor sent, so a batch
        // can be recorded with no inputs at all.
        UsageRig t;
        auto dialog = produceOf(t);
        choose(dialog.get(), "produce-out", "chorba");
        typeInto(dialog.get(), "produce-qty", "3");
        tap(dialog.get(), "produce-save");
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(t.lastWrite("POST").value("inputs"), QJsonArray{});
    }

    void aBadBatchIsRefused_data()
    {
        QTest::addColumn<QString>("meals");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("qty");
        // Meals are counted whole, so a fraction is refused here although an input quantity such
        // as 1,2 is accepted.
        QTest::addRow("meals 2,5") << "2,5"
                                   << ""
                                   << "";
        QTest::addRow("meals 0") << "0"
                                 << ""
                                 << "";
        QTest::addRow("no meals") << ""
                                  << ""
                                  << "";
        // A half-filled row is refused in either direction, unlike a fully blank one, which is
        // left out.
        QTest::addRow("material without quantity") << "5"
                                                   << "flour"
                                                   << "";
        QTest::addRow("quantity without material") << "5"
                                                   << ""
                                                   << "300";
        QTest::addRow("quantity 0") << "5"
                                    << "flour"
                                    << "0";
    }

    void aBadBatchIsRefused()
    {
        QFETCH(QString, meals);
        QFETCH(QString, material);
        QFETCH(QString, qty);
        UsageRig t;
        auto dialog = produceOf(t);
        // The prepared meal is chosen in every row, so a refusal can come only from the three
        // values under test.
        choose(dialog.get(), "produce-out", "chorba");
        typeInto(dialog.get(), "produce-qty", meals);
        // An empty material means that the row's combo box is left untouched, not that an empty
        // entry is chosen.
        if (!material.isEmpty())
            choose(dialog.get(), "produce-input-0", material);
        typeInto(dialog.get(), "produce-input-qty-0", qty);
        saveAndExpectRefusal(t, dialog.get(), "Invalid value");
    }

    // A piece material has no kilogram switch; a millilitre one has the litre switch.
    void theRowsUnitFollowsItsMaterial()
    {
        UsageRig t;
        auto dialog = produceOf(t);
        choose(dialog.get(), "produce-input-0", "cola");
        QVERIFY(!visibleIn(dialog.get(), "produce-input-qty-0-big"));
        // The same row changes its material, so the switch must appear in a row that did not have
        // it a moment ago.
        choose(dialog.get(), "produce-input-0", "oil");
        QVERIFY(visibleIn(dialog.get(), "produce-input-qty-0-big"));
    }

    // The materials view offers a batch on prepared meals to those who run the stock; with no
    // prepared meal the dialog only says to add one.
    void theBatchButtonAndTheNothingToProduceMessage()
    {
        UsageRig t;
        MaterialsView view(t.stock, t.themed.locale);
        view.resize(900, 1200);
        view.show();
        QVERIFY(!visibleIn(&view, "produce-batch"));
        // The button depends on the kind being viewed, so it appears only after the filter is set
        // to prepared meals.
        tap(&view, "kind-PREPARED");
        QVERIFY(visibleIn(&view, "produce-batch"));
        tap(&view, "produce-batch");
        auto* dialog = waitForDialog<ProduceDialog>(ProduceDialog::testKey);
        QVERIFY(dialog);
        dialog->reject();

        QJsonArray noPrepared = restaurantMaterials();
        // Relies on the prepared meal being the last entry of the rig's materials; adding another
        // after it would leave the meal in place.
        noPrepared.removeLast();
        t.answer(stockListAnswer(noPrepared));
        // The same view stays open with its filter still on prepared meals, so the button can be
        // tapped again after the reload.
        t.load();
        tap(&view, "produce-batch");
        QPointer<QDialog> none = waitForDialog<QDialog>("produce-none-dialog");
        QVERIFY(none);
        QVERIFY(visibleIn(none, "produce-none"));
        // There is nothing to decide in this message, so it offers a single button to close it.
        QVERIFY(!visibleIn(none, "produce-none-cancel"));
        tap(none, "produce-none-confirm");
        QTRY_VERIFY(!none || !none->isVisible());

        // The full list is back, prepared meal included, so the changed permissions alone must
        // hide the button.
        t.answer(stockListAnswer(restaurantMaterials(), {true, false, true}));
        t.load();
        QVERIFY(!visibleIn(&view, "produce-batch"));
    }

    void theDialogsInEachLanguageAndTheme_data() { addScreenRows(); }

    void theDialogsInEachLanguageAndTheme()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        UsageRig t{code, brightness};
        auto rules = rulesOf(t, "napkins");
        QVERIFY(saveScreen(rules.get(), "stock-rules-" + tag));
        auto combo = comboOf(t);
        // The suggestions fill rows 0 and 1, so the row added next has index 2. Pizza is then
        // chosen there so that the picture includes a size picker.
        tap(combo.get(), "combo-suggest");
        tap(combo.get(), "combo-add");
        choose(combo.get(), "combo-item-2", "pizza");
        QTRY_VERIFY(visibleIn(combo.get(), "combo-size-2"));
        QVERIFY(saveScreen(combo.get(), "stock-combo-links-" + tag));
        auto produce = produceOf(t);
        // Flour is measured in grams, so the picture also shows the switch to the larger unit.
        choose(produce.get(), "produce-input-0", "flour");
        QVERIFY(saveScreen(produce.get(), "stock-produce-" + tag));
    }
};

QTEST_MAIN(UsageDialogsTest)
#include "usage_dialogs_test.moc"
