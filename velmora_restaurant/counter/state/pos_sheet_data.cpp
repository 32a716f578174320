/*
 * Loads the counter's open tabs, today's orders and held carts, and keeps the last list of each
 * that arrived. While the sheet is watched, a timer asks for the tabs again; each reload goes
 * through one shared request object, and a follower is handed the new tabs before listeners are
 * notified. Marking an order ready or cancelling it goes to the platform first, then reloads what
 * it may have changed. The split calls pass the platform's figures on and store nothing.
 */
#include "velmora_restaurant/counter/state/pos_sheet_data.h"

#include "velmora_foundation/core/json/json_record_reader.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/tasks/second_timer.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/state/pos_connection.h"
#include "velmora_restaurant/counter/state/pos_shift_state.h"

#include <QJsonArray>
#include <QPointer>

#include <utility>

namespace velmora {

namespace {

// An answer the platform gave to a sent action, read as the order it names.
PosOrder orderFrom(const QJsonObject& answer)
{
    try {
        return PosOrder::fromJson(answer);
    } catch (const std::exception& error) {
        qDebug().noquote() << kCounterLogTag << "an answer is not an order:" << error.what();
        throw ActionFailure(ActionFailKind::generic);
    }
}

} // namespace

PosSheetData::PosSheetData(PosConnection& link, PosShiftState& shift, std::chrono::milliseconds tabsRefresh,
                           QObject* parent)
    : QObject{parent}, m_link{link}, m_shift{shift}, m_tabsRefresh{tabsRefresh},
      m_tabsReload{this, [this] { return loadTabs(); }, kCounterLogTag}
{
    // The period ends on the screens' one-second tick, so the idle counter wakes the program no
    // more often than the tick already does.
    prepareOnTheSecond(m_tabsTimer);
    connect(&m_tabsTimer, &QTimer::timeout, this, [this] {
        if (!m_watched)
            return;
        // Armed before the load starts, so a slow or failed load does not decide whether the next
        // period comes.
        m_link.rearm(m_tabsTimer, m_tabsRefresh);
        launchTask(refreshTabs(), kCounterLogTag, this);
    });
}

void PosSheetData::startPolling()
{
    // Does nothing while unwatched; setWatched(true) arms the timer later.
    if (m_watched)
        m_link.rearm(m_tabsTimer, m_tabsRefresh);
}

// Leaves m_watched as it is, so a later startPolling() takes up the poll again.
void PosSheetData::stop()
{
    m_tabsTimer.stop();
}

void PosSheetData::setWatched(bool watched)
{
    if (watched == m_watched)
        return;
    m_watched = watched;
    if (!watched) {
        m_tabsTimer.stop();
        return;
    }
    // Before the first load ends, that load brings the tabs and arms the poll.
    if (m_link.loading() || m_link.disposed())
        return;
    // Selecting the tab has just asked for them: that load is the one of coming back.
    if (!m_tabsReload.running())
        launchTask(refreshTabs(), kCounterLogTag, this);
    m_link.rearm(m_tabsTimer, m_tabsRefresh);
}

QCoro::Task<> PosSheetData::refreshTabs()
{
    // Callers come through here rather than loadTabs(), so that setWatched() can see a running
    // load and not ask twice.
    return m_tabsReload.request();
}

QCoro::Task<> PosSheetData::loadTabs()
{
    QPointer<PosSheetData> self(this);
    // Separates two failures: with no answer the link is marked unreached, with any other failure
    // its state stays as it was. Either way the old tabs are kept.
    bool noAnswer = false;
    auto loading = counterLoad(m_link.api().orders(m_link.restaurantId(), QStringLiteral("open"), 100), &noAnswer);
    std::optional<QList<PosOrder>> tabs = co_await std::move(loading);
    // The object may be destroyed during the wait, so no member is touched before this check.
    if (!self)
        co_return;
    // The same open tabs as before, from a platform that answered before, tell no one: the till is
    // not redrawn for them. The active tab is one of them, and stays as it was too.
    const bool unchanged = tabs && *tabs == m_tabs && m_link.online();
    bool activeChanged = false;
    if (tabs) {
        // The comparison above must come before this move and setReached(true). If the same three
        // tabs arrive after an outage, online() was still false there, so the listeners are told.
        m_tabs = std::move(*tabs);
        m_link.setReached(true);
        if (m_follower)
            activeChanged = m_follower(m_tabs);
    } else if (noAnswer) {
        m_link.setReached(false);
    }
    // A load that brought no tabs counts as changed, so it notifies too.
    if (!unchanged || activeChanged)
        m_link.notify();
}

QCoro::Task<> PosSheetData::refreshToday()
{
    QPointer<PosSheetData> self(this);
    bool noAnswer = false;
    auto loading = counterLoad(m_link.api().orders(m_link.restaurantId(), QStringLiteral("today"), 200), &noAnswer);
    std::optional<QList<PosOrder>> today = co_await std::move(loading);
    if (!self)
        co_return;
    if (today) {
        m_today = std::move(*today);
        m_link.setReached(true);
    } else if (noAnswer) {
        m_link.setReached(false);
    }
    m_link.notify();
}

QCoro::Task<> PosSheetData::refreshHolds()
{
    QPointer<PosSheetData> self(this);
    bool noAnswer = false;
    auto loading = counterLoad(m_link.api().holds(m_link.restaurantId()), &noAnswer);
    std::optional<QList<QJsonObject>> holds = co_await std::move(loading);
    if (!self)
        co_return;
    if (holds)
        m_holds = std::move(*holds);
    m_link.notify();
}

QCoro::Task<> PosSheetData::markReady(PosOrder order)
{
    QPointer<PosSheetData> self(this);
    // If this throws, neither list is reloaded and the caller gets the exception.
    auto marking = m_link.direct(m_link.api().markInStoreReady(m_link.restaurantId(), order.id));
    co_await std::move(marking);
    if (!self)
        co_return;
    // Both loads start here, before either is awaited, so they overlap.
    auto today = refreshToday();
    auto tabs = refreshTabs();
    co_await std::move(today);
    co_await std::move(tabs);
}

QCoro::Task<PosOrder> PosSheetData::cancelOrder(PosOrder order, QString reason, std::optional<QString> managerPin)
{
    QPointer<PosSheetData> self(this);
    // Each call asks for a new key, also when the same cancellation is tried again with a PIN.
    QJsonObject body{{QStringLiteral("opKey"), m_link.newKey()}, {QStringLiteral("reason"), reason}};
    if (managerPin)
        body.insert(QStringLiteral("managerPin"), *managerPin);
    auto cancelling =
        m_link.direct(m_link.api().run(m_link.restaurantId(), PosApi::orderOperationPath(order.id, u"cancel"), body));
    const QJsonObject answer = co_await std::move(cancelling);
    if (self) {
        auto tabs = refreshTabs();
        auto shift = m_shift.refreshShift();
        co_await std::move(tabs);
        co_await std::move(shift);
    }
    // Read last, so an unreadable answer throws only after the tabs and shift were reloaded. It
    // needs no member, so it works even when the object is gone.
    co_return orderFrom(answer);
}

QCoro::Task<qint64> PosSheetData::shareOfLines(PosOrder order, QList<qint64> lineIds)
{
    auto asking = m_link.direct(m_link.api().splitPreview(m_link.restaurantId(), order.id, std::nullopt, lineIds));
    const QJsonObject answer = co_await std::move(asking);
    co_return JsonRecordReader::looseIntegerOf(answer.value(QStringLiteral("shareMinor")));
}

QCoro::Task<QList<qint64>> PosSheetData::splitEqually(PosOrder order, int parts)
{
    auto asking = m_link.direct(m_link.api().splitPreview(m_link.restaurantId(), order.id, parts, std::nullopt));
    const QJsonObject answer = co_await std::move(asking);
    // Stays empty when the answer has no such array; otherwise keeps the platform's order.
    QList<qint64> amounts;
    for (const QJsonValue& amount : answer.value(QStringLiteral("amountsMinor")).toArray())
        amounts.append(JsonRecordReader::looseIntegerOf(amount));
    co_return amounts;
}

} // namespace velmora
