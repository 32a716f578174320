#pragma once

#include "engine/engine_embedding.h"

namespace velmora {

// Registers the native plug-ins with the engine, in this order: audio playback, file selection,
// the cloud core, secure storage, URL launching. Each plug-in is looked up by its own name.
void registerNativePlugins(VelmoraEngineRef engine);

} // namespace velmora
