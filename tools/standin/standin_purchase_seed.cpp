// The invoices every restaurant of the stand-in starts with: a month of deliveries, some owed.
#include "tools/standin/standin_purchases.h"

#include <algorithm>

namespace velmora::standin {

namespace {

// One invoice line as seeded; the material is matched by its name in each restaurant's catalogue,
// so a name must be spelled exactly as it is there.
struct SeedLine
{
    const char* material;
    qint64 qty;
    // True when qty counts purchase units, false when it counts the material's base units; the
    // price is per that same unit.
    bool purchaseUnits;
    qint64 unitPriceMinor;
};

struct SeedPurchase
{
    const char* supplierId; // null: none
    int day;                // days before today
    const char* invoiceNo;  // null: none
    // Zero and none differ: zero is bought wholly on credit and can carry a due date, none is
    // passed on as no amount and never gets one.
    std::optional<qint64> paid;
    std::optional<int> dueDay; // days after today (negative: past)
    QList<SeedLine> lines;
};

// Flour partly paid and overdue, dairy half paid and due next week, drinks and packaging paid,
// vegetables from the market on credit, and a spice bought without a supplier.
const QList<SeedPurchase>& seedPurchases()
{
    // Built on the first call and kept, so the returned reference stays valid for later calls.
    static const QList<SeedPurchase> purchases{
        {"sup-moulin", 24, "MED-2291", 300000, -4, {{"Farine T55", 4, true, 180000}, {"Semoule fine", 3, true, 95000}}},
        {"sup-emballage",
         18,
         "EA-1032",
         940000,
         std::nullopt,
         {{"Serviettes", 2, true, 120000}, {"Boîtes à pizza 33 cm", 4, true, 175000}}},
        {"sup-laiterie",
         12,
         "LS-0457",
         600000,
         6,
         {{"Lait", 24, true, 11000}, {"Beurre", 10, true, 45000}, {"Mozzarella", 2, true, 250000}}},
        {"sup-boissons",
         9,
         "HB-7781",
         std::nullopt,
         std::nullopt,
         {{"Hamoud Boualem 1 L", 10, true, 72000}, {"Coca-Cola 33 cl", 3, true, 240000}}},
        {"sup-marche", 3, nullptr, 0, 11, {{"Tomates", 30000, false, 8}, {"Oignons", 25000, false, 6}}},
        {nullptr, 1, nullptr, std::nullopt, std::nullopt, {{"Ras el hanout", 1, true, 40000}}},
    };
    return purchases;
}

} // namespace

// Needs the materials' catalogue in place first, since ids, units and factors are copied from it.
// Dates are counted from the given day, so the invoices keep their age whenever the seed runs.
void StandinPurchases::seed(const QStringList& restaurantIds, const QDate& today)
{
    for (const QString& restaurantId : restaurantIds) {
        const QList<StandinMaterials::Facts> catalogue = m_materials->catalogue(restaurantId);
        for (const SeedPurchase& seeded : seedPurchases()) {
            Purchase purchase;
            purchase.id = QStringLiteral("pur-%1").arg(m_nextId++);
            purchase.date = today.addDays(-seeded.day).toString(Qt::ISODate);
            if (seeded.supplierId)
                purchase.supplierId = QString::fromLatin1(seeded.supplierId);
            if (seeded.invoiceNo)
                purchase.invoiceNo = QString::fromLatin1(seeded.invoiceNo);
            for (const SeedLine& entry : seeded.lines) {
                // Material names hold accented letters, so they are read as UTF-8; the ids and
                // invoice numbers above are plain ASCII.
                const QString name = QString::fromUtf8(entry.material);
                const auto known = std::find_if(catalogue.cbegin(), catalogue.cend(),
                                                [&name](const StandinMaterials::Facts& f) { return f.name == name; });
                // A material this restaurant lacks drops its line only, and the total then covers
                // just the lines kept.
                if (known == catalogue.cend())
                    continue;
                // The factor converts only the base quantity. The line total uses the quantity as
                // entered: 4 purchase units of flour at 180000 make 720000, whatever the factor
                // is.
                Line line{known->id,
                          known->name,
                          known->unit,
                          known->purchaseUnit,
                          entry.qty,
                          entry.purchaseUnits ? QStringLiteral("PURCHASE") : QStringLiteral("BASE"),
                          entry.purchaseUnits ? entry.qty * known->factor : entry.qty,
                          entry.unitPriceMinor,
                          entry.qty * entry.unitPriceMinor};
                purchase.totalMinor += line.totalMinor;
                purchase.lines.append(line);
            }
            // An invoice left without lines isn't recorded, though its id number is already used
            // up.
            if (purchase.lines.isEmpty())
                continue;
            // Capped because dropped lines can shrink the total: without the pizza boxes the
            // packaging invoice totals 240000, and its 940000 paid becomes 240000.
            purchase.paidAtEntry =
                seeded.paid ? std::optional(std::min(*seeded.paid, purchase.totalMinor)) : std::nullopt;
            if (seeded.dueDay && purchase.paidAtEntry && *purchase.paidAtEntry < purchase.totalMinor)
                purchase.dueDate = today.addDays(*seeded.dueDay).toString(Qt::ISODate);
            // Their deliveries are already in the materials' history.
            record(restaurantId, std::move(purchase), false);
        }
        // A part of the dairy invoice paid in cash since.
        for (Purchase& purchase : m_purchases[restaurantId]) {
            // An invoice without a supplier also differs from this id and is skipped, so the
            // supplier can be dereferenced below.
            if (purchase.supplierId != u"sup-laiterie" || purchase.remainingMinor() <= 0)
                continue;
            const SupplierPayment payment{QStringLiteral("pay-%1").arg(m_nextId++),
                                          *purchase.supplierId,
                                          today.addDays(-5).toString(Qt::ISODate),
                                          std::min<qint64>(200000, purchase.remainingMinor()),
                                          QStringLiteral("Espèces"),
                                          int(m_supplierPayments.value(restaurantId).size())};
            // The payment is kept twice under one id, on the invoice and in the restaurant's
            // supplier payments; both must agree.
            purchase.payments.append(Payment{payment.id, payment.date, payment.amountMinor, payment.note});
            m_supplierPayments[restaurantId].append(payment);
            // One payment per restaurant is enough, and later invoices stay as recorded.
            break;
        }
    }
}

} // namespace velmora::standin
