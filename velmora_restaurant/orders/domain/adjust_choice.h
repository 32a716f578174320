#pragma once

#include "velmora_restaurant/orders/domain/adjust_reason.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// The staff's removal of units from one order line, with a reason and a note. Immutable.
class AdjustChoice
{
public:
    // `quantity` none removes the whole line. The note is kept as typed.
    AdjustChoice(qint64 lineId, std::optional<int> quantity, AdjustReason reason, QString note = {});

    qint64 lineId() const { return m_lineId; }
    const std::optional<int>& quantity() const { return m_quantity; }
    AdjustReason reason() const { return m_reason; }
    const QString& note() const { return m_note; }

    // The body of POST /orders/{order}/adjust: {"removals": [{"lineId", "quantity"}], "reasonCode",
    // "note"}: one removal, "quantity" only when not the whole line, "note" trimmed and only when
    // not empty.
    QJsonObject toBody() const;

    bool operator==(const AdjustChoice&) const = default;

private:
    qint64 m_lineId;
    std::optional<int> m_quantity;
    AdjustReason m_reason;
    QString m_note;
};

} // namespace velmora
