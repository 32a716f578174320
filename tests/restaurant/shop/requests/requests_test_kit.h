#pragma once

#include "velmora_foundation/core/api/api_client.h"

#include <QCoreApplication>
#include <QEvent>

#include <chrono>

namespace velmora::test {

// Short bounds, so a request that never gets an answer fails the test quickly.
inline ApiClient::Timing shortTiming()
{
    using namespace std::chrono_literals;
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.readRetryDelays = {20ms, 20ms};
    return timing;
}

// Lets the layouts run after a page changed what it shows, before it is drawn.
inline void settle()
{
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

} // namespace velmora::test
