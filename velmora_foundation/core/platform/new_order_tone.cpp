/*
 * Turns a tone into its stored name and back; the way back has no table of its own but compares
 * the name with that of each listed tone, so a tone left out of the list would be read back as
 * classic.
 */
#include "velmora_foundation/core/platform/new_order_tone.h"

namespace velmora {

QList<NewOrderTone> allNewOrderTones()
{
    return {NewOrderTone::classic, NewOrderTone::bell,  NewOrderTone::chime,
            NewOrderTone::marimba, NewOrderTone::pulse, NewOrderTone::horn};
}

QString toName(NewOrderTone tone)
{
    switch (tone) {
    case NewOrderTone::classic:
        return QStringLiteral("classic");
    case NewOrderTone::bell:
        return QStringLiteral("bell");
    case NewOrderTone::chime:
        return QStringLiteral("chime");
    case NewOrderTone::marimba:
        return QStringLiteral("marimba");
    case NewOrderTone::pulse:
        return QStringLiteral("pulse");
    case NewOrderTone::horn:
        return QStringLiteral("horn");
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return QStringLiteral("classic");
}

NewOrderTone newOrderToneFromName(QStringView name)
{
    for (const NewOrderTone tone : allNewOrderTones()) {
        if (name == toName(tone))
            return tone;
    }
    return NewOrderTone::classic;
}

} // namespace velmora
