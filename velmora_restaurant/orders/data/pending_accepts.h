#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace velmora {

class Preferences;

// The orders this program asked the platform to accept and whose outcome it has not seen yet. An
// accept whose answer was lost (timed out, dropped) may still have been taken: only a later poll
// showing the order accepted tells, and then the order is treated as accepted here, once. Kept in
// the preferences under "pending_accepts_v1" ({order id: milliseconds since the epoch when asked})
// so that a restart in between still ends in the receipt; entries older than a day are dropped when
// loaded. Without load() the list lives in memory only. Failed writes are ignored.
class PendingAccepts
{
public:
    static constexpr const char* preferenceKey = "pending_accepts_v1";
    // How long an accept is waited for, counted at the next loading.
    static constexpr qint64 keepMs = 86'400'000;

    // Reads the stored list (an unreadable one is dropped); `store` must outlive this object, which
    // writes every later change there.
    void load(Preferences& store, qint64 nowMs);

    bool isEmpty() const { return m_askedAt.isEmpty(); }
    bool contains(const QString& orderId) const { return m_askedAt.contains(orderId); }
    QStringList orderIds() const { return m_askedAt.keys(); }

    void add(const QString& orderId, qint64 askedAtMs);
    void remove(const QString& orderId);

private:
    void save();

    Preferences* m_store{nullptr};
    QMap<QString, qint64> m_askedAt;
};

} // namespace velmora
