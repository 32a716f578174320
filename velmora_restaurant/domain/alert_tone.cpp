/*
 * Turns alert kinds and new-order tones into the strings used for them. toFileName() gives a bare
 * file name, which soundAssetPath() completes with folder and extension. The switches have no
 * default branch, so a compiler that warns about unhandled enumerators can point to a new one that
 * was forgotten.
 */
#include "velmora_restaurant/domain/alert_tone.h"

namespace velmora {

// These names follow the spelling of the enumerators, unlike the file names: connectionLost is
// "connectionLost" here but "connection_lost" in toFileName().
QString toName(AlertTone tone)
{
    switch (tone) {
    case AlertTone::newOrder:
        return QStringLiteral("newOrder");
    case AlertTone::reminder:
        return QStringLiteral("reminder");
    case AlertTone::cancelled:
        return QStringLiteral("cancelled");
    case AlertTone::late:
        return QStringLiteral("late");
    case AlertTone::scheduled:
        return QStringLiteral("scheduled");
    case AlertTone::connectionLost:
        return QStringLiteral("connectionLost");
    case AlertTone::driverArrived:
        return QStringLiteral("driverArrived");
    }
    // Reached only by a value outside the enumerators, for instance one cast from an integer.
    return QStringLiteral("newOrder");
}

// For newOrder this is the file of the classic tone; a different chosen tone has to go through the
// NewOrderTone overload.
QString toFileName(AlertTone tone)
{
    switch (tone) {
    case AlertTone::newOrder:
        return QStringLiteral("new_order");
    case AlertTone::reminder:
        return QStringLiteral("reminder");
    case AlertTone::cancelled:
        return QStringLiteral("cancelled");
    case AlertTone::late:
        return QStringLiteral("late");
    case AlertTone::scheduled:
        return QStringLiteral("scheduled");
    case AlertTone::connectionLost:
        return QStringLiteral("connection_lost");
    case AlertTone::driverArrived:
        return QStringLiteral("driver_arrived");
    }
    return QStringLiteral("new_order");
}

QString toFileName(NewOrderTone tone)
{
    switch (tone) {
    case NewOrderTone::classic:
        return QStringLiteral("new_order");
    case NewOrderTone::bell:
        return QStringLiteral("new_order_bell");
    case NewOrderTone::chime:
        return QStringLiteral("new_order_chime");
    case NewOrderTone::marimba:
        return QStringLiteral("new_order_marimba");
    case NewOrderTone::pulse:
        return QStringLiteral("new_order_pulse");
    case NewOrderTone::horn:
        return QStringLiteral("new_order_horn");
    }
    return QStringLiteral("new_order");
}

// Expects the bare name: "late" becomes "sounds/late.wav", and a name that already had its
// extension would get a second one.
QString soundAssetPath(const QString& fileName)
{
    return QStringLiteral("sounds/") + fileName + QStringLiteral(".wav");
}

} // namespace velmora
