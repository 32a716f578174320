/*
 * Picks the channel the program runs with: one delivering nothing.
 */
#include "velmora_restaurant/counter/state/no_display_channel.h"

namespace velmora {

std::unique_ptr<DisplayChannel> createDisplayChannel()
{
    return std::make_unique<NoDisplayChannel>();
}

} // namespace velmora
