#pragma once

#include "velmora_restaurant/stock/domain/combo_info.h"
#include "velmora_restaurant/stock/domain/consume_rule.h"
#include "velmora_restaurant/stock/domain/cost_item.h"
#include "velmora_restaurant/stock/domain/count_row.h"
#include "velmora_restaurant/stock/domain/estimate.h"
#include "velmora_restaurant/stock/domain/import_preview.h"
#include "velmora_restaurant/stock/domain/legacy_stock.h"
#include "velmora_restaurant/stock/domain/movement.h"
#include "velmora_restaurant/stock/domain/payables.h"
#include "velmora_restaurant/stock/domain/purchase_detail.h"
#include "velmora_restaurant/stock/domain/purchase_row.h"
#include "velmora_restaurant/stock/domain/recipe_item.h"
#include "velmora_restaurant/stock/domain/reorder_plan.h"
#include "velmora_restaurant/stock/domain/stock_lines.h"
#include "velmora_restaurant/stock/domain/stock_material_list.h"
#include "velmora_restaurant/stock/domain/stock_overview.h"
#include "velmora_restaurant/stock/domain/stock_report.h"
#include "velmora_restaurant/stock/domain/stock_settings.h"
#include "velmora_restaurant/stock/domain/supplier.h"
#include "velmora_restaurant/stock/domain/supplier_statement.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ApiClient;

// The platform's materials stock of a restaurant: every resource below
// /organizations/{org}/stock, one method per endpoint over the shared client. Stateless. Every id,
// like the barcode, goes into the path as one encoded segment, so no id can reach another resource.
//
// Failures of the exchange reach the caller as the client's ApiException, except the 404 of the
// barcode lookup, which is an answer ("no such material"). An answer of the wrong shape fails with
// ApiFormatError, which is not an ApiException. Writes ignore what the answer holds.
class StockApi
{
public:
    // How many of each list a call asks for; rows beyond are dropped as the answer is read.
    static constexpr int purchasesLimit = 60;
    static constexpr int movementsLimit = 60;
    static constexpr int countsLimit = 30;

    // `client` must outlive the API.
    explicit StockApi(ApiClient& client);
    StockApi(const StockApi&) = delete;
    StockApi& operator=(const StockApi&) = delete;

    // Materials, the summary and the settings.
    QCoro::Task<StockMaterialList> materials(QString org);
    // Lets go of a materials list no longer held, off the window's thread: freeing twenty thousand
    // materials takes the time reading them does.
    void letGo(StockMaterialList list);
    // About what one material holds in memory, its texts with it.
    static constexpr qint64 materialBytes = 1024;
    QCoro::Task<StockOverview> summary(QString org);
    QCoro::Task<StockSettings> settings(QString org);
    QCoro::Task<> putSettings(QString org, bool autoDisable, QString costMethod, qint64 coverDays, qint64 leadDays);
    // The fields the material form gives, sent as they are.
    QCoro::Task<> createMaterial(QString org, QJsonObject fields);
    QCoro::Task<> updateMaterial(QString org, QString materialId, QJsonObject fields);
    // None when the platform knows no material with this code.
    QCoro::Task<std::optional<StockMaterial>> materialByBarcode(QString org, QString code);
    // The last 60 movements (a bare list).
    QCoro::Task<QList<Movement>> movements(QString org, QString materialId);
    QCoro::Task<> waste(QString org, QString materialId, qint64 qty, QString reason, std::optional<QString> note);

    // How materials are used.
    QCoro::Task<> putRules(QString org, QString materialId, QList<ConsumeRule> rules);
    QCoro::Task<QList<ConsumeRule>> rules(QString org);
    QCoro::Task<QList<RecipeItem>> recipes(QString org);
    QCoro::Task<> putRecipe(QString org, QString itemId, QList<RecipeLine> lines);
    QCoro::Task<QList<ComboInfo>> combos(QString org);
    QCoro::Task<> putComboLinks(QString org, QString itemId, QList<ComboLinkRow> links);

    // Stocktakes and production.
    QCoro::Task<QList<CountRow>> counts(QString org);
    QCoro::Task<> count(QString org, QList<CountLine> lines, std::optional<QString> note);
    QCoro::Task<> produce(QString org, QString materialId, qint64 qty, QList<ProductionInput> inputs);

    // Suppliers, their debts and purchases.
    QCoro::Task<QList<Supplier>> suppliers(QString org);
    QCoro::Task<> createSupplier(QString org, QString name, std::optional<QString> note, std::optional<QString> phone);
    QCoro::Task<SupplierStatement> statement(QString org, QString supplierId);
    // `date` is year-month-day.
    QCoro::Task<> payBy(QString org, QString supplierId, qint64 amountMinor, QString date, std::optional<QString> note,
                        std::optional<QString> purchaseId);
    QCoro::Task<Payables> payables(QString org);
    // The last purchases, at most purchasesLimit.
    QCoro::Task<QList<PurchaseRow>> purchases(QString org);
    QCoro::Task<PurchaseDetail> purchaseDetail(QString org, QString purchaseId);
    // A paid amount and a due date that are not given are left out of the body.
    QCoro::Task<> createPurchase(QString org, QString date, std::optional<QString> dueDate,
                                 std::optional<QString> invoiceNo, QList<PurchaseLine> lines,
                                 std::optional<qint64> paidMinor, std::optional<QString> supplierId);

    // The computed views.
    QCoro::Task<Estimate> estimate(QString org);
    QCoro::Task<ReorderPlan> reorder(QString org);
    QCoro::Task<QList<CostItem>> costs(QString org);
    // `from` and `to` are year-month-day.
    QCoro::Task<StockReport> report(QString org, QString from, QString to);

    // The import of materials: the rows as the import builds them.
    QCoro::Task<ImportPreview> importPreview(QString org, StockKind defaultKind, QJsonArray rows);
    QCoro::Task<ImportSummary> importCommit(QString org, StockKind defaultKind, QJsonArray rows);

    // The old per-item stock and its move to materials (every pending item).
    QCoro::Task<LegacyOverview> legacy(QString org);
    QCoro::Task<LegacyMigrated> migrateLegacy(QString org);

private:
    QCoro::Task<QJsonObject> getObject(QString path, QString what, QMap<QString, QString> query = {});
    // The "items" list of an object answer, each element an object read by `read`; missing is a
    // fault. A `limit` of zero or more is asked for, and the elements beyond it are dropped unread.
    template <class T>
    QCoro::Task<QList<T>> getRecords(QString path, QString what, T (*read)(const QJsonObject&), qsizetype limit = -1);

    ApiClient& m_client;
};

} // namespace velmora
