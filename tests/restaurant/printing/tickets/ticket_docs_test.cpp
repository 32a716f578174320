/*
 * Follows server ticket data from JSON to paper. The print_docs builders take sample data, the
 * strings of a language and a paper width, and ReadTicket parses their HTML so that the tests can
 * compare texts by class and rows by label and value. Variants are altered copies of the samples,
 * made with with() and without(). The rendering test goes further: it paints the parsed document,
 * records what was drawn and matches that against the document's own order. It relies on the fonts
 * that initTestCase loads first.
 */
#include "tests/restaurant/printing/tickets/ticket_data.h"
#include "tests/restaurant/printing/tickets/ticket_reading.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/printing/domain/server_ticket_docs.h"
#include "velmora_restaurant/printing/domain/ticket_render.h"
#include "velmora_restaurant/printing/l10n/ticket_strings.h"

#include <QPainter>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Isolate marks that the builders put around figures and table labels. They are invisible in a
// failure message but count in an exact comparison.
const QString lri = QStringLiteral("\u2066");
const QString pdi = QStringLiteral("\u2069");
// Narrow no-break space, the thousands separator in amounts from 10 000 up.
const QString nnbsp = QStringLiteral("\u202F");

// Sets a value deep inside root by recursion, one key per level. The path needs at least one key.
// A step that is missing or isn't an object is replaced by a new object, so a misspelt path adds a
// field instead of failing.
void setPath(QJsonObject& root, const QStringList& path, const QJsonValue& value)
{
    if (path.size() == 1) {
        root.insert(path.first(), value);
        return;
    }
    // toObject() returns a copy, so the changed inner object has to be inserted again below or the
    // change would be lost.
    QJsonObject inner = root.value(path.first()).toObject();
    setPath(inner, path.mid(1), value);
    root.insert(path.first(), inner);
}

// Returns an altered copy, with path written with dots, such as "order.type". Passing QJsonValue()
// stores a null and keeps the key; use without() to take a key away.
QJsonObject with(QJsonObject data, const QString& path, const QJsonValue& value)
{
    setPath(data, path.split(u'.'), value);
    return data;
}

// Removes a key of the outermost object only; a dotted path isn't followed here.
QJsonObject without(QJsonObject data, const QString& key)
{
    data.remove(key);
    return data;
}

// The words of `text` as a reader finds them on paper: no direction marks, any space a space.
QStringList wordsOf(const QString& text)
{
    QString plain = withoutMarks(text);
    for (QChar& c : plain) {
        // The zero-width space is named because isSpace() doesn't count it as a space. A grouped
        // amount falls apart into words: 184 500 DA gives "184", "500" and "DA".
        if (c.isSpace() || c == QChar(0x200B) || c == QChar(0x202F) || c == QChar(QChar::Nbsp))
            c = u' ';
    }
    return plain.split(u' ', Qt::SkipEmptyParts);
}

// Each text of the ticket, in the order the document gives them.
void writtenTexts(const QList<TNode>& nodes, QList<QStringList>& texts)
{
    // Walks depth first, which is document order. Texts without any word are skipped, so nothing
    // is expected on paper for them.
    for (const TNode& node : nodes) {
        if (node.isText()) {
            if (const QStringList words = wordsOf(*node.text); !words.isEmpty())
                texts.append(words);
        } else {
            writtenTexts(node.children, texts);
        }
    }
}

// Where the printed lines, from the top, first hold every word of each text in turn, each text at
// or below the one before it (a text may wrap onto a few lines); a line of -1 for a text never
// printed.
QList<int> printedAt(const TicketDoc& doc, const QStringList& lines)
{
    // How many printed lines one text may spread over. A larger window tolerates more wrapping but
    // notices misplaced words less well.
    constexpr int kWrapped = 4;
    QList<QStringList> texts;
    writtenTexts(doc.nodes, texts);
    QList<int> at;
    int from = 0;
    for (const QStringList& words : texts) {
        int found = -1;
        for (int line = from; line < lines.size() && found < 0; ++line) {
            // The lines of the window are joined without spaces, so a word broken across two lines
            // is still found. The price is a loose match: the order of words inside the window
            // isn't checked, and a short word can match within a longer one. Near the end mid()
            // simply returns fewer lines.
            const QString near = lines.mid(line, kWrapped).join(QString()).remove(u' ');
            if (std::all_of(words.begin(), words.end(), [&near](const QString& word) { return near.contains(word); }))
                found = line;
        }
        at.append(found);
        // The next search starts on the same line, not below it, because a label and its amount
        // share one. After a text that wasn't found, the start stays put, so one gap doesn't make
        // the following texts fail too.
        if (found >= 0)
            from = found;
    }
    return at;
}

} // namespace

class TicketDocsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, so that the rendering test measures and paints with the
    // application's fonts.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // A waiter's addition for table 5: kitchen title with the addition mark, the staff origin, the
    // table in the large number block, stations in order, no prices and no brand line.
    void kitchenTicketOfAnAddition()
    {
        const ReadTicket ticket{print_docs::kitchenTicketHtml(kitchenTicketData(), TicketStrings(u"fr"), 80)};
        QCOMPARE(ticket.texts("no"), (QStringList{"#1042", "Table " + lri + "5" + pdi}));
        // The table's number block has the same class as the order number and differs by its own
        // inline size.
        QCOMPARE(ticket.all("no").last().attr("style"), QString("font-size:30px"));
        QCOMPARE(ticket.texts("name"), QStringList{"Bon de cuisine · Ajout"});
        // Only the beginning is compared; whatever follows the separator after the name is left
        // open.
        QVERIFY(ticket.texts("meta").first().startsWith("Commande de la table " + lri + "5" + pdi +
                                                        ", saisie par : Karim · "));
        QCOMPARE(ticket.texts("big"), QStringList{"Samir"});
        QCOMPARE(ticket.texts("tag"), QStringList{"Urgent"});
        QCOMPARE(ticket.texts("st"), (QStringList{"Cuisine chaude", "Boissons"}));
        QCOMPARE(ticket.texts("q"), (QStringList{"2×", "1×", "3×"}));
        // plain() runs the name, size, options and note together without separators. The replace()
        // adds the quotation marks that the ticket puts around a line note.
        QCOMPARE(ticket.all("n").first().plain(),
                 QString("ChakhchoukhaGrande+ Œuf, MerguezBien chaude").replace("Bien chaude", "« Bien chaude »"));
        // The sample lines do have totals, so this shows that the builder leaves prices out.
        QVERIFY(ticket.all("p").isEmpty());
        QCOMPARE(ticket.texts("note"), QStringList{"Sans piment pour l'enfant"});
        QVERIFY(ticket.texts("foot").isEmpty());
    }

    // The check column is usually a class name, whose texts are joined with "|". Two values are
    // special: "meta0" is the first meta line up to its first separator, and "n1" is the second
    // item name.
    void kitchenTicketDetails_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("expected");
        const QJsonObject base = kitchenTicketData();
        // An empty list of lines is accepted, whereas a station with no list at all fails in
        // missingRequiredObjectsFail.
        QTest::newRow("unknown station prints its key")
            << with(base, "stations", QJsonArray{QJsonObject{{"station", "GRILL"}, {"lines", QJsonArray{}}}}) << "en"
            << "st"
            << "station_GRILL";
        QTest::newRow("online tag") << with(base, "order.channel", "ONLINE") << "en"
                                    << "tag"
                                    << "Online order|Rush";
        QTest::newRow("customer origin") << with(base, "order.origin", QJsonObject{{"kind", "CUSTOMER"}}) << "en"
                                         << "meta0"
                                         << "Customer order from table " + lri + "5" + pdi;
        // A null origin makes the line fall back to the place of sale and the table.
        QTest::newRow("no origin") << with(base, "order.origin", QJsonValue()) << "ar"
                                   << "meta0" << QString("في المحل — طاولة ") + lri + "5" + pdi;
        QTest::newRow("pickup") << with(base, "order.type", "PICKUP") << "en"
                                << "meta0"
                                << "Takeaway";
        // tableLabel is still "5" in the data; the order type decides that it isn't printed.
        QTest::newRow("pickup has no table line") << with(base, "order.type", "PICKUP") << "en"
                                                  << "no"
                                                  << "#1042";
        // An empty result fits both an empty time element and none at all, so this row only shows
        // that no time text appears.
        QTest::newRow("unparsable time") << with(base, "order.placedAt", "soon") << "en"
                                         << "ltr"
                                         << "";
        // The second item has no Arabic name, so its French one is used.
        QTest::newRow("french name on arabic ticket") << base << "ar"
                                                      << "n1"
                                                      << "Chorba frik";
    }

    void kitchenTicketDetails()
    {
        QFETCH(QJsonObject, data);
        QFETCH(QString, lang);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        const ReadTicket ticket{print_docs::kitchenTicketHtml(data, TicketStrings(lang), 80)};
        // Cuts off what follows the first separator, so the rows needn't state it.
        if (check == "meta0")
            QCOMPARE(ticket.texts("meta").first().section(" · ", 0, 0), expected);
        else if (check == "n1")
            QCOMPARE(ticket.texts("n").at(1), expected);
        else
            QCOMPARE(ticket.texts(check).join(u'|'), expected);
    }

    void saleReceiptRows()
    {
        const ReadTicket ticket{
            print_docs::saleReceiptHtml(saleReceiptData(), TicketStrings(u"en"), QString("https://x/l.png"), 80)};
        // rows() gives label|value, with a star before some rows such as the final total. The
        // replacement takes the separators out of the expected texts again: these amounts are
        // below 10 000, so 360000 must read 3600 DA. The card payment gave no change and therefore
        // has no change row.
        QCOMPARE(ticket.rows(), (QStringList{
                                     "Total|3" + nnbsp + "600 DA", // below 10 000 DA: plain
                                     "Discount|-150 DA",
                                     "*Total|3" + nnbsp + "450 DA",
                                     "Cash|2" + nnbsp + "000 DA",
                                     "Change|500 DA",
                                     "Card (record) · Invité 2|1" + nnbsp + "000 DA",
                                     "Paid with rewards|-200 DA",
                                 })
                                    .replaceInStrings(nnbsp, QString()));
        QCOMPARE(ticket.texts("l"), QStringList{"Due"});
        QCOMPARE(ticket.texts("v"), QStringList{lri + "250" + pdi + QChar(QChar::Nbsp) + "DA"});
        QCOMPARE(ticket.texts("meta").last(), QString("Cashier: Yacine"));
        // The sample footer has spaces on both sides, which are trimmed; the brand line follows
        // it.
        QCOMPARE(ticket.texts("foot"), (QStringList{"Saha ftourkoum !", "Velmora"}));
        QCOMPARE(ticket.texts("big"), QStringList{"Amina"});
        // A logo address is passed in, so it is the flag in the data that keeps the picture out.
        QVERIFY(ticket.all("logo").isEmpty()); // showLogo is false
        QCOMPARE(ticket.texts("ltr").at(0), QString("+213 21 63 45 12"));
        QCOMPARE(ticket.texts("p"), (QStringList{lri + "2400" + pdi + QChar(QChar::Nbsp) + "DA",
                                                 lri + "1200" + pdi + QChar(QChar::Nbsp) + "DA"}));
    }

    // The receipt's rewards line is the printing table's own, in each language (Arabic for any other code).
    void rewardsLineByLanguage()
    {
        QCOMPARE(TicketStrings(u"en")(u"receiptRewards"), QStringLiteral("Paid with rewards"));
        QCOMPARE(TicketStrings(u"fr")(u"receiptRewards"), QStringLiteral("Payé en récompenses"));
        QCOMPARE(TicketStrings(u"xx")(u"receiptRewards"), QStringLiteral("مدفوع بالمكافآت"));
    }

    void saleReceiptVariants_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("rows");
        const QJsonObject base = saleReceiptData();
        // Stripped of discount, rewards and payments, so that a case shows just the rows it adds.
        // The first total row goes as well, since it appears only together with a discount.
        QJsonObject plain = with(with(base, "totals.discountMinor", 0), "totals.rewardsMinor", 0);
        plain = with(plain, "payments", QJsonArray{});
        QTest::newRow("no discount: total only") << plain << "en" << QStringList{"*Total|3450 DA"};
        // Hundredths are printed only when there are some: 150 gives 1,50, while 360000 gives
        // 3600. The total of 1234567 doesn't follow from the other figures, which shows that the
        // builder prints what it is given and doesn't add up again.
        QTest::newRow("discount of 1,50")
            << with(with(plain, "totals.discountMinor", 150), "totals.totalMinor", 1234567) << "en"
            << QStringList{"Total|3600 DA", "Discount|-1,50 DA", "*Total|12" + nnbsp + "345,67 DA"};
        // The refund gets a minus sign from its kind, as its amount of 30000 is positive in the
        // data. Its changeMinor of 500 must not produce a row.
        QTest::newRow("refund has a sign and no change")
            << with(plain, "payments",
                    QJsonArray{QJsonObject{
                        {"kind", "REFUND"}, {"method", "CASH"}, {"amountMinor", 30000}, {"changeMinor", 500}}})
            << "en" << QStringList{"*Total|3450 DA", "Cash|-300 DA"};
        QTest::newRow("arabic total and unit") << plain << "ar" << QStringList{"*الإجمالي|3450 دج"};
    }

    void saleReceiptVariants()
    {
        QFETCH(QJsonObject, data);
        QFETCH(QString, lang);
        QFETCH(QStringList, rows);
        const ReadTicket ticket{print_docs::saleReceiptHtml(data, TicketStrings(lang), std::nullopt, 58)};
        QCOMPARE(ticket.rows(), rows);
        QCOMPARE(ticket.doc.widthMm, 58);
        // Every amount reads in the document's direction, its figures isolated with their sign.
        for (const TNode& row : ticket.all(QStringLiteral("row"))) {
            // The amount is the last child of a row, after its label.
            const TNode& value = row.children.last();
            QVERIFY(value.has(QStringLiteral("amt")) && !value.has(QStringLiteral("ltr")));
            // Opening with the isolate mark means a minus sign lies inside it and can't jump to
            // the other side of the figures in Arabic.
            QVERIFY(value.plain().startsWith(QChar(0x2066)));
        }
    }

    void saleReceiptFooterAndLogo()
    {
        // A footer of blanks counts as none, so the standard thanks are printed.
        QJsonObject data = with(with(saleReceiptData(), "print.footer", "   "), "print.showLogo", true);
        const ReadTicket fr{
            print_docs::saleReceiptHtml(data, TicketStrings(u"fr"), QString("https://cdn.dz/l.png?a=1&b=2"), 80)};
        QCOMPARE(fr.texts("foot").first(), QString("Merci de votre visite"));
        QCOMPARE(fr.doc.logoUrl(), QString("https://cdn.dz/l.png?a=1&b=2"));
        // The parsed document gives the address back unchanged, so the escaped ampersand can be
        // seen only in the source.
        QVERIFY(print_docs::saleReceiptHtml(data, TicketStrings(u"fr"), QString("https://cdn.dz/l.png?a=1&b=2"), 80)
                    .contains("src=\"https://cdn.dz/l.png?a=1&amp;b=2\""));
    }

    void deliveryReceipt()
    {
        const ReadTicket cash{
            print_docs::deliveryReceiptHtml(deliveryReceiptData(), TicketStrings(u"en"), std::nullopt, 80)};
        QCOMPARE(cash.texts("tag"), (QStringList{"Online order", "Reprint"}));
        QCOMPARE(cash.all("", "b").first().plain(), QString("Nadia B."));
        QCOMPARE(cash.rows(), (QStringList{"Customer|Nadia B.", "Phone|0550 12 34 56", "Total|1800 DA",
                                           "Delivery fee|250 DA", "*Total|2050 DA"}));
        // The address is printed as a note.
        QCOMPARE(cash.texts("note"), QStringList{"Address: Cité 500 logements, Bab Ezzouar"});
        QCOMPARE(cash.texts("l"), QStringList{"Collect on delivery"});
        QCOMPARE(cash.texts("v"), QStringList{lri + "2050" + pdi + QChar(QChar::Nbsp) + "DA"});
        QCOMPARE(cash.texts("code"), QStringList{"KIN V86"});
        QCOMPARE(cash.all("qr").size(), 1);
        // The data has no footer, and the first foot element is empty here, unlike the thanks on a
        // sale with a blank footer.
        QCOMPARE(cash.texts("foot"), (QStringList{"", "Velmora"}));

        // dueMinor is still 205000, yet a wallet payment removes the amount to collect. The new
        // code has five characters and so is printed unsplit.
        QJsonObject wallet = with(deliveryReceiptData(), "onlinePayment", "WALLET");
        wallet = with(wallet, "delivery.handoverCode", "AB123");
        const ReadTicket paid{print_docs::deliveryReceiptHtml(wallet, TicketStrings(u"en"), std::nullopt, 80)};
        QCOMPARE(paid.texts("l"), QStringList{"Nothing to collect (paid)"});
        QVERIFY(paid.all("v").isEmpty());
        QCOMPARE(paid.texts("code"), QStringList{"AB123"});

        // No QR code can hold 8000 such characters. The picture goes, but the code must stay
        // readable for the hand-over.
        const QJsonObject unreadable = with(deliveryReceiptData(), "delivery.handoverQr", QString(8000, u'x'));
        const ReadTicket noPicture{print_docs::deliveryReceiptHtml(unreadable, TicketStrings(u"en"), std::nullopt, 80)};
        QVERIFY(noPicture.all("qr").isEmpty());
        QCOMPARE(noPicture.texts("code"), QStringList{"KIN V86"});

        // Replaces the whole delivery object, so the address note is gone and the hint is the one
        // note left. Handing over by number prints no picture even with a payload present.
        QJsonObject byNumber =
            with(deliveryReceiptData(), "delivery", QJsonObject{{"handoverMode", "BY_NUMBER"}, {"handoverQr", "X"}});
        byNumber = with(byNumber, "totals.dueMinor", 0);
        const ReadTicket number{print_docs::deliveryReceiptHtml(byNumber, TicketStrings(u"en"), std::nullopt, 80)};
        QVERIFY(number.all("qr").isEmpty());
        QCOMPARE(number.texts("note"), QStringList{"Hand over when the driver says the number"});
        // An amount of zero is still printed when it isn't a wallet payment, in contrast to the
        // case above.
        QCOMPARE(number.texts("v"), QStringList{lri + "0" + pdi + QChar(QChar::Nbsp) + "DA"});
    }

    void zReport()
    {
        const ReadTicket z{print_docs::zReportHtml(zReportData(), TicketStrings(u"en"), "Dar El Bahdja", 80)};
        QCOMPARE(z.texts("name"), (QStringList{"Dar El Bahdja", "Z report — end of day"}));
        // Grouping starts at exactly 10 000: the opening 1000000 is grouped, while the 200000
        // taken out reads 2000. The difference keeps its sign, as the drawer holds 100 less than
        // expected.
        QCOMPARE(z.rows(),
                 (QStringList{"Orders|48", "Gross sales|184" + nnbsp + "500 DA", "Discounts|1250 DA",
                              "*Net sales|183" + nnbsp + "250 DA", "Cash|120" + nnbsp + "000 DA",
                              "Card (record)|53" + nnbsp + "250 DA", "Transfer (record)|10" + nnbsp + "000 DA",
                              "Refunds|450 DA", "Cancelled orders|2", "Voided items|3", "Opening|10" + nnbsp + "000 DA",
                              "Cash in|500 DA", "Cash out|2000 DA", "Expected in drawer|128" + nnbsp + "500 DA",
                              "Counted|128" + nnbsp + "400 DA", "*Difference|-100 DA"}));
        QCOMPARE(z.texts("st"), QStringList{"Cash drawer"});
        // Online sales stand apart in a closing line and aren't among the rows above.
        QCOMPARE(z.texts("meta").last(),
                 "Online (info): 17 · " + lri + "62" + nnbsp + "300" + pdi + QChar(QChar::Nbsp) + "DA");
        QVERIFY(print_docs::zReportHtml(zReportData(), TicketStrings(u"en"), "x", 80)
                    .contains("<title>Z 2026-12-14</title>"));
    }

    // The builder number picks the function in the test below: 0 kitchen, 1 sale, 2 delivery, 3 Z
    // report. The cases cover absent fields as well as fields of the wrong type, and both must
    // throw.
    void missingRequiredObjectsFail_data()
    {
        QTest::addColumn<int>("builder");
        QTest::addColumn<QJsonObject>("data");
        QTest::newRow("kitchen without order") << 0 << without(kitchenTicketData(), "order");
        QTest::newRow("kitchen stations not a list") << 0 << with(kitchenTicketData(), "stations", QJsonObject{});
        QTest::newRow("kitchen station without lines")
            << 0 << with(kitchenTicketData(), "stations", QJsonArray{QJsonObject{{"station", "HOT"}}});
        QTest::newRow("sale without print") << 1 << without(saleReceiptData(), "print");
        QTest::newRow("sale without payments") << 1 << without(saleReceiptData(), "payments");
        QTest::newRow("sale restaurant as text") << 1 << with(saleReceiptData(), "restaurant", "Dar");
        QTest::newRow("delivery without totals") << 2 << without(deliveryReceiptData(), "totals");
        QTest::newRow("z without cash") << 3 << without(zReportData(), "cash");
        // inStore is present but empty, so the failure comes from inside the object.
        QTest::newRow("z without sales by method") << 3 << with(zReportData(), "inStore", QJsonObject{});
    }

    void missingRequiredObjectsFail()
    {
        QFETCH(int, builder);
        QFETCH(QJsonObject, data);
        switch (builder) {
        case 0:
            QVERIFY_THROWS_EXCEPTION(JsonReadError, print_docs::kitchenTicketHtml(data, TicketStrings(u"en"), 80));
            break;
        case 1:
            QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                     print_docs::saleReceiptHtml(data, TicketStrings(u"en"), std::nullopt, 80));
            break;
        case 2:
            QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                     print_docs::deliveryReceiptHtml(data, TicketStrings(u"en"), std::nullopt, 80));
            break;
        // Takes 3 and any number not listed above, so a further builder needs its own case or its
        // rows would test the Z report.
        default:
            QVERIFY_THROWS_EXCEPTION(JsonReadError, print_docs::zReportHtml(data, TicketStrings(u"en"), "x", 80));
        }
    }

    // Outside values never change the document's structure, also inside a filled label.
    void outsideTextsCannotChangeTheStructure()
    {
        // Holds a closing tag, new elements, a quote and a ready-made entity. It must come back
        // letter for letter, so "&amp;" has to read as those five characters, which requires the
        // ampersand itself to be escaped.
        const QString attack = QStringLiteral("</div><b>x</b><div class=\"foot\">\"&amp;");
        QJsonObject kitchen = with(kitchenTicketData(), "order.note", attack);
        // The staff name is filled into a translated label, a different route into the document
        // than the note's.
        kitchen = with(kitchen, "order.origin.staffName", attack);
        const QString html = print_docs::kitchenTicketHtml(kitchen, TicketStrings(u"fr"), 80);
        const ReadTicket ticket{html};
        QCOMPARE(ticket.texts("note"), QStringList{attack});
        QVERIFY(ticket.texts("meta").first().contains(attack));
        QVERIFY(ticket.all("", "b").isEmpty());
        // A kitchen ticket has no foot of its own, so one found here could only come from the
        // inserted text.
        QVERIFY(ticket.all("foot").isEmpty());
        QVERIFY(!html.contains("<b>"));

        QJsonObject sale = with(saleReceiptData(), "restaurant.name", attack);
        sale = with(sale, "lines", QJsonArray{QJsonObject{{"quantity", 1}, {"name", attack}, {"note", attack}}});
        const ReadTicket receipt{print_docs::saleReceiptHtml(sale, TicketStrings(u"ar"), std::nullopt, 80)};
        QCOMPARE(receipt.texts("name"), QStringList{attack});
        QCOMPARE(receipt.all("line").size(), 1);
        // The usual two, footer and brand; a third would mean that the text had opened an element.
        QCOMPARE(receipt.texts("foot").size(), 2);
        QCOMPARE(
            ReadTicket(print_docs::zReportHtml(zReportData(), TicketStrings(u"fr"), attack, 58)).texts("name").first(),
            attack);
    }

    // What the printer gets: kitchen ticket, sale receipt, delivery receipt and Z report in Arabic
    // and French print every text of their document, in its order, and nothing past the paper's
    // edge.
    void renderedTickets_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("ar") << "ar";
        QTest::newRow("fr") << "fr";
    }

    void renderedTickets()
    {
        QFETCH(QString, lang);
        // The Z report is the one on 58 mm paper, so the narrow width gets painted too.
        const QList<std::pair<QString, QString>> docs{
            {"kitchen", print_docs::kitchenTicketHtml(kitchenTicketData(), TicketStrings(lang), 80)},
            {"sale", print_docs::saleReceiptHtml(saleReceiptData(), TicketStrings(lang), std::nullopt, 80)},
            {"delivery", print_docs::deliveryReceiptHtml(deliveryReceiptData(), TicketStrings(lang), std::nullopt, 80)},
            {"zreport",
             print_docs::zReportHtml(zReportData(), TicketStrings(lang), QStringLiteral("Dar El Bahdja"), 58)},
        };
        for (const auto& [name, html] : docs) {
            const std::optional<TicketDoc> doc = parseTicketHtml(html);
            // Parsing may give nothing, and the lines below dereference doc.
            QVERIFY(doc);
            QCOMPARE(doc->rtl, lang == "ar");
            // The image is saved for viewing, and its size also sets the area in which the texts
            // are recorded below.
            const QImage image = TicketRender::renderTicketImage(*doc, std::nullopt);
            QVERIFY(saveScreen(image, QStringLiteral("ticket-%1-%2").arg(name, lang)));
            // What the painter prints: every text of the document, in its order, each run of it on
            // the paper.
            const QList<DrawnText> runs = recordTexts(image.size(), 96, [&doc](QPainter& painter) {
                TicketRender::paintTicket(*doc, std::nullopt, painter);
            });
            // One pixel of tolerance on each side, so that a box touching the edge or rounded past
            // it doesn't fail.
            const QRectF paper = QRectF(image.rect()).adjusted(-1, -1, 1, 1);
            for (const DrawnText& run : runs)
                QVERIFY2(paper.contains(run.box), qPrintable(name + ": \"" + run.text + "\" past the paper's edge"));
            // Puts the recorded runs back into lines in the document's reading direction, so that
            // printedAt can compare them with the texts of the document.
            const QStringList lines = withoutMarks(readText(runs, doc->rtl)).split(u'\n');
            const QList<int> at = printedAt(*doc, lines);
            // A -1 stands for a text that wasn't found at or below the one before it, so a missing
            // text and a misplaced one both end up here.
            QVERIFY2(!at.contains(-1),
                     qPrintable(name + " lacks a text or prints it out of order; printed:\n" + lines.join(u'\n')));
        }
    }
};

// Fonts and painting need a GUI application, so the guiless main wouldn't do here.
QTEST_MAIN(TicketDocsTest)
#include "ticket_docs_test.moc"
