#pragma once

namespace velmora {

class Engine;

// Registers the native plug-ins with the engine, in this order: audio playback, file selection,
// the cloud core, secure storage, URL launching. Each plug-in is looked up by its own name.
void registerNativePlugins(Engine& engine);

} // namespace velmora
