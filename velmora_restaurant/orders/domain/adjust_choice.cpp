/*
 * Holds one removal as the staff chose it and turns it into the JSON body of the adjust request,
 * leaving out what was not chosen.
 */
#include "velmora_restaurant/orders/domain/adjust_choice.h"

#include <QJsonArray>

namespace velmora {

AdjustChoice::AdjustChoice(qint64 lineId, std::optional<int> quantity, AdjustReason reason, QString note)
    : m_lineId{lineId}, m_quantity{quantity}, m_reason{reason}, m_note{std::move(note)}
{
}

QJsonObject AdjustChoice::toBody() const
{
    QJsonObject removal{{QStringLiteral("lineId"), m_lineId}};
    // A quantity of 0 is still sent as 0; only an absent one drops the member and so means the
    // whole line.
    if (m_quantity)
        removal.insert(QStringLiteral("quantity"), *m_quantity);
    QJsonObject body{{QStringLiteral("removals"), QJsonArray{removal}},
                     {QStringLiteral("reasonCode"), toCode(m_reason)}};
    const QString note = m_note.trimmed();
    if (!note.isEmpty())
        body.insert(QStringLiteral("note"), note);
    return body;
}

} // namespace velmora
