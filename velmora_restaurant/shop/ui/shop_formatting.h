#pragma once

#include "velmora_foundation/core/api/shop_error.h"
#include "velmora_restaurant/shop/domain/shop_state.h"
#include "velmora_restaurant/shop/domain/today_summary.h"
#include "velmora_restaurant/shop/l10n/shop_texts.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

class LocaleController;
struct VmColors;

// The language of the screen: the controller's, Arabic without one.
QString shopLanguage(const LocaleController* locale);

// The status line of the shop: its colour and its text; while offline, that it is.
struct ShopStatus
{
    QColor color;
    QString text;
};
ShopStatus shopStatus(const VmColors& colors, QStringView languageCode, const std::optional<ShopState>& state,
                      bool online = true);

// "HH:mm" of the local time, kept left to right.
QString hhmm(const QDateTime& time);

// " min" (Arabic " د") after a number of minutes.
QString minutesText(QStringView languageCode, const QString& number);

// "+N" kept left to right and the minutes unit: the extra minutes of a busy mode.
QString extraMinutesText(QStringView languageCode, int extraMinutes);

// "Busy mode " followed by the extra minutes.
QString busyModeText(QStringView languageCode, int extraMinutes);

// Minutes that are not whole hours as minutes ("30 min"), else as hours ("2 h"); never wrapped.
QString durationLabel(QStringView languageCode, int minutes);

// The change of today's sales against yesterday's: "+12%" kept left to right and " vs yesterday",
// or the text that says there is nothing to compare.
QString salesChangeText(QStringView languageCode, std::optional<int> changePercent);

// The figures of today shown on the board; "—" for a figure that is not known.
QString ordersCountText(const std::optional<TodaySummary>& today);
QString avgPrepText(QStringView languageCode, const std::optional<TodaySummary>& today);
QString ratingText(const std::optional<TodaySummary>& today);
QString salesText(QStringView languageCode, const std::optional<TodaySummary>& today);

// What a failed shop action tells the user.
QString shopErrorText(QStringView languageCode, ShopError error);

// The dash of a missing figure.
inline constexpr QStringView kMissingFigure = u"\u2014";

} // namespace velmora
