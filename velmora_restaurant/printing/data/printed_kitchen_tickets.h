#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace velmora {

class Clock;
class Preferences;

// The orders whose kitchen ticket this computer has already dealt with: printed, or passed over
// while it did not print kitchen tickets. Kept in the preferences, so a restart neither prints a
// ticket twice nor prints at once every ticket it passed over. An entry is kept two days.
class PrintedKitchenTickets
{
public:
    static constexpr const char* storeKey = "kitchen_tickets_printed_v1";
    static constexpr qint64 keptSeconds = 2 * 24 * 3600;

    // Both must outlive this; without a store the memory lasts as long as the object.
    PrintedKitchenTickets(Preferences* store, const Clock& clock);

    // A memory was kept before: false on a computer that never dealt with a kitchen ticket.
    bool hasHistory() const { return m_hasHistory; }
    bool wasPrinted(const QString& orderId) const { return m_printed.contains(orderId); }
    bool isKnown(const QString& orderId) const { return m_printed.contains(orderId) || m_passed.contains(orderId); }

    // True when the order's ticket was not printed yet: it now counts as printed.
    bool takeForPrinting(const QString& orderId);
    // The orders count as passed over (the printed ones stay printed).
    void pass(const QList<QString>& orderIds);

private:
    void save();

    Preferences* m_store{nullptr};
    const Clock& m_clock;
    bool m_hasHistory{false};
    // Order id -> when it was dealt with, in seconds since the epoch.
    QHash<QString, qint64> m_printed;
    QHash<QString, qint64> m_passed;
};

} // namespace velmora
