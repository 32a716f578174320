/*
 * Picks the start fragment out of the raw arguments.
 */
#include "velmora_restaurant/shell/domain/start_route.h"

namespace velmora {

StartRoute StartRoute::fromArguments(const QByteArrayList& arguments)
{
    for (const QByteArray& argument : arguments) {
        const qsizetype hash = argument.indexOf('#');
        // A trailing "#" gives an empty fragment and still ends the search.
        if (hash >= 0)
            return StartRoute{QString::fromUtf8(argument.mid(hash + 1))};
    }
    return {};
}

} // namespace velmora
