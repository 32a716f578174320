/*
 * Adds the offset at each reading: with -1500 ms, local 12:00:00.000 reads 11:59:58.500.
 */
#include "velmora_foundation/core/tasks/server_clock.h"

namespace velmora {

QDateTime ServerClock::now() const
{
    return m_local.now().addMSecs(m_offset.count());
}

} // namespace velmora
