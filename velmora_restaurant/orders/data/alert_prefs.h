#pragma once

#include "velmora_restaurant/orders/domain/alert_policy.h"
#include "velmora_foundation/core/platform/new_order_tone.h"

#include <QObject>
#include <QString>
#include <QTime>

#include <optional>

namespace velmora {

class Preferences;

// The user's alert settings: volume, new-order tone, how often the loud tone repeats, and quiet
// hours. The same for every restaurant of the machine. Starts with the defaults; load() reads the
// stored values. Every setter changes the value and notifies first, then stores it; a value that
// cannot be stored still holds for this run.
class AlertPrefs final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(AlertPrefs)

public:
    static constexpr const char* volumeKey = "alert_volume";
    static constexpr const char* repeatKey = "alert_repeat_seconds";
    static constexpr const char* toneKey = "alert_new_order_tone";
    static constexpr const char* quietEnabledKey = "alert_quiet_enabled";
    static constexpr const char* quietFromKey = "alert_quiet_from";
    static constexpr const char* quietToKey = "alert_quiet_to";

    static constexpr double minVolume = 0.2;
    static constexpr double maxVolume = 1.0;

    // `preferences` must outlive the settings.
    explicit AlertPrefs(Preferences& preferences, QObject* parent = nullptr);

    double volume() const { return m_volume; }
    NewOrderTone newOrderTone() const { return m_newOrderTone; }
    int repeatSeconds() const { return m_repeatSeconds; }
    bool quietEnabled() const { return m_quietEnabled; }
    QString quietFrom() const { return m_quietFrom; }
    QString quietTo() const { return m_quietTo; }

    // The repeat intervals the user can choose, in seconds.
    static bool isAcceptedRepeat(int seconds);
    // A 24-hour time of two-digit hours and minutes, "00:00" to "23:59".
    static bool isValidClockTime(const QString& text);

    // Reads the stored values; a value that is absent or out of its range leaves the current one
    // (the tone reads as `classic` then). Notifies. Never fails.
    void load();

    // Clamped to 0.2..1.0.
    void setVolume(double volume);
    // Only 6, 12, 20 or 30; any other value changes nothing and does not notify.
    void setRepeat(int seconds);
    void setNewOrderTone(NewOrderTone tone);
    void setQuietEnabled(bool on);
    // Each bound is taken only when it is a valid clock time (none keeps the current one); both
    // current bounds are stored in any case.
    void setQuiet(const std::optional<QString>& from, const std::optional<QString>& to);

    // Whether the local time `time` falls within the quiet hours (seconds are ignored): from `from`
    // inclusive to `to` exclusive, across midnight when `from` is later; never when both are equal.
    bool isQuiet(const QTime& time) const;

    // The ringing policy of the current settings.
    AlertPolicy applyTo() const;

Q_SIGNALS:
    void changed();

private:
    Preferences& m_preferences;
    double m_volume{1.0};
    NewOrderTone m_newOrderTone{NewOrderTone::classic};
    int m_repeatSeconds{12};
    bool m_quietEnabled{false};
    QString m_quietFrom{QStringLiteral("23:00")};
    QString m_quietTo{QStringLiteral("07:00")};
};

} // namespace velmora
