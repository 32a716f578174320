/*
 * Maps alert tones to diagnostic names and sound file names, and builds the asset path from a file
 * name. One table serves both lookups for AlertTone, while the new-order tones go through a switch
 * of their own. A tone added to AlertTone needs a row in the table, or it is answered as the first
 * row.
 */
#include "velmora_foundation/core/platform/alert_tone.h"

namespace velmora {

namespace {

// Each tone's name in diagnostics and the name of its sound file.
struct ToneNames
{
    AlertTone tone;
    const char* name;
    const char* file;
};

constexpr ToneNames kTones[] = {
    {AlertTone::newOrder, "newOrder", "new_order"},
    {AlertTone::reminder, "reminder", "reminder"},
    {AlertTone::cancelled, "cancelled", "cancelled"},
    {AlertTone::late, "late", "late"},
    {AlertTone::scheduled, "scheduled", "scheduled"},
    {AlertTone::connectionLost, "connectionLost", "connection_lost"},
    {AlertTone::driverArrived, "driverArrived", "driver_arrived"},
};

const ToneNames& namesOf(AlertTone tone)
{
    for (const ToneNames& names : kTones) {
        if (names.tone == tone)
            return names;
    }
    // Makes the order of the table matter: its first row is the answer for a tone without a row.
    return kTones[0];
}

} // namespace

QString toName(AlertTone tone)
{
    return QString::fromLatin1(namesOf(tone).name);
}

QString toFileName(AlertTone tone)
{
    return QString::fromLatin1(namesOf(tone).file);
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
    // Reached by a value that matches no case above, which gets the same file as classic.
    return QStringLiteral("new_order");
}

QString soundAssetPath(const QString& fileName)
{
    // The name is joined unchecked: "late" gives "sounds/late.wav".
    return QStringLiteral("sounds/") + fileName + QStringLiteral(".wav");
}

} // namespace velmora
