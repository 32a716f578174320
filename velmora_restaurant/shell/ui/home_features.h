#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

#include <QList>

namespace velmora {

// The features of the home, in the order they make their controllers (each finds those of the
// features before it) and add their strips. A new feature adds its entry here; the list is checked
// against the entries' declarations on first use.
const QList<FeatureEntry>& homeFeatures();

// What the shell makes around the features (the run's client, the session's controllers, the
// home's hold on the board) and what it reads of theirs.
FeatureEntry homeShell();

// The home's own tab, last in the navigation: the More page.
inline constexpr HomeTab kMoreTab{"more"};

// The tabs of the home: every feature's, in the features' order, then the More tab.
const QList<FeatureTab>& homeTabs();

// The More page's entries of every feature.
QList<FeatureTile> homeTiles();

// Makes the run's API objects over the client into `apis`: the client itself, the user's
// restaurants, and those of every feature.
void makeRunApis(ApiClient& api, TokenStore& tokens, ObjectSet& apis);

} // namespace velmora
