#pragma once

#include "tests/support/fake_platform.h"

#include <QString>

namespace velmora::standin {

// A restaurant whose sales reports fail with 500 for the whole run, so that the all-restaurants
// report can be watched with one restaurant unavailable. Installed after the finance routes, whose
// route for every other restaurant it leaves alone.
class StandinReportOutage
{
public:
    static void install(test::FakePlatform& platform, const QString& restaurantId);
};

} // namespace velmora::standin
