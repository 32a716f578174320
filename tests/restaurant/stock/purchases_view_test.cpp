// The purchases section: the suppliers, the recent invoices and what is owed, the supplier dialog
// and the purchase dialog, against the fake platform through the real client and controller.
#include "tests/restaurant/stock/purchases_rig.h"
#include "tests/support/drain_events.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_restaurant/stock/ui/purchase_dialog.h"
#include "velmora_restaurant/stock/ui/purchases_view.h"
#include "velmora_restaurant/stock/ui/statement_dialog.h"
#include "velmora_restaurant/stock/ui/supplier_dialog.h"

#include <QJsonArray>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace purchases_view {

// The view belongs to the derived struct, so it is built after the controller and the locale it is
// given, and destroyed before them.
struct ViewRig : PurchasesRig
{
    std::unique_ptr<PurchasesView> view;

    explicit ViewRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light,
                     bool loaded = true)
        : PurchasesRig(code, brightness)
    {
        // With `loaded` false the view comes up before any purchasing data, which lets a test
        // replace answers first and then watch the view follow the load.
        if (loaded)
            loadPurchases();
        view = std::make_unique<PurchasesView>(stock, themed.locale);
        view->resize(900, 1400);
        view->show();
    }

    // Some texts are `BidiText` widgets and others are not; looking for the first kind and falling
    // back to `textIn` lets tests use a key without knowing which it is.
    QString text(const QString& key) const
    {
        if (auto* bidi = find<BidiText>(view.get(), key))
            return bidi->text();
        return textIn(view.get(), key);
    }

    // Callers check the result before using it, since the dialog may not have opened.
    PurchaseDialog* openPurchase()
    {
        clickOn(view.get(), "purchase-new");
        return waitForDialog<PurchaseDialog>(PurchaseDialog::testKey);
    }
};

// Expected amounts go through the application's own formatter, in English, so it fits rigs built
// with the default language. The call is qualified because this function hides the other one
// inside the namespace.
QString money(qint64 minor)
{
    return velmora::money(u"en", minor);
}

// A missing widget gives the same empty string as an empty text, so comparing with an expected
// text fails in both cases without a null dereference.
QString bidiIn(const QWidget* root, const QString& key)
{
    auto* text = find<BidiText>(root, key);
    return text ? text->text() : QString();
}

// Whether `control` paints any pixel of about `colour`.
bool paints(QWidget* control, const QColor& colour)
{
    // The image may be larger than the widget on a scaled screen, so the loops run over the
    // image's own size.
    const QImage image = control->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel may be off by up to 23, which lets in smoothed edges: a red of 200
            // matches from 177 to 223. Mostly transparent pixels are left out, as their colour
            // says little about what is seen.
            if (pixel.alpha() > 200 && qAbs(pixel.red() - colour.red()) < 24 &&
                qAbs(pixel.green() - colour.green()) < 24 && qAbs(pixel.blue() - colour.blue()) < 24)
                return true;
        }
    }
    return false;
}

void closeDialogs()
{
    // Qt returns this list by value, so closing a dialog does not change the list being walked.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
    }
}

} // namespace purchases_view

using namespace purchases_view;

class PurchasesViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, failed ones included. A
    // dialog left open by a failed assertion would otherwise still be there for the next test's
    // `waitForDialog`.
    void cleanup() { closeDialogs(); }

    void listsSuppliersPurchasesAndDebts()
    {
        ViewRig t;
        // Every supplier is listed, the stopped one too; phone and note under the name.
        for (const char* id : {"s-mill", "s-dairy", "s-old"})
            QVERIFY(visibleIn(t.view.get(), QStringLiteral("supplier-") + id));
        // A phone number is wrapped in a left-to-right isolate, so that its groups keep their
        // order inside Arabic text; a note is shown as it came. With neither, the line is empty.
        QCOMPARE(t.text("supplier-facts-s-mill"), ltrIsolate(u"0550 12 34 56"));
        QCOMPARE(t.text("supplier-facts-s-dairy"), QStringLiteral("Livre le mardi"));
        QCOMPARE(t.text("supplier-facts-s-old"), QString());

        // Total less paid: 1005000 - 300000 for p1 and 50000 - 0 for p3.
        QCOMPARE(t.text("purchase-debt-p1"), "Due " + money(705000));
        QCOMPARE(t.text("purchase-debt-p3"), "Due " + money(50000));
        QVERIFY(!visibleIn(t.view.get(), "purchase-debt-p2")); // paid in full when nothing is said
        QVERIFY(!visibleIn(t.view.get(), "purchase-debt-p4")); // paid more than the total
        auto* p2 = find<QAbstractButton>(t.view.get(), "purchase-p2");
        // `findChild` returns the first label found in the row, and that has to be the one with
        // the supplier's name. A purchase without a name shows this wording in its place.
        QVERIFY(p2->findChild<QLabel*>()->text() == QStringLiteral("No supplier"));
        auto* p1 = find<QAbstractButton>(t.view.get(), "purchase-p1");
        QStringList p1Texts;
        for (const BidiText* text : p1->findChildren<BidiText*>())
            p1Texts << text->text();
        // The date, the count and the invoice number are isolated one by one, so the separators
        // and the words between them follow the direction of the interface.
        QVERIFY(p1Texts.contains(ltrIsolate(u"2026-03-01") + " · " + ltrIsolate(u"2") + " materials · " +
                                 ltrIsolate(u"MED-2291")));

        QCOMPARE(t.text("debts-total"), "Outstanding " + money(755000));
        QCOMPARE(t.text("debts-overdue"), "Overdue " + money(705000));
        QVERIFY(visibleIn(t.view.get(), "debt-s-mill"));
        QVERIFY(visibleIn(t.view.get(), "debt-s-dairy"));
    }

    // Lists far longer than a screen, or than asked for, or one record sent again and again: the
    // first rows show at once, the view makes only a few batches of rows, keeps no more purchases
    // than it asked for and one row per id.
    void longListsStayLight_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("most");
        QTest::addColumn<int>("kept");

        // `make` gets the index. The builders below turn it into distinct ids, while the rows
        // about repeated records ignore it and send the same id 2,000 times.
        const auto many = [](int count, const std::function<QJsonObject(int)>& make) {
            QJsonArray list;
            for (int i = 0; i < count; ++i)
                list.append(make(i));
            return list;
        };
        const auto supplier = [](int i) {
            return QJsonObject{{"id", QStringLiteral("s%1").arg(i)}, {"name", QStringLiteral("Fournisseur %1").arg(i)}};
        };
        const auto purchase = [](int i) {
            return QJsonObject{{"id", QStringLiteral("p%1").arg(i)},
                               {"date", "2026-03-01"},
                               {"totalMinor", 1000 + i},
                               {"lines", 1},
                               {"supplierName", "Moulins El Djazair"}};
        };
        const auto debt = [](int i) {
            return QJsonObject{{"id", QStringLiteral("s%1").arg(i)},
                               {"name", QStringLiteral("Fournisseur %1").arg(i)},
                               {"balanceMinor", 5000},
                               {"overdueMinor", 0}};
        };
        const auto debts = [](const QJsonArray& list) {
            return QJsonObject{{"suppliers", list}, {"totalMinor", 5000}, {"overdueMinor", 0}};
        };
        // A ceiling on the row widgets made, not on the records: the controller still keeps all
        // 2,000 suppliers or debts, and the rest of the rows wait until they are needed.
        const int most = 3 * LazyRows::batch;
        // The pattern wants digits right after the letter, so `supplier-s0` counts as a row and
        // its inner text `supplier-facts-s0` does not.
        QTest::newRow("2,000 suppliers") << "suppliers" << QJsonObject{{"items", many(2000, supplier)}}
                                         << "supplier-s\\d+"
                                         << "supplier-s0" << most << 2000;
        QTest::newRow("a supplier 2,000 times")
            << "suppliers"
            << QJsonObject{{"items", many(2000,
                                          [](int) {
                                              return QJsonObject{{"id", "s7"}, {"name", "Laiterie"}};
                                          })}}
            << "supplier-s\\d+"
            << "supplier-s7" << 1 << 1;
        // The server sends more than it was asked for, so the surplus has to be dropped on this
        // side: 60 are kept, and at most 60 rows made.
        QTest::newRow("2,000 purchases for 60 asked")
            << "purchases" << QJsonObject{{"items", many(2000, purchase)}} << "purchase-p\\d+"
            << "purchase-p0" << 60 << 60;
        QTest::newRow("a purchase 2,000 times")
            << "purchases" << QJsonObject{{"items", many(2000, [&](int) { return purchase(3); })}} << "purchase-p\\d+"
            << "purchase-p3" << 1 << 1;
        QTest::newRow("2,000 debts") << "payables" << debts(many(2000, debt)) << "debt-s\\d+"
                                     << "debt-s0" << most << 2000;
        QTest::newRow("a debt 2,000 times")
            << "payables" << debts(many(2000, [&](int) { return debt(5); })) << "debt-s\\d+"
            << "debt-s5" << 1 << 1;
    }
    void longListsStayLight()
    {
        QFETCH(QString, route);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, rows);
        QFETCH(QString, first);
        QFETCH(int, most);
        QFETCH(int, kept);
        // The view starts empty and the answer is replaced before the first load, so the long list
        // reaches a view that is already on screen.
        ViewRig t(QStringLiteral("en"), VmBrightness::light, false);
        t.platform.server.on("GET", kStockBase + route, FakeResponse::json(answer));
        t.loadPurchases();
        QTRY_VERIFY(visibleIn(t.view.get(), first));
        // Row building that was put off to the event loop has to run before the count; otherwise
        // the count could pass simply because it came too early.
        drainPostedEvents();
        const int made = madeIn(t.view.get(), rows);
        QVERIFY2(made <= most, qPrintable(QString::number(made)));
        // The widgets made and the records held are checked apart: a view could stay light while
        // the controller kept 2,000 copies of one record.
        const int held = route == u"suppliers"   ? int(t.stock.suppliers().size())
                         : route == u"purchases" ? int(t.stock.purchases().size())
                                                 : int(t.stock.payables().suppliers.size());
        QCOMPARE(held, kept);
    }

    // A payment made since the invoice was recorded counts: the list owes what the invoice's detail
    // and the debts owe, and an invoice paid off since shows no due at all.
    void aPurchaseShowsWhatIsOwedNow()
    {
        ViewRig t(QStringLiteral("en"), VmBrightness::light, false);
        QJsonArray purchases = PurchasesRig::purchases();
        QJsonObject p1 = purchases.at(0).toObject();
        // `paidMinor` stays at 300000, which alone would give 705000. The expected 604950
        // therefore shows that `remainingMinor`, when sent, wins over total less paid.
        p1.insert("remainingMinor", 604950);
        purchases.replace(0, p1);
        QJsonObject p3 = purchases.at(2).toObject();
        // Total less paid would still give 50000 here. A remaining amount of 0 has to be taken as
        // an answer and not as a missing field.
        p3.insert("remainingMinor", 0);
        purchases.replace(2, p3);
        t.platform.server.on("GET", kStockBase + "purchases", FakeResponse::json(QJsonObject{{"items", purchases}}));
        t.loadPurchases();
        QTRY_COMPARE(t.text("purchase-debt-p1"), "Due " + money(604950));
        QVERIFY(!visibleIn(t.view.get(), "purchase-debt-p3"));
    }

    // Who is late shows in red, balance and due date together; a single centime counts.
    void overdueSuppliersShowInTheErrorColour_data()
    {
        QTest::addColumn<qint64>("overdue");
        QTest::addColumn<bool>("red");
        QTest::newRow("nothing late") << qint64(0) << false;
        QTest::newRow("one centime late") << qint64(1) << true;
    }

    void overdueSuppliersShowInTheErrorColour()
    {
        QFETCH(qint64, overdue);
        QFETCH(bool, red);
        // The plain rig is used so that the view can be built after the changed debts are loaded.
        PurchasesRig t;
        QJsonObject owed{
            {"suppliers",
             QJsonArray{QJsonObject{
                 {"id", "s-x"}, {"balanceMinor", 1250}, {"overdueMinor", overdue}, {"nextDueDate", "2026-04-01"}}}},
            {"totalMinor", 1250},
            {"overdueMinor", overdue}};
        t.platform.server.on("GET", kStockBase + "payables", FakeResponse::json(owed));
        t.loadPurchases();
        PurchasesView view(t.stock, t.themed.locale);
        view.resize(900, 1200);
        view.show();
        // The overall overdue line follows the same amount: hidden at 0, shown from one centime.
        QCOMPARE(visibleIn(&view, "debts-overdue"), red);
        auto* row = find<QAbstractButton>(&view, "debt-s-x");
        QVERIFY(row);
        // A supplier without a name is listed all the same.
        QCOMPARE(row->findChild<QLabel*>()->text(), QString());
        // The balance takes the normal text colour when nothing is late, while the due date takes
        // the muted one; once something is late both take the error colour.
        const QColor expected = red ? vm(&view).error : vm(&view).text;
        QStringList texts;
        for (BidiText* text : row->findChildren<BidiText*>()) {
            texts << text->text();
            if (text->text() == money(1250))
                QCOMPARE(text->palette().color(QPalette::WindowText), expected);
            else
                QCOMPARE(text->palette().color(QPalette::WindowText), red ? vm(&view).error : vm(&view).textMuted);
        }
        // The exact list also proves that the loop above saw both texts; with none found it would
        // have compared nothing and passed.
        QCOMPARE(texts, (QStringList{"Due " + ltrIsolate(u"2026-04-01"), money(1250)}));
    }

    // Before the first answer, and with nothing on record: the actions and three empty lines.
    void emptyBeforeAndWithoutRecords()
    {
        PurchasesRig t;
        t.platform.server.on("GET", kStockBase + "suppliers", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        t.platform.server.on("GET", kStockBase + "purchases", FakeResponse::json(QJsonObject{{"items", QJsonArray{}}}));
        // An empty object, without the list or the totals, has to read as no debts and not as a
        // failed load.
        t.platform.server.on("GET", kStockBase + "payables", FakeResponse::json(QJsonObject{}));
        PurchasesView view(t.stock, t.themed.locale);
        view.resize(900, 900);
        view.show();
        // The load stands at the end of the body, so the first pass looks at the view before any
        // answer and the second after three empty ones. Both must show the same.
        for (int pass = 0; pass < 2; ++pass) {
            for (const char* key :
                 {"purchase-new", "supplier-new", "debts-empty", "suppliers-empty", "purchases-empty"})
                QVERIFY2(visibleIn(&view, key), key);
            t.loadPurchases();
        }
        QCOMPARE(textIn(&view, "debts-empty"), QStringLiteral("No supplier debts."));
    }

    // A first load refused shows its error with Retry; a later refusal keeps what was listed.
    void aFailedFirstLoadOffersRetry()
    {
        ViewRig t{QStringLiteral("en"), VmBrightness::light, false};
        // Only the purchases are refused. The suppliers and the debts are answered, yet on a first
        // load the whole section gives way to the error, its actions included.
        t.platform.server.on("GET", kStockBase + "purchases", FakeResponse::error(503, "DOWN"));
        t.loadPurchases();
        QTRY_VERIFY(visibleIn(t.view.get(), "purchases-error"));
        QCOMPARE(textIn(t.view.get(), "purchases-error"), QStringLiteral("Something went wrong"));
        QVERIFY(!visibleIn(t.view.get(), "purchase-new"));
        t.platform.server.on("GET", kStockBase + "purchases",
                             FakeResponse::json(QJsonObject{{"items", PurchasesRig::purchases()}}));
        // The good answer is registered before the click, because Retry sends the requests again
        // at once.
        clickOn(t.view.get(), "purchases-error-retry");
        QTRY_VERIFY(visibleIn(t.view.get(), "purchase-p1"));
        t.platform.server.on("GET", kStockBase + "purchases", FakeResponse::error(503, "DOWN"));
        t.loadPurchases();
        // The refusal is still recorded in the controller; what changes after a first success is
        // that the rows stay in view.
        QCOMPARE(t.stock.error(), StockError::generic);
        QVERIFY(visibleIn(t.view.get(), "purchase-p1"));
    }

    void addingASupplier()
    {
        ViewRig t;
        clickOn(t.view.get(), "supplier-new");
        // The dialog may be deleted once it closes. `QPointer` then turns null, which the wait for
        // its closing tests first.
        QPointer<SupplierDialog> dialog = waitForDialog<SupplierDialog>(SupplierDialog::testKey);
        QVERIFY(dialog);
        typeInto(dialog, "supplier-name", "   ");
        clickOn(dialog, "supplier-save");
        QCOMPARE(textIn(dialog, StockFormDialog::errorKey), QStringLiteral("Invalid value"));
        // A name of spaces is refused in the dialog itself, so no request leaves.
        QCOMPARE(t.platform.server.count("POST", "/" + kStockBase + "suppliers"), 0);

        // Refused: the dialog stays with what was typed.
        t.platform.server.on("POST", kStockBase + "suppliers", FakeResponse::error(409, "SUPPLIER_EXISTS"));
        typeInto(dialog, "supplier-name", "  Boucherie Amine ");
        typeInto(dialog, "supplier-phone", " 0661 00 11 22 ");
        clickOn(dialog, "supplier-save");
        QTRY_COMPARE(t.platform.server.count("POST", "/" + kStockBase + "suppliers"), 1);
        // The count rises when the request arrives, before its answer is handled. Save being
        // enabled again marks the end of that handling, so the checks after it look at the refused
        // state.
        QTRY_VERIFY(find<QPushButton>(dialog, "supplier-save")->isEnabled());
        QVERIFY(dialog->isVisible());
        // The field keeps its spaces: trimming applies to what is sent, not to what the user sees.
        QCOMPARE(find<QLineEdit>(dialog, "supplier-name")->text(), QStringLiteral("  Boucherie Amine "));

        t.platform.server.on("POST", kStockBase + "suppliers", FakeResponse::json(QJsonObject{{"id", "s-new"}}));
        // Counted beforehand because the rig has already loaded the list; the check at the end is
        // on the difference.
        const int listed = t.platform.server.count("GET", "/" + kStockBase + "suppliers");
        clickOn(dialog, "supplier-save");
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        // Name and phone go out trimmed, and the note left blank is sent as an explicit null.
        QCOMPARE(t.lastBody("POST", "suppliers"),
                 (QJsonObject{{"name", "Boucherie Amine"}, {"phone", "0661 00 11 22"}, {"note", QJsonValue()}}));
        // The controller reloaded the materials, then the suppliers with the new one.
        QCOMPARE(t.platform.server.count("GET", "/" + kStockBase + "suppliers"), listed + 1);
    }

    void aNewPurchaseDialog()
    {
        ViewRig t;
        PurchaseDialog* dialog = t.openPurchase();
        QVERIFY(dialog);
        // The lone line's cross cannot remove it, and does not look as if it could.
        QVERIFY(!find<QToolButton>(dialog, "purchase-remove-0")->isEnabled());
        QVERIFY(!paints(find<QToolButton>(dialog, "purchase-remove-0"), vm(dialog).error));
        QCOMPARE(find<QLineEdit>(dialog, "purchase-date")->text(), QDate::currentDate().toString("yyyy-MM-dd"));
        // Active suppliers only, after "No supplier".
        auto* suppliers = find<QComboBox>(dialog, "purchase-supplier");
        QStringList offered;
        for (int i = 0; i < suppliers->count(); ++i)
            offered << suppliers->itemText(i);
        // `s-old` is missing because it is marked inactive, although the section behind the dialog
        // still lists it.
        QCOMPARE(offered, (QStringList{"No supplier", "Moulins El Djazair", "Laiterie Soummam"}));
        // Without a material the segments name the units in general; flour is bought in bags.
        QCOMPARE(find<QAbstractButton>(dialog, "purchase-unit-0-PURCHASE")->text(), QStringLiteral("Purchase unit"));
        QCOMPARE(find<QAbstractButton>(dialog, "purchase-unit-0-BASE")->text(), QStringLiteral("Usage unit"));
        choose(dialog, "purchase-material-0", "flour");
        QCOMPARE(find<QAbstractButton>(dialog, "purchase-unit-0-PURCHASE")->text(), QStringLiteral("bag"));
        QCOMPARE(find<QAbstractButton>(dialog, "purchase-unit-0-BASE")->text(), QStringLiteral("g"));
        // Oil brings back the general wording, so the flour's "bag" must not linger from the
        // earlier choice.
        choose(dialog, "purchase-material-0", "oil");
        QCOMPARE(find<QAbstractButton>(dialog, "purchase-unit-0-PURCHASE")->text(), QStringLiteral("Purchase unit"));

        clickOn(dialog, "purchase-add-line");
        QTRY_VERIFY(visibleIn(dialog, "purchase-material-1"));
        QVERIFY(find<QToolButton>(dialog, "purchase-remove-0")->isEnabled());
        QVERIFY(find<QToolButton>(dialog, "purchase-remove-1")->isEnabled());
        QVERIFY(paints(find<QToolButton>(dialog, "purchase-remove-0"), vm(dialog).error));
        // Removing the first line keeps the second with what it holds.
        typeInto(dialog, "purchase-qty-1", "7");
        clickOn(dialog, "purchase-remove-0");
        QTRY_VERIFY(!visibleIn(dialog, "purchase-material-1"));
        QCOMPARE(dialog->draft().lines.size(), 1);
        QCOMPARE(find<QLineEdit>(dialog, "purchase-qty-0")->text(), QStringLiteral("7"));
        QVERIFY(!find<QToolButton>(dialog, "purchase-remove-0")->isEnabled());
    }

    void scanningFillsTheFirstEmptyLineThenAppends()
    {
        ViewRig t;
        PurchaseDialog* dialog = t.openPurchase();
        QVERIFY(dialog);
        QVERIFY(find<QLineEdit>(dialog, "purchase-scan"));
        // An unknown barcode changes the note and leaves the lines alone.
        dialog->onScan(QStringLiteral("000"));
        QCOMPARE(textIn(dialog, "purchase-scan-note"), QStringLiteral("No material has this barcode"));
        QCOMPARE(dialog->draft().lines.size(), 1);
        // Typing the code and pressing Return takes the path of the scan field; the calls to
        // `onScan` enter directly. Both have to fill lines in the same way.
        typeInto(dialog, "purchase-scan", "5449000000996");
        QTest::keyClick(find<QLineEdit>(dialog, "purchase-scan"), Qt::Key_Return);
        QTRY_COMPARE(dialog->draft().lines.value(0).materialId, std::optional<QString>("cola"));
        QCOMPARE(textIn(dialog, "purchase-scan-note"), QStringLiteral("Scanned: Cola 33 cl"));
        dialog->onScan(QStringLiteral("6130000000017"));
        QTRY_COMPARE(dialog->draft().lines.size(), 2);
        QCOMPARE(dialog->draft().lines[1].materialId, std::optional<QString>("rice"));
        QTRY_COMPARE(find<QComboBox>(dialog, "purchase-material-1")->currentData().toString(), QStringLiteral("rice"));
        // Cola is already on the first line, so the count stays at two, but the note still
        // confirms the scan.
        dialog->onScan(QStringLiteral("5449000000996"));
        QCOMPARE(dialog->draft().lines.size(), 2);
        QCOMPARE(textIn(dialog, "purchase-scan-note"), QStringLiteral("Scanned: Cola 33 cl"));
    }

    // The total follows what is typed; Save sends the invoice and closes once it was taken.
    void recordingAnInvoiceOnCredit()
    {
        ViewRig t;
        QPointer<PurchaseDialog> dialog = t.openPurchase();
        QVERIFY(dialog);
        choose(dialog, "purchase-material-0", "flour");
        typeInto(dialog, "purchase-qty-0", "2");
        typeInto(dialog, "purchase-price-0", "1800");
        // 2 bags at 1800 is 360000. The oil then adds 500 x 50 = 25000, which gives the 385000
        // checked further down.
        QCOMPARE(bidiIn(dialog, "purchase-total"), "Total " + money(360000));
        clickOn(dialog, "purchase-add-line");
        QTRY_VERIFY(visibleIn(dialog, "purchase-material-1"));
        choose(dialog, "purchase-material-1", "oil");
        clickOn(dialog, "purchase-unit-1-BASE");
        typeInto(dialog, "purchase-qty-1", "500");
        typeInto(dialog, "purchase-price-1", "0,5");
        QCOMPARE(bidiIn(dialog, "purchase-total"), "Total " + money(385000));
        typeInto(dialog, "purchase-invoice", " F-88 ");
        typeInto(dialog, "purchase-paid", "1000");
        typeInto(dialog, "purchase-date", "2026-03-14");
        typeInto(dialog, "purchase-due", " 2026-04-01 ");

        // A debt needs a supplier; nothing goes out.
        clickOn(dialog, "purchase-save");
        QCOMPARE(textIn(dialog, StockFormDialog::errorKey),
                 QStringLiteral("A debt needs a supplier: pick one or pay in full."));
        QCOMPARE(t.platform.server.count("POST", "/" + kStockBase + "purchases"), 0);

        choose(dialog, "purchase-supplier", "s-mill");
        // Taken just before the save that should succeed, so that the one reload it causes can be
        // told from those of the rig.
        const int reloads = t.platform.server.count("GET", "/" + kStockBase + "payables");
        clickOn(dialog, "purchase-save");
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        const QJsonObject sent = t.lastBody("POST", "purchases");
        // `QJsonObject::keys()` returns the keys sorted, so this list is alphabetical. Comparing
        // all of them also catches a field that should not be sent.
        QCOMPARE(sent.keys(), (QStringList{"date", "dueDate", "invoiceNo", "lines", "paidMinor", "supplierId"}));
        QCOMPARE(sent.value("supplierId").toString(), QStringLiteral("s-mill"));
        QCOMPARE(sent.value("invoiceNo").toString(), QStringLiteral("F-88"));
        QCOMPARE(sent.value("paidMinor").toInteger(), 100000);
        QCOMPARE(sent.value("dueDate").toString(), QStringLiteral("2026-04-01"));
        QCOMPARE(sent.value("date").toString(), QStringLiteral("2026-03-14"));
        QCOMPARE(sent.value("lines").toArray(),
                 (QJsonArray{
                     QJsonObject{{"materialId", "flour"}, {"qty", 2}, {"unit", "PURCHASE"}, {"unitPriceMinor", 180000}},
                     QJsonObject{{"materialId", "oil"}, {"qty", 500}, {"unit", "BASE"}, {"unitPriceMinor", 50}}}));
        // A new invoice can change what is owed, so the debts are fetched once more after it is
        // saved.
        QCOMPARE(t.platform.server.count("GET", "/" + kStockBase + "payables"), reloads + 1);
    }

    void aRefusedInvoiceKeepsWhatWasTyped()
    {
        ViewRig t;
        // The values typed below pass the dialog's own checks, so the request does go out and the
        // refusal comes from the server, whose code is turned into a readable message.
        t.platform.server.on("POST", kStockBase + "purchases", FakeResponse::error(400, "LINE_INVALID"));
        PurchaseDialog* dialog = t.openPurchase();
        QVERIFY(dialog);
        choose(dialog, "purchase-material-0", "rice");
        typeInto(dialog, "purchase-qty-0", "5");
        typeInto(dialog, "purchase-price-0", "80");
        clickOn(dialog, "purchase-save");
        QTRY_COMPARE(textIn(dialog, StockFormDialog::errorKey), QStringLiteral("Check the values entered"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(find<QLineEdit>(dialog, "purchase-price-0")->text(), QStringLiteral("80"));
        QVERIFY(find<QPushButton>(dialog, "purchase-save")->isEnabled());
    }

    void thePurchasesInEachLanguageAndTheme_data() { addScreenRows(); }

    void thePurchasesInEachLanguageAndTheme()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        ViewRig t{code, brightness};
        // A Latin name starts the line in Arabic too.
        const Qt::Alignment start = code == u"ar" ? Qt::AlignRight : Qt::AlignLeft;
        // The name is the first label in the row. Its alignment has to come from the language of
        // the interface, not from the script of the name.
        QVERIFY(find<QAbstractButton>(t.view.get(), "supplier-s-mill")->findChild<QLabel*>()->alignment() & start);
        QVERIFY(find<QAbstractButton>(t.view.get(), "debt-s-mill")->findChild<QLabel*>()->alignment() & start);
        t.view->resize(1366, 768);
        QVERIFY(saveScreen(t.view.get(), "stock-purchases-" + tag));
        // The narrower size is the harder one for long translations. The layouts must settle after
        // the resize before cut texts are looked for, or the old geometry would be measured.
        t.view->resize(900, 700);
        settleLayouts(t.view.get());
        QVERIFY2(cutTexts(t.view.get()).isEmpty(), qPrintable(cutTexts(t.view.get()).join('\n')));

        PurchaseDialog* dialog = t.openPurchase();
        QVERIFY(dialog);
        QVERIFY(saveScreen(dialog, "stock-purchase-dialog-empty-" + tag));
        choose(dialog, "purchase-supplier", "s-mill");
        choose(dialog, "purchase-material-0", "flour");
        typeInto(dialog, "purchase-qty-0", "4");
        typeInto(dialog, "purchase-price-0", "1800");
        clickOn(dialog, "purchase-add-line");
        QTRY_VERIFY(visibleIn(dialog, "purchase-material-1"));
        choose(dialog, "purchase-material-1", "cola");
        typeInto(dialog, "purchase-qty-1", "2");
        typeInto(dialog, "purchase-price-1", "2400");
        // 4 x 1800 + 2 x 2400 is 12000 DA, so 3000 leaves a debt, and the supplier and the due
        // date both come into play in the picture.
        typeInto(dialog, "purchase-paid", "3000");
        typeInto(dialog, "purchase-due", "2026-04-01");
        // Cola is already on the second line, so this brings up the scan note without adding a
        // line.
        dialog->onScan(QStringLiteral("5449000000996"));
        QVERIFY(saveScreen(dialog, "stock-purchase-dialog-filled-" + tag));
        // 99999 is above the total of 12000, so the dialog refuses by itself and the error is
        // there at once, with no answer to wait for.
        typeInto(dialog, "purchase-paid", "99999");
        clickOn(dialog, "purchase-save");
        QVERIFY(visibleIn(dialog, StockFormDialog::errorKey));
        QVERIFY(saveScreen(dialog, "stock-purchase-dialog-error-" + tag));
    }
};

// Widgets need a full `QApplication`, which this macro creates when the test is built with Qt
// Widgets.
QTEST_MAIN(PurchasesViewTest)
#include "purchases_view_test.moc"
