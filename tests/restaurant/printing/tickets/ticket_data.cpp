/*
 * Supplies sample server data for the four kinds of ticket as JSON objects. Each call parses its
 * literal again, so a test can alter the object it gets without touching another's. The ticket
 * tests spell out the texts expected from these figures, so a change here has to be carried over
 * there. Amounts are in hundredths of the printed unit.
 */
#include "tests/restaurant/printing/tickets/ticket_data.h"

#include <QJsonDocument>

namespace velmora::test {

// Server ticket data of an Algiers restaurant, as the platform sends it.

QJsonObject jsonObject(const char* text)
{
    // Malformed text gives a null document and so an empty object. A typo in a literal therefore
    // shows up as missing fields in a test, not as a parse error.
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// A waiter's addition to the open tab of table 5, two stations.
QJsonObject kitchenTicketData()
{
    // Chorba frik has a French name only, which the test of an Arabic ticket relies on. The lines
    // carry totals although the kitchen ticket must print no prices.
    return jsonObject(R"({
        "copies": 2, "isAddition": true,
        "order": {"number": 1042, "channel": "IN_STORE", "type": "TABLE", "tableLabel": "5",
                  "origin": {"kind": "STAFF", "staffName": "Karim"}, "placedAt": "2026-12-14T12:05:00Z",
                  "guestName": "Samir", "rush": true, "note": "Sans piment pour l'enfant"},
        "stations": [
            {"station": "HOT", "lines": [
                {"quantity": 2, "name": {"ar": "شخشوخة", "fr": "Chakhchoukha"}, "sizeName": "Grande",
                 "optionNames": ["Œuf", "Merguez"], "note": "Bien chaude", "totalMinor": 180000},
                {"quantity": 1, "name": {"fr": "Chorba frik"}, "totalMinor": 45000}]},
            {"station": "DRINKS", "lines": [
                {"quantity": 3, "name": {"ar": "شاي بالنعناع", "fr": "Thé à la menthe"}, "totalMinor": 30000}]}
        ]})");
}

// A counter sale with a discount, a cash payment with change, a card payment and rewards.
QJsonObject saleReceiptData()
{
    // The figures agree: 240000 + 120000 = 360000, less the discount of 15000 is 345000. Rewards
    // of 20000 and payments of 200000 and 100000 leave 25000 due. The spaces around the footer are
    // there to be trimmed.
    return jsonObject(R"({
        "kind": "SALE", "reprint": false,
        "order": {"number": 1043, "type": "PICKUP", "placedAt": "2026-12-14T12:30:00Z", "guestName": "Amina",
                  "note": "Emballer séparément", "cashierName": "Yacine"},
        "restaurant": {"name": "Dar El Bahdja", "address": "12 rue Didouche Mourad, Alger", "phone": "+213 21 63 45 12",
                       "logo": "/media/logos/dar-el-bahdja.png"},
        "totals": {"linesTotalMinor": 360000, "discountMinor": 15000, "deliveryFeeMinor": 0, "totalMinor": 345000,
                   "rewardsMinor": 20000, "dueMinor": 25000},
        "print": {"showLogo": false, "footer": "  Saha ftourkoum !  ", "copies": 1},
        "payments": [
            {"kind": "PAYMENT", "method": "CASH", "amountMinor": 200000, "changeMinor": 50000},
            {"kind": "PAYMENT", "method": "CARD", "label": "Invité 2", "amountMinor": 100000, "changeMinor": 0}],
        "lines": [
            {"quantity": 2, "name": {"ar": "كسكسي باللحم", "fr": "Couscous agneau"}, "sizeName": "Moyen",
             "totalMinor": 240000},
            {"quantity": 4, "name": {"ar": "بوراك", "fr": "Bourek"}, "optionNames": ["Fromage"], "totalMinor": 120000}]
        })");
}

// A cash delivery with its hand-over QR code.
QJsonObject deliveryReceiptData()
{
    // The line's name is a plain string here, not an object by language, so both forms get read.
    return jsonObject(R"({
        "kind": "DELIVERY", "reprint": true,
        "order": {"number": 1044, "type": "DELIVERY", "placedAt": "2026-12-14T13:10:00Z"},
        "restaurant": {"name": "Dar El Bahdja"},
        "totals": {"linesTotalMinor": 180000, "deliveryFeeMinor": 25000, "totalMinor": 205000, "dueMinor": 205000},
        "print": {"showLogo": true, "copies": 2},
        "delivery": {"customerName": "Nadia B.", "customerPhone": "0550 12 34 56",
                     "address": "Cité 500 logements, Bab Ezzouar", "handoverQr": "VELMORA-HANDOVER-1044-KINV86",
                     "handoverCode": "KINV86"},
        "lines": [{"quantity": 1, "name": "رشتة", "totalMinor": 180000}]
        })");
}

// A day's closing figures that add up. Net sales are 18450000 - 125000 = 18325000, which is also
// the sum of the three methods. The drawer expects 1000000 + 12000000 + 50000 - 200000 = 12850000,
// and the count of 12840000 is 10000 short.
QJsonObject zReportData()
{
    return jsonObject(R"({
        "date": "2026-12-14",
        "inStore": {"ordersCount": 48, "grossMinor": 18450000, "discountsMinor": 125000, "netMinor": 18325000,
                    "salesByMethod": {"CASH": 12000000, "CARD": 5325000, "TRANSFER": 1000000},
                    "refundsMinor": 45000, "cancelledCount": 2, "voidedLines": 3},
        "cash": {"openingMinor": 1000000, "movesInMinor": 50000, "movesOutMinor": 200000, "expectedMinor": 12850000,
                 "countedMinor": 12840000, "differenceMinor": -10000},
        "online": {"ordersCount": 17, "totalMinor": 6230000}
        })");
}

} // namespace velmora::test
