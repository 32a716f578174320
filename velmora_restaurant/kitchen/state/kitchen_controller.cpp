/*
 * Keeps a list of kitchen tickets in step with the platform and shows a cook's change before the
 * platform has confirmed it. The timer, start(), a station change and finished actions all ask
 * through refresh(), where m_polls keeps polls from overlapping; poll() hands each answer to
 * take(), which replaces m_tickets or leaves it alone. Line and done actions copy m_tickets,
 * change the list, then give the call and the copy to settle(), which refreshes on success and
 * restores on refusal. Coroutines that use members after a wait check a QPointer first, since the
 * controller can be destroyed meanwhile.
 */
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/kitchen/data/kitchen_api.h"
#include "velmora_restaurant/kitchen/domain/kitchen_log_tag.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

namespace velmora {

namespace {

const QString kDone = QStringLiteral("DONE");

// The ticket with the lines `chosen` picks set to `status`, in the column its lines then make.
template <class Pick> KitchenTicket withStatus(const KitchenTicket& ticket, Pick chosen, const QString& status)
{
    QList<KitchenLine> lines = ticket.lines;
    for (KitchenLine& line : lines) {
        if (chosen(line))
            line.status = status;
    }
    // Worked out before the lines are moved: within one argument list the move could come first
    // and leave columnOfLines() with nothing to read.
    const KitchenColumn column = columnOfLines(lines);
    return ticket.copyWithLines(std::move(lines), column);
}

// Whether `answer` lists the tickets shown, as they were, in the same order, their waits grown by
// the `elapsed` seconds since (give or take the moment each was counted): the display would show
// the same.
bool sameTickets(const QList<KitchenTicket>& shown, const QList<KitchenTicket>& answer, qint64 elapsed)
{
    constexpr qint64 toleranceSeconds = 2;
    if (shown.size() != answer.size())
        return false;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const KitchenTicket& before = shown.at(i);
        const KitchenTicket& now = answer.at(i);
        if (!before.sameApartFromWait(now))
            return false;
        // A done ticket's wait stands still, the others grow with the clock. An open ticket shown
        // at 100 seconds and answered 8 seconds later counts as unchanged from 106 to 110.
        const qint64 grown = before.column == KitchenColumn::done ? 0 : elapsed;
        if (qAbs(now.waitSeconds - (before.waitSeconds + grown)) > toleranceSeconds)
            return false;
    }
    return true;
}

// A text kept for the controller's life, in memory of its own: an order id shares its text with the
// ticket it was read from, made on the client's reading thread among the rest of a long answer, and
// the thousands kept from one would hold a piece of nearly every page of that reading's memory,
// none of which could then go back to the system.
QString keptText(const QString& text)
{
    // Building from the characters and their count copies them; returning `text` itself would only
    // share its memory.
    return QString(text.constData(), text.size());
}

} // namespace

// m_answeredAt copies m_fetchedAt, so m_fetchedAt must stay declared before it in the header. Both
// start at construction, which gives the first answer a valid moment to count from.
KitchenController::KitchenController(KitchenApi& api, QString restaurantId, const Clock& clock,
                                     std::chrono::milliseconds pollInterval, QObject* parent)
    : QObject(parent), m_api(api), m_restaurantId(std::move(restaurantId)), m_clock(clock), m_fetchedAt(clock.now()),
      m_answeredAt(m_fetchedAt), m_polls(
                                     this, [this] { return poll(); }, kKitchenLogTag)
{
    m_timer.setInterval(pollInterval);
    connect(&m_timer, &SecondTimer::timeout, this, &KitchenController::refreshLater);
}

KitchenController::~KitchenController()
{
    dispose();
}

void KitchenController::start()
{
    if (m_disposed)
        return;
    refreshLater();
    m_timer.start();
}

QCoro::Task<> KitchenController::refresh()
{
    if (m_disposed)
        return SharedOperation<>::completed().wait();
    return m_polls.request();
}

void KitchenController::refreshLater()
{
    launchTask(refresh(), kKitchenLogTag, this);
}

QCoro::Task<> KitchenController::poll()
{
    QPointer<KitchenController> self(this);
    if (m_disposed)
        co_return;
    // An answer that changes nothing shown tells no one: the display is not redrawn for it.
    const bool wasOnline = m_online;
    // Noted before any wait, like wasOnline: take() sets m_online and the end of the poll clears
    // m_loading, so the comparison further down needs the earlier values.
    const bool wasLoading = m_loading;
    bool changes = false;
    std::exception_ptr unreadable;
    bool taken = false;
    try {
        auto asking = m_api.tickets(m_restaurantId, m_station);
        KitchenTickets answer = co_await std::move(asking);
        if (!self)
            co_return;
        changes = take(answer);
        // Kept or not, a long answer's tickets are not freed on the window's thread.
        m_api.letGo(std::move(answer.tickets));
        taken = true;
        // The load comes after the tickets and may fail by itself: its ApiException ends in the
        // inner catch, so it neither marks the platform offline nor takes back `taken`.
        if (m_watched) {
            auto loading = m_api.load(m_restaurantId);
            try {
                const KitchenLoad load = co_await std::move(loading);
                if (!self)
                    co_return;
                changes = changes || m_load != load;
                m_load = load;
            } catch (const ApiException&) {
                // The previous load stays.
            }
        }
    } catch (const ApiException& error) {
        if (!self)
            co_return;
        // Status 0 means the platform was not reached. With another status it did answer, and
        // m_online stays as it was.
        if (error.status() == 0)
            m_online = false;
    } catch (...) {
        // Held back rather than thrown on at once: loading has to end and the display has to be
        // told first.
        unreadable = std::current_exception();
    }
    if (!self)
        co_return;
    m_loading = false;
    if (changes || wasLoading || wasOnline != m_online)
        notify();
    if (taken && !m_disposed)
        emit answered();
    if (unreadable)
        std::rethrow_exception(unreadable);
}

// m_answeredAt moves with every answer, m_fetchedAt only when the tickets are replaced. The
// elapsed time given to sameTickets() therefore spans all unchanged polls since: three of them 4
// seconds apart are compared with 4, 8 and 12 seconds of growth.
bool KitchenController::take(const KitchenTickets& answer)
{
    const QDateTime now = m_clock.now();
    m_answeredAt = now;
    m_online = true;
    if (answer.warnMinutes == m_warnMinutes && answer.lateMinutes == m_lateMinutes &&
        answer.groupSimilar == m_groupSimilar && answer.kitchenMode == m_kitchenMode &&
        sameTickets(m_tickets, answer.tickets, m_fetchedAt.secsTo(now))) {
        // An unchanged answer uses up the skip too. A kitchen that starts empty with the default
        // settings ends here, and its first ticket is then announced.
        m_skipNew = false;
        return false;
    }
    // Has to run before m_kitchenMode is overwritten below, while the old mode can still be
    // compared with the new one.
    if (m_kitchenMode == printOnlyMode && answer.kitchenMode != printOnlyMode)
        m_skipNew = true;
    if (answer.repeatedOrders > 0) {
        qDebug().noquote() << kKitchenLogTag << answer.repeatedOrders
                           << "tickets left out: their order was listed already";
    }
    m_api.letGo(std::exchange(m_tickets, answer.tickets));
    m_warnMinutes = answer.warnMinutes;
    m_lateMinutes = answer.lateMinutes;
    m_groupSimilar = answer.groupSimilar;
    m_kitchenMode = answer.kitchenMode;
    m_fetchedAt = now;

    // One look at each ticket: thousands of them cost the poll a lookup each.
    QList<KitchenTicket> arrived;
    // m_tickets shares its data with `answer` here; a loop over non-const iterators would detach
    // it and copy the whole list.
    for (const KitchenTicket& ticket : std::as_const(m_tickets)) {
        if (m_seen.contains(ticket.orderId))
            continue;
        // Noted even for a done ticket or a skipped announcement, so that order stays silent if it
        // later turns up in an open column.
        m_seen.insert(keptText(ticket.orderId));
        if (ticket.column != KitchenColumn::done)
            arrived.append(ticket);
    }
    if (!m_skipNew && !arrived.isEmpty()) {
        for (const KitchenTicket& ticket : std::as_const(arrived)) {
            // The signal carries every arrived ticket that is not done, but the count of new
            // arrivals takes only the fresh ones.
            if (ticket.column == KitchenColumn::fresh)
                m_arrivals.insert(keptText(ticket.orderId));
        }
        if (!m_disposed)
            emit ticketsArrived(arrived);
    }
    m_skipNew = false;

    // The arrivals still fresh, each kept in its own copy.
    if (!m_arrivals.isEmpty()) {
        // Rebuilding from the current tickets drops the orders that left the fresh column or the
        // list. The set's own text is inserted, as ticket.orderId would tie it to the answer's
        // memory again.
        QSet<QString> stillFresh;
        for (const KitchenTicket& ticket : std::as_const(m_tickets)) {
            const auto arrival = m_arrivals.constFind(ticket.orderId);
            if (ticket.column == KitchenColumn::fresh && arrival != m_arrivals.cend())
                stillFresh.insert(*arrival);
        }
        m_arrivals = std::move(stillFresh);
    }
    return true;
}

QList<KitchenTicket> KitchenController::column(KitchenColumn kind) const
{
    // No column can hold more than the whole list, so this limit cuts nothing off.
    return columnPart(kind, m_tickets.size()).tickets;
}

KitchenController::ColumnPart KitchenController::columnPart(KitchenColumn kind, qsizetype atMost) const
{
    const auto shows = [this, kind](const KitchenTicket& ticket) {
        return ticket.column == kind && (!m_onlineOnly || ticket.channel == u"ONLINE");
    };
    ColumnPart part;
    const auto take = [&part, &shows, atMost](const KitchenTicket& ticket) {
        if (!shows(ticket))
            return;
        // Every match is counted but only the first ones are kept: with atMost 2 and three matches
        // the comparison sees 0, 1 and 2, so two tickets are appended and count ends at 3.
        if (part.count++ < atMost)
            part.tickets.append(ticket);
    };
    // The latest done first.
    if (kind == KitchenColumn::done)
        std::for_each(m_tickets.crbegin(), m_tickets.crend(), take);
    else
        std::for_each(m_tickets.cbegin(), m_tickets.cend(), take);
    return part;
}

qint64 KitchenController::waitOf(const KitchenTicket& ticket) const
{
    if (ticket.column == KitchenColumn::done)
        return ticket.waitSeconds;
    // Counted from the answer the tickets shown came with; at most an hour past the last answer.
    const qint64 limit = m_fetchedAt.secsTo(m_answeredAt) + maxExtraWaitSeconds;
    // With tickets from 12:00:00 and a last, unchanged answer at 12:10:00, the limit is 600 + 3600
    // = 4200 seconds. The lower bound keeps a clock that was set back from shortening the wait.
    const qint64 since = std::clamp<qint64>(m_fetchedAt.secsTo(m_clock.now()), 0, limit);
    return ticket.waitSeconds + since;
}

Urgency KitchenController::urgencyOf(const KitchenTicket& ticket) const
{
    if (ticket.column == KitchenColumn::done)
        return Urgency::ok;
    const qint64 wait = waitOf(ticket);
    // Late is tested first, since a late wait normally passes the warn limit too. With 8 and 15
    // minutes, 479 seconds is ok, 480 is warn and 900 is late.
    if (wait >= m_lateMinutes * 60)
        return Urgency::late;
    if (wait >= m_warnMinutes * 60)
        return Urgency::warn;
    return Urgency::ok;
}

void KitchenController::clearArrivals()
{
    // m_seen keeps these orders, so a later poll does not count them as arrivals again.
    m_arrivals.clear();
    notify();
}

void KitchenController::setStation(std::optional<QString> station)
{
    // Set before asking, because poll() reads m_station when it makes its request. A poll already
    // under way for the old station is followed by another.
    m_station = std::move(station);
    refreshLater();
    notify();
}

void KitchenController::setOnlineOnly(bool onlineOnly)
{
    // No fetch is needed: columnPart() applies this filter to the tickets already held.
    m_onlineOnly = onlineOnly;
    notify();
}

void KitchenController::changeLocally(const QString& orderId,
                                      const std::function<KitchenTicket(const KitchenTicket&)>& change)
{
    for (KitchenTicket& ticket : m_tickets) {
        if (ticket.orderId == orderId)
            ticket = change(ticket);
    }
    notify();
}

QCoro::Task<> KitchenController::settle(QCoro::Task<> call, QList<KitchenTicket> before)
{
    QPointer<KitchenController> self(this);
    // C++ allows no co_await inside a catch block, so the refusal is carried out of it and the
    // refresh awaited below.
    std::optional<ApiException> refused;
    try {
        co_await std::move(call);
    } catch (const ApiException& error) {
        refused = error;
    }
    if (!refused) {
        if (self) {
            m_online = true;
            refreshLater();
        }
        co_return;
    }
    if (self) {
        // Restored before the refresh, so the undone action shows without waiting for another
        // answer.
        m_tickets = std::move(before);
        if (refused->status() == 0)
            m_online = false;
        notify();
        auto again = refresh();
        try {
            co_await std::move(again);
        } catch (const std::exception& error) {
            // Only logged, so that the caller still receives the refusal of the action and not
            // that of the refresh.
            qDebug().noquote() << kKitchenLogTag << QString::fromUtf8(error.what());
        }
    }
    throw mapActionError(*refused);
}

QCoro::Task<> KitchenController::setLine(KitchenTicket ticket, KitchenLine line, QString status)
{
    // Must be copied before changeLocally() writes to the list, or a refusal would restore the
    // changed tickets.
    const QList<KitchenTicket> before = m_tickets;
    const qint64 lineId = line.id;
    changeLocally(ticket.orderId, [lineId, &status](const KitchenTicket& shown) {
        return withStatus(
            shown, [lineId](const KitchenLine& each) { return each.id == lineId; }, status);
    });
    auto call = m_api.setLineStatus(m_restaurantId, line.id, status);
    auto settling = settle(std::move(call), before);
    co_await std::move(settling);
}

QCoro::Task<> KitchenController::cycleLine(KitchenTicket ticket, KitchenLine line)
{
    const QString next = line.nextStatus();
    return setLine(std::move(ticket), std::move(line), next);
}

QCoro::Task<> KitchenController::startOrder(KitchenTicket ticket)
{
    QPointer<KitchenController> self(this);
    // Walks the ticket passed by value, which lives as long as this coroutine; m_tickets can be
    // replaced during each wait.
    for (const KitchenLine& line : ticket.lines) {
        if (line.status != u"NEW")
            continue;
        auto starting = setLine(ticket, line, QStringLiteral("PREPARING"));
        co_await std::move(starting);
        if (!self)
            co_return;
    }
}

QCoro::Task<> KitchenController::doneOrder(KitchenTicket ticket)
{
    const QList<KitchenTicket> before = m_tickets;
    // One copy serves the local change and the request, so both name the same station even if a
    // slot of changed() sets another filter in between.
    const std::optional<QString> station = m_station;
    changeLocally(ticket.orderId, [&station](const KitchenTicket& shown) {
        return withStatus(
            shown, [&station](const KitchenLine& line) { return !station || line.station == *station; }, kDone);
    });
    auto call = m_api.doneOrder(m_restaurantId, ticket.orderId, station);
    auto settling = settle(std::move(call), before);
    co_await std::move(settling);
}

QCoro::Task<> KitchenController::recall(KitchenTicket ticket)
{
    auto call = m_api.recall(m_restaurantId, ticket.orderId);
    // Nothing was changed locally, so the list as it stands now is what a refusal puts back.
    auto settling = settle(std::move(call), m_tickets);
    co_await std::move(settling);
}

QCoro::Task<> KitchenController::toggleRush(KitchenTicket ticket)
{
    // The wanted value is the opposite of the ticket passed in, not of the one now in m_tickets.
    auto call = m_api.setRush(m_restaurantId, ticket.orderId, !ticket.rush);
    auto settling = settle(std::move(call), m_tickets);
    co_await std::move(settling);
}

QCoro::Task<> KitchenController::loadStationItems()
{
    QPointer<KitchenController> self(this);
    try {
        auto asking = m_api.stationItems(m_restaurantId);
        QList<StationItem> items = co_await std::move(asking);
        if (!self)
            co_return;
        m_stationItems = std::move(items);
    } catch (const ApiException& error) {
        qDebug().noquote() << kKitchenLogTag << error.toString();
    }
    // Notifies after an ApiException as well, with the earlier items still in place.
    if (self)
        notify();
}

QCoro::Task<> KitchenController::assignStation(QStringList itemIds, QString station)
{
    QPointer<KitchenController> self(this);
    std::optional<ApiException> refused;
    try {
        auto sending = m_api.setStations(m_restaurantId, std::move(itemIds), std::move(station));
        co_await std::move(sending);
    } catch (const ApiException& error) {
        refused = error;
    }
    if (refused)
        throw mapActionError(*refused);
    if (!self)
        co_return;
    // loadStationItems() handles its own ApiException, so a failed reload is not reported as a
    // refused move.
    auto reloading = loadStationItems();
    co_await std::move(reloading);
}

void KitchenController::dispose()
{
    if (m_disposed)
        return;
    // A poll under way still ends and may update members; this flag is what keeps notify() and the
    // guarded signals silent.
    m_disposed = true;
    m_timer.stop();
}

void KitchenController::notify()
{
    if (!m_disposed)
        emit changed();
}

} // namespace velmora
