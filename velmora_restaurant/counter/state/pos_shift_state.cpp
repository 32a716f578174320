/*
 * Holds at most one open shift and keeps it in step with the answers to its requests. A load
 * replaces it, opening sets it and closing clears it, each followed by the connection's notify().
 * Requests that change something carry a new opKey and go through the connection's direct();
 * cashMove() then asks for a reload instead of reading the answer. Coroutines that use members
 * after a wait first check a QPointer to this object, since it can be destroyed meanwhile.
 */
#include "velmora_restaurant/counter/state/pos_shift_state.h"

#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/state/pos_connection.h"

#include <QJsonObject>
#include <QPointer>

#include <utility>

namespace velmora {

namespace {

// The "shift" of a shift action's answer.
PosShift shiftFrom(const QJsonObject& answer)
{
    // A missing key gives an undefined value, for which isObject() is false, so that case ends in
    // the throw below as well.
    const QJsonValue shift = answer.value(QStringLiteral("shift"));
    try {
        if (shift.isObject())
            return PosShift::fromJson(shift.toObject());
    } catch (const std::exception& error) {
        qDebug().noquote() << kCounterLogTag << "an answer's shift does not read:" << error.what();
    }
    // Reached after a parse error too: callers get either a shift that was read in full or an
    // ActionFailure.
    throw ActionFailure(ActionFailKind::generic);
}

} // namespace

PosShiftState::PosShiftState(PosConnection& link, QObject* parent)
    : QObject{parent}, m_link{link}, m_reload{this, [this] { return loadShift(); }, kCounterLogTag}
{
}

QCoro::Task<> PosShiftState::refreshShift()
{
    return m_reload.request();
}

QCoro::Task<> PosShiftState::loadShift()
{
    QPointer<PosShiftState> self(this);
    bool noAnswer = false;
    auto loading = counterLoad(m_link.api().currentShift(m_link.restaurantId()), &noAnswer);
    // The outer optional says whether the load gave an answer, the inner one whether a shift is
    // open. An answer of "no open shift" therefore clears m_shift, while a load without an answer
    // leaves the last known shift in place.
    std::optional<std::optional<PosShift>> shift = co_await std::move(loading);
    if (!self)
        co_return;
    if (shift) {
        m_shift = std::move(*shift);
        m_link.setReached(true);
    } else if (noAnswer) {
        m_link.setReached(false);
    }
    // Also told after a failed load, since the reached state may have changed even though the
    // shift did not.
    m_link.notify();
}

QCoro::Task<> PosShiftState::openShift(qint64 openingFloatMinor)
{
    QPointer<PosShiftState> self(this);
    const QJsonObject body{{QStringLiteral("opKey"), m_link.newKey()},
                           {QStringLiteral("openingFloatMinor"), openingFloatMinor}};
    auto opening = m_link.direct(m_link.api().run(m_link.restaurantId(), QStringLiteral("/shifts/open"), body));
    const QJsonObject answer = co_await std::move(opening);
    const PosShift shift = shiftFrom(answer);
    if (!self)
        co_return;
    m_shift = shift;
    m_link.notify();
}

QCoro::Task<PosShift> PosShiftState::closeShift(qint64 countedMinor, QString note)
{
    // Closed on another device meanwhile: nothing to close here.
    if (!m_shift)
        throw ActionFailure(ActionFailKind::noShift, QStringLiteral("NO_OPEN_SHIFT"));
    QPointer<PosShiftState> self(this);
    QJsonObject body{{QStringLiteral("opKey"), m_link.newKey()}, {QStringLiteral("countedMinor"), countedMinor}};
    if (!note.isEmpty())
        body.insert(QStringLiteral("note"), note);
    // The id goes into the path before the wait; a reload finishing meanwhile may replace or empty
    // m_shift.
    auto closing = m_link.direct(m_link.api().run(m_link.restaurantId(), PosApi::shiftClosePath(m_shift->id), body));
    const QJsonObject answer = co_await std::move(closing);
    const PosShift closed = shiftFrom(answer);
    // No early return here: the caller gets the closed shift even when this object went away
    // during the request.
    if (self) {
        m_shift.reset();
        m_link.notify();
    }
    co_return closed;
}

QCoro::Task<> PosShiftState::cashMove(QString kind, qint64 amountMinor, QString reason)
{
    QPointer<PosShiftState> self(this);
    const QJsonObject body{{QStringLiteral("opKey"), m_link.newKey()},
                           {QStringLiteral("kind"), kind},
                           {QStringLiteral("amountMinor"), amountMinor},
                           {QStringLiteral("reason"), reason}};
    auto moving = m_link.direct(m_link.api().run(m_link.restaurantId(), QStringLiteral("/shifts/cash-moves"), body));
    co_await std::move(moving);
    if (!self)
        co_return;
    auto reloading = refreshShift();
    co_await std::move(reloading);
}

QCoro::Task<ZReport> PosShiftState::zReport(std::optional<QString> date)
{
    // A report read now and then (over a slow path, for a big day) says nothing of the counter's
    // connection: its own polls and operations decide the offline strip.
    auto loading = m_link.direct(m_link.api().zReport(m_link.restaurantId(), std::move(date)), false);
    co_return co_await std::move(loading);
}

} // namespace velmora
