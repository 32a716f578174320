/*
 * Checks an order's receipt in its two stages: buildReceipt turns order, menu and language into
 * ReceiptData, and receiptHtml turns that data into a document for one paper width. The first
 * tests compare the data fields directly. The last one parses the HTML back with ReadTicket and
 * looks up texts by class. Orders start as deliveryOrder(), and a case changes its own copy.
 */
#include "tests/restaurant/printing/receipts/receipt_orders.h"
#include "tests/restaurant/printing/tickets/ticket_reading.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_restaurant/menu/domain/menu_lookup.h"
#include "velmora_restaurant/orders/l10n/order_receipt.h"
#include "velmora_restaurant/printing/domain/receipt.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Left-to-right isolate and its closing mark. Comparisons are exact, so expected texts have to
// carry these invisible characters too.
const QString lri = QStringLiteral("\u2066");
const QString pdi = QStringLiteral("\u2069");

// Names for the size and for one of the two options of the couscous line, keyed by item id and
// choice id. Leave opt-9 out, as cashDeliveryReceipt expects its bare id.
MenuLookup menu()
{
    return MenuLookup{{{MenuLookup::key("couscous", "large"), LocalizedText({{"fr", "Grand"}, {"ar", "كبير"}})}},
                      {{MenuLookup::key("couscous", "raisins"), LocalizedText({{"fr", "Raisins secs"}})}}};
}

// Expected money text: the figures inside an isolate, then a no-break space and the unit. A minus
// sign belongs in value, so that it stays inside the isolate with its figures.
QString amount(const char* value, const char* unit = "DA")
{
    return ltrIsolate(QString::fromUtf8(value)) + QChar(QChar::Nbsp) + QString::fromUtf8(unit);
}

} // namespace

class ReceiptTest : public QObject
{
    Q_OBJECT

private slots:
    void cashDeliveryReceipt()
    {
        const ReceiptData data = receipt::buildReceipt(u"fr", deliveryOrder(), menu(), "Dar El Bahdja");
        QCOMPARE(data.number, QString("2207"));
        QCOMPARE(data.typeDetail, QString("Livraison"));
        QCOMPARE(data.time, lri + "11:05" + pdi);
        QCOMPARE(data.lines.size(), 2);
        // Details come in the order size, options, note. An option the menu doesn't know prints
        // its id.
        QCOMPARE(data.lines[0].details,
                 (QStringList{"Taille : Grand", "Suppléments : Raisins secs, opt-9", "Note : Sans oignon"}));
        // The line's totalMinor of 240000 already covers both portions, so the quantity of 2
        // doesn't multiply it again.
        QCOMPARE(data.lines[0].price, amount("2400"));
        QCOMPARE(data.lines[1].details, QStringList{}); // an empty line note adds nothing
        QCOMPARE(data.note, QString("Note de la commande : Sonner deux fois"));
        QCOMPARE(data.totals, (QList<ReceiptTotal>{{"Sous-total", amount("2750"), false},
                                                   {"Frais de livraison", amount("250"), false},
                                                   {"Total", amount("3000"), true}}));
        QCOMPARE(data.collectValue, amount("3000"));
        QCOMPARE(data.paymentText, QString("Paiement en espèces"));
        // Without a code showsQr() is false, as the variants show, so this check also guards the
        // dereference of data.code below.
        QVERIFY(data.showsQr());
        QCOMPARE(receipt::spacedCode(*data.code), QString("KIN V86"));
    }

    void variants_data()
    {
        QTest::addColumn<Order>("order");
        QTest::addColumn<QString>("collect");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<bool>("qr");
        QTest::addColumn<QStringList>("totals");
        Order wallet = deliveryOrder();
        wallet.paymentMethod = PaymentMethod::wallet;
        QTest::newRow("wallet delivery") << wallet << "Nothing"
                                         << "Prepaid from wallet" << true
                                         << QStringList{"Items subtotal", "Delivery fee", "Total"};
        // A zero fee drops its row and a deposit adds one at the end. payableMinor stays 300000,
        // so 3000 is still collected: the builder doesn't take off the deposit of 50000 itself.
        // The QR payload is still set, yet a pickup shows none.
        Order pickup = deliveryOrder();
        pickup.type = OrderType::pickup;
        pickup.typeCode = "PICKUP";
        pickup.deliveryFeeMinor = 0;
        pickup.depositCreditMinor = 50000;
        QTest::newRow("cash pickup keeps no QR") << pickup << amount("3000") << "Cash payment" << false
                                                 << QStringList{"Items subtotal", "Total", "Booking deposit deducted"};
        Order noQr = deliveryOrder();
        noQr.handoverQr.reset();
        QTest::newRow("delivery without QR") << noQr << amount("3000") << "Cash payment" << false
                                             << QStringList{"Items subtotal", "Delivery fee", "Total"};
        // The payload alone isn't enough: without the code to read out, the QR block goes as well.
        Order noCode = deliveryOrder();
        noCode.handoverCode.reset();
        QTest::newRow("QR without code") << noCode << amount("3000") << "Cash payment" << false
                                         << QStringList{"Items subtotal", "Delivery fee", "Total"};
    }

    void variants()
    {
        QFETCH(Order, order);
        QFETCH(QString, collect);
        QFETCH(QString, payment);
        QFETCH(bool, qr);
        QFETCH(QStringList, totals);
        // With an empty menu the size detail disappears, while the options fall back to their ids,
        // as the last comparison expects.
        const ReceiptData data = receipt::buildReceipt(u"en", order, MenuLookup{}, "Dar");
        QCOMPARE(data.collectValue, collect);
        QCOMPARE(data.paymentText, payment);
        QCOMPARE(data.showsQr(), qr);
        QStringList labels;
        for (const ReceiptTotal& total : data.totals)
            labels.append(total.label);
        QCOMPARE(labels, totals);
        // The deposit is the last row and carries a minus sign: 50000 becomes -500.
        if (order.depositCreditMinor > 0)
            QCOMPARE(data.totals.last().value, amount("-500"));
        QCOMPARE(data.lines[0].details, QStringList{"Extras: raisins, opt-9"} << "Note: Sans oignon");
    }

    void tableOrderNamesItsTable()
    {
        Order table = deliveryOrder();
        table.type = OrderType::table;
        table.typeCode = "TABLE";
        table.tableLabel = "12";
        QCOMPARE(receipt::buildReceipt(u"ar", table, menu(), "").typeDetail, QString("من الطاولة — الطاولة 12"));
        QCOMPARE(receipt::buildReceipt(u"en", table, menu(), "").typeDetail, QString("Dine-in — Table 12"));
    }

    // A six-character code is split in the middle, while the codes of eight and four characters
    // stay whole.
    void spacedCodes()
    {
        QCOMPARE(receipt::spacedCode("KINV86"), QString("KIN V86"));
        QCOMPARE(receipt::spacedCode("KINV8612"), QString("KINV8612"));
        QCOMPARE(receipt::spacedCode("AB12"), QString("AB12"));
    }

    // The printed document: the number size follows the paper, the QR block only with payload and
    // code, every text escaped.
    void documentFollowsThePaper()
    {
        ReceiptData data = receipt::buildReceipt(u"ar", deliveryOrder(), menu(), "Dar <El> \"Bahdja\" & fils");
        const QString wide = receipt::receiptHtml(data, u"ar", 80);
        const QString narrow = receipt::receiptHtml(data, u"ar", 58);
        QVERIFY(wide.contains(".no{text-align:center;font-weight:900;font-size:52px"));
        QVERIFY(narrow.contains(".no{text-align:center;font-weight:900;font-size:42px"));
        QVERIFY(narrow.startsWith("<!doctype html><html lang=\"ar\" dir=\"rtl\">"));
        const ReadTicket ticket{wide};
        QVERIFY(ticket.doc.rtl);
        QCOMPARE(ticket.texts("name"), QStringList{"Dar <El> \"Bahdja\" & fils"});
        // Looks at the raw source, because ReadTicket gives the texts back with their entities
        // already decoded.
        QVERIFY(wide.contains("Dar &lt;El&gt; &quot;Bahdja&quot; &amp; fils"));
        QCOMPARE(ticket.texts("code"), QStringList{"KIN V86"});
        QCOMPARE(ticket.all("qr").size(), 1);
        QCOMPARE(ticket.texts("brand"), QStringList{"Velmora"});
        QCOMPARE(ticket.texts("p").first(), amount("2400", "دج"));

        // A hand-over text that no QR code can hold prints the receipt without the picture.
        for (const QString& payload : {QString(), QString(8000, u'x')}) {
            // Works on a copy, so data keeps its readable payload for the steps below. The two
            // payloads are an empty one and one of 8000 characters, above the 7089 digits that the
            // largest QR code holds.
            ReceiptData unreadable = data;
            unreadable.qrPayload = payload;
            const ReadTicket printed{receipt::receiptHtml(unreadable, u"ar", 80)};
            QVERIFY(printed.all("qr").isEmpty());
            QCOMPARE(printed.texts("code"), QStringList{"KIN V86"});
            QCOMPARE(printed.texts("brand"), QStringList{"Velmora"});
        }

        // The payload is still good here, so the missing code alone removes the picture.
        data.code.reset();
        QVERIFY(ReadTicket(receipt::receiptHtml(data, u"ar", 80)).all("qr").isEmpty());
        // This note closes its own element and opens a second brand line. It must come back as
        // plain text, with the brand still there once.
        data.note = QStringLiteral("</div><div class=\"brand\">x");
        const ReadTicket noted{receipt::receiptHtml(data, u"fr", 80)};
        QCOMPARE(noted.texts("note"), QStringList{*data.note});
        QCOMPARE(noted.texts("brand"), QStringList{"Velmora"});
    }
};

// Building and parsing HTML needs no fonts or painting here, so a core application is enough.
QTEST_GUILESS_MAIN(ReceiptTest)
#include "receipt_test.moc"
