#pragma once

#include <QJsonObject>
#include <QString>

namespace velmora {

// One cart line as the customer sees it.
struct DisplayLine
{
    // The item's name in the snapshot's language.
    QString name;
    int quantity{0};
    // The unit price after the item's discount, times the quantity.
    qint64 totalMinor{0};

    // {"name", "quantity", "totalMinor"}.
    QJsonObject toJson() const;

    friend bool operator==(const DisplayLine&, const DisplayLine&) = default;
};

} // namespace velmora
