#pragma once

#include "velmora_restaurant/shell/state/connection_controller.h"

#include <QString>

#include <chrono>

namespace velmora {

class Clock;
class ObjectSet;
class Preferences;

// The periods of the session's own controllers; tests shorten them. The features' periods (the
// board's and its alerts' among them) are objects of the services (found by their type), which a
// test may add.
struct HomeTiming
{
    ConnectionController::Timing connection;
    // The most the home's first page waits for the strips above it to know what they show.
    std::chrono::milliseconds stripsWait{1000};
    // The most the loads that wait for the home's first page wait, should it never be painted.
    std::chrono::milliseconds firstPageWait{3000};
    // How long a tab rests after it was left before its page gives back what it makes again when
    // shown (its tiles, decoded pictures): a tab visited again within it finds everything at hand.
    std::chrono::milliseconds pageRest{std::chrono::minutes(1)};
    // The local clock; none is the machine's.
    const Clock* clock{nullptr};
};

// What the run hands every home besides the sign-in, language and selection. All outlive every home.
struct HomeServices
{
    // The API client and every API object over it (those the features made, found by their type),
    // the run's alert platform, and the periods a test gives the features.
    const ObjectSet* services{nullptr};
    Preferences* preferences{nullptr};
    // Where this computer keeps what waits for the platform (the counter's operations, a file per
    // restaurant and user); empty: nowhere, and no counter (nowhere to keep a sale that could not
    // be sent).
    QString dataFolder;
    HomeTiming timing;
};

} // namespace velmora
