// The stocktake section and the stocktake page against the fake platform: the history as it is
// shown, what a stocktake sends or refuses, a scan's jump, and what stays through refreshes.
#include "tests/restaurant/stock/stock_screen_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/timed_keys.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/message_box.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_restaurant/stock/ui/count_card.h"
#include "velmora_restaurant/stock/ui/count_page.h"
#include "velmora_restaurant/stock/ui/counts_view.h"
#include "velmora_restaurant/stock/ui/qty_input.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// Ten materials: the restaurant's six, a second drink carrying the cola's code after it, and three
// more raw materials.
QJsonArray tenMaterials()
{
    QJsonArray items = restaurantMaterials();
    QJsonObject fanta = stockMaterialJson("fanta", "RESOLD", "Fanta 33 cl", "pc", 20, "OK");
    fanta["barcode"] = "5449000000996";
    items.append(fanta);
    items.append(stockMaterialJson("salt", "RAW", "Salt", "g", 900, "OK"));
    items.append(stockMaterialJson("sugar", "RAW", "Sugar", "g", 4000, "OK"));
    items.append(stockMaterialJson("eggs", "RAW", "Eggs", "pc", 60, "OK"));
    return items;
}

// `count` raw materials in grams, "m0" onwards, each with its barcode 7000000000000 onwards.
QJsonArray manyMaterials(int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        const QByteArray id = "m" + QByteArray::number(i);
        QJsonObject material = stockMaterialJson(id.constData(), "RAW", id.constData(), "g", 100, "OK");
        material["barcode"] = QString::number(7000000000000 + i);
        items.append(material);
    }
    return items;
}

QJsonObject historyAnswer()
{
    const QJsonObject loss{{"id", "c1"},     {"at", "2025-03-01T17:45:00Z"}, {"lines", 12}, {"changed", 3},
                           {"note", "Soir"}, {"diffValueMinor", -48500}};
    const QJsonObject plain{{"id", "c2"}, {"lines", 4}, {"changed", 0}};
    return {{"items", QJsonArray{loss, plain}}};
}

struct CountRig : StockScreenRig
{
    explicit CountRig(const QString& code = "en", VmBrightness brightness = VmBrightness::light)
        : StockScreenRig(code, brightness)
    {
        answer(stockListAnswer(tenMaterials()));
        platform.server.on("GET", kStockBase + "counts", FakeResponse::json(historyAnswer()));
        platform.server.on("POST", kStockBase + "counts", FakeResponse::json(QJsonObject{{"id", "c3"}}));
        load();
    }

    // Pages close themselves on a good save: held by a guard, never by the test.
    QPointer<CountPage> open(QSize size = {900, 700})
    {
        auto* page = new CountPage(stock, themed.locale, {});
        page->resize(size);
        page->show();
        return page;
    }

    QList<QJsonObject> posted() const
    {
        QList<QJsonObject> bodies;
        for (const RecordedRequest& request : platform.server.requests("POST", "/" + kStockBase + "counts"))
            bodies.append(request.object());
        return bodies;
    }
};

void typeCount(CountPage* page, const QString& id, const QString& text)
{
    QtyInput* input = page->input(id);
    QVERIFY2(input, qPrintable(id));
    input->field()->selectAll();
    QTest::keyClicks(input->field(), text);
}

// A button of the page, brought into sight first as a user scrolls to it.
void press(CountPage* page, const QString& key)
{
    auto* button = find<QAbstractButton>(page, key);
    QVERIFY2(button, qPrintable(key));
    page->scrollArea()->ensureWidgetVisible(button);
    QCoreApplication::sendPostedEvents();
    clickOn(page, key);
}

void scan(CountPage* page, const QString& code)
{
    auto* field = find<QLineEdit>(page, "count-scan");
    QVERIFY(field);
    QTest::keyClicks(field, code);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

class CountPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Newest first as sent: when, what changed of what was counted, the note, the loss in red.
    void theHistoryShowsEachStocktake()
    {
        CountRig t;
        awaited(t.stock.loadCounts());
        CountsView view(t.stock, t.themed.locale, {});
        view.resize(820, 900);
        view.show();
        auto* loss = find<QWidget>(&view, "count-c1");
        QVERIFY(loss);
        const QString at = QDateTime(QDate(2025, 3, 1), QTime(17, 45), Qt::UTC).toLocalTime().toString("dd/MM HH:mm");
        QCOMPARE(loss->findChild<BidiText*>("count-at")->text(),
                 QStringLiteral("\u2066") + at + QStringLiteral("\u2069"));
        QCOMPARE(loss->findChild<BidiText*>("count-summary")->text(), "⁦3⁩ of ⁦12⁩ materials changed · Soir");
        auto* diff = loss->findChild<BidiText*>("count-diff");
        QCOMPARE(diff->text(), "⁦‎-485⁩\u00A0DA");
        QCOMPARE(diff->palette().color(QPalette::WindowText), vm(&view).error);
        auto* plain = find<QWidget>(&view, "count-c2");
        QCOMPARE(plain->findChild<BidiText*>("count-at")->text(), QString());
        QVERIFY(!plain->findChild<BidiText*>("count-diff"));
        QVERIFY(!visibleIn(&view, CountsView::emptyKey));

        t.platform.server.on("GET", kStockBase + "counts", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        awaited(t.stock.loadCounts());
        QTRY_VERIFY(visibleIn(&view, CountsView::emptyKey));
        QCOMPARE(textIn(&view, CountsView::emptyKey), "No stocktakes yet.");
    }

    void newStocktakeOpensThePageOverTheSection()
    {
        CountRig t;
        auto* base = new CountsView(t.stock, t.themed.locale, {});
        Navigator navigator(base);
        navigator.resize(900, 700);
        navigator.show();
        clickOn(base, CountsView::newKey);
        auto* page = qobject_cast<CountPage*>(navigator.top());
        QVERIFY(page);
        QCOMPARE(page->title(), "New stocktake");
        // The first cards are made at once; one out of sight is there to scroll to.
        QVERIFY(page->card("rice") && page->input("eggs"));
    }

    // Back, Escape or closing the window while counts are typed asks first: No keeps the page
    // with every count, Yes leaves. With nothing typed they leave at once, without a word.
    void leavingAHalfDoneStocktakeAsksFirst_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("back") << "back";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("the window's close") << "close";
    }
    void leavingAHalfDoneStocktakeAsksFirst()
    {
        QFETCH(QString, way);
        CountRig t;
        auto* base = new CountsView(t.stock, t.themed.locale, {});
        Navigator navigator(base);
        navigator.resize(900, 700);
        navigator.show();
        navigator.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&navigator));
        const auto leave = [&] {
            if (way == "back")
                clickOn(navigator.top(), TitledPage::backKey);
            else if (way == "escape")
                QTest::keyClick(navigator.top(), Qt::Key_Escape);
            else
                navigator.close();
        };
        const QString asked = "Leave the stocktake? The quantities counted so far will be lost.";

        clickOn(base, CountsView::newKey);
        QPointer<CountPage> page = qobject_cast<CountPage*>(navigator.top());
        QVERIFY(page);
        typeCount(page, "eggs", "48");
        MessageBox::resetTestHooks();
        MessageBox::setNextAnswer(QMessageBox::No);
        leave();
        QCOMPARE(MessageBox::lastText(), asked);
        QVERIFY(navigator.isVisible());
        QCOMPARE(navigator.top(), page.data());
        QCOMPARE(page->input("eggs")->field()->text(), "48");

        MessageBox::setNextAnswer(QMessageBox::Yes);
        leave();
        if (way == "close")
            QTRY_VERIFY(!navigator.isVisible());
        else
            QTRY_VERIFY(!page);
        QCOMPARE(t.posted().size(), 0);

        // Nothing typed: nothing to ask.
        navigator.show();
        clickOn(base, CountsView::newKey);
        page = qobject_cast<CountPage*>(navigator.top());
        QVERIFY(page);
        MessageBox::resetTestHooks();
        leave();
        QCOMPARE(MessageBox::lastText(), QString());
        if (way == "close")
            QVERIFY(!navigator.isVisible());
        else
            QTRY_VERIFY(!page);
    }

    // Two of ten filled send two lines, in the page's order; the page closes and the history
    // reloads.
    void onlyTheFilledFieldsAreSent()
    {
        CountRig t;
        QPointer<CountPage> page = t.open();
        typeCount(page, "eggs", "48");
        typeCount(page, "cola", "0");
        typeCount(page, "rice", "  ");
        const int histories = t.platform.server.count("GET", "/" + kStockBase + "counts");
        press(page, "count-save");
        QTRY_COMPARE(t.posted().size(), 1);
        const QJsonObject body = t.posted().first();
        QCOMPARE(body.value("lines").toArray(), (QJsonArray{QJsonObject{{"materialId", "cola"}, {"counted", 0}},
                                                            QJsonObject{{"materialId", "eggs"}, {"counted", 48}}}));
        QVERIFY(body.contains("note") && body.value("note").isNull());
        QTRY_VERIFY(!page);
        QTRY_COMPARE(t.platform.server.count("GET", "/" + kStockBase + "counts"), histories + 1);
    }

    void kilogramsAreReadOnlyWithTheirSwitch()
    {
        CountRig t;
        QPointer<CountPage> page = t.open();
        typeCount(page, "flour", "1,5");
        press(page, "count-save");
        QTRY_VERIFY(visibleIn(page, "count-error"));
        QCOMPARE(textIn(page, "count-error"), "Invalid value");
        press(page, "count-field-flour-big");
        typeCount(page, "salt", "");
        press(page, "count-save");
        QTRY_COMPARE(t.posted().size(), 1);
        QCOMPARE(t.posted().first().value("lines").toArray(),
                 (QJsonArray{QJsonObject{{"materialId", "flour"}, {"counted", 1500}}}));
        QTRY_VERIFY(!page);
    }

    // Nothing counted is refused even with a note; a note of spaces is sent as null, a note trimmed.
    void emptyStocktakesAndNotes()
    {
        CountRig t;
        QPointer<CountPage> page = t.open();
        QTest::keyClicks(find<QLineEdit>(page, "count-note"), "Inventaire du soir");
        press(page, "count-save");
        QTRY_VERIFY(visibleIn(page, "count-error"));
        QCOMPARE(textIn(page, "count-error"), "Invalid value");
        typeCount(page, "salt", "900");
        press(page, "count-save");
        QTRY_COMPARE(t.posted().size(), 1);
        QCOMPARE(t.posted().first().value("note").toString(), "Inventaire du soir");
        QTRY_VERIFY(!page);

        page = t.open();
        QTest::keyClicks(find<QLineEdit>(page, "count-note"), "    ");
        typeCount(page, "salt", "900");
        press(page, "count-save");
        QTRY_COMPARE(t.posted().size(), 2);
        QVERIFY(t.posted().last().value("note").isNull());
        QTRY_VERIFY(!page);
    }

    // A second press while the first stocktake is on its way sends nothing; a refusal keeps all
    // typed and says why.
    void aDoubleClickSendsOneStocktake()
    {
        CountRig t;
        t.platform.server.holdAll("POST", kStockBase + "counts");
        QPointer<CountPage> page = t.open();
        typeCount(page, "salt", "850");
        QTest::keyClicks(find<QLineEdit>(page, "count-note"), "Soir");
        auto* save = find<QPushButton>(page, "count-save");
        page->scrollArea()->ensureWidgetVisible(save);
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::mouseDClick(save, Qt::LeftButton);
        page->save();
        QVERIFY(!save->isEnabled());
        QTRY_COMPARE(t.platform.server.pending().size(), 1);
        // Anything else asked meanwhile has been answered: the stocktake was sent once.
        awaited(t.stock.loadCounts());
        QCOMPARE(t.posted().size(), 1);
        t.platform.server.pending().first()->respond(FakeResponse::error(400, "VALIDATION_ERROR"));
        QTRY_VERIFY(visibleIn(page, "count-error"));
        QCOMPARE(textIn(page, "count-error"), "Check the values entered");
        QVERIFY(save->isEnabled());
        QCOMPARE(page->input("salt")->field()->text(), "850");
        QCOMPARE(find<QLineEdit>(page, "count-note")->text(), "Soir");
        delete page;
    }

    // The first material carrying the code is marked, brought into sight and takes the keyboard;
    // an unknown code is said and the barcode field keeps it.
    void aScanJumpsToTheFirstMaterialWithTheCode()
    {
        CountRig t;
        QPointer<CountPage> page = t.open({900, 500});
        page->activateWindow();
        scan(page, "5449000000996");
        QCOMPARE(page->focusedId(), std::optional<QString>("cola"));
        QVERIFY(page->card("cola")->scanned());
        QVERIFY(!page->card("fanta")->scanned());
        QCOMPARE(textIn(page->card("cola"), "count-scanned"), "Material \"Cola 33 cl\": enter the counted quantity");
        QTRY_COMPARE(page->focusWidget(), page->input("cola")->field());
        QVERIFY(!visibleIn(page, "count-scan-unknown"));

        scan(page, "6130000000017");
        QTRY_COMPARE(page->focusWidget(), page->input("rice")->field());
        QVERIFY(page->card("rice")->scanned());
        QVERIFY(!page->card("cola")->scanned());
        // The card stands a third of the way down once the scroll has run.
        QScrollArea* scroll = page->scrollArea();
        QTRY_VERIFY(scroll->verticalScrollBar()->value() > 0);
        QTRY_VERIFY(qAbs(page->card("rice")->mapTo(scroll->viewport(), QPoint()).y() -
                         int(CountPage::scanAlignment * scroll->viewport()->height())) <= 2);

        scan(page, "0000");
        QVERIFY(visibleIn(page, "count-scan-unknown"));
        QCOMPARE(textIn(page, "count-scan-unknown"), "No material has this barcode");
        QCOMPARE(page->focusedId(), std::nullopt);
        QCOMPARE(page->focusWidget(), find<QLineEdit>(page, "count-scan"));
        delete page;
    }

    // Typing a count, the storekeeper scans the next material with the cursor still in the field,
    // then in the note: the count and the note keep what was typed, and the page jumps to each
    // material scanned. Save sends what was typed.
    void aReadersBurstInACountJumpsAndLeavesTheCount()
    {
        CountRig t;
        QPointer<CountPage> page = t.open({900, 500});
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
        QLineEdit* cola = page->input("cola")->field();
        cola->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(cola->hasFocus());
        TimedKeys keys(page);
        keys.type("17");
        keys.scan("6130000000017");
        QCOMPARE(cola->text(), "17");
        QCOMPARE(page->focusedId(), std::optional<QString>("rice"));
        QVERIFY(page->card("rice")->scanned());
        QTRY_COMPARE(page->focusWidget(), page->input("rice")->field());

        auto* note = find<QLineEdit>(page, "count-note");
        note->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(note->hasFocus());
        keys.type("Soir");
        keys.scan("0000");
        QCOMPARE(note->text(), "Soir");
        QVERIFY(visibleIn(page, "count-scan-unknown"));

        press(page, "count-save");
        QTRY_COMPARE(t.posted().size(), 1);
        QCOMPARE(t.posted().first(),
                 (QJsonObject{{"note", "Soir"},
                              {"lines", QJsonArray{QJsonObject{{"materialId", "cola"}, {"counted", 17}}}}}));
        QTRY_VERIFY(!page);
    }

    // A code that names no material is said in room kept for it: the count fields below stay
    // under the finger.
    void anUnknownCodeMovesNoField()
    {
        CountRig t;
        QPointer<CountPage> page = t.open({900, 500});
        page->activateWindow();
        settleLayouts(page);
        const QPoint colaAt = page->input("cola")->field()->mapToGlobal(QPoint());
        scan(page, "0000");
        QVERIFY(visibleIn(page, "count-scan-unknown"));
        settleLayouts(page);
        QCOMPARE(page->input("cola")->field()->mapToGlobal(QPoint()), colaAt);
        delete page;
    }

    // A kitchen counts thousands of materials: the page holds the cards near the sight only. A
    // scan of the last material jumps to it without making those between, and takes the keyboard
    // there; Tab then goes through its unit switch to the note, and Shift+Tab back through it to
    // the material before. A count typed at the top, whose card went with its sight, and one typed
    // after a refresh are both sent.
    void aFarScanKeepsEarlierCountsAndTheTabOrder()
    {
        CountRig t;
        const int materials = 2000;
        QJsonArray items = manyMaterials(materials);
        t.answer(stockListAnswer(items));
        t.load();
        QPointer<CountPage> page = t.open({900, 500});
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
        settleLayouts(page);
        QCoreApplication::sendPostedEvents();
        QVERIFY(page->findChildren<CountCard*>().size() < 20);

        typeCount(page, "m0", "5");
        scan(page, QString::number(7000000000000 + materials - 1));
        const QString last = "m" + QString::number(materials - 1);
        QCOMPARE(page->focusedId(), std::optional<QString>(last));
        QTRY_COMPARE(page->focusWidget(), page->input(last)->field());
        QScrollArea* scroll = page->scrollArea();
        QTRY_VERIFY(qAbs(page->card(last)->mapTo(scroll->viewport(), QPoint()).y() -
                         int(CountPage::scanAlignment * scroll->viewport()->height())) <= 2);
        QTRY_VERIFY(!page->card("m0"));
        QVERIFY(page->findChildren<CountCard*>().size() < 20);
        QTest::keyClicks(page->focusWidget(), "7");

        const auto tabs = [&](Qt::Key key, int times) {
            QStringList reached;
            for (int i = 0; i < times; ++i) {
                QTest::keyClick(page->focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                reached << page->focusWidget()->objectName();
            }
            return reached;
        };
        const QString field = "count-field-" + last;
        const QString before = "count-field-m" + QString::number(materials - 2);
        QCOMPARE(tabs(Qt::Key_Tab, 3), (QStringList{field + "-base", field + "-big", "count-note"}));
        QCOMPARE(tabs(Qt::Key_Backtab, 6),
                 (QStringList{field + "-big", field + "-base", field, before + "-big", before + "-base", before}));
        // The field reached is in sight.
        QTRY_VERIFY(page->focusWidget()->visibleRegion().boundingRect().height() == page->focusWidget()->height());

        QJsonObject first = items.at(0).toObject();
        first["onHand"] = 90;
        items.replace(0, first);
        t.answer(stockListAnswer(items));
        t.load();
        QCOMPARE(page->focusWidget(), page->input("m" + QString::number(materials - 2))->field());
        press(page, "count-save");
        QTRY_COMPARE(t.posted().size(), 1);
        QCOMPARE(t.posted().first().value("lines").toArray(),
                 (QJsonArray{QJsonObject{{"materialId", "m0"}, {"counted", 5}},
                             QJsonObject{{"materialId", last}, {"counted", 7}}}));
        QTRY_VERIFY(!page);
    }

    // A count typed, the storekeeper turns the wheel down the list: the card with the keyboard
    // stays, each card stands still where it was while others come and go, and once the keyboard
    // is elsewhere the first card goes. Back at the top, its count is still in its field.
    void aCountSurvivesItsCardScrollingAwayAndBack()
    {
        CountRig t;
        t.answer(stockListAnswer(manyMaterials(300)));
        t.load();
        QPointer<CountPage> page = t.open({900, 500});
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
        settleLayouts(page);
        QTest::mouseClick(page->input("m0")->field(), Qt::LeftButton);
        QTest::keyClicks(page->focusWidget(), "12,5");
        QPointer<CountCard> first = page->card("m0");
        QScrollArea* scroll = page->scrollArea();
        QHash<QString, int> places;
        const auto stillInPlace = [&] {
            for (CountCard* card : page->findChildren<CountCard*>()) {
                const int y = card->mapTo(scroll->widget(), QPoint()).y();
                if (places.value(card->material().id, y) != y)
                    return false;
                places.insert(card->material().id, y);
            }
            return true;
        };
        QVERIFY(stillInPlace());
        for (int notch = 0; notch < 40; ++notch) {
            turnWheel(scroll->viewport());
            QVERIFY(stillInPlace());
        }
        QVERIFY(scroll->verticalScrollBar()->value() > 3 * scroll->viewport()->height());
        QCOMPARE(page->card("m0"), first.data());
        QCOMPARE(page->focusWidget(), first->input()->field());

        find<QLineEdit>(page, "count-note")->setFocus(Qt::OtherFocusReason);
        turnWheel(scroll->viewport());
        QTRY_VERIFY(!first);
        QVERIFY(!page->card("m0"));
        for (int notch = 0; notch < 60 && scroll->verticalScrollBar()->value() > 0; ++notch) {
            const QPointF at(scroll->viewport()->rect().center());
            QWheelEvent up(at, scroll->viewport()->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
            QApplication::sendEvent(scroll->viewport(), &up);
            QVERIFY(stillInPlace());
        }
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
        QVERIFY(page->card("m0"));
        QCOMPARE(page->card("m0")->input()->field()->text(), "12,5");
        delete page;
    }

    // A refresh changes the materials: what was typed stays with its material; a material that
    // leaves the list is not sent.
    void typedQuantitiesSurviveRefreshes()
    {
        CountRig t;
        QPointer<CountPage> page = t.open();
        typeCount(page, "salt", "700");
        typeCount(page, "eggs", "30");
        QJsonArray changed = tenMaterials();
        changed.removeAt(changed.size() - 1);
        QJsonObject salt = changed.at(7).toObject();
        salt["onHand"] = 650;
        changed.replace(7, salt);
        t.answer(stockListAnswer(changed));
        t.load();
        QTRY_VERIFY(!page->card("eggs"));
        QCOMPARE(page->input("salt")->field()->text(), "700");
        press(page, "count-save");
        QTRY_COMPARE(t.posted().size(), 1);
        QCOMPARE(t.posted().first().value("lines").toArray(),
                 (QJsonArray{QJsonObject{{"materialId", "salt"}, {"counted", 700}}}));
        QTRY_VERIFY(!page);
    }

    void theStocktakeScreensInEachLanguageAndTheme_data() { addScreenRows(); }

    void theStocktakeScreensInEachLanguageAndTheme()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        CountRig t{code, brightness};
        awaited(t.stock.loadCounts());
        {
            CountsView view(t.stock, t.themed.locale, {});
            view.resize(1366, 768);
            view.show();
            QVERIFY(saveScreen(&view, "stock-counts-" + tag));
        }
        QPointer<CountPage> page = t.open({1366, 768});
        typeCount(page, "salt", "850");
        scan(page, "5449000000996");
        QTRY_COMPARE(page->focusWidget(), page->input("cola")->field());
        // Once its scroll has run: typing the salt brought the salt into sight first.
        QScrollArea* scroll = page->scrollArea();
        const auto scrolled = [&] {
            const int y = page->card("cola")->mapTo(scroll->viewport(), QPoint()).y();
            const int goal = int(CountPage::scanAlignment * scroll->viewport()->height());
            // Near the top, the page scrolls as far up as it goes.
            return qAbs(y - goal) <= 2 || (scroll->verticalScrollBar()->value() == 0 && y < goal);
        };
        QTRY_VERIFY(scrolled());
        QVERIFY(saveScreen(page, "stock-count-page-" + tag));
        page->resize(900, 700);
        settleLayouts(page);
        delete page;
    }
};

QTEST_MAIN(CountPageTest)
#include "count_page_test.moc"
