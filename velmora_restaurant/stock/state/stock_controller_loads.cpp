// The section loads and the loads that hand their result back.
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/settled.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/state/stock_error_map.h"

#include <QPointer>

#include <algorithm>

namespace velmora {

// Lets `fetch` store its data under a new load number and turns what it throws into m_error; a
// success clears the error. A fetch that throws halfway keeps what it had already stored.
QCoro::Task<> StockController::runLoad(Section section, std::function<QCoro::Task<>(quint64 load)> fetch)
{
    // The wait below can outlast the controller; the QPointer turns null when it is destroyed, and
    // no member may be touched after that.
    QPointer<StockController> self(this);
    const quint64 load = begin(section);
    auto fetching = settle(completed(fetch(load)));
    Settled<bool> result = co_await std::move(fetching);
    if (!self)
        co_return;
    // Overlapping loads may end out of order: when load 9 ends before load 7, the later max(9, 7)
    // keeps 9. Set before notify(), so watchers see this load as ended.
    m_ended[int(section)] = std::max(m_ended[int(section)], load);
    // An answer overtaken by a newer load of the same data says nothing, failure or not.
    if (current(section, load))
        m_error = result.failure ? logged("section load:", result.failure) : StockError::none;
    notify();
}

// Gives a fetch without a result a value, so runLoad can hold its outcome as Settled<bool>. A
// failed fetch throws out of the co_await and skips the `true`.
QCoro::Task<bool> StockController::completed(QCoro::Task<> fetch)
{
    co_await std::move(fetch);
    co_return true;
}

QCoro::Task<> StockController::loadPurchases()
{
    return runLoad(Section::purchases, [this](quint64 load) { return fetchPurchases(load); });
}

// Purchases and suppliers are both asked for before either is waited for. Both answers are taken,
// which throws on failure, before either is stored, so one failure leaves both old lists in place.
QCoro::Task<> StockController::fetchPurchases(quint64 load)
{
    QPointer<StockController> self(this);
    auto purchasesCall = settle(m_api.purchases(m_orgId));
    auto suppliersCall = settle(m_api.suppliers(m_orgId));
    Settled<QList<PurchaseRow>> purchases = co_await std::move(purchasesCall);
    Settled<QList<Supplier>> suppliers = co_await std::move(suppliersCall);
    if (!self)
        co_return;
    QList<PurchaseRow> rows = purchases.take();
    QList<Supplier> loaded = suppliers.take();
    if (current(Section::purchases, load)) {
        m_purchases = std::move(rows);
        m_suppliers = std::move(loaded);
    }
    auto payablesCall = settle(m_api.payables(m_orgId));
    Settled<Payables> payables = co_await std::move(payablesCall);
    if (!self || !current(Section::purchases, load))
        co_return;
    // Only an ApiException is swallowed; any other failure goes on to runLoad as the section's
    // error, with the new purchases already stored.
    try {
        m_payables = payables.take();
    } catch (const ApiException&) {
        // The debts alone may be out of reach (a right the user lacks): the purchases still show.
        m_payables = Payables{};
    }
}

QCoro::Task<> StockController::loadRecipes()
{
    return runLoad(Section::recipes, [this](quint64 load) { return fetchRecipes(load); });
}

// Loads recipes, rules and combos one after another. A failure of the rules ends the load with the
// new recipes stored, the old rules kept and the combos not asked for.
QCoro::Task<> StockController::fetchRecipes(quint64 load)
{
    QPointer<StockController> self(this);
    auto recipesCall = m_api.recipes(m_orgId);
    QList<RecipeItem> recipes = co_await std::move(recipesCall);
    if (!self)
        co_return;
    if (current(Section::recipes, load))
        m_recipes = std::move(recipes);
    auto rulesCall = m_api.rules(m_orgId);
    QList<ConsumeRule> rules = co_await std::move(rulesCall);
    if (!self)
        co_return;
    if (current(Section::recipes, load))
        m_rules = std::move(rules);
    // Without a list the right counts as missing. loadCombos() takes its own number and settles
    // its failure, so refused combos do not fail the recipes; runLoad's notify() announces them.
    if (m_list && m_list->canManage) {
        auto combos = loadCombos();
        co_await std::move(combos);
    }
}

QCoro::Task<> StockController::loadCombos()
{
    QPointer<StockController> self(this);
    const quint64 load = begin(Section::combos);
    auto call = settle(m_api.combos(m_orgId));
    Settled<QList<ComboInfo>> combos = co_await std::move(call);
    if (!self || !current(Section::combos, load))
        co_return;
    if (combos.failure) {
        // Combos are an extra of the recipes section: without them the section still works.
        logged("combos:", combos.failure);
        m_combos.clear();
        co_return;
    }
    m_combos = std::move(*combos.value);
}

QCoro::Task<> StockController::loadCounts()
{
    return runLoad(Section::counts, [this](quint64 load) { return fetchCounts(load); });
}

QCoro::Task<> StockController::fetchCounts(quint64 load)
{
    QPointer<StockController> self(this);
    auto call = m_api.counts(m_orgId);
    // A failure throws here, before m_counts is assigned, so the last counts stay while runLoad
    // sets the error.
    QList<CountRow> counts = co_await std::move(call);
    if (self && current(Section::counts, load))
        m_counts = std::move(counts);
}

QCoro::Task<> StockController::loadEstimate()
{
    return runLoad(Section::estimate, [this](quint64 load) { return fetchEstimate(load); });
}

QCoro::Task<> StockController::fetchEstimate(quint64 load)
{
    QPointer<StockController> self(this);
    auto call = m_api.estimate(m_orgId);
    Estimate estimate = co_await std::move(call);
    if (!self || !current(Section::estimate, load))
        co_return;
    m_estimate = std::move(estimate);
    if (m_recipes)
        co_return;
    // The sizes are named by the menu, which the recipes list: the estimate shows at once with the
    // sizes' ids, and with their names once the menu comes (never, when it does not).
    notify();
    // Settled, so a failed menu does not fail the estimate. The load has not ended yet, so the
    // estimate still counts as coming during this wait.
    auto menuCall = settle(m_api.recipes(m_orgId));
    Settled<QList<RecipeItem>> menu = co_await std::move(menuCall);
    if (!self)
        co_return;
    // A recipes load may have stored its list during the wait; that list is kept and this one
    // dropped.
    if (menu.failure)
        logged("estimate sizes:", menu.failure);
    else if (!m_recipes)
        m_recipes = std::move(*menu.value);
}

QCoro::Task<> StockController::loadCosts()
{
    return runLoad(Section::costs, [this](quint64 load) { return fetchCosts(load); });
}

QCoro::Task<> StockController::fetchCosts(quint64 load)
{
    QPointer<StockController> self(this);
    auto call = m_api.costs(m_orgId);
    QList<CostItem> costs = co_await std::move(call);
    if (self && current(Section::costs, load))
        m_costs = std::move(costs);
}

QCoro::Task<> StockController::loadReport(QString from, QString to)
{
    // The section load as any other, but the report keeps its own outcome: which days it covers,
    // and its failure, which the shared error does not keep once the costs beside it came.
    QPointer<StockController> self(this);
    const quint64 load = begin(Section::report);
    m_reportStatus.loading = true;
    m_reportStatus.error = StockError::none;
    auto call = settle(m_api.report(m_orgId, from, to));
    Settled<StockReport> report = co_await std::move(call);
    if (!self)
        co_return;
    // An overtaken answer must leave `loading` alone: the newer load is still on its way or has
    // already cleared it.
    if (current(Section::report, load)) {
        m_reportStatus.loading = false;
        if (report.failure) {
            // The held report and its days stay on failure: with days 1 to 7 held and 8 to 14
            // refused, from and to still say 1 to 7.
            m_error = logged("section load:", report.failure);
            m_reportStatus.error = m_error;
        } else {
            m_error = StockError::none;
            m_report = std::move(*report.value);
            m_reportStatus.from = std::move(from);
            m_reportStatus.to = std::move(to);
        }
    }
    notify();
}

QCoro::Task<> StockController::loadLegacy()
{
    QPointer<StockController> self(this);
    const quint64 load = begin(Section::legacy);
    auto call = settle(m_api.legacy(m_orgId));
    Settled<LegacyOverview> legacy = co_await std::move(call);
    if (!self || !current(Section::legacy, load))
        co_return;
    if (legacy.failure) {
        // Nothing to move is the safe reading: the banner that offers the move stays away.
        logged("legacy stock:", legacy.failure);
        m_legacy = LegacyOverview{};
    } else {
        m_legacy = std::move(*legacy.value);
    }
    notify();
}

// An overtaken call returns the plan held at that moment, which may be none or an older one while
// the newer call has not answered.
QCoro::Task<std::optional<ReorderPlan>> StockController::loadReorder()
{
    QPointer<StockController> self(this);
    m_error = StockError::none;
    const quint64 load = begin(Section::reorder);
    auto call = settle(m_api.reorder(m_orgId));
    Settled<ReorderPlan> plan = co_await std::move(call);
    if (!self)
        co_return plan.value;
    // A copy goes back: QCoro moves from an lvalue given to co_return, which would empty the plan
    // the controller keeps.
    if (!current(Section::reorder, load))
        co_return std::optional<ReorderPlan>(m_reorder);
    if (plan.failure) {
        m_error = logged("reorder plan:", plan.failure);
        // The held plan goes too, so the copy returned below is none and the caller sees the
        // failure.
        m_reorder.reset();
    } else {
        m_reorder = std::move(plan.value);
    }
    notify();
    co_return std::optional<ReorderPlan>(m_reorder);
}

// These answers go to the caller and are not kept, so they need no section number. A success
// changes no member and notifies nobody. `what` is read after the wait and must live that long;
// the callers here pass string literals.
template <class T> QCoro::Task<std::optional<T>> StockController::fetchResult(QCoro::Task<T> call, const char* what)
{
    QPointer<StockController> self(this);
    auto fetching = settle(std::move(call));
    Settled<T> result = co_await std::move(fetching);
    if (!self || !result.failure)
        co_return std::move(result.value);
    m_error = logged(what, result.failure);
    notify();
    co_return std::nullopt;
}

QCoro::Task<std::optional<SupplierStatement>> StockController::loadStatement(QString supplierId)
{
    return fetchResult(m_api.statement(m_orgId, supplierId), "supplier statement:");
}

QCoro::Task<std::optional<PurchaseDetail>> StockController::loadPurchaseDetail(QString purchaseId)
{
    return fetchResult(m_api.purchaseDetail(m_orgId, purchaseId), "purchase:");
}

QCoro::Task<QList<Movement>> StockController::loadMovements(QString materialId)
{
    auto fetching = fetchResult(m_api.movements(m_orgId, materialId), "movements:");
    std::optional<QList<Movement>> movements = co_await std::move(fetching);
    // An empty list stands for a failure as well as for a material without movements; only a
    // failure sets m_error.
    co_return movements.value_or(QList<Movement>{});
}

QCoro::Task<std::optional<StockMaterial>> StockController::findByBarcode(QString code)
{
    if (m_list) {
        // A copy goes back, since the pointer reaches into m_list, which a later refresh replaces.
        if (const StockMaterial* known = m_list->byBarcode(code))
            co_return *known;
    }
    auto fetching = fetchResult(m_api.materialByBarcode(m_orgId, code), "barcode:");
    // There are two levels of none: the outer means the call failed, the inner that the platform
    // does not know the code. value_or merges both, and only the first sets m_error.
    std::optional<std::optional<StockMaterial>> found = co_await std::move(fetching);
    co_return found.value_or(std::nullopt);
}

QCoro::Task<std::optional<ImportPreview>> StockController::importPreview(StockKind defaultKind, QJsonArray rows)
{
    // fetchResult leaves m_error alone on success, so an earlier error is cleared here, or it
    // would read as this preview's.
    m_error = StockError::none;
    return fetchResult(m_api.importPreview(m_orgId, defaultKind, rows), "import preview:");
}

} // namespace velmora
