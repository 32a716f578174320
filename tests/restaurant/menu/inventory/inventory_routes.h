#pragma once

#include "velmora_foundation/core/api/api_client.h"

#include <QString>

#include <chrono>

namespace velmora::test {

// The stock routes of the fake platform, and a client that gives up and retries quickly.
inline const QString kInventoryList = QStringLiteral("/organizations/{id}/inventory");
inline const QString kInventoryItem = QStringLiteral("/organizations/{id}/inventory/{item}");
inline const QString kInventoryAdjust = QStringLiteral("/organizations/{id}/inventory/{item}/adjust");

inline ApiClient::Timing fastInventoryTiming()
{
    using namespace std::chrono_literals;
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.readRetryDelays = {5ms, 5ms};
    return timing;
}

} // namespace velmora::test
