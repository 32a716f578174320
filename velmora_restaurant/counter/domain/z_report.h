#pragma once

#include <QJsonObject>
#include <QString>

namespace velmora {

// The end-of-day report of the counter: in-store sales, the cash drawer, and the platform's own
// orders of the day for information.
struct ZReport
{
    // The business day, "yyyy-MM-dd".
    QString date;
    qint64 ordersCount{0};
    // Sales before discounts.
    qint64 grossMinor{0};
    qint64 discountsMinor{0};
    qint64 netMinor{0};
    qint64 cancelledCount{0};
    qint64 voidedLines{0};
    qint64 refundsMinor{0};
    qint64 salesCashMinor{0};
    qint64 salesCardMinor{0};
    qint64 salesTransferMinor{0};
    // Opening floats.
    qint64 openingMinor{0};
    qint64 movesInMinor{0};
    qint64 movesOutMinor{0};
    qint64 expectedMinor{0};
    qint64 countedMinor{0};
    qint64 differenceMinor{0};
    // Shifts still open.
    qint64 openShifts{0};
    qint64 onlineOrdersCount{0};
    qint64 onlineTotalMinor{0};

    // Throws JsonReadError when a section is neither an object nor null, or "shifts" is not a list
    // of readable shifts.
    static ZReport fromJson(const QJsonObject& json);

    friend bool operator==(const ZReport&, const ZReport&) = default;
};

} // namespace velmora
