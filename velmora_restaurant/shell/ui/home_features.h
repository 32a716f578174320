#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

#include <QList>

namespace velmora {

// The features of the home, in the order they make their controllers (each finds those of the
// features before it) and add their strips. A new feature adds its entry here.
const QList<FeatureEntry>& homeFeatures();

// The More page's entries of every feature.
QList<FeatureTile> homeTiles();

// Makes the run's API objects over the client into `apis`: the client itself, the user's
// restaurants, and those of every feature.
void makeRunApis(ApiClient& api, TokenStore& tokens, ObjectSet& apis);

} // namespace velmora
