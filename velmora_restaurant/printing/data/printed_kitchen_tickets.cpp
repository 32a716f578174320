/*
 * Remembers which orders' kitchen tickets were printed or passed over, in two maps from order id
 * to time that are stored together as one JSON text. The constructor restores them; afterwards
 * takeForPrinting and pass change the maps and call save. The two methods keep an id in one map at
 * most: printing takes it out of the passed ones, and passing ignores known ids.
 */
#include "velmora_restaurant/printing/data/printed_kitchen_tickets.h"

#include "velmora_foundation/core/storage/preferences.h"
#include "velmora_foundation/core/tasks/clock.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace velmora {

namespace {

const QString kPrinted = QStringLiteral("printed");
const QString kPassed = QStringLiteral("passed");

QHash<QString, qint64> readEntries(const QJsonObject& stored, qint64 since)
{
    QHash<QString, qint64> entries;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        // A value that is not an integer becomes -1, which falls before any present-day limit and
        // is dropped.
        const qint64 at = it.value().toInteger(-1);
        if (at >= since)
            entries.insert(it.key(), at);
    }
    return entries;
}

QJsonObject entriesJson(const QHash<QString, qint64>& entries)
{
    QJsonObject json;
    for (auto it = entries.begin(); it != entries.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

} // namespace

PrintedKitchenTickets::PrintedKitchenTickets(Preferences* store, const Clock& clock) : m_store(store), m_clock(clock)
{
    if (!m_store)
        return;
    const std::optional<QString> stored = m_store->string(QString::fromLatin1(storeKey));
    if (!stored)
        return;
    m_hasHistory = true;
    // A memory that cannot be read counts as one that forgot everything but that it existed.
    const QJsonObject json = QJsonDocument::fromJson(stored->toUtf8()).object();
    // With keptSeconds at 172800, an entry exactly 172800 seconds old is kept and one a second
    // older is dropped.
    const qint64 since = m_clock.now().toSecsSinceEpoch() - keptSeconds;
    m_printed = readEntries(json.value(kPrinted).toObject(), since);
    m_passed = readEntries(json.value(kPassed).toObject(), since);
}

bool PrintedKitchenTickets::takeForPrinting(const QString& orderId)
{
    // An order that was only passed over can still be taken.
    if (orderId.isEmpty() || m_printed.contains(orderId))
        return false;
    m_passed.remove(orderId);
    m_printed.insert(orderId, m_clock.now().toSecsSinceEpoch());
    save();
    return true;
}

void PrintedKitchenTickets::pass(const QList<QString>& orderIds)
{
    bool added = false;
    const qint64 now = m_clock.now().toSecsSinceEpoch();
    for (const QString& id : orderIds) {
        // Known ids keep their first time, so passing them again does not renew their two days.
        if (id.isEmpty() || isKnown(id))
            continue;
        m_passed.insert(id, now);
        added = true;
    }
    // The first call saves even with an empty list, which turns hasHistory on.
    if (added || !m_hasHistory)
        save();
}

void PrintedKitchenTickets::save()
{
    m_hasHistory = true;
    const qint64 since = m_clock.now().toSecsSinceEpoch() - keptSeconds;
    // Old entries are dropped only here and on reading, so one may count as known until the next
    // save.
    for (QHash<QString, qint64>* entries : {&m_printed, &m_passed})
        entries->removeIf([since](const QHash<QString, qint64>::iterator it) { return it.value() < since; });
    if (!m_store)
        return;
    const QJsonObject json{{kPrinted, entriesJson(m_printed)}, {kPassed, entriesJson(m_passed)}};
    // A memory that cannot be stored only risks a ticket printed again after a restart.
    m_store->setValue(QString::fromLatin1(storeKey),
                      QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
}

} // namespace velmora
