#pragma once

#include "tests/support/fake_platform.h"
#include "tools/standin/standin_materials.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::standin {

// The purchasing side of the stand-in's materials stock, below /organizations/{id}/stock: new
// suppliers, purchase invoices that bring their materials into stock (purchase units turned into
// base units by the material's factor, the unit cost set by the settings' method, a PURCHASE
// movement logged), paid in full or in part with a due date; what is owed to each supplier and how
// much of it is overdue (due before today), each supplier's statement with its running balance,
// payments spread over the open invoices oldest due first or given to one, and each invoice's
// detail. A month of invoices is seeded, some of them still owed and one overdue. Owners and
// managers only; every change is kept for the run.
class StandinPurchases
{
public:
    using UserOf = StandinMaterials::UserOf;
    using RoleOf = StandinMaterials::RoleOf;

    // `materials` outlives this and holds the catalogue and the suppliers.
    void install(test::FakePlatform& platform, StandinMaterials& materials, UserOf userOf, RoleOf roleOf);
    // Invoices of the last month for each restaurant, `today` being the last day; they record what
    // the catalogue's history already holds, so they move no stock.
    void seed(const QStringList& restaurantIds, const QDate& today);

private:
    struct Line
    {
        QString materialId;
        QString material;
        QString unit;
        QString purchaseUnit;
        qint64 enteredQty = 0;
        QString enteredUnit;
        qint64 qtyBase = 0;
        qint64 unitPriceMinor = 0;
        qint64 totalMinor = 0;
    };
    struct Payment
    {
        QString id;
        QString date;
        qint64 amountMinor = 0;
        std::optional<QString> note;
    };
    struct Purchase
    {
        QString id;
        QString date;
        std::optional<QString> supplierId;
        std::optional<QString> invoiceNo;
        std::optional<QString> dueDate;
        std::optional<qint64> paidAtEntry; // none: paid in full
        QList<Line> lines;
        QList<Payment> payments; // the payment at entry first
        qint64 totalMinor = 0;
        qint64 paidMinor() const;
        qint64 remainingMinor() const { return totalMinor - paidMinor(); }
    };
    // A payment to a supplier, as its statement lists it.
    struct SupplierPayment
    {
        QString id;
        QString supplierId;
        QString date;
        qint64 amountMinor = 0;
        std::optional<QString> note;
        int order = 0;
    };

    std::optional<test::FakeResponse> refuse(const test::RecordedRequest& r) const;
    QString supplierName(const QString& restaurantId, const std::optional<QString>& supplierId) const;
    bool overdue(const Purchase& purchase) const;
    // A supplier's purchases still owed, the oldest due first.
    QList<Purchase*> openOf(const QString& restaurantId, const QString& supplierId);
    qint64 balanceOf(const QString& restaurantId, const QString& supplierId) const;
    // Records the purchase; `receive` brings its lines into stock.
    void record(const QString& restaurantId, Purchase purchase, bool receive);

    test::FakeResponse createSupplier(const test::RecordedRequest& r);
    test::FakeResponse list(const test::RecordedRequest& r) const;
    test::FakeResponse detail(const test::RecordedRequest& r) const;
    test::FakeResponse create(const test::RecordedRequest& r);
    test::FakeResponse payables(const test::RecordedRequest& r);
    test::FakeResponse statement(const test::RecordedRequest& r);
    test::FakeResponse pay(const test::RecordedRequest& r);

    StandinMaterials* m_materials = nullptr;
    UserOf m_userOf;
    RoleOf m_roleOf;
    QHash<QString, QList<Purchase>> m_purchases;               // restaurant -> newest last
    QHash<QString, QList<SupplierPayment>> m_supplierPayments; // restaurant -> in order
    // Today as the restaurants live it: what is due before it is overdue.
    std::function<QDate()> m_today = [] { return QDate::currentDate(); };
    int m_nextId = 1;
};

} // namespace velmora::standin
