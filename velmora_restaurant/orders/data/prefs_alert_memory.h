#pragma once

#include "velmora_restaurant/orders/data/alert_memory.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <memory>

namespace velmora {

class Clock;
class Preferences;

// The alert memory kept in the preferences under "alert_memory_v1": one JSON object of order ids
// (in the order recorded) to {"at": milliseconds since the epoch when first recorded, "muted"}.
// Entries older than 24 hours are dropped when the memory is opened; during a run it only grows.
// Changes are saved together at the next turn of the event loop (a poll that brings a hundred new
// orders writes the memory once, not a hundred times) and at destruction; a save that fails is
// ignored (tracking goes on in memory).
class PrefsAlertMemory final : public AlertMemory
{
public:
    static constexpr const char* preferenceKey = "alert_memory_v1";
    // How long an entry is kept after it was first recorded, counted at the next opening.
    static constexpr qint64 keepMs = 86'400'000;

    struct Entry
    {
        QString orderId;
        qint64 atMs{0};
        bool muted{false};

        bool operator==(const Entry&) const = default;
    };

    // Reads the stored memory and drops the entries recorded more than 24 hours before `clock`'s
    // now. Never fails: an absent or unreadable memory (not a JSON object, or an entry without a
    // numeric "at") starts empty, the latter with one line on the debug console; the next save
    // replaces it. `preferences` and `clock` (the machine's own clock) must outlive the memory.
    static QCoro::Task<std::unique_ptr<PrefsAlertMemory>> open(Preferences& preferences, const Clock& clock);

    PrefsAlertMemory(Preferences& preferences, const Clock& clock, QList<Entry> entries = {});
    ~PrefsAlertMemory() override;
    PrefsAlertMemory(const PrefsAlertMemory&) = delete;
    PrefsAlertMemory& operator=(const PrefsAlertMemory&) = delete;

    bool contains(const QString& orderId) const override;
    bool isMuted(const QString& orderId) const override;
    void markNotified(const QString& orderId) override;
    void mute(const QString& orderId) override;

    // The entries in the order recorded.
    const QList<Entry>& entries() const { return m_entries; }

    // The stored form of `entries`: a compact JSON object whose members keep the given order.
    static QString toJsonText(const QList<Entry>& entries);

private:
    qsizetype indexOf(const QString& orderId) const;
    void append(Entry entry);
    void saveSoon();
    void save();

    Preferences& m_preferences;
    const Clock& m_clock;
    QList<Entry> m_entries;
    // Where each id is in m_entries: a poll asks about every placed order.
    QHash<QString, qsizetype> m_index;
    QTimer m_saveTimer;
};

} // namespace velmora
