#pragma once

#include <QJsonObject>
#include <QString>

namespace velmora {

// One held cart as the holds sheet lists it.
struct HoldSummary
{
    // The platform's id in its text form (it may come as a number).
    QString id;
    // The label the cashier gave, in its text form; empty without one.
    QString label;
    // The lines of its cart; 0 without a cart or without lines.
    int lines{0};

    // Reads {"id", "label", "cart"} as the platform keeps a held cart; never fails.
    static HoldSummary of(const QJsonObject& hold);

    friend bool operator==(const HoldSummary&, const HoldSummary&) = default;
};

} // namespace velmora
