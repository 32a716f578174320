/*
 * Keeps the tables board of one restaurant current and runs the changes made to it. start() and
 * the timer drive refresh(), which stores the board, repairs the selection and section filter
 * against it, and then has loadStats() fetch the selected table's figures. Changes go through
 * act(), which lets one run at a time, maps a failure to m_error and reloads the board after a
 * success. Coroutines hold a QPointer and test it before they touch members after an await.
 * dispose() ends the polling and the notifications.
 */
#include "velmora_restaurant/tables/state/tables_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/tables/data/tables_api.h"
#include "velmora_restaurant/tables/domain/tables_log_tag.h"

#include <QDebug>
#include <QPointer>

#include <exception>

namespace velmora {

namespace {

void log(const QString& what, const QString& detail)
{
    qDebug().noquote() << kTablesLogTag << what + detail;
}

QString describe(const ApiException& error)
{
    return QString::number(error.status()) + u' ' + error.code();
}

} // namespace

TablesController::TablesController(TablesApi& api, QString restaurantId, std::chrono::milliseconds pollInterval,
                                   QObject* parent)
    : QObject{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}, m_pollInterval{pollInterval}
{
    connect(&m_timer, &SecondTimer::timeout, this, [this] { launchTask(refresh(), kTablesLogTag, this); });
}

TablesController::~TablesController()
{
    dispose();
}

// Returns a copy, and none when the selected id is no longer on the board; refresh() relies on
// that to notice a table that went away.
std::optional<DineTable> TablesController::selected() const
{
    if (!m_board || !m_selectedId)
        return std::nullopt;
    for (const DineTable& table : m_board->tables) {
        if (table.id == *m_selectedId)
            return table;
    }
    return std::nullopt;
}

QList<DineTable> TablesController::visible() const
{
    if (!m_board)
        return {};
    if (!m_section)
        return m_board->tables;
    QList<DineTable> shown;
    for (const DineTable& table : m_board->tables) {
        if (table.section == m_section)
            shown.append(table);
    }
    return shown;
}

void TablesController::start()
{
    if (m_disposed)
        return;
    launchTask(refresh(), kTablesLogTag, this);
    m_timer.setInterval(m_pollInterval);
    m_timer.start();
}

void TablesController::setWatched(bool watched)
{
    m_timer.setWatched(watched);
}

QCoro::Task<> TablesController::refresh()
{
    // Overlapping calls are dropped, not queued. The flag is set before the first await, so a tick
    // during a slow answer starts no second request.
    if (m_loadInProgress || m_disposed)
        co_return;
    const QPointer<TablesController> self(this);
    m_loadInProgress = true;
    try {
        auto loading = m_api.board(m_restaurantId);
        TablesBoard board = co_await std::move(loading);
        if (!self)
            co_return;
        const bool loaded = !m_loading;
        // A first load goes past this because m_loading is still true. So does an unchanged board
        // under another error, since that error has to be cleared and the change announced. A
        // forbidden error is left standing by a good poll; clearError() or the next act() removes
        // it.
        if (loaded && m_board == board && (m_error == TablesError::none || m_error == TablesError::forbidden)) {
            // Nothing shown changes: no one is told; the selected table's figures are asked again.
            m_loadInProgress = false;
            launchTask(loadStats(), kTablesLogTag, this);
            co_return;
        }
        m_board = std::move(board);
        if (m_error != TablesError::none && m_error != TablesError::forbidden)
            m_error = TablesError::none;
        // Runs after the new board is stored, as selected() searches it. If table B was selected
        // and the board now holds A and C, A becomes selected; an empty board leaves no selection.
        if (!selected()) {
            if (m_board->tables.isEmpty())
                m_selectedId.reset();
            else
                m_selectedId = m_board->tables.first().id;
        }
        // A filter on a section that is gone would leave visible() empty, so it falls back to
        // showing every table.
        if (m_section && !m_board->sections.contains(*m_section))
            m_section.reset();
    } catch (const ApiException& error) {
        if (!self)
            co_return;
        log(QStringLiteral("تعذّر تحميل الطاولات: "), describe(error));
        // An error is set only while there is no board to show; later poll failures are just
        // logged and the last board stays.
        if (!m_board)
            m_error = mapTablesError(error);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        log(QStringLiteral("تعذّر تحميل الطاولات: "), QString::fromUtf8(error.what()));
        if (!m_board)
            m_error = TablesError::generic;
    }
    m_loading = false;
    m_loadInProgress = false;
    notify();
    launchTask(loadStats(), kTablesLogTag, this);
}

void TablesController::select(const QString& tableId)
{
    m_selectedId = tableId;
    // Cleared at once, so the former table's figures don't stand under the new one while its own
    // are loading.
    m_stats.reset();
    notify();
    launchTask(loadStats(), kTablesLogTag, this);
}

void TablesController::setSection(const std::optional<QString>& section)
{
    m_section = section;
    notify();
}

QCoro::Task<> TablesController::loadStats()
{
    if (!m_selectedId || m_disposed)
        co_return;
    const QPointer<TablesController> self(this);
    const QString asked = *m_selectedId;
    try {
        auto loading = m_api.stats(m_restaurantId, asked);
        TableStats stats = co_await std::move(loading);
        // The selection may have moved during the await: if A was asked for and B is selected now,
        // A's figures are dropped. Equal figures end here too, without a notification.
        if (!self || m_selectedId != asked || m_stats == stats)
            co_return;
        m_stats = stats;
        notify();
    } catch (const std::exception& error) {
        // The figures keep what they showed.
        const auto* refusal = dynamic_cast<const ApiException*>(&error);
        log(QStringLiteral("تعذّر تحميل إحصاءات الطاولة: "),
            refusal ? refusal->toString() : QString::fromUtf8(error.what()));
    }
}

// Returns false at once while another action runs, leaving that action's state alone. The busy
// flag is announced when it is set and again when it is cleared, with m_error already filled in by
// then if the action failed.
QCoro::Task<bool> TablesController::act(std::function<QCoro::Task<>()> action)
{
    if (m_busy)
        co_return false;
    const QPointer<TablesController> self(this);
    m_busy = true;
    m_error = TablesError::none;
    notify();
    bool done = false;
    try {
        auto running = action();
        co_await std::move(running);
        done = true;
    } catch (const ApiException& error) {
        if (self) {
            log(QStringLiteral("رفض الخادم الإجراء: "), describe(error));
            m_error = mapTablesError(error);
        }
    } catch (const std::exception& error) {
        if (self) {
            log(QStringLiteral("فشل الإجراء: "), QString::fromUtf8(error.what()));
            m_error = TablesError::generic;
        }
    }
    // With the controller gone the caller still learns how the action ended, but no member may be
    // touched and no reload follows.
    if (!self)
        co_return done;
    m_busy = false;
    notify();
    if (!done)
        co_return false;
    // While a poll runs this reload is skipped: the change shows with the next one.
    auto reloading = refresh();
    co_await std::move(reloading);
    co_return true;
}

QCoro::Task<bool> TablesController::addTable(QString label, int seats, QString section)
{
    std::function<QCoro::Task<>()> action = [api = &m_api, org = m_restaurantId, label, seats, section] {
        return api->create(org, label, seats, section);
    };
    auto acting = act(std::move(action));
    co_return co_await std::move(acting);
}

// Adapts a call that yields a string to the result-less action act() takes. The shared string
// outlives either coroutine frame, and no member is used after the await.
QCoro::Task<> TablesController::rotateInto(QString tableId, std::shared_ptr<QString> url)
{
    auto rotating = m_api.rotateQr(m_restaurantId, std::move(tableId));
    *url = co_await std::move(rotating);
}

QCoro::Task<std::optional<QString>> TablesController::rotate(QString tableId)
{
    auto url = std::make_shared<QString>();
    std::function<QCoro::Task<>()> action = [this, tableId, url] { return rotateInto(tableId, url); };
    auto acting = act(std::move(action));
    const bool done = co_await std::move(acting);
    // None means the action failed or another one was running. On success rotateInto() has filled
    // the string before act() reports done, and act() has also awaited its reload.
    if (!done)
        co_return std::nullopt;
    co_return *url;
}

void TablesController::clearError()
{
    if (m_error == TablesError::none)
        return;
    m_error = TablesError::none;
    notify();
}

void TablesController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_timer.stop();
    // Cuts off every receiver of changed(), while notify() checks the flag as well. Later calls of
    // start(), refresh() and loadStats() return at once.
    disconnect(this, &TablesController::changed, nullptr, nullptr);
}

void TablesController::notify()
{
    if (!m_disposed)
        emit changed();
}

} // namespace velmora
