/*
 * Answers the stock purchasing routes of a fake platform from lists held in memory, one list of
 * purchases and one of supplier payments per restaurant. Each route handler asks refuse first,
 * then validates the body, and changes state only once its checks have passed. A new invoice goes
 * from create through record, which adds the payment made at entry and hands the lines to the
 * materials stock. What is still owed is not stored but worked out from an invoice's payments, so
 * pay only appends to them and the lists, balances and statements follow. install has to run
 * before a request arrives, since the handlers rely on what it sets.
 */
#include "tools/standin/standin_purchases.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

// The largest quantity times the largest price is 10^17, so the product for one line fits in a
// qint64.
constexpr qint64 kMaxQty = 1'000'000'000;
constexpr qint64 kMaxPriceMinor = 100'000'000;
// 2^52 lies within the range where a double, the form numbers take in JSON, still holds whole
// numbers exactly.
constexpr qint64 kMaxBase = qint64(1) << 52;

// Gives the number only when it is a JSON number without a fraction and within both bounds, which
// are themselves allowed. With bounds 1 and 200, 200 passes, while 0, 2.5 and the text "3" give
// none.
std::optional<qint64> wholeIn(const QJsonValue& value, qint64 low, qint64 high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range is tested while the value is still a double, because converting a double that does
    // not fit into a qint64 is undefined.
    if (number != std::floor(number) || number < double(low) || number > double(high))
        return std::nullopt;
    return qint64(number);
}

// A real day written year-month-day.
std::optional<QDate> dayOf(const QJsonValue& value)
{
    // The pattern settles the shape and the parse below settles whether the day exists: 2024-2-3
    // fails here, 2024-02-30 passes here and comes out as an invalid date.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!value.isString() || !form.match(value.toString()).hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(value.toString(), Qt::ISODate);
    return day.isValid() ? std::optional(day) : std::nullopt;
}

// A value that is not a text reads as an empty string, so a number, null, a missing key and a text
// of blanks all give none rather than an error.
std::optional<QString> trimmedText(const QJsonValue& value)
{
    const QString text = value.toString().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// A default QJsonValue is null, so the key stays in the answer with null instead of being left
// out.
QJsonValue orNull(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue();
}

FakeResponse invalid(const QString& code, const QString& message)
{
    return FakeResponse::error(400, code, message);
}

} // namespace

// Added up afresh at each call. remainingMinor builds on it, so a payment appended by pay lowers
// the debt without a second figure to keep in step.
qint64 StandinPurchases::Purchase::paidMinor() const
{
    qint64 paid = 0;
    for (const Payment& payment : payments)
        paid += payment.amountMinor;
    return paid;
}

// The routes capture this object by address, so it must stay where it is and live for as long as
// the platform may call them.
void StandinPurchases::install(test::FakePlatform& platform, StandinMaterials& materials, UserOf userOf, RoleOf roleOf)
{
    m_materials = &materials;
    m_userOf = std::move(userOf);
    m_roleOf = std::move(roleOf);
    const QString base = QStringLiteral("/organizations/{id}/stock/");
    platform.on("POST", base + "suppliers", [this](const RecordedRequest& r) { return createSupplier(r); });
    platform.on("GET", base + "suppliers/{supplier}/statement",
                [this](const RecordedRequest& r) { return statement(r); });
    platform.on("POST", base + "suppliers/{supplier}/payments", [this](const RecordedRequest& r) { return pay(r); });
    platform.on("GET", base + "payables", [this](const RecordedRequest& r) { return payables(r); });
    platform.on("GET", base + "purchases", [this](const RecordedRequest& r) { return list(r); });
    platform.on("POST", base + "purchases", [this](const RecordedRequest& r) { return create(r); });
    platform.on("GET", base + "purchases/{purchase}", [this](const RecordedRequest& r) { return detail(r); });
}

// None means the request may go on. The role is looked up for the restaurant in the path, so a
// manager of one restaurant gets 403 on another where they hold neither role. A caller who is not
// signed in gets 401 before roles are considered.
std::optional<FakeResponse> StandinPurchases::refuse(const RecordedRequest& r) const
{
    const QString user = m_userOf(r.header("authorization"));
    if (user.isEmpty())
        return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
    const QString role = m_roleOf(user, r.params.value("id"));
    if (role != u"OWNER" && role != u"MANAGER")
        return FakeResponse::error(403, "FORBIDDEN", "Only the owner and managers handle purchases");
    return std::nullopt;
}

// Empty for no supplier and for an unknown one alike. create, statement and pay use that emptiness
// as their test for a missing supplier, which works because createSupplier refuses blank names.
QString StandinPurchases::supplierName(const QString& restaurantId, const std::optional<QString>& supplierId) const
{
    if (!supplierId)
        return {};
    for (const QJsonValue& supplier : m_materials->suppliers(restaurantId)) {
        if (supplier.toObject().value("id").toString() == *supplierId)
            return supplier.toObject().value("name").toString();
    }
    return {};
}

// The comparison is strict: an invoice due on 10 March is overdue from 11 March. One that is
// settled or has no due date is not overdue.
bool StandinPurchases::overdue(const Purchase& purchase) const
{
    return purchase.remainingMinor() > 0 && purchase.dueDate &&
           QDate::fromString(*purchase.dueDate, Qt::ISODate) < m_today();
}

// The pointers lead into the stored list, which lets pay add payments through them. They hold only
// until that list changes, so they must not be kept across a call to record. The lookup creates an
// empty list for a restaurant without one, hence a method that is not const.
QList<StandinPurchases::Purchase*> StandinPurchases::openOf(const QString& restaurantId, const QString& supplierId)
{
    QList<Purchase*> open;
    for (Purchase& purchase : m_purchases[restaurantId]) {
        if (purchase.supplierId == supplierId && purchase.remainingMinor() > 0)
            open.append(&purchase);
    }
    // Oldest due first: an invoice without a due date falls due on its own day.
    std::stable_sort(open.begin(), open.end(), [](const Purchase* a, const Purchase* b) {
        // Days are kept as YYYY-MM-DD, whose text order is their date order. An invoice of
        // 2024-03-01 without a due date comes before one of 2024-02-20 due on 2024-03-15; equal
        // days keep the order in which they were recorded.
        return a->dueDate.value_or(a->date) < b->dueDate.value_or(b->date);
    });
    return open;
}

// Settled invoices add zero, so this equals the sum over openOf, without the changeable list that
// openOf needs.
qint64 StandinPurchases::balanceOf(const QString& restaurantId, const QString& supplierId) const
{
    qint64 balance = 0;
    for (const Purchase& purchase : m_purchases.value(restaurantId)) {
        if (purchase.supplierId == supplierId)
            balance += purchase.remainingMinor();
    }
    return balance;
}

void StandinPurchases::record(const QString& restaurantId, Purchase purchase, bool receive)
{
    // No amount at entry means paid in full. For a total of 5000, none gives a payment of 5000 and
    // nothing owed, 2000 leaves 3000 owed, and 0 adds no payment, leaving the whole 5000 owed.
    const qint64 paid = purchase.paidAtEntry.value_or(purchase.totalMinor);
    // Put in front because statement takes the id of the payment at entry from the first one in
    // the list.
    if (paid > 0)
        purchase.payments.prepend(Payment{QStringLiteral("pay-%1").arg(m_nextId++), purchase.date, paid, std::nullopt});
    if (receive) {
        // The stock movement is labelled with the supplier's invoice number, or with the
        // purchase's own id when there is none.
        const QString note = purchase.invoiceNo ? QStringLiteral("Facture %1").arg(*purchase.invoiceNo)
                                                : QStringLiteral("Achat %1").arg(purchase.id);
        // Stock takes the quantity in base units together with the line's whole price, not the
        // price per entered unit.
        for (const Line& line : purchase.lines)
            m_materials->receive(restaurantId, line.materialId, line.qtyBase, line.totalMinor, note);
    }
    // Comes last, since the purchase is moved from here and its lines and numbers are read above.
    m_purchases[restaurantId].append(std::move(purchase));
}

// Checks the name, then the two optional texts, then duplicates, and only then takes an id. The
// counter behind the id is shared with purchases and payments, so the numbers of one kind may have
// gaps.
FakeResponse StandinPurchases::createSupplier(const RecordedRequest& r)
{
    if (auto refusal = refuse(r))
        return *refusal;
    const QJsonObject body = r.object();
    const QString name = body.value("name").toString().trimmed();
    if (name.isEmpty())
        return invalid("NAME_REQUIRED", "A supplier needs a name");
    // The length is that of the trimmed name, counted in UTF-16 units as QString does.
    if (name.size() > 80)
        return invalid("NAME_TOO_LONG", "At most 80 characters");
    for (const char* key : {"phone", "note"}) {
        // Both keys have to be sent, with null for no value: an absent key reads as undefined,
        // which is neither null nor a text.
        if (!body.value(key).isNull() && !body.value(key).isString())
            return invalid("VALIDATION_ERROR", QString::fromLatin1(key) + QStringLiteral(": a text or null"));
    }
    // A reference, not a copy: the append below is what makes the new supplier visible to
    // supplierName and payables.
    QJsonArray& suppliers = m_materials->suppliers(r.params.value("id"));
    for (const QJsonValue& supplier : suppliers) {
        // Case is ignored, so "PRIMEURS" is refused when "Primeurs" exists.
        if (supplier.toObject().value("name").toString().compare(name, Qt::CaseInsensitive) == 0)
            return FakeResponse::error(409, "SUPPLIER_EXISTS", "A supplier already has this name");
    }
    const QString id = QStringLiteral("sup-%1").arg(m_nextId++);
    suppliers.append(QJsonObject{{"id", id},
                                 {"name", name},
                                 {"phone", orNull(trimmedText(body.value("phone")))},
                                 {"note", orNull(trimmedText(body.value("note")))},
                                 {"active", true}});
    return FakeResponse::json(QJsonObject{{"id", id}});
}

FakeResponse StandinPurchases::list(const RecordedRequest& r) const
{
    if (auto refusal = refuse(r))
        return *refusal;
    const QString org = r.params.value("id");
    // A missing or unreadable limit converts to 0. That falls outside 1 to 200 like 500 does, and
    // both give the default of 60 instead of being cut to the nearest bound.
    const qint64 limit = wholeIn(QJsonValue(r.query.queryItemValue("limit").toDouble()), 1, 200).value_or(60);
    // This copy must outlive the pointers gathered from it below.
    const QList<Purchase> all = m_purchases.value(org);
    QList<const Purchase*> newest;
    // Reversing first and sorting stably afterwards puts the latest recorded first within a day.
    // Recorded as A on 5 March, B on 7 March and C on 5 March, the list comes out as B, C, A.
    for (const Purchase& purchase : all)
        newest.prepend(&purchase);
    std::stable_sort(newest.begin(), newest.end(),
                     [](const Purchase* a, const Purchase* b) { return a->date > b->date; });
    QJsonArray items;
    for (const Purchase* purchase : newest) {
        // Cut after the sort, so the limit keeps the newest days and not the first ones recorded.
        if (items.size() >= limit)
            break;
        const QString name = supplierName(org, purchase->supplierId);
        // paidMinor is the amount given at entry here, null when the invoice was paid in full at
        // once, whereas detail sends the sum of the payments. remainingMinor counts later payments
        // in both.
        items.append(
            QJsonObject{{"id", purchase->id},
                        {"date", purchase->date},
                        {"totalMinor", purchase->totalMinor},
                        {"lines", purchase->lines.size()},
                        {"supplierId", orNull(purchase->supplierId)},
                        {"supplierName", name.isEmpty() ? QJsonValue() : QJsonValue(name)},
                        {"invoiceNo", orNull(purchase->invoiceNo)},
                        {"paidMinor", purchase->paidAtEntry ? QJsonValue(*purchase->paidAtEntry) : QJsonValue()},
                        {"remainingMinor", purchase->remainingMinor()},
                        {"dueDate", orNull(purchase->dueDate)}});
    }
    return FakeResponse::json(QJsonObject{{"items", items}});
}

FakeResponse StandinPurchases::detail(const RecordedRequest& r) const
{
    if (auto refusal = refuse(r))
        return *refusal;
    const QString org = r.params.value("id");
    // Only this restaurant's purchases are searched, so the id of another restaurant's purchase
    // ends in the 404 below.
    for (const Purchase& purchase : m_purchases.value(org)) {
        if (purchase.id != r.params.value("purchase"))
            continue;
        QJsonArray lines;
        for (const Line& line : purchase.lines)
            lines.append(QJsonObject{{"material", line.material},
                                     {"unit", line.unit},
                                     {"purchaseUnit", line.purchaseUnit},
                                     {"enteredQty", line.enteredQty},
                                     {"enteredUnit", line.enteredUnit},
                                     {"qtyBase", line.qtyBase},
                                     {"unitPriceMinor", line.unitPriceMinor},
                                     {"totalMinor", line.totalMinor}});
        QJsonArray payments;
        // The payment at entry leads, followed by the shares that pay put on this invoice.
        for (const Payment& payment : purchase.payments)
            payments.append(QJsonObject{{"id", payment.id},
                                        {"date", payment.date},
                                        {"amountMinor", payment.amountMinor},
                                        {"note", orNull(payment.note)}});
        const QString name = supplierName(org, purchase.supplierId);
        return FakeResponse::json(QJsonObject{{"id", purchase.id},
                                              {"date", purchase.date},
                                              {"totalMinor", purchase.totalMinor},
                                              {"paidMinor", purchase.paidMinor()},
                                              {"remainingMinor", purchase.remainingMinor()},
                                              {"invoiceNo", orNull(purchase.invoiceNo)},
                                              {"note", QJsonValue()},
                                              {"supplierId", orNull(purchase.supplierId)},
                                              {"supplierName", name.isEmpty() ? QJsonValue() : QJsonValue(name)},
                                              {"dueDate", orNull(purchase.dueDate)},
                                              {"lines", lines},
                                              {"payments", payments}});
    }
    return FakeResponse::error(404, "PURCHASE_NOT_FOUND", "No such purchase");
}

// Builds the purchase piece by piece in a local value and returns at the first thing wrong, so a
// refused request uses no id, records nothing and moves no stock.
FakeResponse StandinPurchases::create(const RecordedRequest& r)
{
    if (auto refusal = refuse(r))
        return *refusal;
    const QString org = r.params.value("id");
    const QJsonObject body = r.object();
    Purchase purchase;
    const std::optional<QDate> date = dayOf(body.value("date"));
    if (!date)
        return invalid("DATE_INVALID", "date: a day as YYYY-MM-DD");
    purchase.date = date->toString(Qt::ISODate);
    const QJsonValue supplier = body.value("supplierId");
    // A text must name a known supplier, null or a missing key means a purchase without one, and
    // anything else is refused.
    if (supplier.isString()) {
        if (supplierName(org, supplier.toString()).isEmpty())
            return invalid("SUPPLIER_NOT_FOUND", "No such supplier");
        purchase.supplierId = supplier.toString();
    } else if (!supplier.isNull() && !supplier.isUndefined()) {
        return invalid("VALIDATION_ERROR", "supplierId: a text or null");
    }
    purchase.invoiceNo = trimmedText(body.value("invoiceNo"));
    // A value that is not a list reads as an empty one and gets the same refusal.
    const QJsonArray lines = body.value("lines").toArray();
    if (lines.isEmpty() || lines.size() > 200)
        return invalid("LINES_REQUIRED", "lines: 1 to 200 {materialId, qty, unit, unitPriceMinor}");
    // Held for the whole loop, because the match found for each line points into it.
    const QList<StandinMaterials::Facts> catalogue = m_materials->catalogue(org);
    for (const QJsonValue& value : lines) {
        const QJsonObject entry = value.toObject();
        const auto known = std::find_if(catalogue.cbegin(), catalogue.cend(), [&](const StandinMaterials::Facts& f) {
            return f.id == entry.value("materialId").toString();
        });
        if (known == catalogue.cend())
            return invalid("MATERIAL_NOT_FOUND", "Each line names an active material");
        const std::optional<qint64> qty = wholeIn(entry.value("qty"), 1, kMaxQty);
        const std::optional<qint64> price = wholeIn(entry.value("unitPriceMinor"), 0, kMaxPriceMinor);
        const QString unit = entry.value("unit").toString();
        if (!qty || !price || (unit != u"BASE" && unit != u"PURCHASE"))
            return invalid("LINE_INVALID", "qty 1-1000000000, unit BASE or PURCHASE, unitPriceMinor 0-100000000");
        // The values follow the order of Line's fields. The price belongs to the entered unit, so
        // the total needs no factor; the base quantity starts as the entered one, which is right
        // for BASE.
        Line line{known->id, known->name, known->unit, known->purchaseUnit, *qty, unit, *qty, *price, *qty * *price};
        if (unit == u"PURCHASE") {
            // Dividing the limit rather than multiplying the quantity keeps the test itself from
            // overflowing. With a factor of 25, 3 purchase units become 75 base units, and at 1200
            // each the total stays 3600.
            if (*qty > kMaxBase / known->factor)
                return invalid("QTY_TOO_LARGE", "Too many purchase units");
            line.qtyBase = *qty * known->factor;
        }
        purchase.totalMinor += line.totalMinor;
        purchase.lines.append(line);
    }
    const QJsonValue paid = body.value("paidMinor");
    if (!paid.isUndefined() && !paid.isNull()) {
        // Paying more than the total at entry is refused, so the remaining amount does not start
        // below zero.
        const std::optional<qint64> amount = wholeIn(paid, 0, purchase.totalMinor);
        if (!amount)
            return invalid("PAID_INVALID", "paidMinor: from 0 to the invoice total");
        purchase.paidAtEntry = amount;
    }
    // No amount given counts as paid in full and an amount equal to the total owes nothing, so
    // only a smaller one makes a debt.
    const bool debt = purchase.paidAtEntry && *purchase.paidAtEntry < purchase.totalMinor;
    if (debt && !purchase.supplierId)
        return invalid("DEBT_NEEDS_SUPPLIER", "A debt needs a supplier");
    const QJsonValue due = body.value("dueDate");
    if (!due.isUndefined() && !due.isNull()) {
        const std::optional<QDate> day = dayOf(due);
        // The day of the invoice itself is accepted as due date.
        if (!day || *day < *date)
            return invalid("DUE_DATE_INVALID", "dueDate: a day as YYYY-MM-DD, not before the invoice");
        // A due date is checked even when nothing is owed, but kept only for a debt.
        if (debt)
            purchase.dueDate = day->toString(Qt::ISODate);
    }
    purchase.id = QStringLiteral("pur-%1").arg(m_nextId++);
    // Copied now because the next line gives the purchase away.
    const QString id = purchase.id;
    record(org, std::move(purchase), true);
    return FakeResponse::json(QJsonObject{{"id", id}});
}

FakeResponse StandinPurchases::payables(const RecordedRequest& r)
{
    if (auto refusal = refuse(r))
        return *refusal;
    const QString org = r.params.value("id");
    // The sort keys sit beside the finished JSON, so the ordering need not read them back out of
    // it.
    struct Owed
    {
        QJsonObject json;
        qint64 overdue;
        QString nextDue;
    };
    QList<Owed> owed;
    qint64 total = 0;
    qint64 overdueTotal = 0;
    for (const QJsonValue& value : m_materials->suppliers(org)) {
        const QString id = value.toObject().value("id").toString();
        const QList<Purchase*> open = openOf(org, id);
        // Suppliers who are owed nothing do not appear at all.
        if (open.isEmpty())
            continue;
        qint64 balance = 0;
        qint64 late = 0;
        QString nextDue;
        for (const Purchase* purchase : open) {
            balance += purchase->remainingMinor();
            late += overdue(*purchase) ? purchase->remainingMinor() : 0;
            // The earliest due date among the open invoices, even one already past: with 2 March
            // overdue and 20 March to come, it is 2 March.
            if (purchase->dueDate && (nextDue.isEmpty() || *purchase->dueDate < nextDue))
                nextDue = *purchase->dueDate;
        }
        total += balance;
        overdueTotal += late;
        owed.append({QJsonObject{{"id", id},
                                 {"name", value.toObject().value("name")},
                                 {"balanceMinor", balance},
                                 {"overdueMinor", late},
                                 {"openCount", open.size()},
                                 {"nextDueDate", nextDue.isEmpty() ? QJsonValue() : QJsonValue(nextDue)}},
                     late, nextDue});
    }
    // What is late first, then by the next due date; none last.
    std::stable_sort(owed.begin(), owed.end(), [](const Owed& a, const Owed& b) {
        // Only whether something is late counts here, not how much; two late suppliers are ordered
        // by their due dates.
        if ((a.overdue > 0) != (b.overdue > 0))
            return a.overdue > 0;
        // Exactly one of the two has no date at this point, and the one with a date goes first.
        if (a.nextDue.isEmpty() != b.nextDue.isEmpty())
            return b.nextDue.isEmpty();
        return a.nextDue < b.nextDue;
    });
    QJsonArray suppliers;
    for (const Owed& entry : owed)
        suppliers.append(entry.json);
    return FakeResponse::json(
        QJsonObject{{"suppliers", suppliers}, {"totalMinor", total}, {"overdueMinor", overdueTotal}});
}

FakeResponse StandinPurchases::statement(const RecordedRequest& r)
{
    if (auto refusal = refuse(r))
        return *refusal;
    const QString org = r.params.value("id");
    const QString supplierId = r.params.value("supplier");
    const QString name = supplierName(org, supplierId);
    if (name.isEmpty())
        return FakeResponse::error(404, "SUPPLIER_NOT_FOUND", "No such supplier");
    // Every invoice and payment in the order of its day; on one day, invoices before payments.
    struct Entry
    {
        QString date;
        int rank;
        int order;
        QJsonObject json;
        qint64 delta;
    };
    QList<Entry> entries;
    int order = 0;
    for (const Purchase& purchase : m_purchases.value(org)) {
        if (purchase.supplierId != supplierId)
            continue;
        entries.append({purchase.date, 0, order++,
                        QJsonObject{{"id", purchase.id},
                                    {"type", "PURCHASE"},
                                    {"date", purchase.date},
                                    {"debitMinor", purchase.totalMinor},
                                    {"creditMinor", 0},
                                    {"invoiceNo", orNull(purchase.invoiceNo)},
                                    {"note", QJsonValue()},
                                    {"dueDate", orNull(purchase.dueDate)}},
                        purchase.totalMinor});
        // Only the payment at entry is taken from the invoice. Later ones are shares of payments
        // listed in whole further down, and would count twice if read here too.
        const qint64 atEntry = purchase.paidAtEntry.value_or(purchase.totalMinor);
        if (atEntry > 0)
            entries.append({purchase.date, 1, order++,
                            QJsonObject{{"id", purchase.payments.first().id},
                                        {"type", "PAYMENT"},
                                        {"date", purchase.date},
                                        {"debitMinor", 0},
                                        {"creditMinor", atEntry},
                                        {"invoiceNo", orNull(purchase.invoiceNo)},
                                        {"note", QJsonValue()},
                                        {"dueDate", QJsonValue()}},
                            -atEntry});
    }
    for (const SupplierPayment& payment : m_supplierPayments.value(org)) {
        if (payment.supplierId != supplierId)
            continue;
        // The offset places these after the payments at entry of the same day, as long as those
        // entries number fewer than a million.
        entries.append({payment.date, 1, 1000000 + payment.order,
                        QJsonObject{{"id", payment.id},
                                    {"type", "PAYMENT"},
                                    {"date", payment.date},
                                    {"debitMinor", 0},
                                    {"creditMinor", payment.amountMinor},
                                    {"invoiceNo", QJsonValue()},
                                    {"note", orNull(payment.note)},
                                    {"dueDate", QJsonValue()}},
                        -payment.amountMinor});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.date, a.rank, a.order) < std::tie(b.date, b.rank, b.order);
    });
    QJsonArray lines;
    qint64 running = 0;
    for (Entry& entry : entries) {
        // An invoice of 5000 with 2000 paid at entry, then a payment of 1000, shows 5000, 3000 and
        // 2000.
        running += entry.delta;
        entry.json.insert("balanceMinor", running);
        lines.append(entry.json);
    }
    QJsonArray open;
    qint64 late = 0;
    for (const Purchase* purchase : openOf(org, supplierId)) {
        late += overdue(*purchase) ? purchase->remainingMinor() : 0;
        open.append(QJsonObject{{"id", purchase->id},
                                {"date", purchase->date},
                                {"totalMinor", purchase->totalMinor},
                                {"paidMinor", purchase->paidMinor()},
                                {"remainingMinor", purchase->remainingMinor()},
                                {"overdue", overdue(*purchase)},
                                {"invoiceNo", orNull(purchase->invoiceNo)},
                                {"dueDate", orNull(purchase->dueDate)}});
    }
    return FakeResponse::json(QJsonObject{{"supplier", QJsonObject{{"id", supplierId}, {"name", name}}},
                                          {"balanceMinor", balanceOf(org, supplierId)},
                                          {"overdueMinor", late},
                                          {"lines", lines},
                                          {"open", open}});
}

// Takes one amount and divides it over the open invoices. The validation comes before any change,
// so a refusal leaves the invoices as they were.
FakeResponse StandinPurchases::pay(const RecordedRequest& r)
{
    if (auto refusal = refuse(r))
        return *refusal;
    const QString org = r.params.value("id");
    const QString supplierId = r.params.value("supplier");
    if (supplierName(org, supplierId).isEmpty())
        return FakeResponse::error(404, "SUPPLIER_NOT_FOUND", "No such supplier");
    const QJsonObject body = r.object();
    const std::optional<qint64> amount = wholeIn(body.value("amountMinor"), 1, qint64(1) << 52);
    const std::optional<QDate> date = dayOf(body.value("date"));
    const QJsonValue note = body.value("note");
    const QJsonValue purchaseId = body.value("purchaseId");
    // note and purchaseId must both be present, null for none, as an undefined value matches
    // neither test.
    if (!amount || !date || !(note.isNull() || note.isString()) || !(purchaseId.isNull() || purchaseId.isString()))
        return invalid("VALIDATION_ERROR", "amountMinor 1 or more, date YYYY-MM-DD, note and purchaseId text or null");
    QList<Purchase*> targets = openOf(org, supplierId);
    if (purchaseId.isString()) {
        // Searching the open invoices of this supplier makes a settled invoice, another supplier's
        // and an unknown id give the same refusal.
        const auto chosen = std::find_if(targets.cbegin(), targets.cend(),
                                         [&](const Purchase* p) { return p->id == purchaseId.toString(); });
        if (chosen == targets.cend())
            return invalid("PURCHASE_NOT_OPEN", "This invoice owes nothing to this supplier");
        targets = {*chosen};
    }
    qint64 owed = 0;
    for (const Purchase* purchase : targets)
        owed += purchase->remainingMinor();
    // For a chosen invoice the limit is what that invoice owes, not the supplier's whole balance.
    // The loop below can therefore always place the full amount.
    if (*amount > owed)
        return FakeResponse::error(409, "AMOUNT_ABOVE_BALANCE", "More than is owed");
    // The last value is the number of payments this restaurant has recorded so far, across
    // suppliers, which keeps payments of one day in the order they were made on a statement.
    const SupplierPayment payment{
        QStringLiteral("pay-%1").arg(m_nextId++), supplierId, date->toString(Qt::ISODate), *amount, trimmedText(note),
        int(m_supplierPayments.value(org).size())};
    qint64 left = *amount;
    for (Purchase* purchase : targets) {
        // Each invoice is filled before the next gets anything: 4000 over debts of 3000 and 5000
        // gives 3000 to the first and 1000 to the second. The shares carry the same payment id.
        const qint64 part = std::min(left, purchase->remainingMinor());
        if (part <= 0)
            continue;
        purchase->payments.append(Payment{payment.id, payment.date, part, payment.note});
        left -= part;
    }
    // Kept once as a whole for the statement, besides the shares on the invoices.
    m_supplierPayments[org].append(payment);
    return FakeResponse::json(QJsonObject{{"id", payment.id}});
}

} // namespace velmora::standin
