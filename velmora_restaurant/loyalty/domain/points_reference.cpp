/*
 * Joins the clock's time with one random draw, so two references made in the same millisecond
 * still almost surely differ.
 */
#include "velmora_restaurant/loyalty/domain/points_reference.h"

#include "velmora_foundation/core/tasks/clock.h"

#include <QRandomGenerator>

namespace velmora {

QString makePointsReference(const Clock& clock)
{
    // bounded() excludes its limit, so the draw runs from 0 to 1073741823.
    const quint32 random = QRandomGenerator::system()->bounded(quint32(1) << 30);
    return QStringLiteral("pts-%1-%2").arg(clock.nowMs()).arg(random);
}

} // namespace velmora
