#pragma once

#include "velmora_restaurant/menu/domain/draft_window.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

enum class DiscountKind { none, permanent, timed };

// The discount of an item draft. A timed discount runs from the local midnight that begins its
// first day (`from`) to the local midnight after its last day (`until`), optionally only inside
// its windows. Percent, dates and windows stay whatever the kind; only the kind decides what is sent.
struct DraftDiscount
{
    DiscountKind kind{DiscountKind::none};
    QString percent;
    std::optional<QDateTime> from;
    std::optional<QDateTime> until;
    QList<DraftWindow> windows;

    // The trimmed percent as a whole number in 1..90, else none.
    std::optional<int> percentValue() const;

    // The draft of a stored discount: kind none when it no longer applies at `now` (see
    // discountForUpdate); dates in local time. Throws JsonReadError for a "percent" that is not a
    // number or a "mode" that is not a text.
    static DraftDiscount fromRaw(const std::optional<QJsonObject>& raw, const QDateTime& now);
    // {"percent", "mode"} and, when timed, "from" and "until" in UTC and the windows; none for kind
    // none.
    std::optional<QJsonObject> toJson() const;
};

// The stored discount as it still applies at `now`: none without a positive percent, or for a
// timed discount whose "until" is missing or past. Keeps "percent" (whole), "mode" ("PERMANENT"
// when absent), "from" and "until" when present, and "windows" when not empty. Throws JsonReadError
// as DraftDiscount::fromRaw does.
std::optional<QJsonObject> discountForUpdate(const std::optional<QJsonObject>& raw, const QDateTime& now);

// A moment as the platform writes it: UTC with milliseconds and "Z" (2025-03-01T23:00:00.000Z).
QString utcStamp(const QDateTime& moment);

} // namespace velmora
