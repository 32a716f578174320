/*
 * Turns the shop's state, the day's figures and shop errors into the coloured or plain texts the
 * shop screens show. The functions keep nothing between calls: the caller passes the language
 * code, and each text is picked for it from the shared tables. The minute texts build on one
 * another, from minutesText through extraMinutesText to busyModeText. An optional that holds no
 * value ends in kMissingFigure or in a text of its own, so callers need not test for it first.
 */
#include "velmora_restaurant/shop/ui/shop_formatting.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/theme/vm_colors.h"

#include <QLocale>

#include <cstdlib>

namespace velmora {

QString shopLanguage(const LocaleController* locale)
{
    return locale ? locale->locale() : QStringLiteral("ar");
}

QString hhmm(const QDateTime& time)
{
    return clock(time);
}

// The checks run from the strongest to the weakest and the first match wins: offline, no state
// yet, the reason that blocks the shop, then open with or without a closing time. Moving the
// offline check down would show an old state as if it were current.
ShopStatus shopStatus(const VmColors& colors, QStringView languageCode, const std::optional<ShopState>& state,
                      bool online)
{
    using namespace shop_texts;
    // The state held is the last one known: nothing arrives while the platform cannot be reached.
    if (!online)
        return {colors.error, statusOffline.pick(languageCode)};
    if (!state)
        return {colors.textMuted, kMissingFigure.toString()};
    // No reason becomes an empty string, so the comparisons below need not test the optional each
    // time.
    const QString blocked = state->blockedBy.value_or(QString());
    if (blocked == QLatin1String(ShopState::switchedOff)) {
        // autoPaused only changes the wording; both cases keep the error colour.
        return {colors.error, (state->autoPaused ? statusAutoPaused : statusSwitchedOff).pick(languageCode)};
    }
    if (blocked == QLatin1String(ShopState::paused)) {
        // A pause the answer did not describe: no end to name, so just "Paused".
        if (!state->pause)
            return {colors.warning, statusPaused.pick(languageCode)};
        return {colors.warning, statusPausedUntil.pick(languageCode) + hhmm(state->pause->until)};
    }
    if (blocked == QLatin1String(ShopState::holiday))
        return {colors.error, statusHoliday.pick(languageCode)};
    if (blocked == QLatin1String(ShopState::closed))
        return {colors.error, statusClosed.pick(languageCode)};
    if (!state->openUntil)
        return {colors.success, statusOpen.pick(languageCode)};
    // openUntil is already text and is shown as it came, so it is isolated here, while the pause's
    // end goes through hhmm.
    return {colors.success, statusOpenUntil.pick(languageCode) + ltrIsolate(*state->openUntil)};
}

QString minutesText(QStringView languageCode, const QString& number)
{
    return number + words::minutesSuffix.pick(languageCode);
}

QString extraMinutesText(QStringView languageCode, int extraMinutes)
{
    // The plus is joined to the digits before isolating, so 15 gives "+15" as one run; left
    // outside, the sign could land on the other side of the number in Arabic.
    return minutesText(languageCode, ltrIsolate(QLatin1Char('+') + QString::number(extraMinutes)));
}

QString busyModeText(QStringView languageCode, int extraMinutes)
{
    return shop_texts::busyMode.pick(languageCode) + extraMinutesText(languageCode, extraMinutes);
}

QString durationLabel(QStringView languageCode, int minutes)
{
    // 90 stays "90" with the minutes unit, 120 becomes "2" with the hours unit, and 0 counts as
    // whole hours.
    if (minutes % 60 != 0)
        return minutesText(languageCode, QString::number(minutes));
    return QString::number(minutes / 60) + shop_texts::hours.pick(languageCode);
}

QString salesChangeText(QStringView languageCode, std::optional<int> changePercent)
{
    if (!changePercent)
        return shop_texts::noComparison.pick(languageCode);
    const int change = *changePercent;
    // The sign is written apart from the digits, so a fall gets the true minus character and not a
    // hyphen: 12 gives "+12%", -8 gives "−8%", and 0 has no sign.
    const QString sign = change > 0 ? QStringLiteral("+") : change < 0 ? QStringLiteral("\u2212") : QString();
    return ltrIsolate(sign + QString::number(std::abs(change)) + QLatin1Char('%')) +
           shop_texts::versusYesterday.pick(languageCode);
}

QString ordersCountText(const std::optional<TodaySummary>& today)
{
    // A day without orders shows "0"; the dash is only for a missing summary.
    return today ? ltrIsolate(QString::number(today->ordersCount)) : kMissingFigure.toString();
}

QString avgPrepText(QStringView languageCode, const std::optional<TodaySummary>& today)
{
    if (!today || !today->avgPrepMinutes)
        return kMissingFigure.toString();
    return minutesText(languageCode, ltrIsolate(QString::number(*today->avgPrepMinutes)));
}

QString ratingText(const std::optional<TodaySummary>& today)
{
    if (!today || !today->rating)
        return kMissingFigure.toString();
    // The C locale keeps a dot and Latin digits whatever the system's language: 4.68 gives "4.7",
    // 4 gives "4.0".
    return ltrIsolate(QLocale::c().toString(*today->rating, 'f', 1));
}

QString salesText(QStringView languageCode, const std::optional<TodaySummary>& today)
{
    return today ? money(languageCode, today->salesMinor) : kMissingFigure.toString();
}

QString shopErrorText(QStringView languageCode, ShopError error)
{
    // There is no default label, so a compiler can warn when a new error has no case. The two
    // cases that break share the general text after the switch.
    switch (error) {
    case ShopError::network:
        return shop_texts::errorNetwork.pick(languageCode);
    case ShopError::forbidden:
        return words::errorForbidden.pick(languageCode);
    case ShopError::planLocked:
        return words::errorPlanLocked.pick(languageCode);
    case ShopError::none:
    case ShopError::generic:
        break;
    }
    return words::errorActionFailed.pick(languageCode);
}

} // namespace velmora
