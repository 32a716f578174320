#pragma once

#include "velmora_foundation/core/tasks/disposable_notifier.h"
#include "velmora_foundation/core/tasks/second_timer.h"
#include "velmora_restaurant/stock/data/stock_api.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <array>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace velmora {

// The materials stock of one restaurant. The materials, the summary and the settings are reloaded
// together every minute and on request; each section's data (purchases, recipes, stocktakes...)
// loads when a screen asks for it. Every write runs through one wrapper: busy while it runs, the
// error cleared at its start and set from a refusal, then the materials reloaded with the section
// the write touches. Screens watch changed().
//
// Answers are applied in the order their requests began: an answer that lands after a newer request
// of the same data began is dropped, so a slow poll begun before a write never undoes the write's
// reload. busy holds while any write runs. A write the platform took reports success even when the
// reload after it fails, so the user never records it twice. An answer that cannot be read ends
// loading and busy like any failure, is logged and reads as StockError::generic; nothing the
// controller starts throws. After dispose() (or destruction) the timer is stopped and nothing
// notifies again; answers still on their way land silently.
class StockController : public DisposableNotifier
{
    Q_OBJECT
    Q_DISABLE_COPY(StockController)

public:
    static constexpr std::chrono::milliseconds defaultInterval{std::chrono::seconds(60)};

    // How the report stands on its own. error() is one for every section: the costs, asked for
    // beside the report, clear it when they come, though the report failed.
    struct ReportStatus
    {
        // The first and last day ("yyyy-MM-dd") the held report was asked for; empty while none
        // is held.
        QString from;
        QString to;
        // The latest report asked for is on its way.
        bool loading{false};
        // Why the latest report load failed; none while it runs and once it came.
        StockError error{StockError::none};

        bool operator==(const ReportStatus&) const = default;
    };

    // `api` must outlive the controller. Nothing is sent before start() or a load.
    StockController(StockApi& api, QString orgId, std::chrono::milliseconds interval = defaultInterval,
                    QObject* parent = nullptr);
    ~StockController() override;

    const QString& orgId() const { return m_orgId; }
    std::chrono::milliseconds interval() const { return m_timer.interval(); }

    // None until the first refresh succeeds; never removed afterwards.
    const std::optional<StockMaterialList>& list() const { return m_list; }
    const StockOverview& overview() const { return m_overview; }
    const StockSettings& settings() const { return m_settings; }
    const std::optional<Estimate>& estimate() const { return m_estimate; }
    const std::optional<QList<RecipeItem>>& recipes() const { return m_recipes; }
    const QList<ConsumeRule>& rules() const { return m_rules; }
    const QList<Supplier>& suppliers() const { return m_suppliers; }
    const QList<PurchaseRow>& purchases() const { return m_purchases; }
    const Payables& payables() const { return m_payables; }
    const LegacyOverview& legacy() const { return m_legacy; }
    const QList<ComboInfo>& combos() const { return m_combos; }
    const std::optional<ReorderPlan>& reorder() const { return m_reorder; }
    const QList<CountRow>& counts() const { return m_counts; }
    const QList<CostItem>& costs() const { return m_costs; }
    const std::optional<StockReport>& report() const { return m_report; }
    const ReportStatus& reportStatus() const { return m_reportStatus; }
    // From construction until the first refresh ends.
    bool loading() const { return m_loading; }
    // A write is running.
    bool busy() const { return m_writesRunning > 0; }
    StockError error() const { return m_error; }
    // The recipes, or the estimate, are coming: a load of them is on its way, or none was asked for
    // yet (their section asks as it opens). Otherwise a section without its data and without an
    // error waits for nothing: its failure was cleared by another load or a write.
    bool recipesComing() const { return coming(Section::recipes); }
    bool estimateComing() const { return coming(Section::estimate); }
    // The user may see costs; false while no list is loaded.
    bool canCost() const { return m_list && m_list->canCost; }

    // Refreshes without waiting, then every interval; a second call restarts the timer.
    void start();
    // Reloads the materials, the summary and the settings together; they change only when all three
    // came. A failure sets the error only while no list was ever loaded.
    QCoro::Task<> refresh();
    void dispose();

    // Section loads: they report through the error and changed().
    QCoro::Task<> loadPurchases();
    QCoro::Task<> loadRecipes();
    // Combos are empty when they cannot be had, unreported; no notification of its own.
    QCoro::Task<> loadCombos();
    QCoro::Task<> loadCounts();
    QCoro::Task<> loadEstimate();
    QCoro::Task<> loadCosts();
    // Also sets reportStatus(); an answer overtaken by a newer report load changes neither.
    QCoro::Task<> loadReport(QString from, QString to);
    // A failure leaves nothing pending and no error.
    QCoro::Task<> loadLegacy();

    // Loads that give their result; none (or empty) on failure, with the error set.
    QCoro::Task<std::optional<ReorderPlan>> loadReorder();
    QCoro::Task<std::optional<SupplierStatement>> loadStatement(QString supplierId);
    QCoro::Task<std::optional<PurchaseDetail>> loadPurchaseDetail(QString purchaseId);
    QCoro::Task<QList<Movement>> loadMovements(QString materialId);
    // The loaded material with exactly this barcode, without asking; else the platform's, or none
    // (and no error) when the platform does not know the code. A material found there is not added
    // to the list.
    QCoro::Task<std::optional<StockMaterial>> findByBarcode(QString code);
    QCoro::Task<std::optional<ImportPreview>> importPreview(StockKind defaultKind, QJsonArray rows);

    // Writes: true when the platform took the change.
    QCoro::Task<bool> createMaterial(QJsonObject fields);
    QCoro::Task<bool> updateMaterial(QString materialId, QJsonObject fields);
    QCoro::Task<bool> waste(QString materialId, qint64 qty, QString reason, std::optional<QString> note);
    QCoro::Task<bool> produce(QString materialId, qint64 qty, QList<ProductionInput> inputs);
    QCoro::Task<bool> saveSettings(bool autoDisable, QString costMethod, qint64 coverDays, qint64 leadDays);
    QCoro::Task<bool> createSupplier(QString name, std::optional<QString> note, std::optional<QString> phone);
    QCoro::Task<bool> paySupplier(QString supplierId, qint64 amountMinor, QString date, std::optional<QString> note,
                                  std::optional<QString> purchaseId);
    QCoro::Task<bool> createPurchase(QString date, std::optional<QString> dueDate, std::optional<QString> invoiceNo,
                                     QList<PurchaseLine> lines, std::optional<qint64> paidMinor,
                                     std::optional<QString> supplierId);
    QCoro::Task<bool> saveRules(QString materialId, QList<ConsumeRule> rules);
    QCoro::Task<bool> saveRecipe(QString itemId, QList<RecipeLine> lines);
    QCoro::Task<bool> saveComboLinks(QString itemId, QList<ComboLinkRow> links);
    QCoro::Task<bool> count(QList<CountLine> lines, std::optional<QString> note = std::nullopt);
    // Writes with their own result: none when the platform refused.
    QCoro::Task<std::optional<ImportSummary>> importCommit(StockKind defaultKind, QJsonArray rows);
    QCoro::Task<std::optional<LegacyMigrated>> migrateLegacy();

private:
    // The data that loads on its own; a newer load of it, or any write, makes older answers stale.
    enum class Section { materials, purchases, recipes, combos, counts, estimate, costs, report, legacy, reorder };
    static constexpr int kSections = 10;
    // What a write reloads after the materials.
    enum class After { nothing, purchases, recipes, counts, legacy };

    template <class T> using Call = std::function<QCoro::Task<T>(StockApi& api, const QString& org)>;

    void tick();
    // A new load of `section` begins: its number. An answer is current while no newer one began.
    quint64 begin(Section section);
    bool current(Section section, quint64 load) const;
    // No load of `section` was begun, or the latest one begun has not ended.
    bool coming(Section section) const;
    // Logs a failure under `what` and gives its StockError.
    static StockError logged(const char* what, std::exception_ptr failure);

    // Runs a section load: `fetch` assigns what is current and throws what failed.
    QCoro::Task<> runLoad(Section section, std::function<QCoro::Task<>(quint64 load)> fetch);
    // True once `task` has ended without failing.
    static QCoro::Task<bool> completed(QCoro::Task<> task);
    QCoro::Task<> fetchPurchases(quint64 load);
    QCoro::Task<> fetchRecipes(quint64 load);
    QCoro::Task<> fetchCounts(quint64 load);
    QCoro::Task<> fetchEstimate(quint64 load);
    QCoro::Task<> fetchCosts(quint64 load);
    // A load that hands its answer back: none on failure, with the error set and notified.
    template <class T> QCoro::Task<std::optional<T>> fetchResult(QCoro::Task<T> call, const char* what);

    // A write: busy while it runs; on success the reload, and the result; none when it failed.
    template <class T> QCoro::Task<std::optional<T>> write(Call<T> call, After after, const char* what);
    QCoro::Task<bool> run(Call<void> call, After after, const char* what);
    QCoro::Task<> reloadAfter(After after);

    StockApi& m_api;
    QString m_orgId;
    SecondTimer m_timer;
    std::optional<StockMaterialList> m_list;
    StockOverview m_overview;
    StockSettings m_settings;
    std::optional<Estimate> m_estimate;
    std::optional<QList<RecipeItem>> m_recipes;
    QList<ConsumeRule> m_rules;
    QList<Supplier> m_suppliers;
    QList<PurchaseRow> m_purchases;
    Payables m_payables;
    LegacyOverview m_legacy;
    QList<ComboInfo> m_combos;
    std::optional<ReorderPlan> m_reorder;
    QList<CountRow> m_counts;
    QList<CostItem> m_costs;
    std::optional<StockReport> m_report;
    ReportStatus m_reportStatus;
    bool m_loading{true};
    int m_writesRunning{0};
    StockError m_error{StockError::none};
    // Numbers the loads of each section; one counter for them all keeps the numbers increasing.
    quint64 m_loadCounter{0};
    std::array<quint64, kSections> m_latest{};
    // The newest load of each section that ended, answered or failed.
    std::array<quint64, kSections> m_ended{};
};

} // namespace velmora
