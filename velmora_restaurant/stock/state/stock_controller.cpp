/*
 * Holds the stock state of one restaurant, refreshes it on a timer and after writes, and notifies
 * listeners. A write runs through write(): a failure ends in m_error, while a success is followed
 * by refresh() and, as its After value says, by the load of one more section before the write
 * counts as ended. Loads take rising numbers, so a refresh overtaken by a newer one drops its
 * answers. The object may be destroyed while a request runs, so a coroutine that uses members
 * after a wait checks a QPointer first.
 */
#include "velmora_restaurant/stock/state/stock_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/tasks/settled.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/state/stock_error_map.h"

#include <QDebug>
#include <QPointer>

#include <utility>

namespace velmora {

StockController::StockController(StockApi& api, QString orgId, std::chrono::milliseconds interval, QObject* parent)
    : DisposableNotifier(parent), m_api(api), m_orgId(std::move(orgId)), m_timer(interval)
{
    connect(&m_timer, &SecondTimer::timeout, this, &StockController::tick);
}

StockController::~StockController()
{
    // dispose() may already have been called by hand, so its steps have to bear being run twice.
    dispose();
}

void StockController::start()
{
    // Without this check a start after dispose() would set the stopped timer going again.
    if (isDisposed())
        return;
    // The first refresh goes out at once instead of waiting for the first tick.
    launchTask(refresh(), kStockLogTag, this);
    m_timer.start();
}

void StockController::tick()
{
    // A tick does not wait for the refresh before it: when two overlap, the load number decides
    // which one is kept.
    launchTask(refresh(), kStockLogTag, this);
}

void StockController::dispose()
{
    // Requests under way are not cancelled here: as long as the object lives, their answers may
    // still be stored.
    stopNotifying();
    m_timer.stop();
}

quint64 StockController::begin(Section section)
{
    // All sections draw from one counter, raised before use, so a load is never numbered 0 and 0
    // can mean "not asked for yet". If materials take 1, another section 2 and materials again 3,
    // load 1 is out of date while load 2 is still current in its own section.
    return m_latest[int(section)] = ++m_loadCounter;
}

bool StockController::current(Section section, quint64 load) const
{
    return m_latest[int(section)] == load;
}

bool StockController::coming(Section section) const
{
    // Also true before the first load of the section. With 5 as the latest load and 3 as the last
    // ended, an answer is still due; once 5 has ended, none is.
    return m_latest[int(section)] == 0 || m_ended[int(section)] < m_latest[int(section)];
}

StockError StockController::logged(const char* what, std::exception_ptr failure)
{
    // Rethrowing is how a stored exception is sorted by type. ApiException stays first, since only
    // that branch gives a specific error; the other two end in the generic one.
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        qDebug().noquote() << kStockLogTag << what << e.toString();
        return mapStockError(e);
    } catch (const std::exception& e) {
        // The platform answered, but not in a form this program reads.
        qWarning().noquote() << kStockLogTag << what << "unreadable answer:" << e.what();
    } catch (...) {
        qWarning().noquote() << kStockLogTag << what << "failed";
    }
    return StockError::generic;
}

QCoro::Task<> StockController::refresh()
{
    QPointer<StockController> self(this);
    // Numbered before the first wait, so the numbers follow the order in which refreshes began,
    // not the order of their answers.
    const quint64 load = begin(Section::materials);
    // The three requests go out together; each is awaited, so none is left running unseen.
    auto materialsCall = settle(m_api.materials(m_orgId));
    auto summaryCall = settle(m_api.summary(m_orgId));
    auto settingsCall = settle(m_api.settings(m_orgId));
    // settle() gives a failure back as part of the result, so one failed request does not skip the
    // waits for the others.
    Settled<StockMaterialList> materials = co_await std::move(materialsCall);
    Settled<StockOverview> summary = co_await std::move(summaryCall);
    Settled<StockSettings> settings = co_await std::move(settingsCall);
    if (!self)
        co_return;
    // A newer refresh began meanwhile: its answer, not this older one, stands.
    if (!current(Section::materials, load))
        co_return;
    try {
        // All three answers are taken before a member changes: a failure in any of them throws
        // here and leaves the list, overview and settings as they were, still matching each other.
        StockMaterialList list = materials.take();
        StockOverview overview = summary.take();
        StockSettings loaded = settings.take();
        // The list being replaced is handed to the API instead of being destroyed by the
        // assignment; the first list has none to replace.
        if (m_list)
            m_api.letGo(std::exchange(*m_list, std::move(list)));
        else
            m_list = std::move(list);
        m_overview = std::move(overview);
        m_settings = std::move(loaded);
        // This also clears the error of an earlier failed write.
        m_error = StockError::none;
    } catch (...) {
        const StockError error = logged("refresh:", std::current_exception());
        // Once a list is shown, a failed refresh keeps it and says nothing.
        if (!m_list)
            m_error = error;
    }
    // Reached after success and failure alike. An overtaken refresh returned above and leaves this
    // to the newer one.
    m_loading = false;
    notify();
}

QCoro::Task<> StockController::reloadAfter(After after)
{
    QPointer<StockController> self(this);
    // refresh() keeps its failures to itself, so the section below is loaded even when the
    // materials could not be.
    auto refreshing = refresh();
    co_await std::move(refreshing);
    // The controller may have gone with its restaurant while the materials came.
    if (!self)
        co_return;
    QCoro::Task<> (StockController::*load)() = nullptr;
    switch (after) {
    case After::nothing:
        // The refresh alone has already brought materials, overview and settings.
        co_return;
    case After::purchases:
        load = &StockController::loadPurchases;
        break;
    case After::recipes:
        load = &StockController::loadRecipes;
        break;
    case After::counts:
        load = &StockController::loadCounts;
        break;
    case After::legacy:
        load = &StockController::loadLegacy;
        break;
    }
    // No member is used after this wait, so the pointer needs no second check.
    auto loading = (this->*load)();
    co_await std::move(loading);
}

// Gives the platform's answer, or nothing when the write failed while the controller lived; the
// reason is then in m_error.
template <class T> QCoro::Task<std::optional<T>> StockController::write(Call<T> call, After after, const char* what)
{
    QPointer<StockController> self(this);
    // A count and not a flag, because writes may overlap: when the first of two ends, 1 is left.
    // Each path on which the controller still lives must lower it exactly once.
    ++m_writesRunning;
    m_error = StockError::none;
    notify();
    // `call` is held by this coroutine and its lambda owns copies of the arguments, so both
    // outlast the wait.
    auto writing = settle(call(m_api, m_orgId));
    Settled<T> result = co_await std::move(writing);
    if (!self)
        co_return result.value;
    // A failed write reloads nothing.
    if (result.failure) {
        m_error = logged(what, result.failure);
        --m_writesRunning;
        notify();
        co_return std::nullopt;
    }
    // The platform took it: whatever the reload meets, the write has succeeded.
    auto reloading = reloadAfter(after);
    co_await std::move(reloading);
    if (!self)
        co_return result.value;
    // Lowered only after the reload, so listeners told that the write has ended already find what
    // the reload brought.
    --m_writesRunning;
    notify();
    co_return result.value;
}

QCoro::Task<bool> StockController::run(Call<void> call, After after, const char* what)
{
    // A call without a result has nothing to put in the optional, so completed() turns it into a
    // bool. Success is then read from whether a value is there, not from the value.
    const Call<bool> done = [call](StockApi& api, const QString& org) { return completed(call(api, org)); };
    auto writing = write<bool>(done, after, what);
    const std::optional<bool> result = co_await std::move(writing);
    co_return result.has_value();
}

QCoro::Task<bool> StockController::createMaterial(QJsonObject fields)
{
    // This and the wrappers below are no coroutines themselves: they hand on the task of run(),
    // which starts working when called, so the request does not wait for the caller's co_await.
    return run([fields](StockApi& api, const QString& org) { return api.createMaterial(org, fields); }, After::nothing,
               "create material:");
}

QCoro::Task<bool> StockController::updateMaterial(QString materialId, QJsonObject fields)
{
    return run(
        [materialId, fields](StockApi& api, const QString& org) { return api.updateMaterial(org, materialId, fields); },
        After::nothing, "update material:");
}

QCoro::Task<bool> StockController::waste(QString materialId, qint64 qty, QString reason, std::optional<QString> note)
{
    return run([materialId, qty, reason,
                note](StockApi& api, const QString& org) { return api.waste(org, materialId, qty, reason, note); },
               After::nothing, "waste:");
}

QCoro::Task<bool> StockController::produce(QString materialId, qint64 qty, QList<ProductionInput> inputs)
{
    return run([materialId, qty, inputs](StockApi& api,
                                         const QString& org) { return api.produce(org, materialId, qty, inputs); },
               After::nothing, "production:");
}

QCoro::Task<bool> StockController::saveSettings(bool autoDisable, QString costMethod, qint64 coverDays, qint64 leadDays)
{
    // refresh() asks for the settings too, so m_settings follows without a further load.
    return run(
        [autoDisable, costMethod, coverDays, leadDays](StockApi& api, const QString& org) {
            return api.putSettings(org, autoDisable, costMethod, coverDays, leadDays);
        },
        After::nothing, "settings:");
}

QCoro::Task<bool> StockController::createSupplier(QString name, std::optional<QString> note,
                                                  std::optional<QString> phone)
{
    return run(
        [name, note, phone](StockApi& api, const QString& org) { return api.createSupplier(org, name, note, phone); },
        After::purchases, "create supplier:");
}

QCoro::Task<bool> StockController::paySupplier(QString supplierId, qint64 amountMinor, QString date,
                                               std::optional<QString> note, std::optional<QString> purchaseId)
{
    return run(
        [supplierId, amountMinor, date, note, purchaseId](StockApi& api, const QString& org) {
            return api.payBy(org, supplierId, amountMinor, date, note, purchaseId);
        },
        After::purchases, "supplier payment:");
}

QCoro::Task<bool> StockController::createPurchase(QString date, std::optional<QString> dueDate,
                                                  std::optional<QString> invoiceNo, QList<PurchaseLine> lines,
                                                  std::optional<qint64> paidMinor, std::optional<QString> supplierId)
{
    return run(
        [date, dueDate, invoiceNo, lines, paidMinor, supplierId](StockApi& api, const QString& org) {
            return api.createPurchase(org, date, dueDate, invoiceNo, lines, paidMinor, supplierId);
        },
        After::purchases, "purchase:");
}

QCoro::Task<bool> StockController::saveRules(QString materialId, QList<ConsumeRule> rules)
{
    // Rules, recipes and combo links share one reload, loadRecipes().
    return run([materialId, rules](StockApi& api, const QString& org) { return api.putRules(org, materialId, rules); },
               After::recipes, "rules:");
}

QCoro::Task<bool> StockController::saveRecipe(QString itemId, QList<RecipeLine> lines)
{
    return run([itemId, lines](StockApi& api, const QString& org) { return api.putRecipe(org, itemId, lines); },
               After::recipes, "recipe:");
}

QCoro::Task<bool> StockController::saveComboLinks(QString itemId, QList<ComboLinkRow> links)
{
    return run([itemId, links](StockApi& api, const QString& org) { return api.putComboLinks(org, itemId, links); },
               After::recipes, "combo links:");
}

QCoro::Task<bool> StockController::count(QList<CountLine> lines, std::optional<QString> note)
{
    return run([lines, note](StockApi& api, const QString& org) { return api.count(org, lines, note); }, After::counts,
               "stocktake:");
}

QCoro::Task<std::optional<ImportSummary>> StockController::importCommit(StockKind defaultKind, QJsonArray rows)
{
    const Call<ImportSummary> call = [defaultKind, rows](StockApi& api, const QString& org) {
        return api.importCommit(org, defaultKind, rows);
    };
    // Goes to write() directly, since run() would reduce the summary to a bool.
    return write<ImportSummary>(call, After::nothing, "import:");
}

QCoro::Task<std::optional<LegacyMigrated>> StockController::migrateLegacy()
{
    const Call<LegacyMigrated> call = [](StockApi& api, const QString& org) { return api.migrateLegacy(org); };
    return write<LegacyMigrated>(call, After::legacy, "legacy move:");
}

} // namespace velmora
