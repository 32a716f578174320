#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::standin {

// The materials stock of the stand-in's restaurants, below /organizations/{id}/stock: about forty
// materials of every kind per restaurant, with barcodes and purchase units, a few low and some out,
// and a month of history behind each; the summary and its alerts, the settings, materials created,
// edited and hidden, the barcode lookup (404 for an unknown code), waste and stocktakes that move
// quantities, each change written to the material's movement log; the suppliers; the old stock
// per menu item listed until it is moved to materials. The rights follow the user's role: owners
// and managers may do everything, kitchen staff and cashiers run the operations (waste, counts),
// anyone else is refused. Every change is kept for the run.
class StandinMaterials
{
    friend class StandinImport; // imports create and change materials as the platform's import does
    // The estimate and the reorder plan read the stock and its log.
    friend class StandinEstimate;

public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    // The user's role code in the restaurant ("OWNER", "MANAGER", "KITCHEN", "CASHIER", ...), or
    // the empty text when the user is not one of its staff.
    using RoleOf = std::function<QString(const QString& userId, const QString& restaurantId)>;
    // The menu items that still count their own stock: {"itemId", "name", "qty", "lowThreshold",
    // "soldOut"}.
    using LegacyOf = std::function<QJsonArray(const QString& restaurantId)>;

    void install(test::FakePlatform& platform, UserOf userOf, RoleOf roleOf, LegacyOf legacyOf);
    // The catalogue and its history for each restaurant, the history ending at `now`.
    void seed(const QStringList& restaurantIds, const QDateTime& now);

    // The materials of a restaurant as the list answers them to a user who may see costs.
    QJsonObject listJson(const QString& restaurantId) const;
    // A change of a material's quantity made beside the stock's own routes (orders, production),
    // written to its log; false when the restaurant has no such material.
    bool move(const QString& restaurantId, const QString& materialId, const QString& kind, qint64 delta,
              const QDateTime& at);

    // What the purchases (StandinPurchases) need of the catalogue; in standin_material_receipts.cpp.
    struct Facts
    {
        QString id;
        QString name;
        QString unit;
        QString purchaseUnit;
        qint64 factor = 1;
    };
    // The active materials of a restaurant, and with `hidden` those hidden too.
    QList<Facts> catalogue(const QString& restaurantId, bool hidden = false) const;
    // A delivery of `qtyBase` base units costing `totalMinor` in all: the stock rises, the unit cost
    // follows the settings' method (AVG or LAST) and the log says PURCHASE.
    void receive(const QString& restaurantId, const QString& materialId, qint64 qtyBase, qint64 totalMinor,
                 const QString& note);
    // A line of a material's movement log. Kept as plain fields and written as JSON only when a
    // request reads it: a month of history for every material is most of what a fresh stand-in
    // builds, and most runs never read it.
    struct Movement
    {
        qint64 id = 0;
        QString kind;
        qint64 delta = 0;
        qint64 qtyAfter = 0;
        QDateTime at; // UTC, whole seconds, as the log answers it
        std::optional<QString> reason;
        std::optional<QString> note;
        std::optional<qint64> unitCostMicro;
    };
    // A material with its movement log (oldest first), as the stock report reads it; in
    // standin_stock_ledger.cpp.
    struct Ledger
    {
        QString name;
        QString unit;
        qint64 onHand = 0;
        std::optional<qint64> unitCostMicro;
        QList<Movement> movements;
    };
    // The active materials of a restaurant by id.
    QHash<QString, Ledger> ledgers(const QString& restaurantId) const;
    // The suppliers of a restaurant, which the purchases add to.
    QJsonArray& suppliers(const QString& restaurantId) { return m_stock[restaurantId].suppliers; }

private:
    struct Material
    {
        QString id;
        QString kind;
        QString name;
        QString unit;
        QString purchaseUnit;
        qint64 purchaseFactor = 1;
        qint64 onHand = 0;
        qint64 minQty = 0;
        std::optional<qint64> unitCostMicro;
        std::optional<QString> barcode;
        std::optional<QString> supplierId;
        bool active = true;
        QList<Movement> movements; // oldest first
    };
    struct Stock
    {
        QList<Material> materials;
        QJsonArray suppliers;
        QJsonArray counts; // newest first
        QJsonObject settings{{"autoDisable", false}, {"costMethod", "AVG"}, {"coverDays", 3}, {"leadDays", 1}};
        QSet<QString> migrated; // menu items whose old stock became a material
    };
    // What the caller may do in a restaurant.
    struct Rights
    {
        bool manage = false;
        bool ops = false;
        bool cost = false;
    };

    static QString levelOf(const Material& material);
    static QJsonObject materialJson(const Material& material, bool withCost);
    static QJsonObject movementJson(const Movement& movement, bool withCost);
    static QJsonObject countJson(QJsonObject row, bool withCost);
    // Appends a movement to the material's log and sets its quantity to what follows it.
    void log(Material& material, const QString& kind, qint64 delta, const QDateTime& at,
             const std::optional<QString>& reason = std::nullopt, const std::optional<QString>& note = std::nullopt);
    Material* find(const QString& restaurantId, const QString& materialId);
    // The caller's rights, or the refusal of a caller who has none here.
    std::optional<test::FakeResponse> refuse(const test::RecordedRequest& r, Rights& rights) const;
    // A refusal unless the caller may manage (or, with `ops`, run operations on) the stock.
    std::optional<test::FakeResponse> refuseUnless(const test::RecordedRequest& r, bool ops) const;
    // The reason a new or changed material cannot be kept, or none.
    std::optional<test::FakeResponse> refuseFields(const QString& restaurantId, const QJsonObject& body,
                                                   const QString& selfId) const;

    test::FakeResponse materials(const test::RecordedRequest& r) const;
    test::FakeResponse summary(const test::RecordedRequest& r) const;
    test::FakeResponse putSettings(const test::RecordedRequest& r);
    test::FakeResponse create(const test::RecordedRequest& r);
    test::FakeResponse update(const test::RecordedRequest& r);
    test::FakeResponse byBarcode(const test::RecordedRequest& r) const;
    test::FakeResponse movements(const test::RecordedRequest& r);
    test::FakeResponse waste(const test::RecordedRequest& r);
    test::FakeResponse count(const test::RecordedRequest& r);
    test::FakeResponse legacy(const test::RecordedRequest& r) const;
    test::FakeResponse migrate(const test::RecordedRequest& r);
    QJsonArray pendingLegacy(const QString& restaurantId) const;

    UserOf m_userOf;
    RoleOf m_roleOf;
    LegacyOf m_legacyOf;
    QHash<QString, Stock> m_stock; // restaurant id -> its stock
    int m_nextId = 1;
};

} // namespace velmora::standin
