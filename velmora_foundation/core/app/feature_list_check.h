#pragma once

#include "velmora_foundation/core/app/feature_entry.h"

#include <QList>
#include <QStringList>

namespace velmora {

// What is wrong with a list of feature entries, as their declarations tell; empty when nothing is.
// `shell` declares what the shell makes before any feature starts (and, read late, what it adds
// after) and what it reads of the features'. A read with no maker, a controller read while
// starting whose maker is listed after the reader, and a type two makers make are each one line
// naming the features and the type.
QStringList featureListProblems(const FeatureEntry& shell, const QList<FeatureEntry>& features);

// `features`, each marked so that what it finds is held against what it declares (FeatureReading),
// when their declarations fit their order. Otherwise the run ends here, in every build, with a
// message naming each problem: a program that went on would lose a tab or a behaviour without a word.
QList<FeatureEntry> soundFeatureList(const FeatureEntry& shell, QList<FeatureEntry> features);

} // namespace velmora
