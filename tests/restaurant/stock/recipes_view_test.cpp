// The recipes section and the recipe editor against the fake platform: what the section lists and
// for whom, and every line the editor sends or refuses.
#include "tests/restaurant/stock/usage_rig.h"
#include "tests/support/drain_events.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/ui/recipe_editor.h"
#include "velmora_restaurant/stock/ui/recipe_row.h"
#include "velmora_restaurant/stock/ui/recipes_view.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// Gives the heading texts in the order the titles sit in the widget tree, which is what the order
// checks below compare, not their place on screen.
QStringList headings(const QWidget* root)
{
    QStringList found;
    for (const SectionTitle* title : root->findChildren<SectionTitle*>()) {
        // isVisibleTo asks about the path up to root alone, so a title hidden inside the section
        // is left out even though its widget still exists.
        if (title->isVisibleTo(root))
            found << title->text();
    }
    return found;
}

RecipeRow* rowOf(const QWidget* root, const QString& key)
{
    return find<RecipeRow>(root, key);
}

} // namespace

// Each test builds its own rig and changes that rig's answers, so no state passes from one test to
// the next. A slot ending in _data feeds its rows to the slot of the same name, so the two must be
// renamed together.
class RecipesViewTest : public QObject
{
    Q_OBJECT

    static std::unique_ptr<RecipesView> viewOf(UsageRig& t)
    {
        // The view works on the rig's stock, so the rig has to outlive it. Callers declare the rig
        // first, and locals are destroyed in reverse order.
        auto view = std::make_unique<RecipesView>(t.stock, t.themed.locale);
        // Tall enough that the small menus show all their groups without scrolling. Rows are made
        // as needed, so a lower view could leave some of them unmade; a test that needs a scroll
        // range shrinks it.
        view->resize(820, 1400);
        view->show();
        return view;
    }

    static std::unique_ptr<RecipeEditor> editorOf(UsageRig& t, const QString& itemId)
    {
        // Built straight from the item rather than by clicking a row, so the editor can be tested
        // with no list on screen. It is shown without blocking, which lets the test type into it.
        auto editor = std::make_unique<RecipeEditor>(t.stock, t.language(), t.item(itemId));
        editor->show();
        return editor;
    }

private slots:
    // 2,000 recipes in 50 categories, one item sent twice: the first category and its first rows
    // show at once, only a few batches of rows are made, the repeated item has one row, and the
    // categories keep their order as the list is scrolled.
    void aLongMenuIsMadeAsScrolled()
    {
        UsageRig t;
        QJsonArray recipes;
        // The category is i % 50, so each category gets 40 items spread over the whole list:
        // category 0 holds m0, m50, m100 and so on up to m1950.
        for (int i = 0; i < 2000; ++i) {
            recipes.append(QJsonObject{{"itemId", QStringLiteral("m%1").arg(i)},
                                       {"category", QStringLiteral("Catégorie %1").arg(i % 50)},
                                       {"name", usageNames("طبق", "Plat", "Dish")},
                                       {"lines", QJsonArray{}}});
        }
        // The copy of m0 goes right behind the original, making 2,001 entries for 2,000 items.
        recipes.insert(1, recipes.at(0));
        t.platform.server.on("GET", kStockBase + "recipes", FakeResponse::json(QJsonObject{{"items", recipes}}));
        // The rig has already read its own recipes, so the new answer counts only once they are
        // loaded again, and this must come before the view is made.
        awaited(t.stock.loadRecipes());
        auto view = viewOf(t);
        QTRY_VERIFY(visibleIn(view.get(), "recipe-m0"));
        // Work already posted runs first, so the count below is not taken halfway through making
        // rows.
        drainPostedEvents();
        const QString rows = QStringLiteral("recipe-m\\d+");
        // The limit is a multiple of the batch size, so it follows a change to LazyRows::batch.
        // The message gives the real count when it fails.
        QVERIFY2(madeIn(view.get(), rows) <= 3 * LazyRows::batch,
                 qPrintable(QString::number(madeIn(view.get(), rows))));
        QCOMPARE(madeIn(view.get(), "recipe-m0"), 1);
        // Other headings may come before the categories, so the place of the first one is looked
        // up and the second is expected right after it.
        const int first = int(headings(view.get()).indexOf(QStringLiteral("Catégorie 0")));
        // indexOf gives -1 for a missing heading, and first + 1 would then quietly point at the
        // first heading of all.
        QVERIFY(first >= 0);
        // Every item of the first category comes before the second category's title.
        QVERIFY(visibleIn(view.get(), "recipe-m1950"));
        auto* scroll = view->findChild<QScrollArea*>();
        // Counted before the scroll, so the check after it proves that scrolling made rows and not
        // the first showing.
        const int made = madeIn(view.get(), rows);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTRY_VERIFY(madeIn(view.get(), rows) > made);
        // value() gives an empty string past the end of the list, so this can be polled while the
        // second category's title is still missing.
        QTRY_COMPARE(headings(view.get()).value(first + 1), QStringLiteral("Catégorie 1"));
    }

    // Groups in the order their category first comes; a late item of a category joins it there.
    void theSectionGroupsItemsAndCountsTheirLines()
    {
        UsageRig t;
        auto view = viewOf(t);
        // Combos come ahead of the recipe categories. The rig has loaded everything by the time
        // the view is made, so nothing is waited for.
        QCOMPARE(headings(view.get()), (QStringList{"Combo meals", "Pizzas", "Sandwiches", "Dishes", "Drinks"}));
        RecipeRow* pizza = rowOf(view.get(), "recipe-pizza");
        RecipeRow* salad = rowOf(view.get(), "recipe-salad");
        QVERIFY(pizza && salad);
        // Rows of one group share a parent widget, so equal parents prove that the salad joined
        // the pizza's group instead of opening a second one.
        QCOMPARE(salad->parentWidget(), pizza->parentWidget());
        // Invisible direction marks surround the digit in this literal. Retyping it as a plain 2
        // makes the comparison fail although both texts look the same.
        QCOMPARE(pizza->subtitle(), "⁦2⁩ materials");
        QCOMPARE(pizza->subtitleColor(), vm(view.get()).textMuted);
        QCOMPARE(pizza->trailing(), IconName::edit);
        // An item with no lines is told apart by colour as well as words: the warning colour here,
        // the muted one for the pizza above.
        QCOMPARE(rowOf(view.get(), "recipe-burger")->subtitle(), "No recipe");
        QCOMPARE(rowOf(view.get(), "recipe-burger")->subtitleColor(), vm(view.get()).warning);
        RecipeRow* combo = rowOf(view.get(), "combo-lunch");
        QVERIFY(combo);
        QCOMPARE(combo->subtitle(), "Not linked");
        QCOMPARE(combo->subtitleColor(), vm(view.get()).warning);
    }

    void aLinkedComboCountsItsLinks()
    {
        // The same link is sent three times with a quantity of 0. Repeats are counted one by one,
        // giving 3, and the quantity is read back as 1.
        const QJsonObject link{{"itemId", "soup"}, {"qty", 0}};
        UsageRig t{"en", VmBrightness::light, {}, QJsonArray{link, link, link}};
        auto view = viewOf(t);
        QCOMPARE(rowOf(view.get(), "combo-lunch")->subtitle(), "Linked to ⁦3⁩ items");
        QCOMPARE(rowOf(view.get(), "combo-lunch")->subtitleColor(), vm(view.get()).textMuted);
        QCOMPARE(t.stock.combos().first().links.first().qty, 1);
    }

    void aUserWhoCannotManageSeesNoCombosAndReadsRecipes()
    {
        // These flags make a user who may read the recipes but not change them. The locked editor
        // and the read-only screens below use the same set.
        UsageRig t{"en", VmBrightness::light, {false, true, false}};
        auto view = viewOf(t);
        QVERIFY(!visibleIn(view.get(), "combo-lunch"));
        QVERIFY(!headings(view.get()).contains("Combo meals"));
        // The row still opens the editor, but its icon is a chevron where a manager sees the edit
        // one.
        QCOMPARE(rowOf(view.get(), "recipe-pizza")->trailing(), IconName::chevron);
        QTest::mouseClick(rowOf(view.get(), "recipe-pizza"), Qt::LeftButton);
        // The click returns before this wait starts, so the row must not hold it up with a
        // blocking dialog.
        auto* editor = waitForDialog<RecipeEditor>(RecipeEditor::testKey);
        QVERIFY(editor);
        QVERIFY(!editor->editable());
        // Closed by hand, since the row opened this dialog and no local here owns it.
        editor->reject();
    }

    // Progress, then the failure with Retry, then the list once Retry brings it.
    void theFirstLoadShowsProgressThenTheFailureWithRetry()
    {
        // This rig, unlike UsageRig, leaves the recipes unloaded, which is the state the progress
        // display needs.
        StockScreenRig t;
        t.load();
        // Set before the view exists, so the first request meets the failure whether the view or
        // the test sends it.
        t.platform.server.on("GET", kStockBase + "recipes", FakeResponse::error(500, "BOOM"));
        auto view = std::make_unique<RecipesView>(t.stock, t.themed.locale);
        view->show();
        // Checked at once, with no wait: progress has to be there as soon as the view is shown,
        // before any answer is handled.
        QVERIFY(visibleIn(view.get(), "recipes-loading"));
        awaited(t.stock.loadRecipes());
        QTRY_VERIFY(visibleIn(view.get(), RecipesView::errorKey));
        QCOMPARE(textIn(view.get(), RecipesView::errorKey), "Something went wrong");
        // Recipes, rules and combos all get an answer before Retry is tapped. They are empty
        // lists, so what appears afterwards is the section's fixed content.
        t.platform.server.on("GET", kStockBase + "recipes", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        t.platform.server.on("GET", kStockBase + "rules", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        t.platform.server.on("GET", kStockBase + "combos", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        tap(view.get(), QString::fromLatin1(RecipesView::errorKey) + "-retry");
        QTRY_VERIFY(visibleIn(view.get(), "rc_hint"));
        QVERIFY(visibleIn(view.get(), "rc_resold_link"));
        // With no recipes and no combos there is no group, and so no heading, while the hint and
        // the link stay visible.
        QVERIFY(headings(view.get()).isEmpty());
    }

    // A failure that another load clears (here the minute's refresh, once the line is back) leaves
    // nothing on its way: the section asks again rather than turning its spinner for nothing.
    void aFailureClearedByAnotherLoadIsAskedAgain()
    {
        StockScreenRig t;
        t.load();
        t.platform.server.on("GET", kStockBase + "recipes", FakeResponse::error(500, "BOOM"));
        auto view = std::make_unique<RecipesView>(t.stock, t.themed.locale);
        view->show();
        awaited(t.stock.loadRecipes());
        QTRY_VERIFY(visibleIn(view.get(), RecipesView::errorKey));
        t.platform.server.on("GET", kStockBase + "recipes", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        t.platform.server.on("GET", kStockBase + "rules", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        t.platform.server.on("GET", kStockBase + "combos", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        // Retry is not tapped in this test. The refresh alone has to take the section from its
        // failure to the list.
        awaited(t.stock.refresh());
        QTRY_VERIFY(visibleIn(view.get(), "rc_hint"));
        QVERIFY(!visibleIn(view.get(), "recipes-loading"));
    }

    // One line typed into an item without a recipe: what Save sends, or "Invalid value".
    void aTypedLineIsSentOrRefused_data()
    {
        // "big" taps the kilogram or litre switch, and "then" is a second material chosen after
        // that. A sentQty of -1 means the line is refused, in which case sentPer is not looked at.
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("per");
        QTest::addColumn<bool>("big");
        QTest::addColumn<QString>("then");
        QTest::addColumn<qint64>("sentQty");
        QTest::addColumn<qint64>("sentPer");
        QTest::addRow("250 g for 100 meals") << "flour"
                                             << "250"
                                             << "100" << false << "" << 250LL << 100LL;
        // The comma is read as a decimal mark, and the switch multiplies by 1,000: 1,5 kg is sent
        // as 1500 g.
        QTest::addRow("1,5 in kg") << "flour"
                                   << "1,5"
                                   << "1" << true << "" << 1500LL << 1LL;
        // Without the switch the quantity is already in the base unit, which takes whole numbers
        // only, so the same text is refused.
        QTest::addRow("1,5 in g") << "flour"
                                  << "1,5"
                                  << "1" << false << "" << -1LL << 0LL;
        // Spaces around the number are ignored, and litres go to millilitres just as kilograms go
        // to grams.
        QTest::addRow("1,5 in L") << "oil"
                                  << " 1,5 "
                                  << "2" << true << "" << 1500LL << 2LL;
        // 100000 is the largest number of meals taken. The rows below try one more, then zero,
        // then an empty field, which is refused and not read as 1.
        QTest::addRow("100000 meals") << "flour"
                                      << "5"
                                      << "100000" << false << "" << 5LL << 100000LL;
        QTest::addRow("0 meals") << "flour"
                                 << "5"
                                 << "0" << false << "" << -1LL << 0LL;
        QTest::addRow("100001 meals") << "flour"
                                      << "5"
                                      << "100001" << false << "" << -1LL << 0LL;
        QTest::addRow("no meals") << "flour"
                                  << "5"
                                  << "" << false << "" << -1LL << 0LL;
        QTest::addRow("quantity 0") << "flour"
                                    << "0"
                                    << "1" << false << "" << -1LL << 0LL;
        QTest::addRow("no material") << ""
                                     << "5"
                                     << "1" << false << "" << -1LL << 0LL;
        // The switch is on when the material changes to one counted in pieces. It must stop
        // counting then, so 2 is sent as 2 and not as 2000.
        QTest::addRow("kg switch left for pieces") << "flour"
                                                   << "2"
                                                   << "1" << true << "cola" << 2LL << 1LL;
        // Same change of material with a decimal. If the switch still counted, 1,5 would pass as
        // 1500; as pieces it is not a whole number and is refused.
        QTest::addRow("decimals on pieces") << "flour"
                                            << "1,5"
                                            << "1" << true << "cola" << -1LL << 0LL;
    }

    void aTypedLineIsSentOrRefused()
    {
        QFETCH(QString, material);
        QFETCH(QString, qty);
        QFETCH(QString, per);
        QFETCH(bool, big);
        QFETCH(QString, then);
        QFETCH(qint64, sentQty);
        QFETCH(qint64, sentPer);
        UsageRig t;
        auto editor = editorOf(t, "burger");
        // The burger has no lines, so the one added here takes number 0 in every key below.
        tap(editor.get(), "recipe-add");
        if (!material.isEmpty())
            choose(editor.get(), "recipe-material-0", material);
        typeInto(editor.get(), "recipe-qty-0", qty);
        typeInto(editor.get(), "recipe-per-0", per);
        if (big)
            tap(editor.get(), "recipe-big-0");
        // Must follow the tap on the switch: pieces hide the switch, so it could no longer be
        // turned on after this choice.
        if (!then.isEmpty()) {
            choose(editor.get(), "recipe-material-0", then);
            // The check on the sent line has to name the last material chosen.
            material = then;
        }
        if (material == u"cola")
            QVERIFY(!visibleIn(editor.get(), "recipe-big-0"));
        tap(editor.get(), "recipe-save");
        if (sentQty < 0) {
            // Read without waiting, because the editor refuses such a line by itself and no answer
            // from the server is involved.
            QCOMPARE(formError(editor.get()), "Invalid value");
            QVERIFY(editor->isVisible());
            // Nothing went: a later read is the only request after the loads.
            QCOMPARE(t.writes(), 0);
            return;
        }
        // The save is answered later, so the sent body is compared only once the dialog has
        // closed.
        QTRY_VERIFY(!editor->isVisible());
        // The whole body is compared, so an extra or missing key fails too. A new line sends null
        // for size and option, not an absent key, and is essential unless unticked.
        QCOMPARE(t.lastWrite(), (QJsonObject{{"lines", QJsonArray{QJsonObject{{"materialId", material},
                                                                              {"qty", sentQty},
                                                                              {"perServings", sentPer},
                                                                              {"sizeId", QJsonValue()},
                                                                              {"optionId", QJsonValue()},
                                                                              {"essential", true}}}}}));
        QCOMPARE(t.sent("PUT").last().path, "/organizations/o/stock/recipes/burger");
    }

    // 250 g for 100 meals is 2,5 g a meal, shown rounded up; one meal needs no such line.
    void thePerMealLineRoundsUp()
    {
        UsageRig t;
        auto editor = editorOf(t, "burger");
        tap(editor.get(), "recipe-add");
        choose(editor.get(), "recipe-material-0", "flour");
        typeInto(editor.get(), "recipe-qty-0", "250");
        // The number of meals has not been touched yet, so the line still stands for one meal.
        QVERIFY(!visibleIn(editor.get(), "recipe-per-one"));
        typeInto(editor.get(), "recipe-per-0", "100");
        QVERIFY(visibleIn(editor.get(), "recipe-per-one"));
        // 250 / 100 is 2,5, which becomes 3. This check follows qtyText if its format changes; the
        // literal below pins the text the user reads.
        QCOMPARE(textIn(editor.get(), "recipe-per-one"), "Per meal: " + qtyText(InvStrings(u"en"), 3, u"g"));
        QCOMPARE(textIn(editor.get(), "recipe-per-one"), "Per meal: ⁦3⁩ g");
    }

    // The lines as saved: their sizes, extras and flags shown, the text of a base quantity kept when
    // the switch goes to kilograms (1500 then reads 1500 kg), and sent back as they came.
    void savedLinesOpenAsTheyAreAndTheSwitchChangesOnlyTheReading()
    {
        UsageRig t;
        auto editor = editorOf(t, "pizza");
        QCOMPARE(find<QComboBox>(editor.get(), "recipe-size-1")->currentText(), "Large");
        QCOMPARE(find<QComboBox>(editor.get(), "recipe-size-0")->currentText(), "All sizes");
        // "All sizes" is an entry of its own, so the count is one more than the pizza's sizes.
        QCOMPARE(find<QComboBox>(editor.get(), "recipe-size-0")->count(), 4);
        QCOMPARE(find<QComboBox>(editor.get(), "recipe-option-1")->currentText(), "Cheese");
        QCOMPARE(find<QComboBox>(editor.get(), "recipe-option-0")->currentText(), "Always");
        QVERIFY(!find<QCheckBox>(editor.get(), "recipe-essential-1")->isChecked());
        QVERIFY(find<QCheckBox>(editor.get(), "recipe-essential-0")->isChecked());
        QCOMPARE(find<QLineEdit>(editor.get(), "recipe-qty-1")->text(), "1500");
        QCOMPARE(textIn(editor.get(), "recipe-qty-label-1"), "Quantity (ml)");
        tap(editor.get(), "recipe-big-1");
        // The field keeps its 1500 while the label moves from ml to L, so the amount meant grows a
        // thousandfold.
        QCOMPARE(find<QLineEdit>(editor.get(), "recipe-qty-1")->text(), "1500");
        QCOMPARE(textIn(editor.get(), "recipe-qty-label-1"), "Quantity (L)");
        tap(editor.get(), "recipe-save");
        QTRY_VERIFY(!editor->isVisible());
        const QJsonArray lines = t.lastWrite().value("lines").toArray();
        // The first line was not touched, so its quantity must come through unchanged.
        QCOMPARE(lines.at(0).toObject().value("qty"), 250);
        // 1500 L is sent as 1500 × 1000 = 1500000 ml. Size, option and the unticked flag go back
        // with it, although none of them was edited.
        QCOMPARE(lines.at(1).toObject(), (QJsonObject{{"materialId", "oil"},
                                                      {"qty", 1500000},
                                                      {"perServings", 100},
                                                      {"sizeId", "l"},
                                                      {"optionId", "cheese"},
                                                      {"essential", false}}));
    }

    void anItemWithoutOptionsOffersNoOptionSelector()
    {
        UsageRig t;
        auto editor = editorOf(t, "salad");
        tap(editor.get(), "recipe-add");
        QVERIFY(visibleIn(editor.get(), "recipe-size-0"));
        // An item without sizes still shows the size selector, with "All sizes" as its one entry.
        // The option selector is left out altogether.
        QCOMPARE(find<QComboBox>(editor.get(), "recipe-size-0")->count(), 1);
        QVERIFY(!visibleIn(editor.get(), "recipe-option-0"));
    }

    void removingEveryLineClearsTheRecipe()
    {
        UsageRig t;
        auto editor = editorOf(t, "pizza");
        tap(editor.get(), "recipe-remove-0");
        // Lines are numbered anew after a removal, so the second line becomes number 0. Without
        // this wait the next tap could reach the row that is going away.
        QTRY_VERIFY(!visibleIn(editor.get(), "recipe-remove-1"));
        tap(editor.get(), "recipe-remove-0");
        QTRY_VERIFY(!visibleIn(editor.get(), "recipe-remove-0"));
        tap(editor.get(), "recipe-save");
        QTRY_VERIFY(!editor->isVisible());
        // A recipe with no lines is a valid save: it sends an empty array and is not refused as an
        // invalid value.
        QCOMPARE(t.lastWrite(), (QJsonObject{{"lines", QJsonArray{}}}));
    }

    // A material hidden since the recipe was saved is no longer listed. Its line still names it,
    // reads in its unit and says what stops the save; Save points at the line until another
    // material is chosen.
    void aLineOfAHiddenMaterialNamesItAndStopsTheSave()
    {
        UsageRig t;
        QJsonArray recipes = usageRecipes();
        // JSON values are taken out as copies, so the longer line list has to be put back into the
        // soup, and the soup back into the array at the same place.
        QJsonObject soup = recipes.at(2).toObject();
        QJsonArray lines = soup.value("lines").toArray();
        // The name and unit come with the line itself, which is how the editor can show them for a
        // material it no longer finds in its list.
        lines.append(QJsonObject{{"materialId", "cumin"},
                                 {"qty", 15},
                                 {"perServings", 10},
                                 {"materialName", "Cumin"},
                                 {"materialUnit", "g"}});
        soup.insert("lines", lines);
        recipes.replace(2, soup);
        t.platform.server.on("GET", kStockBase + "recipes", FakeResponse::json(QJsonObject{{"items", recipes}}));
        awaited(t.stock.loadRecipes());
        auto editor = editorOf(t, "soup");
        editor->activateWindow();
        // Focus is given only in an active window, so the hasFocus check further down depends on
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));

        auto* picker = find<QComboBox>(editor.get(), "recipe-material-1");
        // A combo box shows its placeholder only while nothing is chosen, so index -1 is what lets
        // the name appear.
        QCOMPARE(picker->currentIndex(), -1);
        QCOMPARE(picker->placeholderText(), "Cumin");
        QCOMPARE(textIn(editor.get(), "recipe-qty-label-1"), "Quantity (g)");
        // 15 g for 10 meals is 1,5 g a meal, rounded up to 2.
        QCOMPARE(find<QLabel>(editor.get(), "recipe-per-one")->text(),
                 "Per meal: " + qtyText(InvStrings(u"en"), 2, u"g"));
        QVERIFY(visibleIn(editor.get(), "recipe-hidden-1"));
        QCOMPARE(textIn(editor.get(), "recipe-hidden-1"),
                 "“Cumin” is hidden: choose another material or delete this line.");
        QVERIFY(!visibleIn(editor.get(), "recipe-hidden-0"));

        tap(editor.get(), "recipe-save");
        // A hidden material has its own message, not the "Invalid value" of a badly typed line.
        QCOMPARE(formError(editor.get()), "A line uses a hidden material: choose another material or delete the line.");
        QTRY_VERIFY(picker->hasFocus());
        QCOMPARE(t.writes(), 0);

        choose(editor.get(), "recipe-material-1", "oil");
        QVERIFY(!visibleIn(editor.get(), "recipe-hidden-1"));
        tap(editor.get(), "recipe-save");
        QTRY_VERIFY(!editor->isVisible());
        const QJsonObject sent = t.lastWrite().value("lines").toArray().at(1).toObject();
        QCOMPARE(sent.value("materialId"), "oil");
        // The name was there to be read. Sending it back would put it beside an id that now means
        // another material.
        QVERIFY(!sent.contains("materialName"));
    }

    // The list behind the editor stays where it was scrolled to, whether the recipe is refused or
    // taken and the recipes load again.
    void theListKeepsItsPlaceThroughASave()
    {
        UsageRig t;
        t.platform.server.on("PUT", kStockBase + "recipes/{id}", FakeResponse::error(400, "VALIDATION_ERROR"));
        auto view = viewOf(t);
        // Low enough that the rows do not fit, which gives the scroll bar a range to move in.
        view->resize(820, 360);
        QScrollBar* bar = view->findChild<QScrollArea*>()->verticalScrollBar();
        // The maximum stays 0 until the rows are laid out, and setting the value before then would
        // leave the bar at the top.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const int kept = bar->value();

        // The editor and the list share the rig's stock, so a save made here reaches the list
        // behind.
        auto editor = editorOf(t, "soup");
        tap(editor.get(), "recipe-save");
        // This refusal comes from the server after the line has passed the editor's own checks, so
        // it has to be waited for.
        QTRY_COMPARE(formError(editor.get()), "Check the values entered");
        QCOMPARE(bar->value(), kept);

        // The same open editor saves again, now against an answer that accepts it.
        t.platform.server.on("PUT", kStockBase + "recipes/{id}", FakeResponse::json(QJsonObject{}));
        typeInto(editor.get(), "recipe-qty-0", "90");
        tap(editor.get(), "recipe-save");
        QTRY_VERIFY(!editor->isVisible());
        QCOMPARE(bar->value(), kept);
    }

    // A refusal keeps the dialog open with the platform's word and every line as typed.
    void aRefusedSaveKeepsWhatWasTyped()
    {
        UsageRig t;
        t.platform.server.on("PUT", kStockBase + "recipes/{id}", FakeResponse::error(400, "VALIDATION_ERROR"));
        auto editor = editorOf(t, "pizza");
        typeInto(editor.get(), "recipe-qty-0", "300");
        tap(editor.get(), "recipe-save");
        QTRY_COMPARE(formError(editor.get()), "Check the values entered");
        QVERIFY(editor->isVisible());
        QCOMPARE(find<QLineEdit>(editor.get(), "recipe-qty-0")->text(), "300");
        // Both lines must still be in the editor, not just the edited one.
        QCOMPARE(editor->lines().size(), 2);
    }

    void aUserWhoCannotManageFindsEveryControlLocked()
    {
        UsageRig t{"en", VmBrightness::light, {false, true, false}};
        auto editor = editorOf(t, "pizza");
        // Controls that hold saved values stay visible but disabled, so the recipe can still be
        // read. The key is the failure message, to tell which control broke the rule.
        for (const char* key : {"recipe-material-0", "recipe-qty-0", "recipe-per-0", "recipe-size-0", "recipe-option-0",
                                "recipe-essential-0", "recipe-qty-1", "recipe-size-1"}) {
            QWidget* control = find<QWidget>(editor.get(), key);
            QVERIFY2(control && control->isVisible(), key);
            QVERIFY2(!control->isEnabled(), key);
        }
        // Controls whose sole use is to change the recipe are hidden, not disabled.
        for (const char* key : {"recipe-remove-0", "recipe-add", "recipe-big-0", "recipe-big-1"})
            QVERIFY2(!visibleIn(editor.get(), key), key);
        auto* close = find<QPushButton>(editor.get(), "recipe-save");
        QCOMPARE(close->text(), "Close");
        // The button keeps its key but now closes the dialog, and must do so without writing.
        tap(editor.get(), "recipe-save");
        QTRY_VERIFY(!editor->isVisible());
        QCOMPARE(t.writes(), 0);
    }

    void theSectionAndEditorInEachLanguageAndTheme_data() { addScreenRows(); }

    void theSectionAndEditorInEachLanguageAndTheme()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // The row's name goes into each saved picture's name, so languages and themes do not
        // overwrite one another.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        {
            UsageRig t{code, brightness};
            auto view = viewOf(t);
            view->resize(1366, 768);
            QVERIFY(saveScreen(view.get(), "stock-recipes-" + tag));
            // Every heading starts the line of the screen's language, a Latin category's in Arabic too.
            const Qt::Alignment start = Qt::AlignAbsolute | (code == u"ar" ? Qt::AlignRight : Qt::AlignLeft);
            // AlignAbsolute stops Qt from swapping left and right in a right-to-left layout. Both
            // bits are required, so a title that names a side without it fails.
            for (const SectionTitle* title : view->findChildren<SectionTitle*>())
                QVERIFY2((title->alignment() & start) == start, qPrintable(title->text()));
            auto editor = editorOf(t, "pizza");
            QVERIFY(saveScreen(editor.get(), "stock-recipe-editor-" + tag));
        }
        // The manager's rig, view and editor are gone by now, as their block has ended, so this
        // picture is taken from a fresh rig.
        UsageRig reader{code, brightness, {false, true, false}};
        auto editor = editorOf(reader, "pizza");
        QVERIFY(saveScreen(editor.get(), "stock-recipe-readonly-" + tag));
    }
};

QTEST_MAIN(RecipesViewTest)
#include "recipes_view_test.moc"
