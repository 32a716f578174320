#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace velmora::standin {

// The restaurant heartbeat of the stand-in: answers a signed-in restaurant's beat with the machine's
// clock and the interval until the next one.
class StandinHeartbeat
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;

    // The interval the stand-in asks for, in seconds.
    static constexpr int heartbeatSeconds = 30;

    static void install(test::FakePlatform& platform, UserOf userOf);
};

} // namespace velmora::standin
