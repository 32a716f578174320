/*
 * Checks the building blocks of the stock forms: quantity fields, the form dialog, the material
 * picker, level pills and messages with an optional retry. Each test drives real widgets with
 * clicks and keys, finding their parts by object name, then compares what is shown with what the
 * controller or callback holds. The form dialog is tried through a small subclass over a fake
 * server, whose hold or answer is set before the click that sends the request. The themed screen
 * or rig is declared ahead of the widgets, so it is destroyed after them.
 */
#include "tests/restaurant/stock/stock_screen_rig.h"
#include "velmora_restaurant/stock/ui/level_pill.h"
#include "velmora_restaurant/stock/ui/material_picker.h"
#include "velmora_restaurant/stock/ui/qty_controller.h"
#include "velmora_restaurant/stock/ui/qty_input.h"
#include "velmora_restaurant/stock/ui/stock_form_dialog.h"
#include "velmora_restaurant/stock/ui/stock_message.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// A form whose Save hides the rice, or refuses locally when asked to.
class ControlsHideForm : public StockFormDialog
{
public:
    // The two keys matter to the tests: they press "hide-save" and read "hide-cancel" by name.
    ControlsHideForm(StockController& stock, const QString& language)
        : StockFormDialog(stock, language, QStringLiteral("Rice"), QStringLiteral("hide"), QStringLiteral("hide-save"))
    {
    }

    // Read at every save, so a test can flip it while the dialog stays open.
    bool refuse{false};

protected:
    void save() override
    {
        // Returns before send(), so a local refusal makes no request and only the form's own error
        // changes.
        if (refuse) {
            setOwnError(QStringLiteral("Invalid value"));
            return;
        }
        // Becomes a PUT on materials/rice, the route the tests hold or answer. The reply decides
        // whether the dialog stays open.
        send(controller()->updateMaterial(QStringLiteral("rice"), QJsonObject{{"active", false}}));
    }
};

// Gives null when the dialog has no error line; the callers use the result without checking it.
QLabel* controlsErrorLine(QWidget* dialog)
{
    return dialog->findChild<QLabel*>(StockFormDialog::errorKey);
}

} // namespace

class StockControlsTest : public QObject
{
    Q_OBJECT

private slots:
    // Pieces are whole and show their unit after the field; grams and millilitres switch to the big
    // unit without touching the text.
    void quantityFieldsReadTheirUnit_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("big");
        QTest::addColumn<qint64>("read"); // -1: refused
        // The point is no help here: 2.5 pieces is refused, not rounded to 2 or 3.
        QTest::newRow("pieces refuse decimals") << "pc"
                                                << "2.5" << false << qint64(-1);
        QTest::newRow("pieces") << "pc"
                                << "12" << false << qint64(12);
        QTest::newRow("an unknown unit counts pieces") << "box"
                                                       << "3" << false << qint64(3);
        // The comma is a decimal separator: 1,5 litres is 1.5 x 1000 = 1500 ml. The same text read
        // in millilitres, in the next row, is refused.
        QTest::newRow("litres") << "ml"
                                << "1,5" << true << qint64(1500);
        QTest::newRow("millilitres refuse decimals") << "ml"
                                                     << "1,5" << false << qint64(-1);
        // The text is typed before the switch and does not change, so its meaning does: 500 g
        // becomes 500 x 1000 = 500000 g.
        QTest::newRow("500 typed as grams then kilograms") << "g"
                                                           << "500" << true << qint64(500000);
    }

    void quantityFieldsReadTheirUnit()
    {
        QFETCH(QString, unit);
        QFETCH(QString, typed);
        QFETCH(bool, big);
        QFETCH(qint64, read);
        ThemedScreen themed;
        // Declared before the input that is built over it, so it is still there when the input is
        // destroyed.
        QtyController typedQty;
        QtyInput input(typedQty, unit, QStringLiteral("Quantity"), QStringLiteral("qty"), QStringLiteral("en"));
        input.show();
        QTest::keyClicks(input.findChild<QLineEdit*>("qty"), typed);
        // Only g and ml offer the switch. Any other unit, "box" included, must show the "pcs"
        // suffix instead, and never both.
        const bool switched = unit == u"g" || unit == u"ml";
        QCOMPARE(visibleIn(&input, "qty-base"), switched);
        QCOMPARE(visibleIn(&input, "qty-suffix"), !switched);
        if (!switched)
            QCOMPARE(textIn(&input, "qty-suffix"), QStringLiteral("pcs"));
        // Clicked only after typing, to prove that the switch leaves the text alone.
        if (big)
            clickOn(&input, "qty-big");
        QCOMPARE(typedQty.text(), typed);
        QCOMPARE(typedQty.big(), big);
        // A refused text has no quantity; -1 stands in for it so that one column covers both
        // outcomes.
        QCOMPARE(typedQty.quantity().value_or(-1), read);
    }

    void aUnitWithoutBigUnitLeavesTheBigMode()
    {
        ThemedScreen themed;
        QtyController typed(QStringLiteral("1,5"));
        QtyInput input(typed, QStringLiteral("g"), QStringLiteral("Minimum"), QStringLiteral("min"),
                       QStringLiteral("en"));
        input.show();
        clickOn(&input, "min-big");
        // 1,5 in the big unit is 1500 g. This reading must hold first, or the loss of the quantity
        // below would prove nothing.
        QCOMPARE(typed.quantity(), std::optional<qint64>(1500));
        // Pieces have no big unit, so the mode must drop with the unit. Were it kept, 1,5 would
        // still read as 1500, now pieces. With it gone, 1,5 is a decimal count and is refused,
        // while the typed text stays for the user to correct.
        input.setUnit(QStringLiteral("pc"));
        QVERIFY(!typed.big());
        QVERIFY(!typed.quantity());
        QCOMPARE(input.findChild<QLineEdit*>("min")->text(), QStringLiteral("1,5"));
    }

    // Save waits while any write runs and comes back by itself; a refusal keeps the dialog open with
    // the controller's text; the form's own error wins over it; a taken write closes the dialog.
    void aStockFormFollowsTheController()
    {
        StockScreenRig t;
        t.load();
        // Holds the reply so that the write is still running when the button is checked; an
        // immediate answer could re-enable Save too early to see.
        t.platform.server.holdAll("PUT", kStockBase + "materials/rice");
        ControlsHideForm form(t.stock, t.language());
        form.show();
        auto* save = form.findChild<QPushButton*>("hide-save");
        QVERIFY(save && save->isEnabled());
        QVERIFY(!controlsErrorLine(&form)->isVisible());
        clickOn(&form, "hide-save");
        // The request reaches the server through the event loop, so its arrival is awaited before
        // the disabled button is checked.
        QTRY_COMPARE(t.platform.server.pending().size(), 1);
        QVERIFY(!save->isEnabled());
        // Ends the held write with a refusal. Nothing else touches the button, so its return shows
        // that the form follows the controller.
        t.platform.server.pending().first()->respond(FakeResponse::error(409, "NAME_EXISTS"));
        QTRY_VERIFY(save->isEnabled());
        QVERIFY(form.isVisible());
        QVERIFY(controlsErrorLine(&form)->isVisible());
        QCOMPARE(controlsErrorLine(&form)->text(), QStringLiteral("Check the values entered"));

        // The controller's refusal from the last write is still the latest one, so this shows
        // which of the two texts wins. The check needs no waiting because save() sets the error
        // within the click.
        form.refuse = true;
        clickOn(&form, "hide-save");
        QCOMPARE(controlsErrorLine(&form)->text(), QStringLiteral("Invalid value"));

        form.refuse = false;
        // Replaces the hold with a plain success, so the third press completes without a manual
        // reply.
        t.platform.server.on("PUT", kStockBase + "materials/rice", FakeResponse::json(QJsonObject{}));
        clickOn(&form, "hide-save");
        QTRY_VERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    // An error the controller holds from elsewhere shows in a dialog opened after it.
    void aStockFormShowsAnErrorHeldBefore()
    {
        StockScreenRig t{QStringLiteral("fr")};
        t.load();
        // The connection breaks during the answer, which the controller reports as a network error
        // before any form exists.
        t.platform.server.on("GET", kStockBase + "materials/barcode/{code}", FakeResponse::closeMidway());
        awaited(t.stock.findByBarcode(QStringLiteral("999")));
        QCOMPARE(t.stock.error(), StockError::network);
        ControlsHideForm form(t.stock, t.language());
        form.show();
        QCOMPARE(controlsErrorLine(&form)->text(), QStringLiteral("Pas de connexion"));
        QCOMPARE(form.findChild<QPushButton*>("hide-cancel")->text(), QStringLiteral("Annuler"));
    }

    // Starts with a chosen id, "gone", that is not in the list. The picker must then report
    // nothing shown, instead of passing off the first entry as the choice.
    void aPickerShowsOnlyAListedMaterial()
    {
        ThemedScreen themed;
        StockMaterial rice;
        rice.id = QStringLiteral("rice");
        rice.name = QStringLiteral("Rice");
        StockMaterial oil;
        oil.id = QStringLiteral("oil");
        oil.name = QStringLiteral("Olive oil");
        QStringList chosen;
        MaterialPicker picker(
            {rice, oil}, QStringLiteral("gone"), [&](const QString& id) { chosen << id; }, QStringLiteral("Material"),
            QStringLiteral("pick"), QStringLiteral("en"));
        QVERIFY(!picker.shown());
        // Exactly the two materials: no extra entry is made for the missing id.
        QCOMPARE(picker.box()->count(), 2);
        choose(&picker, "pick", QStringLiteral("oil"));
        // One call in total, so building the picker with an unlisted id did not report a choice
        // either.
        QCOMPARE(chosen, QStringList{"oil"});
        // The new choice comes from the caller this time, and both the reported id and the visible
        // name must follow it.
        picker.setMaterials({rice, oil}, QStringLiteral("rice"));
        QCOMPARE(picker.shown(), std::optional<QString>(QStringLiteral("rice")));
        QCOMPARE(picker.box()->currentText(), QStringLiteral("Rice"));
    }

    // The screen is set up with "ar" while the widgets are given "fr" or "en", so the texts prove
    // that each widget follows its own language argument.
    void levelsAndMessagesSpeakTheLanguage()
    {
        ThemedScreen themed{QStringLiteral("ar")};
        QCOMPARE(LevelPill(StockLevel::out, QStringLiteral("fr")).text(), QStringLiteral("Épuisé"));
        QCOMPARE(LevelPill(StockLevel::low, QStringLiteral("en")).text(), QStringLiteral("Running low"));
        QCOMPARE(LevelPill(StockLevel::ok, QStringLiteral("en")).text(), QStringLiteral("Enough"));
        int retried = 0;
        StockMessage message(QStringLiteral("Could not load inventory"), QStringLiteral("stock-error"),
                             QStringLiteral("en"), [&] { ++retried; });
        message.show();
        QCOMPARE(textIn(&message, "stock-error-retry"), QStringLiteral("Retry"));
        clickOn(&message, "stock-error-retry");
        QCOMPARE(retried, 1);
        // Built without a callback, so there is nothing to retry and no button may be offered.
        StockMessage plain(QStringLiteral("No results."), QStringLiteral("stock-empty"), QStringLiteral("en"));
        QVERIFY(!plain.retry());
    }
};

// Supplies main() with the application object that widgets need. The include below it is required
// because the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(StockControlsTest)
#include "stock_controls_test.moc"
