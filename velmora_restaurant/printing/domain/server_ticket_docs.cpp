/*
 * Turns the server's ticket data, a JSON object, into printable HTML for four papers: kitchen
 * ticket, sale receipt, delivery receipt and Z report. Each function first takes the parts it
 * cannot do without through requiredObject and requiredList, which throw JsonReadError, and then
 * appends blocks from top to bottom. Single values are read loosely, so a missing one prints as
 * empty text or zero and does not stop the paper. Labels come from the text table, whose language
 * also steers the names and amounts. Amounts are printed as the server sent them, with no sums
 * made here; the small helpers escape texts and keep figures readable in both writing directions.
 */
#include "velmora_restaurant/printing/domain/server_ticket_docs.h"

#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/json/json_record_reader.h"
#include "velmora_foundation/core/money/currency_unit.h"
#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_restaurant/printing/domain/print_docs.h"
#include "velmora_restaurant/printing/domain/receipt.h"

#include <QDateTime>
#include <QJsonArray>

namespace velmora::print_docs {

namespace {

// A short name for the escaping that every text needs before it goes into block(), which adds its
// content unchanged.
QString esc(const QString& text)
{
    return PrintDocs::esc(text);
}

QString head(QStringView lang, const QString& title, int widthMm)
{
    return PrintDocs::head(lang.toString(), title, widthMm);
}

// Ticket data writes numbers as texts and texts as numbers: every value is read loosely, as text
// (absent or null gives the empty text, whole numbers have no decimals) or as a whole number (0
// when it holds none).
QString textOf(const QJsonValue& value)
{
    return JsonRecordReader::looseTextOf(value);
}

qint64 intOf(const QJsonValue& value)
{
    return JsonRecordReader::looseIntegerOf(value);
}

// Names come either as plain text or as an object of texts by language code. The wanted language
// is tried first, then Arabic, French and English: with "fr" wanted and only "ar" and "en" given,
// the "ar" text is taken. The first key that exists wins even if its text is empty; an object with
// none of the codes gives the empty text.
QString pick(const QJsonValue& value, QStringView lang)
{
    if (!value.isObject())
        return textOf(value);
    const QJsonObject texts = value.toObject();
    for (const QString& code : {lang.toString(), QStringLiteral("ar"), QStringLiteral("fr"), QStringLiteral("en")}) {
        if (texts.contains(code))
            return textOf(texts.value(code));
    }
    return {};
}

// As the screens write it: the figures isolated, a minus sign among them.
QString moneyOf(const QJsonValue& minor, QStringView lang, bool negative = false)
{
    // `negative` flips the sign of the stored amount, it does not force a minus: 500 becomes -500,
    // but -500 would become 500. Callers that pass true therefore count on amounts stored as
    // positive numbers.
    return velmora::money(lang, negative ? -intOf(minor) : intOf(minor));
}

// The stamp is shown in the computer's own time zone: 18:30Z prints as 19:30 on a computer one
// hour ahead of UTC. A stamp without a zone is taken as local time already. Text that is not an
// ISO date gives the empty text, so a bad stamp leaves a gap and does not stop the ticket.
QString timeOf(const QJsonValue& value)
{
    const QDateTime time = QDateTime::fromString(textOf(value), Qt::ISODateWithMs);
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("dd/MM HH:mm")) : QString();
}

// Absent and null count the same here. An empty text counts as present; presentText is the
// stricter test for values that should print nothing when empty.
bool present(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return !value.isUndefined() && !value.isNull();
}

bool presentText(const QJsonObject& object, const QString& key)
{
    return present(object, key) && !textOf(object.value(key)).isEmpty();
}

// A missing key, null and a wrong type all fail the same test and throw. The message names the key
// alone, so for a nested object such as "salesByMethod" it does not say which parent was being
// read.
QJsonObject requiredObject(const QJsonObject& data, const char* key)
{
    const QJsonValue value = data.value(QLatin1String(key));
    if (!value.isObject())
        throw JsonReadError(std::string("ticket data: \"") + key + "\" is not an object");
    return value.toObject();
}

// An empty list passes and prints no entries; only a value that is not a list throws. The entries
// themselves are not checked here.
QJsonArray requiredList(const QJsonObject& data, const char* key)
{
    const QJsonValue value = data.value(QLatin1String(key));
    if (!value.isArray())
        throw JsonReadError(std::string("ticket data: \"") + key + "\" is not a list");
    return value.toArray();
}

// The content must already be escaped or be markup made here, since blocks are nested inside
// blocks. `cls` can carry several class names, as in "meta big".
QString block(const QString& cls, const QString& escapedContent)
{
    return QStringLiteral("<div class=\"") + cls + QStringLiteral("\">") + escapedContent + QStringLiteral("</div>");
}

// For times, phone numbers and counts, which keep left-to-right order in an Arabic document as
// well. It escapes its text, so pass it raw.
QString serverTicketDocsLtrSpan(const QString& text)
{
    return QStringLiteral("<span class=\"ltr\">") + esc(text) + QStringLiteral("</span>");
}

QString tag(const QString& label)
{
    return QStringLiteral("<span class=\"tag\">") + esc(label) + QStringLiteral("</span>");
}

// Both texts are passed raw and escaped inside. Use this for counts and phone numbers, whose value
// is forced left to right; an amount belongs in amountRow, which leaves the direction to the
// document.
QString row(const QString& label, const QString& value, bool bold = false)
{
    return block(bold ? QStringLiteral("row b") : QStringLiteral("row"),
                 QStringLiteral("<span>") + esc(label) + QStringLiteral("</span>") + serverTicketDocsLtrSpan(value));
}

// A row whose value is an amount: in the document's direction, read as on the screens.
QString amountRow(const QString& label, const QString& amount, bool bold = false)
{
    return block(bold ? QStringLiteral("row b") : QStringLiteral("row"),
                 QStringLiteral("<span>") + esc(label) + QStringLiteral("</span><span class=\"amt\">") + esc(amount) +
                     QStringLiteral("</span>"));
}

// Shared by the documents below: kHr separates their sections, and each of the four ends its HTML
// with kEnd, the counterpart of head().
const QString kHr = QStringLiteral("<hr>");
const QString kEnd = PrintDocs::end();

QString brandLine()
{
    return block(QStringLiteral("foot"), QStringLiteral("Velmora"));
}

// One block per order line: quantity, name with its small detail rows, and the line total when
// `prices` is true. The kitchen ticket passes false. An entry that is not an object is read as an
// empty one and does not throw, unlike a station in the kitchen ticket.
QString lines(const QJsonArray& list, QStringView lang, bool prices)
{
    QString out;
    for (const QJsonValue& entry : list) {
        const QJsonObject line = entry.toObject();
        // The details are collected as raw text in printing order (size, options, note) and
        // escaped together further down, so nothing added to this list may be escaped beforehand.
        QStringList details;
        if (present(line, QStringLiteral("sizeName")))
            details.append(textOf(line.value(QStringLiteral("sizeName"))));
        const QJsonArray options = line.value(QStringLiteral("optionNames")).toArray();
        // Without this test a line with no options, or with no "optionNames" at all, would get a
        // row holding a lone plus sign.
        if (!options.isEmpty()) {
            QStringList names;
            for (const QJsonValue& option : options)
                names.append(textOf(option));
            details.append(QStringLiteral("+ ") + names.join(listSep(lang)));
        }
        if (presentText(line, QStringLiteral("note")))
            details.append(QStringLiteral("« ") + textOf(line.value(QStringLiteral("note"))) + QStringLiteral(" »"));
        // The name is escaped before the small rows are appended, because from then on the string
        // contains tags that must stay tags.
        QString name = esc(pick(line.value(QStringLiteral("name")), lang));
        for (const QString& detail : details)
            name += QStringLiteral("<small>") + esc(detail) + QStringLiteral("</small>");
        out += QStringLiteral("<div class=\"line\"><span class=\"q\">") +
               esc(QString::number(intOf(line.value(QStringLiteral("quantity")))) + QStringLiteral("×")) +
               QStringLiteral("</span><span class=\"n\">") + name + QStringLiteral("</span>");
        if (prices) {
            // The price is the total of the whole line as sent by the server. It is not multiplied
            // by the quantity printed beside it.
            out += QStringLiteral("<span class=\"p\">") + esc(moneyOf(line.value(QStringLiteral("totalMinor")), lang)) +
                   QStringLiteral("</span>");
        }
        out += QStringLiteral("</div>");
    }
    return out;
}

// Words the kind of order for the meta line. The result is raw text, since labels and staff names
// are put into it, and both callers escape it.
QString typeText(const LayeredTextTable& texts, const QJsonObject& order)
{
    const QString type = textOf(order.value(QStringLiteral("type")));
    // Only "TABLE" and "DELIVERY" are told apart by name; every other type, a missing one
    // included, is worded as pickup.
    if (type != u"TABLE")
        return texts(type == u"DELIVERY" ? u"r_type_delivery" : u"r_type_pickup");
    const QString table = textOf(order.value(QStringLiteral("tableLabel")));
    const QJsonValue origin = order.value(QStringLiteral("origin"));
    // The origin is optional and only refines the wording of a table order. A missing origin, or a
    // kind other than "CUSTOMER" or "STAFF", falls through to the plain table text at the end.
    if (origin.isObject()) {
        const QJsonObject o = origin.toObject();
        const QString kind = textOf(o.value(QStringLiteral("kind")));
        if (kind == u"CUSTOMER")
            return texts(u"origin_customer", {{QStringLiteral("t"), table}});
        if (kind == u"STAFF") {
            return texts(u"origin_staff", {{QStringLiteral("t"), table},
                                           {QStringLiteral("n"), textOf(o.value(QStringLiteral("staffName")))}});
        }
    }
    return texts(u"r_type_table", {{QStringLiteral("t"), table}});
}

// Rewards are sent as a positive amount and printed as a deduction: 250 prints as minus 250. Zero,
// a missing value or a negative one gives no row at all, so callers can append the result without
// a test.
QString rewardsRow(const QJsonObject& totals, const LayeredTextTable& texts)
{
    const QJsonValue rewards = totals.value(QStringLiteral("rewardsMinor"));
    if (intOf(rewards) < 1)
        return {};
    return amountRow(texts(u"receiptRewards"), moneyOf(rewards, texts.languageCode(), true));
}

QString logo(const std::optional<QString>& logoUrl, const QJsonObject& print)
{
    // The picture needs both a URL from the caller and a "showLogo" that is the JSON value true.
    // This test is strict where most reading here is loose: the text "true" or the number 1 prints
    // no logo.
    if (!logoUrl || print.value(QStringLiteral("showLogo")) != QJsonValue(true))
        return {};
    return QStringLiteral("<img class=\"logo\" src=\"") + esc(*logoUrl) + QStringLiteral("\" alt=\"\">");
}

QString reprintTag(const QJsonObject& data, const LayeredTextTable& texts)
{
    // Only the JSON value true marks a reprint; a missing flag leaves the paper unmarked.
    if (data.value(QStringLiteral("reprint")) != QJsonValue(true))
        return {};
    return block(QStringLiteral("meta"), tag(texts(u"r_reprint")));
}

// Serves as both the document title and the large number at the top. It is raw text, so the large
// number is escaped where it is placed.
QString numberTitle(const QJsonObject& order)
{
    return QLatin1Char('#') + textOf(order.value(QStringLiteral("number")));
}

// Trimming makes a footer of spaces alone count as empty, which is what lets the sale receipt fall
// back to its thanks text.
QString footer(const QJsonObject& print)
{
    return textOf(print.value(QStringLiteral("footer"))).trimmed();
}

QString orderNote(const QJsonObject& order)
{
    return presentText(order, QStringLiteral("note"))
               ? block(QStringLiteral("note"), esc(textOf(order.value(QStringLiteral("note")))))
               : QString();
}

} // namespace

// The cooks' paper: no prices, payments or logo, and the order lines grouped by station. It reads
// the flags "isAddition" and "rush" as strict JSON true.
QString kitchenTicketHtml(const QJsonObject& data, const LayeredTextTable& texts, int widthMm)
{
    const QJsonObject order = requiredObject(data, "order");
    const QJsonArray stations = requiredList(data, "stations");
    const QString lang = texts.languageCode();
    const QString title = numberTitle(order);

    QString html = head(lang, title, widthMm);
    html += block(QStringLiteral("no"), esc(title));
    QString name = texts(u"r_kitchen");
    if (data.value(QStringLiteral("isAddition")) == QJsonValue(true))
        name += QStringLiteral(" · ") + texts(u"r_addition");
    html += block(QStringLiteral("name"), esc(name));
    // The meta line mixes a finished tag with plain text, so each part is escaped on its own and
    // the sum goes into block() unchanged.
    QString meta;
    if (textOf(order.value(QStringLiteral("channel"))) == u"ONLINE")
        meta += tag(texts(u"r_online")) + QLatin1Char(' ');
    meta += esc(typeText(texts, order)) + QStringLiteral(" · ") +
            serverTicketDocsLtrSpan(timeOf(order.value(QStringLiteral("placedAt"))));
    html += block(QStringLiteral("meta"), meta);
    // The table is already named in the meta line; here it is repeated in large type for reading
    // from a distance. Both conditions count: a pickup or delivery order that happens to carry a
    // table label does not get this line. The div is written by hand because block() takes no
    // style attribute.
    if (present(order, QStringLiteral("tableLabel")) && textOf(order.value(QStringLiteral("type"))) == u"TABLE") {
        html += QStringLiteral("<div class=\"no\" style=\"font-size:30px\">") +
                esc(texts(u"table_n", {{QStringLiteral("t"), textOf(order.value(QStringLiteral("tableLabel")))}})) +
                QStringLiteral("</div>");
    }
    if (presentText(order, QStringLiteral("guestName")))
        html += block(QStringLiteral("meta big"), esc(textOf(order.value(QStringLiteral("guestName")))));
    if (order.value(QStringLiteral("rush")) == QJsonValue(true))
        html += block(QStringLiteral("meta"), tag(texts(u"rush")));
    for (const QJsonValue& entry : stations) {
        // A broken station throws, so that a whole group of dishes cannot go missing from the
        // paper unnoticed. The part of the HTML built so far is dropped with the exception.
        if (!entry.isObject())
            throw JsonReadError("ticket data: a station is not an object");
        const QJsonObject station = entry.toObject();
        const QJsonArray stationLines = requiredList(station, "lines");
        // The text key is "station_" followed by the station's name exactly as sent, with its case
        // kept, unlike the payment methods of the sale receipt, which are lowercased.
        html += block(QStringLiteral("st"),
                      esc(texts(QStringLiteral("station_") + textOf(station.value(QStringLiteral("station"))))));
        html += lines(stationLines, lang, false);
    }
    html += orderNote(order);
    return html + kEnd;
}

QString saleReceiptHtml(const QJsonObject& data, const LayeredTextTable& texts, const std::optional<QString>& logoUrl,
                        int widthMm)
{
    // All the required parts are taken before any HTML is made, so incomplete data fails at once
    // and names the first part that is missing.
    const QJsonObject order = requiredObject(data, "order");
    const QJsonObject restaurant = requiredObject(data, "restaurant");
    const QJsonObject totals = requiredObject(data, "totals");
    const QJsonObject print = requiredObject(data, "print");
    const QJsonArray payments = requiredList(data, "payments");
    const QJsonArray orderLines = requiredList(data, "lines");
    const QString lang = texts.languageCode();
    const QString title = numberTitle(order);

    QString html = head(lang, title, widthMm);
    html += logo(logoUrl, print);
    html += block(QStringLiteral("no"), esc(title));
    html += block(QStringLiteral("name"), esc(textOf(restaurant.value(QStringLiteral("name")))));
    if (present(restaurant, QStringLiteral("address")))
        html += block(QStringLiteral("meta"), esc(textOf(restaurant.value(QStringLiteral("address")))));
    if (present(restaurant, QStringLiteral("phone")))
        html += block(QStringLiteral("meta ltr"), esc(textOf(restaurant.value(QStringLiteral("phone")))));
    html += block(QStringLiteral("meta"), esc(typeText(texts, order)) + QStringLiteral(" · ") +
                                              serverTicketDocsLtrSpan(timeOf(order.value(QStringLiteral("placedAt")))));
    if (presentText(order, QStringLiteral("guestName")))
        html += block(QStringLiteral("meta big"), esc(textOf(order.value(QStringLiteral("guestName")))));
    html += reprintTag(data, texts);
    html += kHr + lines(orderLines, lang, true);
    html += orderNote(order);
    html += kHr;
    // The lines total and the discount are shown only when there is a discount; otherwise the bold
    // total stands alone. With lines of 3000 and a discount of 500 the paper reads 3000, minus 500
    // and then the server's total of 2500. The discount is stored as a positive amount, hence the
    // `true`.
    if (intOf(totals.value(QStringLiteral("discountMinor"))) > 0) {
        html += amountRow(texts(u"r_total"), moneyOf(totals.value(QStringLiteral("linesTotalMinor")), lang));
        html += amountRow(texts(u"r_discount"), moneyOf(totals.value(QStringLiteral("discountMinor")), lang, true));
    }
    html += amountRow(texts(u"r_total"), moneyOf(totals.value(QStringLiteral("totalMinor")), lang), true);
    for (const QJsonValue& entry : payments) {
        const QJsonObject payment = entry.toObject();
        // A refund's amount is stored as positive and printed with a minus: a refund of 500 shows
        // as minus 500. The same flag keeps the change row away from refunds.
        const bool refund = textOf(payment.value(QStringLiteral("kind"))) == u"REFUND";
        // The method arrives in capitals while the text keys are in small letters: "CASH" looks up
        // "method_cash", the key the Z report uses too.
        QString label = texts(QStringLiteral("method_") + textOf(payment.value(QStringLiteral("method"))).toLower());
        if (presentText(payment, QStringLiteral("label")))
            label += QStringLiteral(" · ") + textOf(payment.value(QStringLiteral("label")));
        html += amountRow(label, moneyOf(payment.value(QStringLiteral("amountMinor")), lang, refund));
        // Change is shown right under the payment it belongs to, and only from one minor unit up,
        // so an exact payment adds no row of zero.
        if (!refund && intOf(payment.value(QStringLiteral("changeMinor"))) >= 1)
            html += amountRow(texts(u"r_change"), moneyOf(payment.value(QStringLiteral("changeMinor")), lang));
    }
    html += rewardsRow(totals, texts);
    // The framed amount appears only while something is still owed. A fully paid order has no box,
    // whereas the delivery receipt always has one.
    if (intOf(totals.value(QStringLiteral("dueMinor"))) > 0) {
        html += block(QStringLiteral("box"),
                      block(QStringLiteral("l"), esc(texts(u"r_due"))) +
                          block(QStringLiteral("v amt"), esc(moneyOf(totals.value(QStringLiteral("dueMinor")), lang))));
    }
    if (presentText(order, QStringLiteral("cashierName"))) {
        html += block(QStringLiteral("meta"), esc(texts(u"r_cashier") + QStringLiteral(": ") +
                                                  textOf(order.value(QStringLiteral("cashierName")))));
    }
    const QString foot = footer(print);
    // The restaurant's own footer replaces the thanks text; the two never print together.
    html += block(QStringLiteral("foot"), esc(foot.isEmpty() ? texts(u"r_thanks") : foot));
    html += brandLine();
    return html + kEnd;
}

QString deliveryReceiptHtml(const QJsonObject& data, const LayeredTextTable& texts,
                            const std::optional<QString>& logoUrl, int widthMm)
{
    const QJsonObject order = requiredObject(data, "order");
    const QJsonObject restaurant = requiredObject(data, "restaurant");
    const QJsonObject totals = requiredObject(data, "totals");
    const QJsonObject print = requiredObject(data, "print");
    const QJsonArray orderLines = requiredList(data, "lines");
    // The delivery part is optional: when it is missing, the empty object makes every test on it
    // below fail, and the receipt prints without customer, address and hand-over blocks.
    const QJsonObject delivery = data.value(QStringLiteral("delivery")).toObject();
    // The payment mode sits at the top level of the data, not in the order. Anything but "WALLET",
    // a missing value included, counts as money to collect at the door.
    const bool wallet = textOf(data.value(QStringLiteral("onlinePayment"))) == u"WALLET";
    const QString lang = texts.languageCode();
    const QString title = numberTitle(order);

    QString html = head(lang, title, widthMm);
    html += logo(logoUrl, print);
    html += block(QStringLiteral("no"), esc(title));
    html += block(QStringLiteral("name"), esc(textOf(restaurant.value(QStringLiteral("name")))));
    html += block(QStringLiteral("meta"), tag(texts(u"r_online")) + QLatin1Char(' ') + esc(texts(u"r_type_delivery")) +
                                              QStringLiteral(" · ") +
                                              serverTicketDocsLtrSpan(timeOf(order.value(QStringLiteral("placedAt")))));
    html += reprintTag(data, texts);
    html += kHr;
    if (present(delivery, QStringLiteral("customerName"))) {
        // Written out and not made with row(), because row() would force the customer's name left
        // to right, which is wrong for an Arabic name.
        html += block(QStringLiteral("row"),
                      QStringLiteral("<span>") + esc(texts(u"r_customer")) + QStringLiteral("</span><b>") +
                          esc(textOf(delivery.value(QStringLiteral("customerName")))) + QStringLiteral("</b>"));
    }
    if (present(delivery, QStringLiteral("customerPhone")))
        html += row(texts(u"r_phone"), textOf(delivery.value(QStringLiteral("customerPhone"))));
    if (present(delivery, QStringLiteral("address"))) {
        html += block(QStringLiteral("note"), esc(texts(u"r_address") + QStringLiteral(": ") +
                                                  textOf(delivery.value(QStringLiteral("address")))));
    }
    html += kHr + lines(orderLines, lang, true);
    html += orderNote(order);
    html += kHr;
    html += amountRow(texts(u"r_total"), moneyOf(totals.value(QStringLiteral("linesTotalMinor")), lang));
    if (intOf(totals.value(QStringLiteral("deliveryFeeMinor"))) > 0)
        html += amountRow(texts(u"r_delivery_fee"), moneyOf(totals.value(QStringLiteral("deliveryFeeMinor")), lang));
    html += amountRow(texts(u"r_total"), moneyOf(totals.value(QStringLiteral("totalMinor")), lang), true);
    html += rewardsRow(totals, texts);
    // The courier must always be told what to do, so one of the two boxes is printed in every
    // case. Without a wallet payment the due amount is shown even when it is zero.
    if (wallet) {
        html += block(QStringLiteral("box"), block(QStringLiteral("l"), esc(texts(u"r_nothing_collect"))));
    } else {
        html += block(QStringLiteral("box"),
                      block(QStringLiteral("l"), esc(texts(u"r_collect"))) +
                          block(QStringLiteral("v amt"), esc(moneyOf(totals.value(QStringLiteral("dueMinor")), lang))));
    }
    // The picture and the code belong together: with only one of them present the block is
    // skipped, and the note for handing over by number is considered in its place.
    if (present(delivery, QStringLiteral("handoverQr")) && present(delivery, QStringLiteral("handoverCode"))) {
        html += kHr;
        // If the text cannot become a QR code, the picture is missing but the caption and the code
        // still print. The BY_NUMBER note does not step in, since that branch depends on the data
        // and not on whether the drawing worked.
        if (const std::optional<QString> qr =
                receipt::handoverQrSvg(textOf(delivery.value(QStringLiteral("handoverQr")))))
            html += block(QStringLiteral("qr"), *qr);
        html += block(QStringLiteral("cap"), esc(texts(u"r_qr_caption")));
        html += block(QStringLiteral("meta"), esc(texts(u"r_code")));
        html += block(QStringLiteral("code"),
                      esc(receipt::spacedCode(textOf(delivery.value(QStringLiteral("handoverCode"))))));
    } else if (textOf(delivery.value(QStringLiteral("handoverMode"))) == u"BY_NUMBER") {
        html += block(QStringLiteral("note"), esc(texts(u"r_by_number")));
    }
    html += block(QStringLiteral("foot"), esc(footer(print)));
    html += brandLine();
    return html + kEnd;
}

// Prints the day's figures as the server worked them out. The net amount, the expected cash and
// the difference are read, not calculated, so a mismatch on the paper comes from the data. The
// restaurant's name is a parameter because this data is not asked for a restaurant object.
QString zReportHtml(const QJsonObject& data, const LayeredTextTable& texts, const QString& restaurantName, int widthMm)
{
    const QJsonObject inStore = requiredObject(data, "inStore");
    // This object lies inside "inStore", so the line must follow the one that reads it.
    const QJsonObject byMethod = requiredObject(inStore, "salesByMethod");
    const QJsonObject cash = requiredObject(data, "cash");
    const QJsonObject online = requiredObject(data, "online");
    const QString lang = texts.languageCode();
    const QString date = textOf(data.value(QStringLiteral("date")));
    // Inside this function the name `money` means this helper and hides velmora::money. It never
    // negates: refunds and discounts appear with the sign they have in the data, unlike on the
    // sale receipt.
    const auto money = [&](const QJsonObject& object, const char* key) {
        return moneyOf(object.value(QLatin1String(key)), lang);
    };

    QString html = head(lang, QStringLiteral("Z ") + date, widthMm);
    html += block(QStringLiteral("name"), esc(restaurantName));
    html += block(QStringLiteral("name"), esc(texts(u"z_title")));
    html += block(QStringLiteral("meta ltr"), esc(date));
    html += kHr;
    html += row(texts(u"z_orders"), QString::number(intOf(inStore.value(QStringLiteral("ordersCount")))));
    html += amountRow(texts(u"z_gross"), money(inStore, "grossMinor"));
    html += amountRow(texts(u"z_discounts"), money(inStore, "discountsMinor"));
    html += amountRow(texts(u"z_net"), money(inStore, "netMinor"), true);
    html += kHr;
    // The methods are read by fixed keys, so these three rows print even when their value is
    // missing, as an amount of zero. A further method would need its own row here.
    html += amountRow(texts(u"method_cash"), money(byMethod, "CASH"));
    html += amountRow(texts(u"method_card"), money(byMethod, "CARD"));
    html += amountRow(texts(u"method_transfer"), money(byMethod, "TRANSFER"));
    html += amountRow(texts(u"z_refunds"), money(inStore, "refundsMinor"));
    html += row(texts(u"z_cancelled"), QString::number(intOf(inStore.value(QStringLiteral("cancelledCount")))));
    html += row(texts(u"z_voided"), QString::number(intOf(inStore.value(QStringLiteral("voidedLines")))));
    html += kHr;
    html += block(QStringLiteral("st"), esc(texts(u"z_cash")));
    html += amountRow(texts(u"z_opening"), money(cash, "openingMinor"));
    html += amountRow(texts(u"cash_in"), money(cash, "movesInMinor"));
    html += amountRow(texts(u"cash_out"), money(cash, "movesOutMinor"));
    html += amountRow(texts(u"expected_cash"), money(cash, "expectedMinor"));
    html += amountRow(texts(u"z_counted"), money(cash, "countedMinor"));
    // The sign tells whether the drawer held too much or too little, and it is passed on just as
    // the server sent it.
    html += amountRow(texts(u"difference"), money(cash, "differenceMinor"), true);
    html += kHr;
    // The label and count are escaped as one text, while the amount sits in its own span so that
    // its figures stay isolated from the count before it.
    html += block(QStringLiteral("meta"),
                  esc(texts(u"z_online") + QStringLiteral(": ") +
                      QString::number(intOf(online.value(QStringLiteral("ordersCount")))) + QStringLiteral(" · ")) +
                      QStringLiteral("<span class=\"amt\">") + esc(money(online, "totalMinor")) +
                      QStringLiteral("</span>"));
    html += brandLine();
    return html + kEnd;
}

} // namespace velmora::print_docs
