#pragma once

#include <QJsonObject>
#include <QString>

namespace velmora {

// A cash shift of the counter.
struct PosShift
{
    QString id;
    // The cash the drawer should hold.
    qint64 expectedMinor{0};
    qint64 salesCashMinor{0};
    qint64 salesCardMinor{0};
    qint64 salesTransferMinor{0};
    // Open tabs left in the shift.
    qint64 openTabs{0};

    // Throws JsonReadError when "cashierName" is neither a text nor null, or "salesByMethod" is
    // neither an object nor null.
    static PosShift fromJson(const QJsonObject& json);

    friend bool operator==(const PosShift&, const PosShift&) = default;
};

} // namespace velmora
