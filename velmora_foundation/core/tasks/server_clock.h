#pragma once

#include "velmora_foundation/core/tasks/clock.h"

#include <chrono>

namespace velmora {

// The local clock corrected by the server's: local time plus the offset learnt from the
// platform. With no offset learnt yet it reads the local time.
class ServerClock final : public Clock
{
public:
    // `local` must outlive this clock.
    explicit ServerClock(const Clock& local) : m_local{local} {}

    QDateTime now() const override;

    // Server clock minus local clock.
    std::chrono::milliseconds offset() const { return m_offset; }
    void setOffset(std::chrono::milliseconds offset) { m_offset = offset; }

private:
    const Clock& m_local;
    std::chrono::milliseconds m_offset{0};
};

} // namespace velmora
