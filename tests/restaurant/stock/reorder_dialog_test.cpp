// The suggested supplier order against the fake platform: its groups, lines and estimates, the
// order text each group copies to the clipboard, and what a failed load or an empty plan leaves.
#include "tests/restaurant/stock/stock_screen_rig.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_restaurant/stock/ui/reorder_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// Expected screen texts wrap each figure in the same left-to-right isolate the dialog shows. The
// marks are invisible but count in a string comparison, so a bare "3" would not match; the
// clipboard texts below go without them.
QString orderIso(const char* text)
{
    return ltrIsolate(QString::fromUtf8(text));
}

// Fills only the four members that each line here has. Purchase unit, reason, units, cost and the
// rest stay absent unless the caller adds them, which is how the rice and napkins lines reach the
// defaults.
QJsonObject reorderLine(const char* id, const char* name, const char* unit, qint64 onHand)
{
    return {{"materialId", id}, {"name", QString::fromUtf8(name)}, {"unit", unit}, {"onHand", onHand}};
}

// Two suppliers' worth: flour out and bought by the bag, rice below its minimum and bought by the
// gram, two lines without a price; then the napkins of no preferred supplier, for a reason the
// program does not know.
QJsonObject restaurantPlan()
{
    QJsonObject flour = reorderLine("flour", "Farine T55", "g", 0);
    flour["purchaseUnit"] = QStringLiteral("sac 25 kg");
    flour["purchaseFactor"] = 25000;
    flour["reason"] = "OUT";
    // Three bags of 25000 g make the 75000 g below. The two figures have to agree by hand, as
    // nothing in the fixture derives one from the other.
    flour["suggestedUnits"] = 3;
    flour["suggestedQtyBase"] = 75000;
    flour["daysLeft"] = 0;
    flour["estCostMinor"] = 540000;
    QJsonObject rice = reorderLine("rice", "Riz", "g", 2500);
    // With no purchase unit, units and base quantity are the same number, 1500 g, shown as 1,5 kg.
    // The reason is left out too, so the line reads as below its minimum.
    rice["suggestedUnits"] = 1500;
    rice["suggestedQtyBase"] = 1500;
    rice["estCostMinor"] = QJsonValue();
    QJsonObject napkins = reorderLine("napkins", "Serviettes", "pc", 120);
    napkins["purchaseUnit"] = QStringLiteral("carton de 500");
    napkins["reason"] = "SEASON";
    napkins["suggestedUnits"] = 2;
    napkins["suggestedQtyBase"] = 1000;
    // The position in this list becomes the number in the widget names: the mill is
    // reorder-group-0, reorder-total-0 and reorder-copy-0, the group without a supplier is number
    // 1. The dialog shows unknownCost as sent: it says 2 although just one line here carries a
    // null cost.
    return {{"groups", QJsonArray{QJsonObject{{"supplierId", "sup-moulin"},
                                              {"supplierName", "Moulins El Djazair"},
                                              {"supplierPhone", "0550 12 34 56"},
                                              {"totalMinor", 540000},
                                              {"unknownCost", 2},
                                              {"lines", QJsonArray{flour, rice}}},
                                  QJsonObject{{"supplierId", QJsonValue()},
                                              {"supplierName", QJsonValue()},
                                              {"totalMinor", 120050},
                                              {"unknownCost", 0},
                                              {"lines", QJsonArray{napkins}}}}},
            {"count", 3},
            {"coverDays", 3},
            {"leadDays", 1}};
}

// Opens the dialog on a loaded stock screen and waits until its plan has been answered. The dialog
// is a member of the derived rig, so it is destroyed before the base's stock controller and fake
// platform that it works with.
struct ReorderRig : StockScreenRig
{
    std::unique_ptr<ReorderDialog> dialog;

    explicit ReorderRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light,
                        const FakeResponse& plan = FakeResponse::json(restaurantPlan()))
        : StockScreenRig(code, brightness)
    {
        load();
        // The answer has to be in place before the dialog exists, because the dialog asks for the
        // plan by itself; no call here requests it.
        platform.server.on("GET", kStockBase + "reorder", plan);
        dialog = std::make_unique<ReorderDialog>(stock, language());
        dialog->show();
        // Loading also ends when the answer is an error, so the failure tests can use this rig. On
        // a timeout the macro records the failure and leaves just this constructor; the test body
        // still runs.
        QTRY_VERIFY(!dialog->loading());
    }

    // Returns the text with its direction isolates still inside, hence orderIso in the expected
    // strings.
    QString text(const QString& key) const
    {
        if (auto* bidi = find<BidiText>(dialog.get(), key))
            return bidi->text();
        return textIn(dialog.get(), key);
    }

    // A missing widget gives an invalid colour, which differs from the theme's colours, so the
    // comparison fails instead of dereferencing null.
    QColor color(const QString& key) const
    {
        QWidget* widget = find<QWidget>(dialog.get(), key);
        return widget ? widget->palette().color(QPalette::WindowText) : QColor();
    }

    // Names of the buttons not hidden inside the dialog, sorted so that the result does not depend
    // on the order in which widgets were created. Tests compare the whole list, so an unexpected
    // extra button fails as well.
    QStringList buttons() const
    {
        QStringList keys;
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->isVisibleTo(dialog.get()))
                keys << button->objectName();
        }
        keys.sort();
        return keys;
    }
};

} // namespace

class ReorderDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. The last notice is kept
    // statically, so without the reset a notice from an earlier row could satisfy a later check.
    void init() { Notice::resetTestHooks(); }

    // Each supplier's lines with why, what is left and how much to order; the estimate of each.
    void thePlanListsEachSuppliersLines()
    {
        ReorderRig t;
        const VmColors& colors = vm(t.dialog.get());
        QStringList titles;
        for (const SectionTitle* title : t.dialog->findChildren<SectionTitle*>())
            titles << title->text();
        // The second title stands in for the null supplier name.
        QCOMPARE(titles, (QStringList{"Moulins El Djazair", "No preferred supplier"}));
        // One day of lead time, three of cover, as plain figures.
        QCOMPARE(t.text("reorder-hint"), QStringLiteral("Based on actual use over the last 14 days, 1-day lead time "
                                                        "and 3 days of cover after delivery. Quantities in whole "
                                                        "purchase units."));
        QVERIFY(visibleIn(t.dialog.get(), "reorder-group-0"));
        // Searching inside the group's widget proves that the rice line sits under its own
        // supplier and not just somewhere in the dialog.
        QVERIFY(find<QWidget>(t.dialog.get(), "reorder-group-0")->findChild<QWidget*>("reorder-line-rice"));
        // Zero stays in grams, while the rice's 2500 g turns into 2,5 kg. The decimal comma is
        // used in English too.
        QCOMPARE(t.text("reorder-why-flour"), "Out · On hand " + orderIso("0") + " g");
        QCOMPARE(t.color("reorder-why-flour"), colors.error);
        QCOMPARE(t.text("reorder-qty-flour"), "Order " + orderIso("3") + " sac 25 kg");
        // Bought in base units: the quantity in kilograms; no reason: below the minimum.
        QCOMPARE(t.text("reorder-why-rice"), "Below minimum · On hand " + orderIso("2,5") + " kg");
        QCOMPARE(t.color("reorder-why-rice"), colors.textMuted);
        QCOMPARE(t.text("reorder-qty-rice"), "Order " + orderIso("1,5") + " kg");
        QCOMPARE(t.text("reorder-total-0"), "Estimate " + money(u"en", 540000) + " (and 2 with unknown price)");
        // A reason without a translation shows its lookup key, so the line still appears and its
        // code can be read.
        QCOMPARE(t.text("reorder-why-napkins"), "ro_r_SEASON · On hand " + orderIso("120") + " pcs");
        QCOMPARE(t.text("reorder-total-1"), "Estimate " + money(u"en", 120050));
        QCOMPARE(t.buttons(), (QStringList{"reorder-close", "reorder-copy-0", "reorder-copy-1"}));
    }

    // Each copy replaces the clipboard with its own group's text: no prices, plain text without
    // direction marks (pasted into a message, they would be stray characters), no line feed at the
    // end.
    void eachCopyPutsItsGroupsTextOnTheClipboard_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("copied");
        QTest::newRow("en") << "en"
                            << QStringLiteral(
                                   "Purchase order — Moulins El Djazair\n- Farine T55: 3 sac 25 kg\n- Riz: 1,5 kg")
                            << QStringLiteral("Purchase order\n- Serviettes: 2 carton de 500") << "Order text copied";
        // Only the heading and the kilogram unit change with the language; material names,
        // supplier name and purchase unit are copied as the platform sent them. Without a supplier
        // the heading drops the dash as well.
        QTest::newRow("ar") << "ar"
                            << QStringLiteral(
                                   "طلبية شراء — Moulins El Djazair\n- Farine T55: 3 sac 25 kg\n- Riz: 1,5 كغ")
                            << QStringLiteral("طلبية شراء\n- Serviettes: 2 carton de 500") << "نُسخ نص الطلبية";
    }
    void eachCopyPutsItsGroupsTextOnTheClipboard()
    {
        QFETCH(QString, code);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, copied);
        ReorderRig t{code};
        // The clipboard is shared by the whole process. Known foreign text first makes sure that
        // the order found afterwards was put there by this click and not by the previous row.
        QGuiApplication::clipboard()->setText(QStringLiteral("a phone number"));
        clickOn(t.dialog.get(), "reorder-copy-0");
        QCOMPARE(QGuiApplication::clipboard()->text(), first);
        QCOMPARE(Notice::lastText(), copied);
        QCOMPARE(Notice::lastKey(), QStringLiteral("reorder-copied"));
        // Clicked without clearing in between: an exact match shows that the second text replaced
        // the first and was not appended.
        clickOn(t.dialog.get(), "reorder-copy-1");
        QCOMPARE(QGuiApplication::clipboard()->text(), second);
    }

    // A failed load: the error's sentence and Close alone; the controller forgets the plan.
    void aFailedLoadLeavesOnlyClose_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("refused") << FakeResponse::error(403, "FORBIDDEN") << "You do not have access to this section";
        QTest::newRow("server error") << FakeResponse::error(500, "BOOM") << "Something went wrong";
        // This answer arrives as proper JSON but has a text where the list of groups belongs, so
        // it fails while being read. The user sees the same general sentence as for a server
        // error; the 403 has its own.
        QTest::newRow("unreadable") << FakeResponse::json(QJsonObject{{"groups", "none"}}) << "Something went wrong";
    }
    void aFailedLoadLeavesOnlyClose()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, sentence);
        ReorderRig t{"en", VmBrightness::light, answer};
        QVERIFY(visibleIn(t.dialog.get(), "reorder-error"));
        QCOMPARE(t.text("reorder-error"), sentence);
        QCOMPARE(t.color("reorder-error"), vm(t.dialog.get()).error);
        QCOMPARE(t.buttons(), QStringList{"reorder-close"});
        QVERIFY(!t.stock.reorder());
        clickOn(t.dialog.get(), "reorder-close");
        // The rig still owns the dialog after it closes, so asking it for its visibility is valid.
        QVERIFY(!t.dialog->isVisible());
    }

    // A plan loaded earlier, then one with nothing to order: it says so; a spinner until then.
    void anEmptyPlanSaysSo()
    {
        // Uses the plain rig because ReorderRig waits in its constructor for loading to end, which
        // cannot happen while the answer is held back.
        StockScreenRig t;
        t.load();
        t.platform.server.holdAll("GET", kStockBase + "reorder");
        ReorderDialog dialog(t.stock, t.language());
        dialog.show();
        // Waits for the request to reach the server; first() below needs a list that is not empty.
        QTRY_COMPARE(t.platform.server.pending().size(), 1);
        QVERIFY(dialog.loading());
        QVERIFY(!visibleIn(&dialog, "reorder-empty"));
        t.platform.server.pending().first()->respond(
            FakeResponse::json(QJsonObject{{"groups", QJsonArray{}}, {"coverDays", 3}, {"leadDays", 1}}));
        QTRY_VERIFY(visibleIn(&dialog, "reorder-empty"));
        QCOMPARE(textIn(&dialog, "reorder-empty"), QStringLiteral("Nothing to order right now."));
        // An empty plan is still a plan: the controller holds one here, whereas after a failed
        // load it holds none.
        QVERIFY(t.stock.reorder());
    }

    void theDialogInEachLanguageAndTheme_data() { addScreenRows(); }
    void theDialogInEachLanguageAndTheme()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        ReorderRig t{code, brightness};
        QCOMPARE(t.dialog->layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // The row's tag is part of the picture's name, so each language and theme gets its own
        // file and does not overwrite the others.
        QVERIFY(saveScreen(t.dialog.get(), QStringLiteral("stock-reorder-%1").arg(QTest::currentDataTag())));
        QCOMPARE(cutTexts(t.dialog.get()), QStringList());
    }
};

// Widgets and the clipboard need a full QApplication, which this macro creates. The moc include
// after it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(ReorderDialogTest)
#include "reorder_dialog_test.moc"
