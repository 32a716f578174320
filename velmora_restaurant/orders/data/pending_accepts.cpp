/*
 * Keeps a map from order id to asking time in memory and mirrors it to the preferences as one JSON
 * object. load() fills the map and remembers the store; add() and remove() change the map first
 * and then rewrite the whole object through save().
 */
#include "velmora_restaurant/orders/data/pending_accepts.h"

#include "velmora_foundation/core/json/json_record_reader.h"
#include "velmora_foundation/core/storage/preferences.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace velmora {

namespace {

const QString kKey = QString::fromLatin1(PendingAccepts::preferenceKey);

} // namespace

void PendingAccepts::load(Preferences& store, qint64 nowMs)
{
    m_store = &store;
    const std::optional<QString> text = store.string(kKey);
    if (!text)
        return;
    const QJsonObject stored = QJsonDocument::fromJson(text->toUtf8()).object();
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        // A value that is not a number becomes -1, which lies before the cut-off of any
        // present-day clock, so the entry is dropped like an expired one.
        const qint64 askedAt = it.value().isDouble() ? JsonRecordReader::truncated(it.value()) : -1;
        if (askedAt >= nowMs - keepMs)
            m_askedAt.insert(it.key(), askedAt);
    }
    if (m_askedAt.size() != stored.size())
        save();
}

void PendingAccepts::add(const QString& orderId, qint64 askedAtMs)
{
    m_askedAt.insert(orderId, askedAtMs);
    save();
}

void PendingAccepts::remove(const QString& orderId)
{
    if (m_askedAt.remove(orderId) > 0)
        save();
}

void PendingAccepts::save()
{
    if (!m_store)
        return;
    QJsonObject stored;
    // Present-day milliseconds since the epoch are far below 2^53, so a double holds them exactly.
    for (auto it = m_askedAt.constBegin(); it != m_askedAt.constEnd(); ++it)
        stored.insert(it.key(), double(it.value()));
    m_store->setValue(kKey, QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
}

} // namespace velmora
