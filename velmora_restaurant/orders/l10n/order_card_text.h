#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class AppL10n;
struct Order;

// The texts of an order card, in the language of `l10n`.

// How long ago the order was placed: "just now", "12 min ago", "3 h ago", "2 d ago"; the empty text
// without a placed time. A placed time ahead of `now` reads "just now".
QString agoText(const AppL10n& l10n, const std::optional<QDateTime>& placedAt, const QDateTime& now);
// Each form agoText() takes, at its longest count ("59 min ago", "23 h ago"...).
QStringList agoShapes(const AppL10n& l10n);

// "#" and the number kept left to right; an accepted order in the narrow layout adds " · Preparing".
QString cardNumberText(const AppL10n& l10n, const Order& order, bool compact);

// The first four lines as "name × quantity" joined by " · ", then " · +N" for the lines left out.
// In the desk layout a table order with a label starts with "Table <label> — ".
QString cardItemsText(const AppL10n& l10n, const Order& order, bool compact);

// The delivery distance with one decimal and " km"; the empty text without a distance.
QString distanceText(const AppL10n& l10n, const Order& order);

// "Guest: <name>"; the empty text without a guest name.
QString guestText(const AppL10n& l10n, const Order& order);

// "Waiting for your reply" for a placed order the platform reminded about, "Late" for an accepted
// order whose preparation the platform reported late; none otherwise.
std::optional<QString> stuckBadgeText(const AppL10n& l10n, const Order& order);

// The tooltip of a card's mute button.
QString muteOrderText(const AppL10n& l10n);

// The tags of an order placed for later or accepted by the platform, in the order shown.
struct ScheduleTag
{
    enum class Kind { scheduled, autoAccepted };
    Kind kind;
    QString text;
};
// "Scheduled: HH:mm" (the day too when it is not today's date at `now`), then "Auto-accepted".
QList<ScheduleTag> scheduleTags(const AppL10n& l10n, const Order& order, const QDateTime& now);

// What the preparation timer of an accepted order shows at `now`.
struct PrepTimerText
{
    QString text;        // "12:05", "−00:01", "2 h late" (numbers kept left to right)
    bool late{false};    // the estimated ready time has passed
    bool alarm{false};   // late, or less than 10 whole minutes left: drawn in the error colour
    int labelMinutes{0}; // minutes, rounded up, for the spoken label
    QString spokenLabel; // "12 min left", "3 min late"
};
// None when the order has no estimated ready time.
std::optional<PrepTimerText> prepTimerText(const AppL10n& l10n, const std::optional<QDateTime>& readyAt,
                                           const QDateTime& now);
// Each late form prepTimerText() takes, at its longest count ("−99:59", "99 h late").
QStringList lateTimerShapes(const AppL10n& l10n);

} // namespace velmora
