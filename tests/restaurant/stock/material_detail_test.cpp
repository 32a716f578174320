/*
 * Drives the sheet of one stock material, and the waste and count dialogs it opens, against a fake
 * platform, and checks both what the user reads and what is sent. A rig first fills the stock with
 * a list of materials and sets replies for the log, the waste and the count; only then is the
 * sheet opened, which asks for its log at once. Tests that need another reply register the same
 * route again before opening. The log and the writes are answered later, so their effects are
 * awaited with QTRY checks, while refusals made by the dialogs themselves are checked directly.
 */
#include "tests/restaurant/stock/stock_screen_rig.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_restaurant/stock/ui/count_one_dialog.h"
#include "velmora_restaurant/stock/ui/material_detail.h"
#include "velmora_restaurant/stock/ui/waste_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// Rice's log, newest first: a waste, a purchase without a time, a count that changed nothing, and
// what this program does not name.
QJsonArray materialDetailRiceMoves()
{
    // Read from the bottom up, the figures follow on: 2750 in, a count that leaves 2750, plus 250
    // makes 3000, minus 1500 leaves 1500. That last figure is also what the list holds for rice,
    // so the sheet and its newest row agree.
    return {QJsonObject{{"id", 4},
                        {"kind", "WASTE"},
                        {"delta", -1500},
                        {"qtyAfter", 1500},
                        {"at", "2026-12-15T09:30:00"},
                        {"reason", "EXPIRED"},
                        {"note", "dropped tray"}},
            QJsonObject{{"id", 3}, {"kind", "PURCHASE"}, {"delta", 250}, {"qtyAfter", 3000}},
            QJsonObject{{"id", 2}, {"kind", "COUNT"}, {"delta", 0}, {"qtyAfter", 2750}, {"at", "2026-12-01T18:05:00"}},
            QJsonObject{{"id", 1}, {"kind", "MYSTERY"}, {"delta", 2750}, {"qtyAfter", 2750}, {"reason", "WEIRD"}}};
}

// Owns the sheet under test, while the stock it reads belongs to the base. Members of the derived
// rig are destroyed before the base, so the sheet goes before the stock it refers to.
struct MaterialDetailRig : StockScreenRig
{
    std::unique_ptr<MaterialDetail> detail;

    explicit MaterialDetailRig(const QString& code = QStringLiteral("en"),
                               VmBrightness brightness = VmBrightness::light, StockRights rights = {})
        : StockScreenRig(code, brightness)
    {
        // The answer is set before load() asks for it, so a sheet opened later finds its material
        // in a list already held.
        answer(stockListAnswer(restaurantMaterials(), rights));
        load();
        // Default replies for what the sheet and its dialogs may ask. Registering the same route
        // again replaces one, which has to happen before open() in the case of the log, since
        // opening requests it.
        platform.server.on("GET", kStockBase + "materials/{id}/movements",
                           FakeResponse::json(materialDetailRiceMoves()));
        platform.server.on("POST", kStockBase + "materials/{id}/waste", FakeResponse::json(QJsonObject{}));
        platform.server.on("POST", kStockBase + "counts", FakeResponse::json(QJsonObject{}));
        platform.server.on("GET", kStockBase + "counts", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
    }

    MaterialDetail& open(const QString& id)
    {
        // Opening again destroys the sheet opened before, and a reference returned earlier then
        // dangles. The empty ScanBarcode means that no camera scanner is offered.
        detail = std::make_unique<MaterialDetail>(stock, id, language(), ScanBarcode{});
        detail->show();
        return *detail;
    }

    QString text(const QString& key) const
    {
        // Quantities and other mixed-direction texts are BidiText widgets, which are asked for
        // their text directly. Any other key falls through to the ordinary lookup.
        if (auto* bidi = find<BidiText>(detail.get(), key))
            return bidi->text();
        return textIn(detail.get(), key);
    }

    int logLoads() const
    {
        int loads = 0;
        // Counts the log requests received so far, whichever material they were for. Tests compare
        // it with 1 after opening and 2 after a write to see that the log was asked for again.
        for (const RecordedRequest& request : platform.server.requests())
            loads += request.path.endsWith(u"/movements") ? 1 : 0;
        return loads;
    }

    // The list the platform answers from now on, with rice at `riceOnHand` (or without rice).
    void riceAt(std::optional<qint64> riceOnHand)
    {
        QJsonArray items;
        for (const QJsonValue& item : restaurantMaterials()) {
            QJsonObject material = item.toObject();
            if (material["id"].toString() == u"rice") {
                // Without a quantity, rice is left out of the list altogether, which is different
                // from rice held at 0. The other materials are copied as they are.
                if (!riceOnHand)
                    continue;
                material["onHand"] = *riceOnHand;
            }
            items.append(material);
        }
        // Changes only the next answers: the stock still holds the old list until something loads
        // it again. The rights here are the defaults, not those given to the constructor.
        answer(stockListAnswer(items));
    }
};

} // namespace

// Each test builds its own rig, so requests, replies and sheets do not carry over from one to the
// next.
class MaterialDetailTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheMaterialAsHeld()
    {
        MaterialDetailRig t{QStringLiteral("fr")};
        MaterialDetail& detail = t.open(QStringLiteral("rice"));
        QCOMPARE(textIn(&detail, "detail-name"), QStringLiteral("Rice"));
        // Rice is held as 1500 g and reads as 1,5 kg. The number alone is isolated left to right,
        // with the unit outside the isolate, so the expected text must be built the same way.
        QCOMPARE(t.text("detail-qty"), ltrIsolate(u"1,5") + " kg");
        QCOMPARE(t.text("detail-barcode"), "Code-barres " + ltrIsolate(u"6130000000017"));
        // Only the fixed words between the two amounts are checked; the amounts themselves are
        // not.
        QVERIFY(t.text("detail-cost").contains(u" par kg · Valeur "));
        QVERIFY(!visibleIn(&detail, "detail-pack"));
        MaterialDetailRig flour;
        flour.open(QStringLiteral("flour"));
        // A bag of flour holds 25000 g, shown as 25 kg. Flour has no barcode and shows no cost, so
        // those two lines must be hidden rather than left empty.
        QCOMPARE(flour.text("detail-pack"), "1 bag = " + ltrIsolate(u"25") + " kg");
        QVERIFY(!visibleIn(flour.detail.get(), "detail-barcode"));
        QVERIFY(!visibleIn(flour.detail.get(), "detail-cost"));
    }

    void rightsDecideTheActions_data()
    {
        QTest::addColumn<bool>("manage");
        QTest::addColumn<bool>("ops");
        // All four combinations of the two rights. Waste and count follow the second, edit follows
        // the first, so the mixed rows would catch the two being swapped.
        QTest::newRow("owner") << true << true;
        QTest::newRow("kitchen") << false << true;
        QTest::newRow("manager without operations") << true << false;
        QTest::newRow("neither") << false << false;
    }

    void rightsDecideTheActions()
    {
        QFETCH(bool, manage);
        QFETCH(bool, ops);
        // The third right stays true in every row, so only the two under test vary.
        MaterialDetailRig t{QStringLiteral("en"), VmBrightness::light, StockRights{manage, ops, true}};
        MaterialDetail& detail = t.open(QStringLiteral("napkins"));
        QCOMPARE(visibleIn(&detail, "detail-waste"), ops);
        QCOMPARE(visibleIn(&detail, "detail-count"), ops);
        QCOMPARE(visibleIn(&detail, "detail-edit"), manage);
    }

    void theLogTellsEachMovement()
    {
        MaterialDetailRig t;
        MaterialDetail& detail = t.open(QStringLiteral("rice"));
        // Waits for the last of the four rows, numbered from 0, so that the checks below find the
        // log complete.
        QTRY_VERIFY(visibleIn(&detail, "movement-3"));
        QVERIFY(!visibleIn(&detail, "detail-log-progress"));
        QCOMPARE(textIn(&detail, "movement-kind-0"), QStringLiteral("Waste"));
        // The time carries no offset, so Qt reads it as local time and toLocalTime() leaves it
        // unchanged: the row reads 15/12 09:30 whatever the time zone of the machine.
        const QString when = ltrIsolate(QLocale::c().toString(
            QDateTime::fromString("2026-12-15T09:30:00", Qt::ISODate).toLocalTime(), "dd/MM HH:mm"));
        QCOMPARE(t.text("movement-about-0"), when + " · Expired · dropped tray");
        // The change of -1500 g reads as -1,5, in kilograms, while the +250 of the next row stays
        // in grams. A gain carries its plus sign, and a change of 0 further down carries none.
        QCOMPARE(t.text("movement-delta-0"), ltrIsolate(u"-1,5"));
        QCOMPARE(t.text("movement-after-0"), ltrIsolate(u"1,5") + " kg");
        QCOMPARE(t.text("movement-delta-1"), ltrIsolate(u"+250"));
        // This purchase has no time, reason or note, so its second line has nothing to say and is
        // hidden.
        QVERIFY(!visibleIn(&detail, "movement-about-1"));
        QCOMPARE(t.text("movement-delta-2"), ltrIsolate(u"0"));
        // A count that found just what was expected is shown in the success colour.
        QCOMPARE(find<BidiText>(&detail, "movement-delta-2")->palette().color(QPalette::WindowText),
                 vm(&detail).success);
        // A kind without a translation shows its text key, so the row still appears and can be
        // told apart.
        QCOMPARE(textIn(&detail, "movement-kind-3"), QStringLiteral("mv_MYSTERY"));
        // The unknown reason WEIRD is not shown, and with no time or note beside it the line stays
        // hidden.
        QVERIFY(!visibleIn(&detail, "movement-about-3"));
    }

    void aRefusedLogShowsNoMovements()
    {
        MaterialDetailRig t;
        // Replaces the rig's log before the sheet asks for it. The refusal ends in the same text
        // as an empty log.
        t.platform.server.on("GET", kStockBase + "materials/{id}/movements", FakeResponse::error(403, "FORBIDDEN"));
        MaterialDetail& detail = t.open(QStringLiteral("rice"));
        QTRY_VERIFY(visibleIn(&detail, "detail-no-moves"));
        QCOMPARE(textIn(&detail, "detail-no-moves"), QStringLiteral("No movements."));
    }

    // No less than one base unit and no more than was on hand when the dialog opened.
    void wasteStaysWithinWhatIsOnHand_data()
    {
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("big");
        QTest::addColumn<qint64>("sent"); // -1: refused
        // Rice has 1500 g on hand, so 1500 is the last amount accepted and 1501 the first refused.
        // The rows in kilograms test the same edge after conversion: 1,5 becomes 1500 and 1,501
        // becomes 1501.
        QTest::newRow("all of it") << "rice"
                                   << "1500" << false << qint64(1500);
        QTest::newRow("one gram more") << "rice"
                                       << "1501" << false << qint64(-1);
        QTest::newRow("nothing") << "rice"
                                 << "0" << false << qint64(-1);
        QTest::newRow("empty") << "rice"
                               << "" << false << qint64(-1);
        QTest::newRow("kilograms") << "rice"
                                   << "1,5" << true << qint64(1500);
        QTest::newRow("too many kilograms") << "rice"
                                            << "1,501" << true << qint64(-1);
        // With nothing on hand the upper limit falls below the lower one of one unit, so even 1 is
        // refused.
        QTest::newRow("none on hand") << "napkins"
                                      << "1" << false << qint64(-1);
    }

    void wasteStaysWithinWhatIsOnHand()
    {
        QFETCH(QString, material);
        QFETCH(QString, typed);
        QFETCH(bool, big);
        QFETCH(qint64, sent);
        MaterialDetailRig t;
        MaterialDetail& detail = t.open(material);
        // The load made by opening must be counted first; otherwise the wait for 2 at the end
        // could not be told apart from a late first load.
        QTRY_COMPARE(t.logLoads(), 1);
        clickOn(&detail, "detail-waste");
        // The dialog deletes itself once it closes: it is watched through a guard.
        QPointer<WasteDialog> dialog = waitForDialog<WasteDialog>(WasteDialog::testKey);
        QVERIFY(dialog);
        typeInto(dialog, "waste-qty", typed);
        if (big)
            clickOn(dialog, "waste-qty-big");
        choose(dialog, "waste-reason", QStringLiteral("SPILLED"));
        // A note of blanks alone counts as no note: the body expected below holds null, not an
        // empty text.
        typeInto(dialog, "waste-note", "  ");
        // The dialog refuses by itself, so the message is there as soon as the click returns and
        // no request has gone out. It stays open after a refusal and is closed by hand before the
        // test ends.
        if (sent < 0) {
            clickOn(dialog, "waste-save");
            QCOMPARE(textIn(dialog, StockFormDialog::errorKey), QStringLiteral("Invalid value"));
            QVERIFY(t.sent("POST").isEmpty());
            dialog->reject();
            return;
        }
        // The platform takes it: the list brings the new quantity, and the log loads again.
        t.riceAt(0);
        clickOn(dialog, "waste-save");
        // The guard may already be null when this is checked, so it is tested before the dialog is
        // asked whether it is visible.
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(t.sent("POST").first().path, "/organizations/o/stock/materials/" + material + "/waste");
        QCOMPARE(t.sent("POST").first().object(),
                 (QJsonObject{{"qty", sent}, {"reason", "SPILLED"}, {"note", QJsonValue::Null}}));
        // The list and the log are fetched separately after the write, so each is waited for on
        // its own. At 0 the quantity falls back to the base unit, g instead of kg.
        QTRY_COMPARE(t.text("detail-qty"), ltrIsolate(u"0") + " g");
        QTRY_COMPARE(t.logLoads(), 2);
    }

    // A refusal leaves the dialog open with what was typed and the platform's reason.
    void aRefusedWasteStaysOpen()
    {
        MaterialDetailRig t{QStringLiteral("fr")};
        t.platform.server.on("POST", kStockBase + "materials/{id}/waste", FakeResponse::error(403, "FORBIDDEN"));
        MaterialDetail& detail = t.open(QStringLiteral("rice"));
        clickOn(&detail, "detail-waste");
        // The dialog deletes itself once it closes: it is watched through a guard.
        QPointer<WasteDialog> dialog = waitForDialog<WasteDialog>(WasteDialog::testKey);
        QVERIFY(dialog);
        // No reason is picked here, and the waste is sent all the same.
        typeInto(dialog, "waste-qty", "200");
        typeInto(dialog, "waste-note", " sac perce ");
        clickOn(dialog, "waste-save");
        QTRY_COMPARE(textIn(dialog, StockFormDialog::errorKey),
                     QStringLiteral("Vous n’avez pas accès à cette section"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit*>("waste-qty")->text(), QStringLiteral("200"));
        // The note is sent without its outer blanks; the refusal does not change what the request
        // held.
        QCOMPARE(t.sent("POST").first().object().value("note").toString(), QStringLiteral("sac perce"));
        dialog->reject();
    }

    void aCountOfOneMaterial()
    {
        MaterialDetailRig t;
        MaterialDetail& detail = t.open(QStringLiteral("rice"));
        clickOn(&detail, "detail-count");
        QPointer<CountOneDialog> dialog = waitForDialog<CountOneDialog>(CountOneDialog::testKey);
        QVERIFY(dialog);
        QCOMPARE(textIn(dialog, "count-one-title"), QStringLiteral("Count Rice"));
        QCOMPARE(find<BidiText>(dialog, "count-one-expected")->text(), "Expected " + ltrIsolate(u"1,5") + " kg");
        // Nothing has been typed yet, and an empty count is refused rather than taken as 0. A
        // typed 0 is a real count of an empty shelf and goes through just after.
        clickOn(dialog, "count-one-save");
        QCOMPARE(textIn(dialog, StockFormDialog::errorKey), QStringLiteral("Invalid value"));
        typeInto(dialog, "count-one-qty", "0");
        clickOn(dialog, "count-one-save");
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        // A count of one material uses the same route as a longer one, so it is sent as a list
        // holding a single line.
        QCOMPARE(t.sent("POST").first().object(),
                 (QJsonObject{{"note", QJsonValue::Null},
                              {"lines", QJsonArray{QJsonObject{{"materialId", "rice"}, {"counted", 0}}}}}));
    }

    // Hidden from its edit form: once the list no longer holds it, the sheet has nothing left and
    // closes. A material never listed shows only an empty area.
    void aMaterialHiddenClosesItsSheet()
    {
        MaterialDetailRig t;
        MaterialDetail& detail = t.open(QStringLiteral("rice"));
        QVERIFY(!visibleIn(&detail, "detail-gone"));
        t.riceAt(std::nullopt);
        t.load();
        // Closing only hides the sheet. The rig still owns it, so the reference can be read here,
        // until the next open() replaces it.
        QTRY_VERIFY(!detail.isVisible());

        MaterialDetail& unknown = t.open(QStringLiteral("nothing"));
        // A sheet whose material was missing from the start stays open; only losing one that it
        // had been showing closes it.
        QVERIFY(unknown.isVisible());
        QVERIFY(visibleIn(&unknown, "detail-gone"));
        QVERIFY(!visibleIn(&unknown, "detail-qty"));
    }

    // Every kind of movement by its name.
    void theLogNamesEachKindOfMovement()
    {
        const QList<std::pair<const char*, const char*>> kinds{{"OPENING", "Opening balance"},
                                                               {"PURCHASE", "Purchase"},
                                                               {"ORDER", "Order"},
                                                               {"ORDER_RESTORE", "Returned after cancel"},
                                                               {"ORDER_ADJUST", "Returned: item removed from order"},
                                                               {"WASTE", "Waste"},
                                                               {"COUNT", "Count"},
                                                               {"ADJUST", "Adjustment"},
                                                               {"PRODUCE_IN", "Production (in)"},
                                                               {"PRODUCE_OUT", "Production (used)"}};
        QJsonArray log;
        // Rows appear in the order of the log, so row i is the kind at index i in the list above,
        // from 0 to 9.
        for (const auto& [kind, name] : kinds)
            log.append(QJsonObject{{"id", log.size()}, {"kind", kind}, {"delta", 1}, {"qtyAfter", 1}});
        MaterialDetailRig t;
        t.platform.server.on("GET", kStockBase + "materials/{id}/movements", FakeResponse::json(log));
        MaterialDetail& detail = t.open(QStringLiteral("rice"));
        QTRY_VERIFY(visibleIn(&detail, "movement-9"));
        QStringList shown;
        QStringList expected;
        // Both lists are filled before they are compared, so a failure reports the first row that
        // differs.
        for (int i = 0; i < kinds.size(); ++i) {
            shown << textIn(&detail, "movement-kind-" + QString::number(i));
            expected << QString::fromUtf8(kinds[i].second);
        }
        QCOMPARE(shown, expected);
    }

    // The sheet as a window of 900 x 700 shows it (as wide as it may be, three quarters of the
    // screen high, its log scrolling): every action of a consumable reads whole and stays where it
    // was when the log arrives, and every quantity of the log reads whole beside a long note, in
    // each language.
    void everyActionAndQuantityReadsWhole_data()
    {
        QTest::addColumn<QString>("code");
        for (const char* code : {"fr", "ar", "en"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void everyActionAndQuantityReadsWhole()
    {
        QFETCH(QString, code);
        MaterialDetailRig t{code};
        QJsonArray log;
        for (int i = 0; i < 8; ++i) {
            // Seven-digit quantities beside a note too long for one line make the texts compete
            // for width, which is when a quantity would be cut or wrapped.
            log.append(QJsonObject{{"id", i},
                                   {"kind", i % 2 ? "PURCHASE" : "WASTE"},
                                   {"delta", i % 2 ? 1250000 : -987654},
                                   {"qtyAfter", 1234567 + i},
                                   {"at", "2026-12-15T09:30:00"},
                                   {"reason", "DAMAGED"},
                                   {"note", "boxes soaked by the leak under the sink in the back store room"}});
        }
        // The delayed reply leaves time to measure the buttons while the log is still loading.
        t.platform.server.on("GET", kStockBase + "materials/{id}/movements", FakeResponse::json(log).after(300));
        MaterialDetail& detail = t.open(QStringLiteral("napkins"));
        // Three quarters of 700 is 525, which is less than the content needs once the eight rows
        // are in, so the log scrolls.
        detail.resize(MaterialDetail::maxWidth, 700 * 3 / 4);
        const QStringList actions{"detail-waste", "detail-count", "detail-edit", "detail-rules"};
        // Takes each button's place relative to the sheet. A missing button gives an empty
        // rectangle, which would compare equal before and after; the loop over the actions further
        // down is what requires each one to exist.
        const auto placesOfActions = [&detail, &actions] {
            QList<QRect> places;
            for (const QString& key : actions) {
                const QWidget* button = find<QPushButton>(&detail, key);
                places.append(button ? QRect(button->mapTo(&detail, QPoint()), button->size()) : QRect());
            }
            return places;
        };
        settleLayouts(&detail);
        // Shows that the log has not arrived yet, so the places taken next are really those from
        // before it.
        QVERIFY(visibleIn(&detail, "detail-log-progress"));
        const QList<QRect> beforeTheLog = placesOfActions();
        QTRY_VERIFY(visibleIn(&detail, "movement-7"));
        settleLayouts(&detail);
        // The log's arrival moves no action from under a finger.
        QCOMPARE(placesOfActions(), beforeTheLog);

        const auto* scroll = detail.findChild<QScrollArea*>();
        // Only the left and right edges are compared, because the content may run past the
        // viewport downwards, where the user can scroll.
        const auto within = [scroll](const QWidget* widget) {
            const QRect placed(widget->mapTo(scroll->viewport(), QPoint()), widget->size());
            return scroll->viewport()->rect().left() <= placed.left() &&
                   placed.right() <= scroll->viewport()->rect().right();
        };
        for (const QString& key : actions) {
            // Being visible to the sheet means not hidden inside it, which also holds for a button
            // scrolled out of view.
            auto* button = find<QPushButton>(&detail, key);
            QVERIFY2(button && button->isVisibleTo(&detail), qPrintable(key));
            QVERIFY2(within(button) && !screen_checks::isCut(button, button->text()), qPrintable(button->text()));
        }
        for (int i = 0; i < 8; ++i) {
            for (const QString& part : {QStringLiteral("movement-delta-"), QStringLiteral("movement-after-")}) {
                auto* quantity = find<BidiText>(&detail, part + QString::number(i));
                QVERIFY(quantity);
                // Within the sheet, on one line, at its full width.
                QVERIFY2(within(quantity) && quantity->width() >= quantity->sizeHint().width() &&
                             quantity->heightForWidth(quantity->width()) <= quantity->sizeHint().height(),
                         qPrintable(quantity->objectName() + QStringLiteral(": ") + quantity->text()));
            }
        }
        QVERIFY(saveScreen(&detail, QStringLiteral("stock-detail-consumable-") + code));
    }

    // The shared rows supply the language and the brightness, and their names become part of the
    // picture names.
    void theDetailInEachLanguageAndTheme_data() { addScreenRows(); }

    void theDetailInEachLanguageAndTheme()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        MaterialDetailRig t{code, brightness};
        MaterialDetail& detail = t.open(QStringLiteral("rice"));
        // The log must be in before the picture is taken, or it would show the sheet still
        // loading.
        QTRY_VERIFY(visibleIn(&detail, "movement-3"));
        detail.resize(MaterialDetail::maxWidth, 720);
        QVERIFY(saveScreen(&detail, QStringLiteral("stock-detail-%1").arg(QTest::currentDataTag())));
        clickOn(&detail, "detail-waste");
        // A plain pointer is enough here, since the dialog is not touched again after reject().
        auto* waste = waitForDialog<WasteDialog>(WasteDialog::testKey);
        QVERIFY(waste);
        QVERIFY(saveScreen(waste, QStringLiteral("stock-waste-%1").arg(QTest::currentDataTag())));
        waste->reject();
    }
};

// Supplies the main function, with the application object that widgets need. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MaterialDetailTest)
#include "material_detail_test.moc"
