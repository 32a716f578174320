/*
 * Checks how the platform's JSON becomes orders, order lines, history pages, fines and
 * restaurants, and which input the readers refuse. Most tests are tables: a data slot lists JSON
 * text with an expected string, the matching slot parses the text, runs the record's fromJson and
 * turns the result back into a string to compare. A refusal shows up as a JsonReadError, which the
 * helpers turn into a marker string, so good and bad input share one table. The rows together mark
 * where the readers are strict and where they fall back to a default, so changing a row changes
 * that contract. The last test reads a generated poll as a whole and checks that its orders are
 * consistent with each other, with the clock and with the demo menu.
 */
#include "tests/restaurant/orders/orders/order_poll_fixture.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/restaurant/restaurant_ref.h"
#include "velmora_restaurant/menu/domain/menu_lookup.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/domain/order_history_page.h"
#include "velmora_restaurant/orders/domain/restaurant_fine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QtTest>

using namespace velmora;

namespace {

// A bare JSON value from its text (QJsonDocument takes only objects and lists at the top).
QJsonValue json(const QByteArray& text)
{
    QJsonParseError error;
    // The brackets make any value a legal document: 5 is parsed as [5] and its first element is
    // handed back. Empty text parses as an empty list, whose first element is an undefined value
    // and not an error.
    const QJsonDocument document = QJsonDocument::fromJson('[' + text + ']', &error);
    // A typing mistake in a table stops the whole run here. Otherwise it could be read as an
    // undefined value and make a row that expects a refusal or a default pass for the wrong
    // reason.
    if (error.error != QJsonParseError::NoError)
        qFatal("bad JSON in a test table: %s", text.constData());
    return document.array().first();
}

QJsonObject object(const QByteArray& text)
{
    // Valid JSON that is not an object becomes an empty object here without complaint, so rows
    // must pass text in braces.
    return json(text).toObject();
}

// `base` with one member replaced, or removed when `value` is empty.
QJsonObject with(QJsonObject base, const QString& member, const QByteArray& value)
{
    // Empty text means removal, so a member that should hold an empty string needs the two JSON
    // quotes as its value, as the row for an empty guest name does. The base comes in by value,
    // which leaves the caller's object as it was.
    if (value.isEmpty())
        base.remove(member);
    else
        base.insert(member, json(value));
    return base;
}

// An order as the platform sends it with every member set.
const QByteArray kFullOrder = R"({
    "id": "ord_7f3k2",
    "number": 1042,
    "type": "DELIVERY",
    "status": "ACCEPTED",
    "paymentMethod": "WALLET",
    "tableLabel": "T4",
    "source": "QR",
    "removedMinor": 35000,
    "subtotalMinor": 240000,
    "deliveryFeeMinor": 25000,
    "totalMinor": 265000,
    "depositCreditMinor": 20000,
    "payableMinor": 245000,
    "delivery": {"address": {"text": "12 Rue Didouche Mourad, Alger Centre"}, "distanceKm": 3.4, "lat": 36.76},
    "note": "Sonnez à l’interphone",
    "prepMinutes": 20,
    "rejectReason": "Article épuisé",
    "rejectReasonCode": "OUT_OF_STOCK",
    "rejectNote": "Plus de semoule",
    "placedAt": "2026-05-14T11:30:00+01:00",
    "completedAt": "2026-05-14T11:20:00.250Z",
    "lines": [
        {"lineId": 11, "itemId": "itm-couscous", "name": {"ar": "كسكس", "fr": "Couscous"}, "sizeId": "sz-portion",
         "optionIds": ["opt-lben", 7], "quantity": 2, "unitPriceMinor": 120000, "totalMinor": 240000,
         "discountPercent": 0, "note": "Sans raisins"},
        {"lineId": 12, "itemId": "itm-hamoud", "quantity": 1}
    ],
    "respondBy": "2026-05-14T10:33:00Z",
    "estimatedReadyAt": "2026-05-14T10:52:00Z",
    "prepLateNotified": true,
    "respondReminded": true,
    "ownDeliveryAsk": true,
    "absentReturn": {"returnTo": "RESTAURANT", "resolvedAt": "2026-05-14T11:05:00Z"},
    "extraPrepMinutes": 10,
    "customer": {"phone": "+213555123456", "name": "Amina Benali"},
    "guestName": "  Yacine  ",
    "driver": {"kind": "OWN", "name": "Mourad", "status": "PICKED_UP", "onlineDrivers": 4},
    "handoverCode": "4821",
    "handoverQr": "VLM-HO:ord_7f3k2:4821",
    "pickedUpAt": "2026-05-14T10:55:00Z",
    "pickupMethod": "NUMBER",
    "scheduledFor": "2026-05-14T13:00:00Z",
    "autoAccepted": true
})";

// Carries just the three members an order cannot do without; the rows of orderMembers that remove
// one of them expect a refusal. Everything else read from it is a default.
const QByteArray kMinimalOrder = R"({"id": "o-1", "type": "PICKUP", "status": "PLACED"})";

// The shown overloads give each kind of value one spelling for the tables. An absent value becomes
// "none", which keeps it apart from a text that is present but empty.
QString shown(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("none");
}

QString shown(const std::optional<QDateTime>& time)
{
    // Converting to UTC makes the tables compare instants and not notations: 11:30 at +01:00 is
    // shown as 10:30:00.000Z. The milliseconds are printed so that a lost fraction would be
    // noticed.
    return time ? time->toUTC().toString(Qt::ISODateWithMs) : QStringLiteral("none");
}

// Serves optional whole and real numbers alike. Text and time also match this template, but the
// plain overloads win for them. Reals are printed with QString::number's default of six
// significant digits, enough for 3.4 but not for longer expected values.
template <class N> QString shown(const std::optional<N>& number)
{
    return number ? QString::number(*number) : QStringLiteral("none");
}

QString shown(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString shown(OrderType type)
{
    // The value for unknown codes is spelled out here because it has no code of its own to print.
    return type == OrderType::other ? QStringLiteral("other") : toCode(type);
}

QString shown(OrderStatus status)
{
    return status == OrderStatus::other ? QStringLiteral("other") : toCode(status);
}

// Joins kind, name, status, online count and the answer of own() with bars, as in
// OWN|Mourad|PICKED_UP|4|own. The last part comes from the method and not from the kind, so a row
// notices when the two disagree. This overload must stand before field, which calls it.
QString shown(const std::optional<OrderDriver>& driver)
{
    if (!driver)
        return QStringLiteral("none");
    return QStringList{toCode(driver->kind), shown(driver->name),
                       driver->status == DriverStatus::other ? QStringLiteral("other") : toCode(driver->status),
                       shown(driver->onlineDrivers), driver->own() ? QStringLiteral("own") : QStringLiteral("platform")}
        .join(u'|');
}

// One field of an order as text, so tables can name the field and its expected value.
QString field(const Order& o, const QString& name)
{
    // Maps each name to a function, so one lookup runs one getter and the others stay idle. The
    // functions hold a reference to the order; that works because the map is local and is gone
    // before the order is. A new field of the order needs an entry here before a table can name
    // it.
    const QHash<QString, std::function<QString()>> fields{
        {"id", [&] { return o.id; }},
        {"number", [&] { return o.number; }},
        {"type", [&] { return shown(o.type); }},
        {"typeCode", [&] { return o.typeCode; }},
        {"status", [&] { return shown(o.status); }},
        {"statusCode", [&] { return o.statusCode; }},
        {"paymentMethod", [&] { return toCode(o.paymentMethod); }},
        {"tableLabel", [&] { return shown(o.tableLabel); }},
        {"fromQr", [&] { return shown(o.fromQr); }},
        {"removedMinor", [&] { return QString::number(o.removedMinor); }},
        {"subtotalMinor", [&] { return QString::number(o.subtotalMinor); }},
        {"deliveryFeeMinor", [&] { return QString::number(o.deliveryFeeMinor); }},
        {"totalMinor", [&] { return QString::number(o.totalMinor); }},
        {"depositCreditMinor", [&] { return QString::number(o.depositCreditMinor); }},
        {"payableMinor", [&] { return QString::number(o.payableMinor); }},
        {"address", [&] { return shown(o.address); }},
        {"distanceKm", [&] { return shown(o.distanceKm); }},
        {"note", [&] { return shown(o.note); }},
        {"prepMinutes", [&] { return shown(o.prepMinutes); }},
        {"rejectReasonCode", [&] { return shown(o.rejectReasonCode); }},
        {"rejectNote", [&] { return shown(o.rejectNote); }},
        {"placedAt", [&] { return shown(o.placedAt); }},
        {"completedAt", [&] { return shown(o.completedAt); }},
        {"lines",
         [&] {
             // Shows the line ids in their order of arrival, 11,12 for the full order. What the
             // lines contain is checked through lineField instead.
             QStringList ids;
             for (const OrderLine& line : o.lines)
                 ids << QString::number(line.lineId);
             return ids.isEmpty() ? QStringLiteral("empty") : ids.join(u',');
         }},
        {"respondBy", [&] { return shown(o.respondBy); }},
        {"estimatedReadyAt", [&] { return shown(o.estimatedReadyAt); }},
        {"prepLateNotified", [&] { return shown(o.prepLateNotified); }},
        {"respondReminded", [&] { return shown(o.respondReminded); }},
        {"ownDeliveryAsk", [&] { return shown(o.ownDeliveryAsk); }},
        {"returnTo", [&] { return shown(o.returnTo); }},
        {"resolvedAt", [&] { return shown(o.resolvedAt); }},
        {"extraPrepMinutes", [&] { return QString::number(o.extraPrepMinutes); }},
        {"customerPhone", [&] { return shown(o.customerPhone); }},
        {"customerName", [&] { return shown(o.customerName); }},
        {"guestName", [&] { return shown(o.guestName); }},
        {"driver", [&] { return shown(o.driver); }},
        {"handoverCode", [&] { return shown(o.handoverCode); }},
        {"handoverQr", [&] { return shown(o.handoverQr); }},
        {"pickedUpAt", [&] { return shown(o.pickedUpAt); }},
        {"pickupMethod", [&] { return shown(o.pickupMethod); }},
        {"scheduledFor", [&] { return shown(o.scheduledFor); }},
        {"autoAccepted", [&] { return shown(o.autoAccepted); }},
        {"ownOnTheWay", [&] { return shown(o.ownOnTheWay()); }},
    };
    const auto found = fields.constFind(name);
    // A misspelled field name ends the run, so it cannot be mistaken for a wrong value from the
    // reader.
    if (found == fields.constEnd())
        qFatal("unknown order field in a test table: %s", qPrintable(name));
    return (*found)();
}

// Does for one order line what field does for an order. It uses "empty" for a missing size or
// option list because those are plain values without an absent state, while the note is optional
// and shows "none".
QString lineField(const OrderLine& l, const QString& name)
{
    if (name == u"lineId")
        return QString::number(l.lineId);
    if (name == u"itemId")
        return l.itemId;
    // Languages come out in the fixed order ar, fr, en with a dash for a missing one, so a name
    // known in Arabic and French ends in |-.
    if (name == u"name")
        return QStringList{l.name.values().value("ar", "-"), l.name.values().value("fr", "-"),
                           l.name.values().value("en", "-")}
            .join(u'|');
    if (name == u"sizeId")
        return l.sizeId.isEmpty() ? QStringLiteral("empty") : l.sizeId;
    if (name == u"optionIds")
        return l.optionIds.isEmpty() ? QStringLiteral("empty") : l.optionIds.join(u',');
    if (name == u"quantity")
        return QString::number(l.quantity);
    if (name == u"unitPriceMinor")
        return QString::number(l.unitPriceMinor);
    if (name == u"totalMinor")
        return QString::number(l.totalMinor);
    if (name == u"note")
        return shown(l.note);
    // qFatal does not return, which is why no value follows it.
    qFatal("unknown line field in a test table: %s", qPrintable(name));
}

// The reader's outcome as text: the field's value, or "!" when the reader refused the JSON.
template <class Record, class Show> QString outcome(const QJsonObject& json, Show show)
{
    // The reading and the printing both happen inside the try. Other exception types pass through
    // and fail the test, so the marker stands for a deliberate refusal by a reader and not for
    // some unrelated error.
    try {
        return show(Record::fromJson(json));
    } catch (const JsonReadError&) {
        return QStringLiteral("!");
    }
}

// Must stay the same text as the one outcome returns, since rows compare the two as strings.
constexpr auto kFail = "!";

} // namespace

// Qt Test runs each private slot as a test and first calls the slot of the same name with _data
// appended, if there is one, to fill its table. The test slot then runs once for each row.
// Renaming one of a pair without the other leaves the test without its data.
class OrderModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every field of a complete order, and the defaults of a minimal one.
    void orderFields_data()
    {
        // Columns have to be declared before the first row, and each row streams its values in
        // this order and with these types. QFETCH later looks them up by the same names.
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // Some values differ from the JSON on purpose. The guest name loses its outer blanks, and
        // placedAt moves from 11:30+01:00 to 10:30Z. ownOnTheWay is false although the own driver
        // has PICKED_UP, because the order itself is still ACCEPTED. payableMinor stays 245000
        // although the order is paid by WALLET, so the reader does not set it to zero by payment
        // method.
        const QList<std::pair<const char*, const char*>> full{
            {"id", "ord_7f3k2"},
            {"number", "1042"},
            {"type", "DELIVERY"},
            {"typeCode", "DELIVERY"},
            {"status", "ACCEPTED"},
            {"statusCode", "ACCEPTED"},
            {"paymentMethod", "WALLET"},
            {"tableLabel", "T4"},
            {"fromQr", "true"},
            {"removedMinor", "35000"},
            {"subtotalMinor", "240000"},
            {"deliveryFeeMinor", "25000"},
            {"totalMinor", "265000"},
            {"depositCreditMinor", "20000"},
            {"payableMinor", "245000"},
            {"address", "12 Rue Didouche Mourad, Alger Centre"},
            {"distanceKm", "3.4"},
            {"note", "Sonnez à l’interphone"},
            {"prepMinutes", "20"},
            {"rejectReasonCode", "OUT_OF_STOCK"},
            {"rejectNote", "Plus de semoule"},
            {"placedAt", "2026-05-14T10:30:00.000Z"},
            {"completedAt", "2026-05-14T11:20:00.250Z"},
            {"lines", "11,12"},
            {"respondBy", "2026-05-14T10:33:00.000Z"},
            {"estimatedReadyAt", "2026-05-14T10:52:00.000Z"},
            {"prepLateNotified", "true"},
            {"respondReminded", "true"},
            {"ownDeliveryAsk", "true"},
            {"returnTo", "RESTAURANT"},
            {"resolvedAt", "2026-05-14T11:05:00.000Z"},
            {"extraPrepMinutes", "10"},
            {"customerPhone", "+213555123456"},
            {"customerName", "Amina Benali"},
            {"guestName", "Yacine"},
            {"driver", "OWN|Mourad|PICKED_UP|4|own"},
            {"handoverCode", "4821"},
            {"handoverQr", "VLM-HO:ord_7f3k2:4821"},
            {"pickedUpAt", "2026-05-14T10:55:00.000Z"},
            {"pickupMethod", "NUMBER"},
            {"scheduledFor", "2026-05-14T13:00:00.000Z"},
            {"autoAccepted", "true"},
            {"ownOnTheWay", "false"},
        };
        // The prefix keeps row names apart from those of the second table, and the field name in
        // the tag tells which value failed.
        for (const auto& [name, expected] : full)
            QTest::addRow("full %s", name) << kFullOrder << QString(name) << QString::fromUtf8(expected);

        // These are the defaults for absent members. Amounts and extra minutes become 0, flags
        // false and optional values "none". The number is an empty string and not "none" because
        // it is plain text, and a missing payment method counts as cash.
        const QList<std::pair<const char*, const char*>> minimal{
            {"number", ""},
            {"type", "PICKUP"},
            {"status", "PLACED"},
            {"paymentMethod", "CASH"},
            {"tableLabel", "none"},
            {"fromQr", "false"},
            {"removedMinor", "0"},
            {"subtotalMinor", "0"},
            {"deliveryFeeMinor", "0"},
            {"totalMinor", "0"},
            {"depositCreditMinor", "0"},
            {"payableMinor", "0"},
            {"address", "none"},
            {"distanceKm", "none"},
            {"note", "none"},
            {"prepMinutes", "none"},
            {"rejectReasonCode", "none"},
            {"placedAt", "none"},
            {"lines", "empty"},
            {"respondBy", "none"},
            {"prepLateNotified", "false"},
            {"respondReminded", "false"},
            {"ownDeliveryAsk", "false"},
            {"returnTo", "none"},
            {"resolvedAt", "none"},
            {"extraPrepMinutes", "0"},
            {"customerPhone", "none"},
            {"customerName", "none"},
            {"guestName", "none"},
            {"driver", "none"},
            {"handoverCode", "none"},
            {"pickupMethod", "none"},
            {"scheduledFor", "none"},
            {"autoAccepted", "false"},
        };
        for (const auto& [name, expected] : minimal)
            QTest::addRow("minimal %s", name) << kMinimalOrder << QString(name) << QString::fromUtf8(expected);
    }
    void orderFields()
    {
        QFETCH(QByteArray, order);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // fromJson is called directly and not through outcome, because both orders must be
        // readable; a refusal leaves the slot as an exception and fails the row.
        QCOMPARE(field(Order::fromJson(object(order)), name), expected);
    }

    // One member of the full order changed (empty value: removed), and what the reader makes of it.
    void orderMembers_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The member that is changed and the field that is looked at are given separately, since
        // they can differ: a row changes source and looks at fromQr. For a refusal the field does
        // not matter, as no order is there to read it from.
        auto row = [](const char* tag, const char* member, const char* value, const char* name, const char* expected) {
            QTest::newRow(tag) << QString(member) << QByteArray(value) << QString(name) << QString::fromUtf8(expected);
        };
        // Required members.
        row("no id", "id", "", "id", kFail);
        // A member of the wrong JSON type is refused in the same way as a missing one; the number
        // 7 is not converted to the text "7".
        row("numeric id", "id", "7", "id", kFail);
        row("no type", "type", "", "type", kFail);
        row("no status", "status", "", "status", kFail);
        row("null status", "status", "null", "status", kFail);
        row("numeric status", "status", "3", "status", kFail);
        // Codes.
        row("unknown status", "status", R"("IN_DELIVERY")", "status", "other");
        // An unknown code does not cost the restaurant the order. The enum turns into other while
        // statusCode keeps IN_DELIVERY as it was sent, so the original is still there to show or
        // log.
        row("unknown status kept", "status", R"("IN_DELIVERY")", "statusCode", "IN_DELIVERY");
        // Codes are compared exactly. Lower-case ready is treated like any unknown code and does
        // not become READY.
        row("status is case-sensitive", "status", R"("ready")", "status", "other");
        row("status PICKED_UP", "status", R"("PICKED_UP")", "status", "PICKED_UP");
        row("status CANCELLED", "status", R"("CANCELLED")", "status", "CANCELLED");
        row("unknown type", "type", R"("DRONE")", "type", "other");
        row("unknown type kept", "type", R"("DRONE")", "typeCode", "DRONE");
        row("type TABLE", "type", R"("TABLE")", "type", "TABLE");
        row("no payment method is cash", "paymentMethod", "", "paymentMethod", "CASH");
        // Null counts as absent here. An unknown text also falls back to cash, but the number 1
        // below is refused: the fallback covers unfamiliar codes, not a wrong type.
        row("null payment method is cash", "paymentMethod", "null", "paymentMethod", "CASH");
        row("unknown payment method is cash", "paymentMethod", R"("CARD")", "paymentMethod", "CASH");
        row("numeric payment method", "paymentMethod", "1", "paymentMethod", kFail);
        // The order number in its text form.
        row("number as text", "number", R"("1042")", "number", "1042");
        // A number becomes text without a needless fraction, so 1042.0 gives 1042 while 12.5 keeps
        // its digits. Text is accepted as well, but a boolean is not.
        row("number as whole real", "number", "1042.0", "number", "1042");
        row("number with fraction", "number", "12.5", "number", "12.5");
        row("number absent", "number", "", "number", "");
        row("number as boolean", "number", "true", "number", kFail);
        // Source.
        row("source QR", "source", R"("QR")", "fromQr", "true");
        // The flag is set by the exact text QR alone. Another spelling, another type or a missing
        // member gives false, and none of these makes the order unreadable.
        row("source qr", "source", R"("qr")", "fromQr", "false");
        row("source APP", "source", R"("APP")", "fromQr", "false");
        row("source number", "source", "1", "fromQr", "false");
        row("no source", "source", "", "fromQr", "false");
        // Money: any number, truncated toward zero; a text is a fault.
        row("total as text", "totalMinor", R"("265000")", "totalMinor", kFail);
        row("total with fraction", "totalMinor", "1999.9", "totalMinor", "1999");
        // Cutting toward zero gives -5; rounding down would give -6.
        row("negative total with fraction", "totalMinor", "-5.7", "totalMinor", "-5");
        // The value is above 2^53, where a double can no longer hold each whole number. Passing
        // through a double would turn the ending 678 into 680, so this row holds the reader to an
        // integer path for whole numbers.
        row("total beyond 2^53 exact", "totalMinor", "123456789012345678", "totalMinor", "123456789012345678");
        row("total as real exponent", "totalMinor", "1e15", "totalMinor", "1000000000000000");
        // The result is the largest qint64. Converting a double this large directly is undefined
        // in C++, so the limit has to be applied before the conversion.
        row("total beyond qint64", "totalMinor", "1e300", "totalMinor", "9223372036854775807");
        row("null total", "totalMinor", "null", "totalMinor", "0");
        // False is refused and not taken as 0, while null on the row above does give 0.
        row("payable as boolean", "payableMinor", "false", "payableMinor", kFail);
        // Delivery block.
        row("address as text", "delivery", R"({"address": "Villa 23, Hydra"})", "address", "Villa 23, Hydra");
        // The address may come as plain text or as an object with a text member. In both forms an
        // empty text means no address, so callers need not test for an empty string.
        row("address object with empty text", "delivery", R"({"address": {"text": ""}})", "address", "none");
        row("address empty text", "delivery", R"({"address": ""})", "address", "none");
        row("address object without text", "delivery", R"({"address": {"street": "x"}})", "address", "none");
        // An address of an unexpected type is dropped and the order stays readable, unlike the
        // distance, which is refused when it comes as text.
        row("address number", "delivery", R"({"address": 5})", "address", "none");
        // Outer blanks stay in the address, in contrast to the guest name, which is trimmed.
        row("address text kept unchanged", "delivery", R"({"address": "  Kouba "})", "address", "  Kouba ");
        // A delivery block that is not an object is treated as if it were absent, so both values
        // taken from it are missing.
        row("delivery not an object", "delivery", R"("Hydra")", "address", "none");
        row("delivery not an object no distance", "delivery", R"("Hydra")", "distanceKm", "none");
        row("distance whole", "delivery", R"({"distanceKm": 2})", "distanceKm", "2");
        row("distance as text", "delivery", R"({"distanceKm": "2"})", "distanceKm", kFail);
        // Texts.
        row("note kept untrimmed", "note", R"("  bien cuit ")", "note", "  bien cuit ");
        row("note as number", "note", "3", "note", kFail);
        // The reason text has no entry in field, so the row looks at the id. A number here still
        // makes the whole order unreadable, and the next row shows that a proper text changes
        // nothing.
        row("reject reason checked", "rejectReason", "3", "id", kFail);
        row("reject reason text ignored", "rejectReason", R"("x")", "id", "ord_7f3k2");
        row("table label as number", "tableLabel", "4", "tableLabel", kFail);
        // Minutes are cut like amounts: 12.9 gives 12, not 13.
        row("prep minutes truncated", "prepMinutes", "12.9", "prepMinutes", "12");
        row("prep minutes as text", "prepMinutes", R"("12")", "prepMinutes", kFail);
        // Times.
        row("placedAt unparseable", "placedAt", R"("yesterday")", "placedAt", "none");
        // placedAt must be text when it is present, so a number refuses the order. Text that
        // cannot be parsed as a time is milder and gives no time.
        row("placedAt number", "placedAt", "1715680000", "placedAt", kFail);
        row("placedAt in UTC", "placedAt", R"("2026-05-14T10:30:00Z")", "placedAt", "2026-05-14T10:30:00.000Z");
        // Digits past the milliseconds are dropped, .123456 becoming .123.
        row("placedAt microseconds", "placedAt", R"("2026-05-14T10:30:00.123456Z")", "placedAt",
            "2026-05-14T10:30:00.123Z");
        // 06:30 at four hours behind UTC is 10:30 UTC, so the sign of the offset is honoured as
        // well as its size.
        row("placedAt west of Greenwich", "placedAt", R"("2026-05-14T06:30:00-04:00")", "placedAt",
            "2026-05-14T10:30:00.000Z");
        // Unlike placedAt, this time tolerates a wrong type and is then simply absent;
        // scheduledFor below does the same with an object.
        row("estimatedReadyAt number", "estimatedReadyAt", "5", "estimatedReadyAt", "none");
        row("respondBy unparseable", "respondBy", R"("2026-13-40T99:00:00Z")", "respondBy", "none");
        row("scheduledFor object", "scheduledFor", "{}", "scheduledFor", "none");
        // Flags.
        row("autoAccepted text", "autoAccepted", R"("true")", "autoAccepted", "false");
        // For autoAccepted a number or a text counts as false and the order is kept.
        row("autoAccepted number", "autoAccepted", "1", "autoAccepted", "false");
        // This flag is stricter than autoAccepted: a text refuses the order. Null on the next row
        // still means false for ownDeliveryAsk, as an absent member does.
        row("prepLateNotified text", "prepLateNotified", R"("yes")", "prepLateNotified", kFail);
        row("ownDeliveryAsk null", "ownDeliveryAsk", "null", "ownDeliveryAsk", "false");
        // Lines.
        row("lines null", "lines", "null", "lines", "empty");
        // Null stands for no lines, but any other type than a list is refused. One unreadable line
        // also refuses the whole order, so an order is not shown with a line silently missing.
        row("lines an object", "lines", "{}", "lines", kFail);
        row("line not an object", "lines", "[1]", "lines", kFail);
        row("line without item id", "lines", R"([{"lineId": 1}])", "lines", kFail);
        // Absent customer's return.
        row("resolvedAt number", "absentReturn", R"({"returnTo": "RESTAURANT", "resolvedAt": 17})", "resolvedAt",
            "none");
        // The same JSON as the row before, seen from the other field: a bad resolvedAt is dropped
        // on its own and returnTo survives it.
        row("returnTo with numeric resolvedAt", "absentReturn", R"({"returnTo": "RESTAURANT", "resolvedAt": 17})",
            "returnTo", "RESTAURANT");
        // returnTo has to be text once the block is an object. A block that is not an object
        // counts as absent, as the row below shows.
        row("returnTo number", "absentReturn", R"({"returnTo": 1})", "returnTo", kFail);
        row("absentReturn not an object", "absentReturn", R"("RESTAURANT")", "returnTo", "none");
        // Customer.
        row("placeholder phone", "customer", R"({"phone": "+999000000123"})", "customerPhone", "none");
        // Only the start of the phone decides. A number beginning with +999 is treated as a
        // placeholder and dropped, while 999 after another country code is kept.
        row("phone with +999 inside", "customer", R"({"phone": "+213999000123"})", "customerPhone", "+213999000123");
        row("phone number", "customer", R"({"phone": 213555})", "customerPhone", kFail);
        row("customer not an object", "customer", R"("Amina")", "customerName", "none");
        // The guest name is trimmed before it is tested for emptiness, so three blanks leave
        // nothing and give no name.
        row("guest name blank", "guestName", R"("   ")", "guestName", "none");
        row("guest name empty", "guestName", R"("")", "guestName", "none");
        row("guest name number", "guestName", "5", "guestName", kFail);
        // Driver.
        row("driver not an object", "driver", R"("Mourad")", "driver", "none");
        // An empty object still counts as a driver and gets the defaults VELMORA and SEARCHING.
        // This differs from a value that is not an object, which means no driver at all.
        row("driver empty", "driver", "{}", "driver", "VELMORA|none|SEARCHING|none|platform");
        // An unknown kind falls back to VELMORA, so own() stays false for it.
        row("driver unknown kind", "driver", R"({"kind": "PARTNER"})", "driver",
            "VELMORA|none|SEARCHING|none|platform");
        // An unknown status becomes other and does not fall back to SEARCHING; that default is for
        // a missing status.
        row("driver unknown status", "driver", R"({"status": "ARRIVED"})", "driver",
            "VELMORA|none|other|none|platform");
        // Zero online drivers is a real answer and must stay apart from a count that was not sent,
        // shown as none.
        row("driver no driver", "driver", R"({"status": "NO_DRIVER", "onlineDrivers": 0})", "driver",
            "VELMORA|none|NO_DRIVER|0|platform");
        // A wrong type inside the driver block refuses the order, unlike a block that is itself of
        // the wrong type.
        row("driver name number", "driver", R"({"name": 5})", "driver", kFail);
        row("driver online as text", "driver", R"({"onlineDrivers": "3"})", "driver", kFail);
        row("driver kind number", "driver", R"({"kind": 1})", "driver", kFail);
    }
    void orderMembers()
    {
        QFETCH(QString, member);
        QFETCH(QByteArray, value);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // The full order is parsed anew for each row, so one row's change cannot reach the next.
        const QJsonObject order = with(object(kFullOrder), member, value);
        QCOMPARE(outcome<Order>(order, [&](const Order& o) { return field(o, name); }), expected);
    }

    // The answer is true when three things hold together: the order is PICKED_UP, it is a DELIVERY
    // and its driver is OWN. Starting from the first row, each later one breaks a single
    // condition, so a lost check shows up under its own name.
    void ownOnTheWay_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("driver"); // empty: no driver block
        QTest::addColumn<bool>("expected");
        QTest::newRow("own driver picked up") << "PICKED_UP"
                                              << "DELIVERY" << QByteArray(R"({"kind": "OWN"})") << true;
        QTest::newRow("platform driver") << "PICKED_UP"
                                         << "DELIVERY" << QByteArray(R"({"kind": "VELMORA"})") << false;
        QTest::newRow("no driver block") << "PICKED_UP"
                                         << "DELIVERY" << QByteArray() << false;
        QTest::newRow("still ready") << "READY"
                                     << "DELIVERY" << QByteArray(R"({"kind": "OWN"})") << false;
        QTest::newRow("not a delivery") << "PICKED_UP"
                                        << "PICKUP" << QByteArray(R"({"kind": "OWN"})") << false;
    }
    void ownOnTheWay()
    {
        QFETCH(QString, status);
        QFETCH(QString, type);
        QFETCH(QByteArray, driver);
        QFETCH(bool, expected);
        QJsonObject json{{"id", "o"}, {"status", status}, {"type", type}};
        // Empty text must skip the insert. Parsed, it would give an empty object, which the reader
        // takes as a driver with default values, and the row would no longer test an absent block.
        if (!driver.isEmpty())
            json.insert("driver", object(driver));
        QCOMPARE(Order::fromJson(json).ownOnTheWay(), expected);
    }

    // Lines of the full order, then one member of its first line changed.
    void lineFields_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QByteArray>("value"); // empty: the line as in the full order
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // Rows with an empty member name read the line unchanged. With a member name given, an
        // empty value removes that member, as in orderMembers.
        auto row = [](const char* tag, const char* member, const char* value, const char* name, const char* expected) {
            QTest::newRow(tag) << QString(member) << QByteArray(value) << QString(name) << QString::fromUtf8(expected);
        };
        row("lineId", "", "", "lineId", "11");
        row("itemId", "", "", "itemId", "itm-couscous");
        row("name by language", "", "", "name", "كسكس|Couscous|-");
        row("sizeId", "", "", "sizeId", "sz-portion");
        // The list in the JSON mixes a text and the number 7. Numbers are turned into text, but an
        // element of another type, such as the object further down, refuses the line.
        row("option ids as text", "", "", "optionIds", "opt-lben,7");
        row("quantity", "", "", "quantity", "2");
        row("unit price", "", "", "unitPriceMinor", "120000");
        row("total", "", "", "totalMinor", "240000");
        row("note", "", "", "note", "Sans raisins");
        // A name sent as plain text has no language of its own and is filed under ar, leaving the
        // other two empty.
        row("name as plain text is Arabic", "name", R"("شخشوخة")", "name", "شخشوخة|-|-");
        row("name number", "name", "5", "name", kFail);
        row("no sizeId", "sizeId", "", "sizeId", "empty");
        row("sizeId number", "sizeId", "3", "sizeId", kFail);
        row("no item id", "itemId", "", "itemId", kFail);
        // A missing line id reads as 0, whereas a missing item id refuses the line. Code that
        // finds lines by id has to expect 0.
        row("no lineId", "lineId", "", "lineId", "0");
        row("lineId truncated", "lineId", "11.8", "lineId", "11");
        row("quantity truncated", "quantity", "2.9", "quantity", "2");
        row("quantity as text", "quantity", R"("2")", "quantity", kFail);
        row("option ids not a list", "optionIds", R"("opt-lben")", "optionIds", kFail);
        row("option id object", "optionIds", "[{}]", "optionIds", kFail);
        row("option ids null", "optionIds", "null", "optionIds", "empty");
        // The discount has no entry in lineField, so the row looks at quantity to see that a
        // discount of the wrong type refuses the line.
        row("discount as text", "discountPercent", R"("10")", "quantity", kFail);
        // The discount does not alter the amount: a tenth off would leave 216000, but the total
        // stays at the 240000 that was sent.
        row("discount number ignored", "discountPercent", "10", "totalMinor", "240000");
        row("note number", "note", "1", "note", kFail);
    }
    void lineFields()
    {
        QFETCH(QString, member);
        QFETCH(QByteArray, value);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QJsonObject line = object(kFullOrder).value("lines").toArray().first().toObject();
        // The member decides and not the value, because an empty value together with a member is a
        // request to remove it.
        if (!member.isEmpty())
            line = with(line, member, value);
        QCOMPARE(outcome<OrderLine>(line, [&](const OrderLine& l) { return lineField(l, name); }), expected);
    }

    void maxRemovable_data()
    {
        QTest::addColumn<QList<int>>("quantities"); // of lines 1, 2, ...; the first line is asked about
        QTest::addColumn<QList<int>>("lineIds");
        QTest::addColumn<int>("expected");
        // The limit keeps at least one unit in the order. With nothing else left, 3 units allow 2
        // to be removed; one unit on another line, as in the next row, allows all 3.
        QTest::newRow("only line of 3") << QList<int>{3} << QList<int>{1} << 2;
        QTest::newRow("with another unit") << QList<int>{3, 1} << QList<int>{1, 2} << 3;
        // A line with quantity 0 does not count as something left over, so the limit is 2 as for a
        // single line.
        QTest::newRow("other line empty") << QList<int>{3, 0} << QList<int>{1, 2} << 2;
        QTest::newRow("only line of 1") << QList<int>{1} << QList<int>{1} << 0;
        // Lines are told apart by id. The second line shares id 1, is taken for the line asked
        // about and adds nothing, which again leaves 2.
        QTest::newRow("same line id counts as this line") << QList<int>{3, 2} << QList<int>{1, 1} << 2;
        // One less than zero would be -1; the result is held at 0 so that it can be used as a
        // count.
        QTest::newRow("never negative") << QList<int>{0} << QList<int>{1} << 0;
    }
    void maxRemovable()
    {
        QFETCH(QList<int>, quantities);
        QFETCH(QList<int>, lineIds);
        QFETCH(int, expected);
        Order order;
        // The two lists are read in step, so a row must give as many ids as quantities, and at
        // least one, since the first line is used afterwards.
        for (int i = 0; i < quantities.size(); ++i) {
            OrderLine line;
            line.lineId = lineIds[i];
            line.quantity = quantities[i];
            order.lines.append(line);
        }
        // The namespace has to be written out. Inside this class the plain name finds the test
        // slot, which hides the function under test.
        QCOMPARE(velmora::maxRemovable(order, order.lines.first()), expected);
    }

    // Writes each listed value as its code and reads it back, which catches a code missing in one
    // direction and two values that share a code. A new enum value has to be added to these lists
    // by hand to be covered.
    void codesRoundTrip()
    {
        for (OrderType v : {OrderType::pickup, OrderType::table, OrderType::delivery})
            QCOMPARE(fromCode<OrderType>(toCode(v)), v);
        for (OrderStatus v : {OrderStatus::placed, OrderStatus::accepted, OrderStatus::ready, OrderStatus::pickedUp,
                              OrderStatus::completed, OrderStatus::rejected, OrderStatus::cancelled})
            QCOMPARE(fromCode<OrderStatus>(toCode(v)), v);
        for (PaymentMethod v : {PaymentMethod::cash, PaymentMethod::wallet})
            QCOMPARE(fromCode<PaymentMethod>(toCode(v)), v);
        for (DriverStatus v : {DriverStatus::searching, DriverStatus::noDriver, DriverStatus::pickedUp})
            QCOMPARE(fromCode<DriverStatus>(toCode(v)), v);
        for (DriverKind v : {DriverKind::velmora, DriverKind::own})
            QCOMPARE(fromCode<DriverKind>(toCode(v)), v);
        // `other` has no code, so no code reads back as it.
        QCOMPARE(toCode(OrderStatus::other), QString());
        // An empty code reads as nothing and not as other, so writing other and reading it back
        // does not restore it. Callers of fromCode must choose their own fallback.
        QCOMPARE(fromCode<OrderStatus>(u""), std::nullopt);
        QCOMPARE(fromCode<OrderType>(u"pickup"), std::nullopt);
    }

    void fines_data()
    {
        QTest::addColumn<QByteArray>("fine");
        QTest::addColumn<QString>("expected"); // id|orderNumber|amount|createdAt|waived, or "!"
        QTest::newRow("full") << QByteArray(R"({"id": 9, "orderNumber": 1042, "kind": "NO_RESPONSE",
            "amountMinor": 50000, "createdAt": "2026-05-14T10:30:00Z", "waived": true})")
                              << "9|1042|50000|2026-05-14T10:30:00.000Z|true";
        QTest::newRow("defaults") << QByteArray(R"({"id": 9, "orderNumber": 1042, "amountMinor": 50000})")
                                  << "9|1042|50000|none|false";
        // Whole-number members are cut toward zero as in orders: 9.7 gives 9 and 499.99 gives 499.
        QTest::newRow("fractions cut") << QByteArray(R"({"id": 9.7, "orderNumber": 1042, "amountMinor": 499.99})")
                                       << "9|1042|499|none|false";
        // A creation time of the wrong type is dropped and the fine is kept, which is milder than
        // placedAt of an order.
        QTest::newRow("bad createdAt") << QByteArray(R"({"id": 9, "orderNumber": 1, "amountMinor": 1, "createdAt": 5})")
                                       << "9|1|1|none|false";
        // The id and the amount are required here; an absent amount is refused and does not become
        // 0 as it does in an order.
        QTest::newRow("no id") << QByteArray(R"({"orderNumber": 1042, "amountMinor": 50000})") << kFail;
        QTest::newRow("text id") << QByteArray(R"({"id": "9", "orderNumber": 1042, "amountMinor": 50000})") << kFail;
        QTest::newRow("no amount") << QByteArray(R"({"id": 9, "orderNumber": 1042})") << kFail;
        // A fine's order number must be a JSON number, while an order accepts its own number as
        // text too.
        QTest::newRow("order number text")
            << QByteArray(R"({"id": 9, "orderNumber": "1042", "amountMinor": 1})") << kFail;
        // The kind is not part of the compared text, but its type is checked on reading.
        QTest::newRow("kind number") << QByteArray(R"({"id": 9, "orderNumber": 1, "amountMinor": 1, "kind": 2})")
                                     << kFail;
        // The waived flag refuses a text. Taking it as false would silently present the fine as
        // still due.
        QTest::newRow("waived text") << QByteArray(R"({"id": 9, "orderNumber": 1, "amountMinor": 1, "waived": "no"})")
                                     << kFail;
    }
    void fines()
    {
        QFETCH(QByteArray, fine);
        QFETCH(QString, expected);
        // The fields are joined in the order given at the column above; changing one means
        // changing the other and the expected strings.
        const QString read = outcome<RestaurantFine>(object(fine), [](const RestaurantFine& f) {
            return QStringList{QString::number(f.id), QString::number(f.orderNumber), QString::number(f.amountMinor),
                               shown(f.createdAt), shown(f.waived)}
                .join(u'|');
        });
        QCOMPARE(read, expected);
    }

    void restaurants_data()
    {
        QTest::addColumn<QByteArray>("restaurant");
        QTest::addColumn<QString>("expected"); // id|displayName|names|roles, or "!"
        QTest::newRow("full") << QByteArray(R"({"id": "r1", "displayName": "دار البهجة", "kind": "RESTAURANT",
            "displayNameI18n": {"fr": "Dar El Bahdja", "en": "", "ar": "دار البهجة"}, "myRoles": ["OWNER", "CASHIER"]})")
                              << "r1|دار البهجة|ar=دار البهجة,fr=Dar El Bahdja|OWNER,CASHIER";
        // The three bars enclose empty values: without these members the display name, the names
        // and the roles are empty and nothing is refused.
        QTest::newRow("defaults") << QByteArray(R"({"id": "r1"})") << "r1|||";
        // A single text instead of an object is stored as the Arabic name, the same rule as for
        // item names.
        QTest::newRow("names as text") << QByteArray(R"({"id": "r1", "displayNameI18n": "البهجة"})")
                                       << "r1||ar=البهجة|";
        QTest::newRow("no id") << QByteArray(R"({"displayName": "x"})") << kFail;
        QTest::newRow("numeric id") << QByteArray(R"({"id": 1})") << kFail;
        QTest::newRow("display name number") << QByteArray(R"({"id": "r1", "displayName": 1})") << kFail;
        QTest::newRow("names number") << QByteArray(R"({"id": "r1", "displayNameI18n": 1})") << kFail;
        QTest::newRow("roles text") << QByteArray(R"({"id": "r1", "myRoles": "OWNER"})") << kFail;
        // One role of the wrong type refuses the restaurant; the readable roles are not kept on
        // their own.
        QTest::newRow("role number") << QByteArray(R"({"id": "r1", "myRoles": ["OWNER", 2]})") << kFail;
    }
    void restaurants()
    {
        QFETCH(QByteArray, restaurant);
        QFETCH(QString, expected);
        const QString read = outcome<RestaurantRef>(object(restaurant), [](const RestaurantRef& r) {
            QStringList names;
            // The expected text has ar before fr although the JSON lists fr first, so it relies on
            // the names being walked in key order. An empty name, en in the full row, is left out
            // when reading.
            for (auto it = r.names.cbegin(); it != r.names.cend(); ++it)
                names << it.key() + u'=' + it.value();
            return QStringList{r.id, r.displayName, names.join(u','), r.roles.join(u',')}.join(u'|');
        });
        QCOMPARE(read, expected);
    }

    void restaurantNameFor_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        // Arabic takes the display name even though the names hold a different Arabic text. French
        // comes from the names, and English, which is missing there, falls back to the display
        // name.
        QTest::newRow("ar is the display name") << "ar"
                                                << "دار البهجة";
        QTest::newRow("fr from the names") << "fr"
                                           << "Dar El Bahdja";
        QTest::newRow("en falls back") << "en"
                                       << "دار البهجة";
    }
    void restaurantNameFor()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // The two Arabic texts differ on purpose; with equal ones the ar row could not tell which
        // source was used.
        const RestaurantRef r = RestaurantRef::fromJson(object(
            R"({"id": "r1", "displayName": "دار البهجة", "displayNameI18n": {"ar": "البهجة", "fr": "Dar El Bahdja"}})"));
        QCOMPARE(r.nameFor(language), expected);
    }

    void historyPage_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("expected"); // total|order ids, or "!"
        // The total is read as sent and not counted from the list: 31 here goes with two orders,
        // as a page holds part of the history.
        QTest::newRow("total and orders") << QByteArray(R"({"total": 31, "orders": [
            {"id": "a", "type": "PICKUP", "status": "COMPLETED"}, {"id": "b", "type": "TABLE", "status": "REJECTED"}]})")
                                          << "31|a,b";
        QTest::newRow("empty object") << QByteArray("{}") << "0|";
        // Null is read like an absent member, giving a total of 0 and an empty list.
        QTest::newRow("nulls") << QByteArray(R"({"total": null, "orders": null})") << "0|";
        QTest::newRow("fraction cut") << QByteArray(R"({"total": 30.9})") << "30|";
        QTest::newRow("total text") << QByteArray(R"({"total": "31"})") << kFail;
        QTest::newRow("orders object") << QByteArray(R"({"orders": {}})") << kFail;
        // The order lacks its status, and that refuses the whole page. A page is not returned with
        // orders quietly left out.
        QTest::newRow("unreadable order") << QByteArray(R"({"orders": [{"id": "a", "type": "PICKUP"}]})") << kFail;
    }
    void historyPage()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, expected);
        const QString read = outcome<OrderHistoryPage>(object(page), [](const OrderHistoryPage& p) {
            QStringList ids;
            for (const Order& o : p.orders)
                ids << o.id;
            return QString::number(p.total) + u'|' + ids.join(u',');
        });
        QCOMPARE(read, expected);
    }

    // The demo poll is what benchmarks and the stand-in feed the program: it must read cleanly and
    // cover the situations the board shows.
    void demoPollReadsAndCoversTheBoard()
    {
        // A fixed time in UTC makes the poll the same on each run and in any time zone, and gives
        // the checks on times below a firm point to compare with.
        const QDateTime now(QDate(2026, 5, 14), QTime(12, 0), Qt::UTC);
        const QJsonArray poll = test::demoOrderPoll(now);
        QCOMPARE(poll.size(), 100);
        QCOMPARE(test::demoOrderPoll(now), poll); // deterministic
        // Changing the third argument has to change the poll; otherwise the equality above would
        // also hold for a generator that ignores it.
        QVERIFY(test::demoOrderPoll(now, 100, 7) != poll);

        const MenuLookup menu = MenuLookup::fromJson(test::demoMenuJson());
        QSet<OrderStatus> statuses;
        QSet<OrderType> types;
        QSet<PaymentMethod> payments;
        QSet<QString> drivers;
        QSet<QString> ids;
        std::optional<QDateTime> previous;
        int placeholders = 0;
        // Each order is checked alone while the sets collect what occurs, and the coverage is
        // judged after the loop. A failed check leaves the slot at once, so later orders are then
        // not looked at.
        for (const QJsonValue& value : poll) {
            const Order order = Order::fromJson(value.toObject());
            QVERIFY2(!ids.contains(order.id), qPrintable(order.id));
            ids.insert(order.id);
            statuses.insert(order.status);
            types.insert(order.type);
            payments.insert(order.paymentMethod);
            // Pairs kind and status, as the combination is what has to be covered. The status
            // other is written out because toCode gives it an empty text.
            if (order.driver)
                drivers.insert(
                    toCode(order.driver->kind) + u'/' +
                    (order.driver->status == DriverStatus::other ? QString("other") : toCode(order.driver->status)));
            // The reader drops placeholder phones, so a delivery without a phone is how one shows
            // up after reading.
            if (order.type == OrderType::delivery && !order.customerPhone)
                ++placeholders;
            // This test also guards the lines after it, which read placedAt without asking again
            // whether it is there.
            QVERIFY(order.placedAt && *order.placedAt <= now);
            // Times may be equal but must not rise from one order to the next, so the poll runs
            // from newest to oldest.
            if (previous)
                QVERIFY2(*order.placedAt <= *previous, "newest first");
            previous = order.placedAt;

            // The amounts add up as the platform computes them.
            qint64 subtotal = 0;
            // Without this check an order with no lines and a subtotal of 0 would pass the sum
            // below.
            QVERIFY(!order.lines.isEmpty());
            for (const OrderLine& line : order.lines) {
                subtotal += line.totalMinor;
                QVERIFY(line.quantity >= 1);
                // The size of each line must be found in the demo menu, otherwise the poll and the
                // menu have drifted apart. The message names the item and size at fault.
                QVERIFY2(menu.sizeName(line.itemId, line.sizeId, u"fr"), qPrintable(line.itemId + u'|' + line.sizeId));
                // A name that begins like an option id is taken as a sign that the menu had no
                // name for that option.
                for (const QString& optionName : menu.optionNames(line.itemId, line.optionIds, u"en"))
                    QVERIFY2(!optionName.startsWith(u"opt-"), qPrintable(optionName));
            }
            // With the figures of the full order at the top, 240000 and a fee of 25000 make
            // 265000. Less a deposit of 20000 that leaves 245000 to pay in cash, while a wallet
            // order has nothing left to pay.
            QCOMPARE(order.subtotalMinor, subtotal);
            QCOMPARE(order.totalMinor, order.subtotalMinor + order.deliveryFeeMinor);
            QCOMPARE(order.payableMinor,
                     order.paymentMethod == PaymentMethod::wallet ? 0 : order.totalMinor - order.depositCreditMinor);
            // An order still waiting for an answer needs a deadline later than the poll's own
            // time, not equal to it.
            if (order.status == OrderStatus::placed)
                QVERIFY(order.respondBy && *order.respondBy > now);
            if (order.type == OrderType::table)
                QVERIFY(order.tableLabel);
        }
        // The three counts match the number of codes listed for these enums in codesRoundTrip. A
        // code added there and to the poll has to be counted here too.
        QCOMPARE(statuses.size(), 7);
        QCOMPARE(types.size(), 3);
        QCOMPARE(payments.size(), 2);
        // These pairs must occur; others may occur as well. VELMORA/other calls for a driver
        // status that the reader does not know.
        for (const char* driver : {"VELMORA/SEARCHING", "VELMORA/NO_DRIVER", "VELMORA/PICKED_UP", "VELMORA/other",
                                   "OWN/SEARCHING", "OWN/PICKED_UP"})
            QVERIFY2(drivers.contains(driver), driver);
        QVERIFY(placeholders > 0);
    }
};

// The guiless main sets up a core application, so the tests run without a display. The moc output
// is included below it because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(OrderModelTest)
#include "order_model_test.moc"
