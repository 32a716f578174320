// "What lasts today" against the fake platform: the meals and days of each item, the coverage of
// the first materials, the suggested-order button and who sees it, and the wait, the failure and a
// failed reload.
#include "tests/restaurant/stock/stock_screen_rig.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_restaurant/stock/ui/estimate_status_tag.h"
#include "velmora_restaurant/stock/ui/estimate_view.h"
#include "velmora_restaurant/stock/ui/reorder_dialog.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// The isolate marks are invisible but part of the string, so expected texts must be built with
// them; a plain "1,5" would not compare equal to what the view shows.
QString daysIso(const char* text)
{
    return ltrIsolate(QString::fromUtf8(text));
}

// Base item that the material tests also pass in, since an estimate with no items at all shows the
// "No recipes yet" text instead. Large has null servings, which the view shows as a dash, while
// Medium repeats the item's own 14.
QJsonObject estimatePizza()
{
    return {{"itemId", "pizza"},
            {"name", QJsonObject{{"ar", "بيتزا"}, {"fr", "Pizza"}, {"en", "Pizza"}}},
            {"servings", 14},
            {"limitingName", "Mozzarella"},
            {"daysLeft", 1.5},
            {"status", "SHORT"},
            {"enoughToday", false},
            {"sizes", QJsonArray{QJsonObject{{"sizeId", "Medium"}, {"servings", 14}},
                                 QJsonObject{{"sizeId", "Large"}, {"servings", QJsonValue()}}}}};
}

// A material with 2500 g on hand and status "OK" but no "enoughToday", so it gets no status tag
// unless a test adds one. Tests overwrite single keys afterwards.
QJsonObject estimateMaterial(const QString& id, std::optional<double> daysLeft, bool needsOrder)
{
    QJsonObject material{
        {"id", id},       {"name", "Material " + id}, {"unit", "g"}, {"onHand", 2500}, {"avgDailyUse", 1500},
        {"status", "OK"}, {"needsOrder", needsOrder}};
    // Without a value the key is left out altogether; daysShowAsTextAndColour() writes an explicit
    // null instead, so both forms of "unknown" reach the view.
    if (daysLeft)
        material["daysLeft"] = *daysLeft;
    return material;
}

// The 14 sales days are what the "Average of the last 14 days" line reads from.
QJsonObject estimateAnswer(const QJsonArray& items, const QJsonArray& materials)
{
    return {{"salesDays", 14}, {"items", items}, {"materials", materials}};
}

// A restaurant's estimate: a pizza short today, a soup out and switched off, a drink of one size
// with no recent sales, and flour that lasts 1.5 days and needs ordering.
QJsonObject restaurantEstimate()
{
    // Zero servings is a real figure, unlike the null of the drink below. The 0.04 days is more
    // than nothing but rounds to "0,0", and there is no "sizes" key.
    QJsonObject soup{{"itemId", "soup"}, {"name", QJsonObject{{"ar", "شوربة"}, {"fr", "Chorba"}, {"en", "Soup"}}},
                     {"servings", 0},    {"limitingName", "Lamb"},
                     {"daysLeft", 0.04}, {"soldOut", true},
                     {"status", "OUT"}};
    // Status, limiting name and days are left out on purpose: the view must then hide the tag and
    // the limit line and say "No recent sales".
    QJsonObject drink{{"itemId", "drink"},
                      {"name", QJsonObject{{"ar", "مشروب"}, {"fr", "Boisson"}, {"en", "Drink"}}},
                      {"servings", QJsonValue()},
                      {"sizes", QJsonArray{QJsonObject{{"sizeId", "33 cl"}, {"servings", 48}}}}};
    QJsonObject flour = estimateMaterial("flour", 1.5, true);
    flour["name"] = QStringLiteral("Farine T55");
    flour["avgDailyUse"] = 37.5;
    flour["status"] = "SHORT";
    flour["enoughToday"] = false;
    QJsonObject oil = estimateMaterial("oil", 2, false);
    oil["name"] = QStringLiteral("Huile d'olive");
    oil["unit"] = "ml";
    // Salt has neither a known time nor a need to order, so it is the one material here that the
    // coverage leaves out.
    return estimateAnswer({estimatePizza(), soup, drink}, {flour, oil, estimateMaterial("salt", std::nullopt, false)});
}

// Brings the view up with its data already loaded. The view is built on the base rig's store and
// locale; as a member of the derived struct it is destroyed before them.
struct EstimateRig : StockScreenRig
{
    std::unique_ptr<EstimateView> view;

    explicit EstimateRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light,
                         const QJsonObject& estimate = restaurantEstimate(), StockRights rights = {})
        : StockScreenRig(code, brightness)
    {
        // The list answer, which also carries the rights, has to be set before load() asks for it,
        // and the estimate's route before loadEstimate(). Only then is the view built, so tests on
        // this rig never see the waiting state.
        answer(stockListAnswer(restaurantMaterials(), rights));
        load();
        platform.server.on("GET", kStockBase + "estimate", FakeResponse::json(estimate));
        awaited(stock.loadEstimate());
        view = std::make_unique<EstimateView>(stock, themed.locale);
        view->resize(900, 1400);
        view->show();
    }

    // Looks for a BidiText first and reads its own text(), isolate marks included; any other
    // widget goes through textIn().
    QString text(const QString& key) const
    {
        if (auto* bidi = find<BidiText>(view.get(), key))
            return bidi->text();
        return textIn(view.get(), key);
    }

    // Reads the colour from the widget's palette, so it sees what was set as WindowText and not
    // the painted pixels. A missing widget gives an invalid QColor, which makes the comparison
    // fail instead of crashing the test.
    QColor color(const QString& key) const
    {
        QWidget* widget = find<QWidget>(view.get(), key);
        return widget ? widget->palette().color(QPalette::WindowText) : QColor();
    }

    // Ids of the coverage rows not hidden within the view, in the order findChildren() returns
    // them, which is that of the object tree and not of the positions on screen.
    QStringList listedMaterials() const
    {
        QStringList ids;
        // The pattern allows no second hyphen, which keeps out parts of a row such as
        // "material-days-m". Material ids used in these tests must therefore have no hyphen
        // themselves.
        for (QWidget* row : view->findChildren<QWidget*>(QRegularExpression("^material-[^-]+$"))) {
            if (row->isVisibleTo(view.get()))
                ids << row->objectName().mid(9);
        }
        return ids;
    }
};

} // namespace

class EstimateViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, even a failed one, so a dialog
    // left open by one row cannot be mistaken for the dialog the next one waits for.
    void cleanup()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                dialog->reject();
        }
    }

    // The platform's reals as received, one decimal at most, "," for the mark; under two days in
    // the error colour (muted or plain text otherwise); an item without recent sales says so.
    void daysShowAsTextAndColour_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QJsonValue>("days");
        QTest::addColumn<QString>("itemText");
        QTest::addColumn<bool>("red");
        QTest::newRow("1.5") << "en" << QJsonValue(1.5) << "Lasts " + daysIso("1,5") + " days" << true;
        // Text and colour use different values: 1.96 is rounded to "2,0" for reading, but the
        // colour compares the unrounded 1.96 with 2 and stays red. Exactly 2, in the next row, is
        // no longer red and loses its decimal.
        QTest::newRow("1.96") << "en" << QJsonValue(1.96) << "Lasts " + daysIso("2,0") + " days" << true;
        QTest::newRow("2") << "en" << QJsonValue(2) << "Lasts " + daysIso("2") + " days" << false;
        // A value that is not whole keeps its decimal even when that rounds to zero, so this reads
        // "0,0" and not "0".
        QTest::newRow("0.04") << "en" << QJsonValue(0.04) << "Lasts " + daysIso("0,0") + " days" << true;
        // 31.25 is exact in binary and so a true tie: the row pins rounding away from zero, where
        // rounding half to even would give "31,2".
        QTest::newRow("31.25") << "en" << QJsonValue(31.25) << "Lasts " + daysIso("31,3") + " days" << false;
        QTest::newRow("no sales") << "en" << QJsonValue() << QStringLiteral("No recent sales") << false;
        // The words agree with the figure as it reads.
        QTest::newRow("en 1") << "en" << QJsonValue(1) << "Lasts " + daysIso("1") + " day" << true;
        // French keeps the singular below two, so 1.5 takes "jour". 1.96 takes "jours" because the
        // word is chosen from the rounded 2,0, not from the value received.
        QTest::newRow("fr 1.5") << "fr" << QJsonValue(1.5) << "Tient " + daysIso("1,5") + " jour" << true;
        QTest::newRow("fr 1.96") << "fr" << QJsonValue(1.96) << "Tient " + daysIso("2,0") + " jours" << true;
        // Arabic has separate forms for two, for 3 to 10 and for 11 to 99; these three rows take
        // one from each. The figure stays in front of the dual form too.
        QTest::newRow("ar 2") << "ar" << QJsonValue(2) << "تكفي " + daysIso("2") + " يومين" << false;
        QTest::newRow("ar 5") << "ar" << QJsonValue(5) << "تكفي " + daysIso("5") + " أيام" << false;
        QTest::newRow("ar 12") << "ar" << QJsonValue(12) << "تكفي " + daysIso("12") + " يوماً" << false;
    }
    // Gives the same days to one item and one material, as both must word and colour them alike
    // except where the value is null or the colour is not red.
    void daysShowAsTextAndColour()
    {
        QFETCH(QString, language);
        QFETCH(QJsonValue, days);
        QFETCH(QString, itemText);
        QFETCH(bool, red);
        QJsonObject item = estimatePizza();
        item["daysLeft"] = days;
        // It needs ordering so that it stays listed in the null row too; with neither days nor a
        // need to order it would have no row to check.
        QJsonObject material = estimateMaterial("m", std::nullopt, true);
        material["daysLeft"] = days;
        EstimateRig t{language, VmBrightness::light, estimateAnswer({item}, {material})};
        const VmColors& colors = vm(t.view.get());
        QCOMPARE(t.text("estimate-days-pizza"), itemText);
        // When not red, the item's days are muted while the material's, checked below, take the
        // plain text colour.
        QCOMPARE(t.color("estimate-days-pizza"), red ? colors.error : colors.textMuted);
        QCOMPARE(t.listedMaterials(), QStringList{"m"});
        // With null days the material hides its line, where the item writes "No recent sales".
        QCOMPARE(visibleIn(t.view.get(), "material-days-m"), !days.isNull());
        if (!days.isNull()) {
            QCOMPARE(t.text("material-days-m"), itemText);
            QCOMPARE(t.color("material-days-m"), red ? colors.error : colors.text);
        }
    }

    // Daily use in base units without a unit label: whole without a mark, else one decimal.
    void dailyUseIsTheServersRealInBaseUnits_data()
    {
        QTest::addColumn<double>("use");
        QTest::addColumn<QString>("shown");
        // 1500 stays 1500: no thousands mark and no change to kilograms.
        QTest::newRow("1500 g") << 1500.0 << daysIso("1500");
        QTest::newRow("37.5") << 37.5 << daysIso("37,5");
        QTest::newRow("0.34") << 0.34 << daysIso("0,3");
    }
    void dailyUseIsTheServersRealInBaseUnits()
    {
        QFETCH(double, use);
        QFETCH(QString, shown);
        QJsonObject material = estimateMaterial("m", 3, false);
        material["avgDailyUse"] = use;
        EstimateRig t{"en", VmBrightness::light, estimateAnswer({estimatePizza()}, {material})};
        // The two figures follow different rules in one line: the 2500 g on hand is converted to
        // "2,5 kg", while the daily use stays in grams and names no unit.
        QCOMPARE(t.text("material-use-m"), daysIso("2,5") + " kg · " + shown + " per day");
    }

    // A size shows the menu's name for it in the screen's language, once the menu is known; a size
    // the menu does not name keeps its id.
    void sizesShowTheMenusNames()
    {
        EstimateRig t{"fr"};
        const auto shown = [&t](const QString& size) { return t.text("estimate-size-pizza-" + size); };
        // The menu's names are not known yet, so the size shows its id.
        QCOMPARE(shown("Medium"), "Medium: " + daysIso("14"));
        // Large is in the menu but has no name there, which is the case that must fall back to the
        // id.
        const QJsonObject pizza{
            {"itemId", "pizza"},
            {"name", "Pizza"},
            {"sizes", QJsonArray{QJsonObject{{"id", "Medium"},
                                             {"name", QJsonObject{{"ar", "وسط"}, {"fr", "Moyenne"}, {"en", "Medium"}}}},
                                 QJsonObject{{"id", "Large"}}}}};
        t.platform.server.on("GET", kStockBase + "recipes",
                             FakeResponse::json(QJsonObject{{"items", QJsonArray{pizza}}}));
        // The names appear after this second load; the check below retries because they may arrive
        // after the estimate itself.
        awaited(t.stock.loadEstimate());
        QTRY_COMPARE(shown("Medium"), "Moyenne: " + daysIso("14"));
        // Checked only once Medium has changed, which proves the menu has arrived; earlier, the id
        // would be shown for any size and prove nothing.
        QCOMPARE(shown("Large"), QStringLiteral("Large: —"));
        // No reload follows: a change of language alone must relabel the sizes already shown.
        t.themed.locale.set(QStringLiteral("ar"));
        QTRY_COMPARE(shown("Medium"), "وسط: " + daysIso("14"));
    }

    // Meals, sizes, the limiting material, "Off" and the verdict of each item.
    void eachItemShowsItsMealsAndWhatLimitsThem()
    {
        EstimateRig t;
        const VmColors& colors = vm(t.view.get());
        QVERIFY(visibleIn(t.view.get(), "estimate-pizza"));
        QCOMPARE(t.text("estimate-servings-pizza"), daysIso("14"));
        QCOMPARE(t.color("estimate-servings-pizza"), colors.text);
        QCOMPARE(t.text("estimate-limit-pizza"), QStringLiteral("Limited by: Mozzarella"));
        QStringList sizes;
        // Collecting every text in the row checks the order and that there are exactly two sizes.
        // The dash for null servings has no isolate marks.
        for (BidiText* size : find<QWidget>(t.view.get(), "estimate-sizes-pizza")->findChildren<BidiText*>())
            sizes << size->text();
        QCOMPARE(sizes, (QStringList{"Medium: " + daysIso("14"), QStringLiteral("Large: —")}));
        QCOMPARE(t.text("estimate-status-pizza"), QStringLiteral("Not enough today"));
        QCOMPARE(t.color("estimate-status-pizza"), colors.warning);
        QVERIFY(!visibleIn(t.view.get(), "estimate-off-pizza"));

        QCOMPARE(t.text("estimate-servings-soup"), daysIso("0"));
        // Zero servings turns the figure to the error colour, whereas the drink's unknown servings
        // keep the plain one.
        QCOMPARE(t.color("estimate-servings-soup"), colors.error);
        QCOMPARE(t.text("estimate-off-soup"), QStringLiteral("Off"));
        QCOMPARE(t.text("estimate-status-soup"), QStringLiteral("Out"));
        QVERIFY(!visibleIn(t.view.get(), "estimate-sizes-soup"));

        // One size: no size row; no servings: a dash in the plain colour; "OK" alone: no tag.
        QVERIFY(!visibleIn(t.view.get(), "estimate-sizes-drink"));
        // The drink's single size has 48 servings, but that figure does not stand in for the
        // item's own null.
        QCOMPARE(t.text("estimate-servings-drink"), QStringLiteral("—"));
        QCOMPARE(t.color("estimate-servings-drink"), colors.text);
        QVERIFY(!visibleIn(t.view.get(), "estimate-status-drink"));
        QVERIFY(!visibleIn(t.view.get(), "estimate-limit-drink"));
        QCOMPARE(t.text("estimate-days-drink"), QStringLiteral("No recent sales"));
    }

    // "enoughToday" matters only by being there: an "OK" without it gets no tag, and with it reads
    // "Enough today" whether true or false. "OUT" ignores a true. An unknown status shows its text
    // key, here "e_st_LATER", in the success colour.
    void theStatusTagFollowsOnlyTheStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QJsonValue>("enough");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("OK alone") << "OK" << QJsonValue() << QString() << QString();
        QTest::newRow("OK, enough") << "OK" << QJsonValue(true) << "Enough today"
                                    << "success";
        QTest::newRow("OK, not enough") << "OK" << QJsonValue(false) << "Enough today"
                                        << "success";
        QTest::newRow("SHORT") << "SHORT" << QJsonValue() << "Not enough today"
                               << "warning";
        QTest::newRow("OUT") << "OUT" << QJsonValue(true) << "Out"
                             << "error";
        QTest::newRow("unknown") << "LATER" << QJsonValue() << "e_st_LATER"
                                 << "success";
    }
    void theStatusTagFollowsOnlyTheStatus()
    {
        QFETCH(QString, status);
        QFETCH(QJsonValue, enough);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QJsonObject material = estimateMaterial("m", 4, false);
        material["status"] = status;
        material["enoughToday"] = enough;
        EstimateRig t{"en", VmBrightness::light, estimateAnswer({estimatePizza()}, {material})};
        const VmColors& colors = vm(t.view.get());
        QCOMPARE(visibleIn(t.view.get(), "material-status-m"), !text.isEmpty());
        // An empty expected text means no tag at all, so there is no text or colour left to
        // compare.
        if (text.isEmpty())
            return;
        QCOMPARE(t.text("material-status-m"), text);
        // The rows name the colour as text because the theme's colours can only be read from a
        // view, which exists once the row is running.
        const QColor expected = colour == u"error"     ? colors.error
                                : colour == u"warning" ? colors.warning
                                                       : colors.success;
        QCOMPARE(t.color("material-status-m"), expected);
    }

    // The first ten materials that last a known time or need ordering are listed; the button
    // counts every material that needs ordering.
    void theCoverageListsTenWhileTheButtonCountsAll()
    {
        // Comes first so that a material which is not listed is also shown not to use up one of
        // the ten places.
        QJsonArray materials{estimateMaterial("idle", std::nullopt, false)};
        // Numbers 1 to 11 all need ordering, and 3 has no known time, so it is listed for its need
        // alone. With "late" that makes 12 for the button, while the list stops at "10" and leaves
        // out "11" and "late".
        for (int i = 1; i <= 11; ++i)
            materials.append(estimateMaterial(QString::number(i), i == 3 ? std::nullopt : std::optional(2.5), true));
        materials.append(estimateMaterial("late", std::nullopt, true));
        EstimateRig t{"en", VmBrightness::light, estimateAnswer({estimatePizza()}, materials)};
        QCOMPARE(t.listedMaterials(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QCOMPARE(t.text("reorder-open"), QStringLiteral("Suggested order (12)"));
        QCOMPARE(t.text("material-needs-order-3"), QStringLiteral("Needs ordering"));
        QCOMPARE(t.color("material-needs-order-3"), vm(t.view.get()).warning);
        QVERIFY(!visibleIn(t.view.get(), "material-days-3"));
        QCOMPARE(t.text("material-days-4"), "Lasts " + daysIso("2,5") + " days");
        QCOMPARE(t.text("e_basis"), QStringLiteral("Average of the last \u206614\u2069 days"));
    }

    // The cook's row does have flour to order, so the button can only be missing for lack of the
    // right. A manager sees it even with a count of 0.
    void theSuggestedOrderIsForManagers_data()
    {
        QTest::addColumn<bool>("manage");
        QTest::addColumn<bool>("needs");
        QTest::newRow("manager, nothing to order") << true << false;
        QTest::newRow("manager, flour to order") << true << true;
        QTest::newRow("cook") << false << true;
    }
    void theSuggestedOrderIsForManagers()
    {
        QFETCH(bool, manage);
        QFETCH(bool, needs);
        // Only the first of the three rights changes between rows, so the result depends on it
        // alone.
        EstimateRig t{"en",
                      VmBrightness::light,
                      estimateAnswer({estimatePizza()}, {estimateMaterial("flour", 1, needs)}),
                      {manage, true, false}};
        QCOMPARE(visibleIn(t.view.get(), "reorder-open"), manage);
        if (!manage)
            return;
        QCOMPARE(t.text("reorder-open"), needs ? QStringLiteral("Suggested order (1)") : "Suggested order (0)");
        // Set before the click so that the reorder route has an answer, with no groups, when the
        // dialog opens. The dialog is left open here and closed by cleanup().
        t.platform.server.on("GET", kStockBase + "reorder", FakeResponse::json(QJsonObject{{"groups", QJsonArray{}}}));
        clickOn(t.view.get(), "reorder-open");
        QVERIFY(waitForDialog<ReorderDialog>(ReorderDialog::testKey));
    }

    // No items: the recipes are still to write; no material to cover: no coverage.
    void anEstimateWithoutRecipes()
    {
        // The material has neither days nor a need to order, so the coverage is empty as well as
        // the items.
        EstimateRig t{"en", VmBrightness::light, estimateAnswer({}, {estimateMaterial("m", std::nullopt, false)})};
        QVERIFY(visibleIn(t.view.get(), "estimate-empty"));
        QCOMPARE(t.text("estimate-empty"), QStringLiteral("No recipes yet. Add one in \"Recipes\"."));
        // Stricter than hidden: no heading may exist in the view at all.
        QVERIFY(t.view->findChildren<SectionTitle*>().isEmpty());
        QVERIFY(!visibleIn(t.view.get(), "e_basis"));
    }

    // A spinner until the first answer, the failure with Retry, the estimate once Retry brings
    // it; a failed reload then leaves the estimate in place and says nothing.
    void theFirstLoadWaitsThenFailsWithRetry()
    {
        // Uses the plain stock rig because EstimateRig loads the estimate before it builds its
        // view, which would skip the wait tested here.
        StockScreenRig t;
        t.load();
        // Holding the request keeps the load unfinished for as long as the test needs to look at
        // the spinner; the test answers it by hand further down.
        t.platform.server.holdAll("GET", kStockBase + "estimate");
        EstimateView view(t.stock, t.themed.locale);
        view.show();
        // Started without waiting for it, since the held request would never let an awaited call
        // return. The next line waits until the request has reached the fake server, so that there
        // is one to answer.
        auto loading = start(t.stock.loadEstimate());
        QTRY_COMPARE(t.platform.server.pending().size(), 1);
        QVERIFY(visibleIn(&view, "estimate-loading"));
        // The 403 gives the message about access rather than a general one.
        t.platform.server.pending().first()->respond(FakeResponse::error(403, "FORBIDDEN"));
        VM_AWAIT(loading);
        QTRY_VERIFY(visibleIn(&view, EstimateView::errorKey));
        QCOMPARE(textIn(&view, EstimateView::errorKey), QStringLiteral("You do not have access to this section"));

        // The good answer must replace the held route before Retry is clicked, as the click sends
        // the request again.
        t.platform.server.on("GET", kStockBase + "estimate", FakeResponse::json(restaurantEstimate()));
        clickOn(&view, QString::fromLatin1(EstimateView::errorKey) + "-retry");
        QTRY_VERIFY(visibleIn(&view, "estimate-pizza"));
        QVERIFY(!visibleIn(&view, EstimateView::errorKey));

        t.platform.server.on("GET", kStockBase + "estimate", FakeResponse::error(503, "DOWN"));
        awaited(t.stock.loadEstimate());
        // Shows that the reload did fail and that the store recorded it; without this, the two
        // checks below would also pass if no request had been made. The view shows a failure only
        // while it has no estimate to keep.
        QCOMPARE(t.stock.error(), StockError::generic);
        QVERIFY(visibleIn(&view, "estimate-pizza"));
        QVERIFY(!visibleIn(&view, EstimateView::errorKey));
    }

    // The shared rows supply the language code and brightness fetched below.
    void theEstimateInEachLanguageAndTheme_data() { addScreenRows(); }
    void theEstimateInEachLanguageAndTheme()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        EstimateRig t{code, brightness};
        t.view->resize(1366, 768);
        QCOMPARE(t.view->layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // The row's tag is part of the name, so each language and theme saves its own picture.
        QVERIFY(saveScreen(t.view.get(), QStringLiteral("stock-estimate-%1").arg(QTest::currentDataTag())));
        // The narrowest window the tab is used in cuts no text either.
        t.view->resize(900, 768);
        // The new width must have reached the nested layouts before texts are measured. Comparing
        // with an empty list makes a failure report the difference instead of a bare false.
        settleLayouts(t.view.get());
        QCOMPARE(cutTexts(t.view.get()), QStringList());
    }
};

// The test class has Q_OBJECT in a .cpp file, so its moc output has to be included after it;
// without that the class's meta-object would be undefined when linking.
QTEST_MAIN(EstimateViewTest)
#include "estimate_view_test.moc"
