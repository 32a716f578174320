/*
 * Builds the short strings of an order card from an order, the `now` given by the caller and the
 * language of `l10n`. Nothing here asks for the current time or keeps state, so an age or a
 * running timer moves on only when the caller asks again with a later `now`. A missing time,
 * distance or guest name gives an empty string, no tag or nullopt, not a filler sentence.
 * agoShapes() and lateTimerShapes() repeat the limits of agoText() and prepTimerText() as sample
 * strings, so a changed limit or wording has to be carried over to them.
 */
#include "velmora_restaurant/orders/l10n/order_card_text.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/count_words.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/l10n/order_detail_texts.h"

#include <QStringList>

namespace velmora {

namespace {
constexpr UiText kJustNow{u"الآن", u"à l'instant", u"just now"};
constexpr UiText kMinutesAgo{u"قبل {n} د", u"il y a {n} min", u"{n} min ago"};
constexpr UiText kHoursAgo{u"قبل {n} س", u"il y a {n} h", u"{n} h ago"};
// Days take the Arabic forms of their count; the French and English abbreviation does not change.
constexpr CountWords kDaysAgo{u"قبل {n} يوم",  u"قبل {n} يومين", u"قبل {n} أيام", u"قبل {n} يوماً",
                              u"il y a {n} j", u"il y a {n} j",  u"{n} d ago",    u"{n} d ago"};
// The unit brings its own leading space, because distanceText() appends it directly to the number.
constexpr UiText kKm{u" كم", u" km", u" km"};
constexpr UiText kWaitingReply{u"ينتظر ردّك الآن", u"Attend votre réponse", u"Waiting for your reply"};
constexpr UiText kLate{u"متأخر", u"En retard", u"Late"};
constexpr UiText kMute{u"كتم هذا الطلب", u"Couper cette commande", u"Mute this order"};
constexpr UiText kScheduled{u"مجدول: ", u"Planifiée : ", u"Scheduled: "};
constexpr UiText kAutoAccepted{u"قُبل تلقائياً", u"Acceptée automatiquement", u"Auto-accepted"};
constexpr UiText kHoursLate{u"متأخر {h} س", u"Retard {h} h", u"{h} h late"};
constexpr UiText kMinutesLate{u"متأخر {m} د", u"En retard de {m} min", u"{m} min late"};
constexpr UiText kMinutesLeft{u"متبقي {m} د", u"{m} min restantes", u"{m} min left"};

// Both the cut-off of the loop and the "+N" remainder in cardItemsText() use this limit, which
// keeps the two in step.
constexpr int kCardLines = 4;

// An item's name and its count: no-break spaces around the "×", so that a card's line breaks between
// items or inside a name, never between a name, its "×" and its number.
QString counted(const QString& name, int quantity)
{
    return isolate(name) + QStringLiteral("\u00A0×\u00A0") + ltrIsolate(QString::number(quantity));
}

QString filled(const AppL10n& l10n, const UiText& text, const QString& name, const QString& value)
{
    return text.fill(l10n.localeName(), {{name, value}});
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

QString agoText(const AppL10n& l10n, const std::optional<QDateTime>& placedAt, const QDateTime& now)
{
    if (!placedAt || !placedAt->isValid())
        return {};
    // The division drops the minute under way: 119 seconds give 1. A placed time ahead of `now`
    // gives zero or a negative number, which the first test below catches.
    const qint64 minutes = placedAt->msecsTo(now) / 60000;
    if (minutes < 1)
        return l10n.text(kJustNow);
    if (minutes < 60)
        return filled(l10n, kMinutesAgo, QStringLiteral("n"), QString::number(minutes));
    // Has to come before the hours, which set no upper limit of their own: 1439 minutes read as 23
    // hours, 1440 as 1 day and 2879 still as 1 day.
    if (minutes >= 1440)
        return kDaysAgo.fill(l10n.localeName(), minutes / 1440);
    return filled(l10n, kHoursAgo, QStringLiteral("n"), QString::number(minutes / 60));
}

QStringList agoShapes(const AppL10n& l10n)
{
    // 59 and 23 are the last counts before the next unit takes over. Days have no such end, so 2,
    // 10 and 99 sample the Arabic dual, the form for 3 to 10 and the form for 11 to 99.
    return {l10n.text(kJustNow),
            filled(l10n, kMinutesAgo, QStringLiteral("n"), QStringLiteral("59")),
            filled(l10n, kHoursAgo, QStringLiteral("n"), QStringLiteral("23")),
            kDaysAgo.fill(l10n.localeName(), 2),
            kDaysAgo.fill(l10n.localeName(), 10),
            kDaysAgo.fill(l10n.localeName(), 99)};
}

QString cardNumberText(const AppL10n& l10n, const Order& order, bool compact)
{
    // The "#" is isolated together with the number, so that it stays in front of it inside a
    // right-to-left line.
    QString text = ltrIsolate(u'#' + order.number);
    if (order.status == OrderStatus::accepted && !compact)
        text += QStringLiteral(" · ") + l10n.text(words::preparing);
    return text;
}

QString cardItemsText(const AppL10n& l10n, const Order& order, bool compact)
{
    QStringList parts;
    for (qsizetype i = 0; i < order.lines.size() && i < kCardLines; ++i) {
        const OrderLine& line = order.lines.at(i);
        parts.append(counted(line.name.pick(l10n.localeName()), line.quantity));
    }
    QString text = parts.join(QStringLiteral(" · "));
    // Counts lines, not portions: six lines show four and then "+2", whatever their quantities,
    // and exactly four lines add nothing.
    if (order.lines.size() > kCardLines)
        text += QStringLiteral(" · +") + QString::number(order.lines.size() - kCardLines);
    if (compact && order.type == OrderType::table && order.tableLabel)
        text = l10n.text(words::tablePrefix) + *order.tableLabel + QStringLiteral(" — ") + text;
    return text;
}

QString distanceText(const AppL10n& l10n, const Order& order)
{
    if (!order.distanceKm)
        return {};
    return ltrIsolate(QString::number(*order.distanceKm, 'f', 1)) + l10n.text(kKm);
}

QString guestText(const AppL10n& l10n, const Order& order)
{
    return order.guestName ? l10n.text(order_detail_texts::guest) + QStringLiteral(": ") + *order.guestName : QString();
}

std::optional<QString> stuckBadgeText(const AppL10n& l10n, const Order& order)
{
    // Each flag counts only in its own status, so a reminder flag still set after the order is
    // accepted no longer shows the waiting badge.
    if (order.status == OrderStatus::placed && order.respondReminded)
        return l10n.text(kWaitingReply);
    if (order.status == OrderStatus::accepted && order.prepLateNotified)
        return l10n.text(kLate);
    return std::nullopt;
}

QString muteOrderText(const AppL10n& l10n)
{
    return l10n.text(kMute);
}

QList<ScheduleTag> scheduleTags(const AppL10n& l10n, const Order& order, const QDateTime& now)
{
    QList<ScheduleTag> tags;
    if (order.scheduledFor && order.scheduledFor->isValid()) {
        // Both times are made local before their dates are compared. Comparing UTC dates would go
        // wrong around midnight: 23:30 UTC is already the next day at UTC+1.
        const bool today = order.scheduledFor->toLocalTime().date() == now.toLocalTime().date();
        const QString time = today ? clock(order.scheduledFor) : dateTimeText(order.scheduledFor);
        tags.append({ScheduleTag::Kind::scheduled, l10n.text(kScheduled) + time});
    }
    if (order.autoAccepted)
        tags.append({ScheduleTag::Kind::autoAccepted, l10n.text(kAutoAccepted)});
    return tags;
}

std::optional<PrepTimerText> prepTimerText(const AppL10n& l10n, const std::optional<QDateTime>& readyAt,
                                           const QDateTime& now)
{
    if (!readyAt || !readyAt->isValid())
        return std::nullopt;
    const qint64 remainingMs = now.msecsTo(*readyAt);
    PrepTimerText result;
    result.late = remainingMs < 0;
    // From here on the sign lives only in `late`, so the minutes and seconds below are split from
    // a number that is never negative.
    const qint64 seconds = qAbs(remainingMs) / 1000;
    // 725 seconds are drawn as 12:05 but spoken as 13 minutes; 720 seconds give 12 in both.
    result.labelMinutes = int(seconds / 60 + (seconds % 60 ? 1 : 0));
    const qint64 wholeMinutesLeft = remainingMs / 60000; // truncated toward zero
    // Exactly 10:00 left does not raise the alarm yet, while 9:59 does, although its rounded-up
    // spoken label still says 10 minutes.
    result.alarm = result.late || wholeMinutesLeft < 10;
    // Only a late timer changes to hours: 5999 seconds read −99:59, and 6000 seconds read 1 h
    // because the division drops the rest. Time left stays in minutes and seconds even past 99
    // minutes, as in 100:00, since twoDigits() sets a least width and not a greatest one.
    if (result.late && seconds >= 6000) {
        result.text = filled(l10n, kHoursLate, QStringLiteral("h"), ltrIsolate(QString::number(seconds / 3600)));
    } else {
        const QString sign = result.late ? QStringLiteral("\u2212") : QString();
        result.text = ltrIsolate(sign + twoDigits(seconds / 60) + u':' + twoDigits(seconds % 60));
    }
    result.spokenLabel = filled(l10n, result.late ? kMinutesLate : kMinutesLeft, QStringLiteral("m"),
                                QString::number(result.labelMinutes));
    return result;
}

QStringList lateTimerShapes(const AppL10n& l10n)
{
    // 99:59 is the last value before the 6000-second limit of prepTimerText() turns the text into
    // hours.
    return {ltrIsolate(QStringLiteral("\u221299:59")),
            filled(l10n, kHoursLate, QStringLiteral("h"), ltrIsolate(QStringLiteral("99")))};
}

} // namespace velmora
