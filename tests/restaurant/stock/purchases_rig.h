/*
 * Sets up a fake platform that answers the purchasing requests, so that tests can drive the real
 * controller and read back what it sent. The constructor registers the canned answers on the
 * server and then calls `load()`; the purchasing data itself is fetched later, when a test calls
 * `loadPurchases()`. In between, a test can register another answer for a route, which takes the
 * place of the one given here. The builders are static, so a test can also take an answer, change
 * a field and register it again. Their figures agree across answers: what is left on p1 is the
 * mill's debt and the balance of its statement.
 */
#pragma once

#include "tests/restaurant/stock/stock_screen_rig.h"

#include <QJsonArray>
#include <QJsonObject>

namespace velmora::test {

// A restaurant's purchasing as the platform answers it: three suppliers (one stopped), four recent
// invoices (one owed in part, one with no supplier, one unpaid, one paid in full), the debts to two
// suppliers with one overdue, the flour mill's statement and its first invoice's detail.
struct PurchasesRig : StockScreenRig
{
    explicit PurchasesRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : StockScreenRig(code, brightness)
    {
        auto& server = platform.server;
        server.on("GET", kStockBase + "suppliers", FakeResponse::json(QJsonObject{{"items", suppliers()}}));
        server.on("GET", kStockBase + "purchases", FakeResponse::json(QJsonObject{{"items", purchases()}}));
        server.on("GET", kStockBase + "payables", FakeResponse::json(payables()));
        server.on("GET", kStockBase + "suppliers/{id}/statement", FakeResponse::json(statement()));
        server.on("GET", kStockBase + "purchases/{id}", FakeResponse::json(detail()));
        server.on("POST", kStockBase + "suppliers", FakeResponse::json(QJsonObject{{"id", "s-new"}}));
        server.on("POST", kStockBase + "purchases", FakeResponse::json(QJsonObject{{"id", "p-new"}}));
        server.on("POST", kStockBase + "suppliers/{id}/payments", FakeResponse::json(QJsonObject{{"id", "pay-1"}}));
        // Comes last, so that the answers are in place before the requests start.
        load();
    }

    // The first two carry no `active` field and count as active; only an explicit false stops a
    // supplier. One has a phone, one a note and one neither, which gives the three forms of the
    // line under the name.
    static QJsonArray suppliers()
    {
        return {QJsonObject{{"id", "s-mill"}, {"name", "Moulins El Djazair"}, {"phone", "0550 12 34 56"}},
                QJsonObject{{"id", "s-dairy"}, {"name", "Laiterie Soummam"}, {"note", "Livre le mardi"}},
                QJsonObject{{"id", "s-old"}, {"name", "Ancien grossiste"}, {"active", false}}};
    }

    // No `remainingMinor` here, so what is owed comes from total less paid: 705000 on p1 and 50000
    // on p3. p2 has no `paidMinor` and counts as paid in full; p4 has 25000 paid of 20000 and must
    // not show a negative debt.
    static QJsonArray purchases()
    {
        return {QJsonObject{{"id", "p1"},
                            {"date", "2026-03-01"},
                            {"totalMinor", 1005000},
                            {"lines", 2},
                            {"supplierName", "Moulins El Djazair"},
                            {"invoiceNo", "MED-2291"},
                            {"paidMinor", 300000},
                            {"dueDate", "2026-03-10"},
                            {"supplierId", "s-mill"}},
                QJsonObject{{"id", "p2"}, {"date", "2026-03-04"}, {"totalMinor", 40000}, {"lines", 1}},
                QJsonObject{{"id", "p3"},
                            {"date", "2026-03-06"},
                            {"totalMinor", 50000},
                            {"lines", 1},
                            {"supplierName", "Laiterie Soummam"},
                            {"paidMinor", 0}},
                QJsonObject{{"id", "p4"},
                            {"date", "2026-03-08"},
                            {"totalMinor", 20000},
                            {"lines", 3},
                            {"supplierName", "Laiterie Soummam"},
                            {"paidMinor", 25000}}};
    }

    // The totals are the sums of the two suppliers: 705000 + 50000 = 755000, of which the mill's
    // 705000 is overdue. The dairy has no `openCount`, so a reader has to cope without it.
    static QJsonObject payables()
    {
        return {{"suppliers", QJsonArray{QJsonObject{{"id", "s-mill"},
                                                     {"name", "Moulins El Djazair"},
                                                     {"balanceMinor", 705000},
                                                     {"overdueMinor", 705000},
                                                     {"openCount", 1},
                                                     {"nextDueDate", "2026-03-10"}},
                                         QJsonObject{{"id", "s-dairy"},
                                                     {"name", "Laiterie Soummam"},
                                                     {"balanceMinor", 50000},
                                                     {"overdueMinor", 0},
                                                     {"nextDueDate", "2026-03-20"}}}},
                {"totalMinor", 755000},
                {"overdueMinor", 705000}};
    }

    // The running balance goes from 1005000 to 705000 after the payment of 300000. p0 is sent
    // among the open invoices with nothing left to pay, and its `overdue` is a string, which
    // `QJsonValue::toBool()` does not take as true.
    static QJsonObject statement()
    {
        return {
            {"supplier", QJsonObject{{"name", "Moulins El Djazair"}}},
            {"balanceMinor", 705000},
            {"overdueMinor", 705000},
            {"open", QJsonArray{QJsonObject{{"id", "p1"},
                                            {"date", "2026-03-01"},
                                            {"totalMinor", 1005000},
                                            {"paidMinor", 300000},
                                            {"remainingMinor", 705000},
                                            {"overdue", true},
                                            {"invoiceNo", "MED-2291"},
                                            {"dueDate", "2026-03-10"}},
                                QJsonObject{{"id", "p0"},
                                            {"date", "2026-02-20"},
                                            {"totalMinor", 10000},
                                            {"paidMinor", 10000},
                                            {"remainingMinor", 0},
                                            {"overdue", "true"}}}},
            {"lines", QJsonArray{QJsonObject{{"id", "p1"},
                                             {"type", "PURCHASE"},
                                             {"date", "2026-03-01"},
                                             {"debitMinor", 1005000},
                                             {"balanceMinor", 1005000},
                                             {"invoiceNo", "MED-2291"}},
                                 QJsonObject{{"id", "pay-0"},
                                             {"type", "PAYMENT"},
                                             {"date", "2026-03-01"},
                                             {"creditMinor", 300000},
                                             {"balanceMinor", 705000},
                                             {"note", "Espèces"}},
                                 // No type and no id: an invoice that opens nothing.
                                 QJsonObject{{"date", "2026-03-02"}, {"debitMinor", 0}, {"balanceMinor", 705000}}}}};
    }

    // The paid amount is worked out from `remaining`, so the two add up to 1005000: the default
    // gives 300000 paid, and 0 gives an invoice paid in full. The payments listed do not follow
    // the parameter. The lines differ in their units: 4 bags of 25 kg are 100000 g, the semolina
    // is entered in its base unit, and the boxes are entered in a purchase unit whose name is
    // empty.
    static QJsonObject detail(qint64 remaining = 705000, bool withSupplier = true)
    {
        QJsonObject detail{
            {"id", "p1"},
            {"date", "2026-03-01"},
            {"totalMinor", 1005000},
            {"paidMinor", 1005000 - remaining},
            {"remainingMinor", remaining},
            {"invoiceNo", "MED-2291"},
            {"supplierName", "Moulins El Djazair"},
            {"dueDate", "2026-03-10"},
            {"lines", QJsonArray{QJsonObject{{"material", "Farine T55"},
                                             {"unit", "g"},
                                             {"purchaseUnit", "sac 25 kg"},
                                             {"enteredQty", 4},
                                             {"enteredUnit", "PURCHASE"},
                                             {"qtyBase", 100000},
                                             {"totalMinor", 720000}},
                                 QJsonObject{{"material", "Semoule fine"},
                                             {"unit", "g"},
                                             {"enteredQty", 2500},
                                             {"enteredUnit", "BASE"},
                                             {"qtyBase", 2500},
                                             {"totalMinor", 285000}},
                                 QJsonObject{{"material", "Boîtes"},
                                             {"unit", "pc"},
                                             {"purchaseUnit", ""},
                                             {"enteredQty", 3},
                                             {"enteredUnit", "PURCHASE"},
                                             {"qtyBase", 3},
                                             {"totalMinor", 1000}}}},
            {"payments", QJsonArray{QJsonObject{{"date", "2026-03-01"}, {"amountMinor", 300000}},
                                    QJsonObject{{"date", "2026-03-05"}, {"amountMinor", 0}, {"note", "Avoir"}}}}};
        // Without a supplier the key is left out altogether, not sent as null; `supplierName`
        // stays in the answer.
        if (withSupplier)
            detail.insert("supplierId", "s-mill");
        return detail;
    }

    // Tests compare the controller's state right after this call, so the load has to be finished
    // when it returns.
    void loadPurchases() { awaited(stock.loadPurchases()); }

    // `path` is relative to the stock base, as for the routes above, but requests are looked up
    // with a leading slash, added here. With no such request the result is an empty object, so a
    // test that must tell the two apart has to count requests as well.
    QJsonObject lastBody(const QByteArray& method, const QString& path) const
    {
        const QList<RecordedRequest> found = platform.server.requests(method, "/" + kStockBase + path);
        return found.isEmpty() ? QJsonObject{} : found.last().object();
    }
};

} // namespace velmora::test
