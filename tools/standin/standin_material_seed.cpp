// The materials every restaurant of the stand-in starts with, and a month of their history.
#include "tools/standin/standin_materials.h"

#include <algorithm>

namespace velmora::standin {

namespace {

struct Supply
{
    const char* id;
    const char* name;
    const char* phone;
};

// The catalogue refers to these by index, so a new supplier belongs at the end; inserted earlier,
// it would shift the supplier of the materials after it. Each restaurant gets the same ids.
const Supply kSuppliers[] = {{"sup-moulin", "Moulins El Djazair", "0550 12 34 56"},
                             {"sup-laiterie", "Laiterie Soummam", "0661 22 33 44"},
                             {"sup-boissons", "Boissons Hamoud Boualem", "0770 45 67 89"},
                             {"sup-emballage", "Emballages Atlas", "0555 98 76 54"},
                             {"sup-marche", "Marché de gros Eucalyptus", "0698 11 22 33"}};

// One row of the starting catalogue, from which seed makes a material and its history. Texts are
// UTF-8.
struct Catalogued
{
    const char* kind;
    const char* name;
    const char* unit;
    const char* purchaseUnit;
    // Base units in one purchase unit: 25000 for a 25 kg bag counted in grams, 1 where there is no
    // purchase unit. It must not be 0, as the unit cost is divided by it.
    qint64 factor;
    // What is left today. The history is closed with an entry that leads to this number.
    qint64 onHand;
    qint64 minQty;
    // The price of one whole purchase unit, not of a base unit.
    qint64 purchasePriceMinor; // 0: no price yet
    bool barcode;
    int supplier; // index in kSuppliers, -1: none
};

// Quantities in base units; a few low (at or under their minimum) and some out.
const Catalogued kCatalogue[] = {
    {"RAW", "Farine T55", "g", "sac 25 kg", 25000, 38000, 10000, 180000, true, 0},
    {"RAW", "Semoule fine", "g", "sac 10 kg", 10000, 14500, 5000, 95000, true, 0},
    {"RAW", "Couscous moyen", "g", "sac 5 kg", 5000, 6000, 3000, 65000, true, 0},
    {"RAW", "Riz", "g", "sac 5 kg", 5000, 2500, 3000, 80000, true, 4},
    {"RAW", "Frik", "g", "sac 1 kg", 1000, 1800, 1000, 35000, false, 4},
    {"RAW", "Pois chiches", "g", "sac 5 kg", 5000, 4000, 2000, 90000, false, 4},
    {"RAW", "Huile de tournesol", "ml", "bidon 5 L", 5000, 12000, 5000, 95000, true, 4},
    {"RAW", "Huile d'olive", "ml", "bouteille 1 L", 1000, 0, 1000, 120000, true, 4},
    {"RAW", "Beurre", "g", "plaquette 500 g", 500, 2000, 1000, 45000, true, 1},
    {"RAW", "Lait", "ml", "brique 1 L", 1000, 9000, 6000, 11000, true, 1},
    {"RAW", "Crème fraîche", "ml", "brique 1 L", 1000, 1500, 2000, 42000, true, 1},
    {"RAW", "Mozzarella", "g", "bloc 2,5 kg", 2500, 4200, 2000, 250000, true, 1},
    {"RAW", "Gruyère râpé", "g", "sachet 1 kg", 1000, 800, 1000, 160000, true, 1},
    {"RAW", "Œufs", "pc", "plateau de 30", 30, 90, 60, 48000, false, 4},
    // Meat bought by weight: the price of one gram (1 800 DA the kilogram is 180 minor units).
    {"RAW", "Viande hachée", "g", "", 1, 7500, 3000, 180, false, 4},
    {"RAW", "Épaule d'agneau", "g", "", 1, 6000, 4000, 220, false, 4},
    {"RAW", "Blanc de poulet", "g", "", 1, 9000, 4000, 95, false, 4},
    {"RAW", "Merguez", "g", "", 1, 0, 2000, 150, false, 4},
    {"RAW", "Thon à l'huile", "g", "boîte 160 g", 160, 3200, 1600, 35000, true, 4},
    {"RAW", "Tomates", "g", "cagette 20 kg", 20000, 14000, 5000, 160000, false, 4},
    {"RAW", "Oignons", "g", "sac 25 kg", 25000, 21000, 8000, 150000, false, 4},
    {"RAW", "Pommes de terre", "g", "sac 25 kg", 25000, 30000, 10000, 130000, false, 4},
    {"RAW", "Poivrons", "g", "cagette 10 kg", 10000, 3500, 3000, 120000, false, 4},
    {"RAW", "Concentré de tomate", "g", "boîte 800 g", 800, 4800, 1600, 42000, true, 4},
    {"RAW", "Sel", "g", "sachet 1 kg", 1000, 4000, 1000, 2500, true, 4},
    {"RAW", "Sucre", "g", "sac 50 kg", 50000, 22000, 10000, 450000, true, 0},
    {"RAW", "Levure boulangère", "g", "paquet 500 g", 500, 350, 250, 30000, true, 0},
    {"RAW", "Ras el hanout", "g", "sachet 250 g", 250, 600, 200, 40000, false, -1},
    {"RAW", "Miel", "g", "pot 1 kg", 1000, 1500, 500, 250000, true, -1},
    {"RAW", "Amandes", "g", "sac 1 kg", 1000, 300, 1000, 220000, false, -1},
    {"RAW", "Feuilles de dioul", "pc", "paquet de 10", 10, 40, 30, 15000, true, -1},
    {"RESOLD", "Hamoud Boualem 1 L", "pc", "pack de 6", 6, 18, 12, 72000, true, 2},
    {"RESOLD", "Eau minérale Ifri 0,5 L", "pc", "pack de 12", 12, 60, 24, 36000, true, 2},
    {"RESOLD", "Coca-Cola 33 cl", "pc", "pack de 24", 24, 10, 24, 240000, true, 2},
    {"RESOLD", "Jus Rouiba orange 1 L", "pc", "carton de 6", 6, 0, 6, 90000, true, 2},
    {"RESOLD", "Selecto 33 cl", "pc", "pack de 24", 24, 48, 24, 168000, true, 2},
    {"RESOLD", "Yaourt Soummam", "pc", "pack de 8", 8, 16, 8, 36000, true, 1},
    {"CONSUMABLE", "Serviettes", "pc", "carton de 500", 500, 1200, 500, 120000, true, 3},
    {"CONSUMABLE", "Pailles", "pc", "boîte de 200", 200, 150, 200, 30000, true, 3},
    {"CONSUMABLE", "Sacs kraft livraison", "pc", "paquet de 100", 100, 350, 200, 150000, true, 3},
    {"CONSUMABLE", "Boîtes à pizza 33 cm", "pc", "paquet de 50", 50, 120, 100, 175000, true, 3},
    {"CONSUMABLE", "Gobelets carton", "pc", "paquet de 50", 50, 400, 100, 40000, true, 3},
    {"CONSUMABLE", "Barquettes aluminium", "pc", "paquet de 100", 100, 0, 100, 90000, false, 3},
    {"PREPARED", "Chorba (portion)", "pc", "", 1, 14, 10, 0, false, -1},
    {"PREPARED", "Couscous prêt (portion)", "pc", "", 1, 8, 10, 0, false, -1},
    {"PREPARED", "Pâte à pizza (pâton)", "pc", "", 1, 30, 20, 0, false, -1},
};

// An EAN-13 of the Algerian range (613) with its check digit.
QString ean13(int serial)
{
    // The serial is spread out and padded to nine digits, so the body has twelve. Serial 1 gives
    // 613400007919.
    const QString body = QStringLiteral("613%1").arg(400000000 + serial * 7919, 9, 10, QLatin1Char('0')).left(12);
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += body.at(i).digitValue() * (i % 2 ? 3 : 1);
    // Weights 1 and 3 alternate from the left. For serial 1 the sum is 86, so the check digit is
    // 4. The outer remainder turns the 10 of a sum that ends in 0 into a 0.
    return body + QString::number((10 - sum % 10) % 10);
}

} // namespace

// Gives each restaurant its own copy of the suppliers and materials, with movements dated back
// from now. Everything is appended, so a second call for the same restaurant would double its
// lists.
void StandinMaterials::seed(const QStringList& restaurantIds, const QDateTime& now)
{
    for (const QString& restaurantId : restaurantIds) {
        Stock& stock = m_stock[restaurantId];
        for (const Supply& supply : kSuppliers)
            stock.suppliers.append(QJsonObject{{"id", supply.id},
                                               {"name", QString::fromUtf8(supply.name)},
                                               {"phone", supply.phone},
                                               {"note", QJsonValue()},
                                               {"active", true}});
        // Restarts for each restaurant, so the same article has the same barcode in all of them.
        int serial = 0;
        for (const Catalogued& entry : kCatalogue) {
            Material material;
            // The counter runs on across restaurants and is shared with the stock counts below, so
            // no number is used twice here.
            material.id = QStringLiteral("mat-%1").arg(m_nextId++);
            material.kind = QString::fromLatin1(entry.kind);
            material.name = QString::fromUtf8(entry.name);
            material.unit = QString::fromLatin1(entry.unit);
            material.purchaseUnit = QString::fromUtf8(entry.purchaseUnit);
            material.purchaseFactor = entry.factor;
            material.minQty = entry.minQty;
            // Millionths of a minor unit for one base unit. Flour at 180000 for 25000 g costs
            // 7200000, that is 7.2 a gram; multiplying before the division keeps that fraction.
            // Without a price the cost stays unset rather than 0.
            if (entry.purchasePriceMinor > 0)
                material.unitCostMicro = entry.purchasePriceMinor * 1'000'000 / entry.factor;
            if (entry.barcode)
                material.barcode = ean13(++serial);
            if (entry.supplier >= 0)
                material.supplierId = QString::fromLatin1(kSuppliers[entry.supplier].id);
            // The code below logs at most 36 entries: the opening, four deliveries, 29 evenings,
            // one waste and the closing one.
            material.movements.reserve(40); // a month of history, and room for a few more

            // A month of service: an opening count, a delivery (or a batch) each week, what the
            // orders took each evening, some waste, then what is left today.
            const bool prepared = material.kind == u"PREPARED";
            // Two purchase units, or twice the minimum where that is more. Flour gets 50000 from
            // its bags, while minced meat with a factor of 1 gets 6000 from its minimum of 3000.
            const qint64 delivery = std::max<qint64>(entry.factor * 2, entry.minQty * 2);
            // A tenth of a delivery a day, so a weekly delivery outlasts the week. It is at least
            // 1, or a small delivery would round down to no use at all.
            const qint64 daily = std::max<qint64>(1, delivery / 10);
            const QDateTime start = now.addDays(-30);
            log(material, "OPENING", delivery, start.addSecs(8 * 3600));
            // Counts down from the oldest day, so the entries are logged in order of time. The
            // last evening falls 14 hours before now, ahead of the closing entry at 3 hours
            // before.
            for (int day = 29; day >= 1; --day) {
                const QDateTime morning = now.addDays(-day).addSecs(-2 * 3600);
                // True on days 28, 21, 14 and 7. Prepared dishes are made in the kitchen, so they
                // get a batch instead of a purchase.
                if (day % 7 == 0)
                    log(material, prepared ? "PRODUCE_IN" : "PURCHASE", delivery, morning);
                // An entry without a barcode keeps the serial of the one before it, so waste comes
                // in runs: tuna has serial 12, and the four vegetables after it are wasted too.
                // The minimum keeps an entry from taking more than there is.
                if (day == 12 && serial % 3 == 0)
                    log(material, "WASTE", -std::min(daily, material.onHand), morning.addSecs(3600),
                        QStringLiteral("EXPIRED"));
                log(material, "ORDER", -std::min(daily, material.onHand), morning.addSecs(12 * 3600));
            }
            // Bridges the gap between the made-up month and the catalogue. For flour the entries
            // add up to 105000 against 38000 today, so a last order of -67000 closes it. When both
            // already agree nothing is logged.
            const qint64 rest = entry.onHand - material.onHand;
            if (rest > 0)
                log(material, prepared ? "PRODUCE_IN" : "PURCHASE", rest, now.addSecs(-3 * 3600));
            else if (rest < 0)
                log(material, "ORDER", rest, now.addSecs(-3 * 3600));
            // Appended last because the list takes a copy; entries logged on the local material
            // afterwards would not reach it.
            stock.materials.append(material);
        }
        // One past count with fixed figures. They are not worked out from the movements above, so
        // changing the catalogue does not change them.
        stock.counts.append(QJsonObject{{"id", QStringLiteral("cnt-%1").arg(m_nextId++)},
                                        {"at", now.addDays(-8).toUTC().toString(Qt::ISODate)},
                                        {"lines", 12},
                                        {"changed", 3},
                                        {"note", QStringLiteral("Inventaire de la semaine")},
                                        {"diffValueMinor", -48500}});
    }
}

} // namespace velmora::standin
