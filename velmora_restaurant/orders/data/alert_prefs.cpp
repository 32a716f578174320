/*
 * Keeps the alert settings in memory and mirrors them to the preferences store. Values are checked
 * on the way in, from the store as well as from setters, so isQuiet() and applyTo() can compute
 * from the members without checking them again. Listeners of changed() already see the new value
 * when they are called.
 */
#include "velmora_restaurant/orders/data/alert_prefs.h"

#include "velmora_foundation/core/storage/preferences.h"
#include "velmora_foundation/core/text/clock_time.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// Turns "23:45" into 23 * 60 + 45 = 1425. It reads fixed positions, so the text must already have
// passed isValidClockTime() or be one of the defaults.
int minutesOf(const QString& clockTime)
{
    return clockTime.left(2).toInt() * 60 + clockTime.mid(3, 2).toInt();
}

} // namespace

AlertPrefs::AlertPrefs(Preferences& preferences, QObject* parent) : QObject{parent}, m_preferences{preferences} {}

bool AlertPrefs::isAcceptedRepeat(int seconds)
{
    return seconds == 6 || seconds == 12 || seconds == 20 || seconds == 30;
}

bool AlertPrefs::isValidClockTime(const QString& text)
{
    return isClockTime(text);
}

// An out-of-range volume is dropped here but clamped in setVolume(): a stored 1.5 keeps the
// current volume, while setVolume(1.5) gives 1.0. One changed() at the end covers the whole load.
void AlertPrefs::load()
{
    // Preferences that cannot be read answer nothing, so every value keeps its current one.
    if (const auto volume = m_preferences.number(key(volumeKey));
        volume && *volume >= minVolume && *volume <= maxVolume)
        m_volume = *volume;
    if (const auto repeat = m_preferences.integer(key(repeatKey)); repeat && isAcceptedRepeat(int(*repeat)))
        m_repeatSeconds = int(*repeat);
    m_newOrderTone = newOrderToneFromName(m_preferences.string(key(toneKey)).value_or(QString()));
    // An absent switch reads as off, even if quiet hours were on before the load.
    m_quietEnabled = m_preferences.boolean(key(quietEnabledKey)).value_or(false);
    if (const auto from = m_preferences.string(key(quietFromKey)); from && isValidClockTime(*from))
        m_quietFrom = *from;
    if (const auto to = m_preferences.string(key(quietToKey)); to && isValidClockTime(*to))
        m_quietTo = *to;
    Q_EMIT changed();
}

void AlertPrefs::setVolume(double volume)
{
    // A NaN would slip through the clamp and silence every tone: it reads as the loudest setting.
    m_volume = std::isnan(volume) ? maxVolume : std::clamp(volume, minVolume, maxVolume);
    Q_EMIT changed();
    m_preferences.setValue(key(volumeKey), m_volume);
}

void AlertPrefs::setRepeat(int seconds)
{
    if (!isAcceptedRepeat(seconds))
        return;
    m_repeatSeconds = seconds;
    Q_EMIT changed();
    m_preferences.setValue(key(repeatKey), seconds);
}

void AlertPrefs::setNewOrderTone(NewOrderTone tone)
{
    m_newOrderTone = tone;
    Q_EMIT changed();
    m_preferences.setValue(key(toneKey), toName(tone));
}

void AlertPrefs::setQuietEnabled(bool on)
{
    m_quietEnabled = on;
    Q_EMIT changed();
    m_preferences.setValue(key(quietEnabledKey), on);
}

void AlertPrefs::setQuiet(const std::optional<QString>& from, const std::optional<QString>& to)
{
    if (from && isValidClockTime(*from))
        m_quietFrom = *from;
    if (to && isValidClockTime(*to))
        m_quietTo = *to;
    Q_EMIT changed();
    m_preferences.setValue(key(quietFromKey), m_quietFrom);
    m_preferences.setValue(key(quietToKey), m_quietTo);
}

bool AlertPrefs::isQuiet(const QTime& time) const
{
    // An invalid QTime answers -1 for hour and minute, which would make now -61 and count as quiet
    // in a range across midnight.
    if (!m_quietEnabled || !time.isValid())
        return false;
    const int now = time.hour() * 60 + time.minute();
    const int from = minutesOf(m_quietFrom);
    const int to = minutesOf(m_quietTo);
    // Without this test equal bounds would reach the last return, which is then true at any time.
    if (from == to)
        return false;
    if (from < to)
        return now >= from && now < to;
    // For 23:00 to 07:00 the bounds are 1380 and 420: 23:30 (1410) passes the first test, 06:59
    // (419) the second, and 07:00 (420) neither.
    return now >= from || now < to;
}

// Only the first duration follows the settings; the other two are fixed.
AlertPolicy AlertPrefs::applyTo() const
{
    return AlertPolicy{std::chrono::seconds(m_repeatSeconds), std::chrono::seconds(120), std::chrono::seconds(60)};
}

} // namespace velmora
