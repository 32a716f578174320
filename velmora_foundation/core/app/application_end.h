#pragma once

class QObject;

namespace velmora {

// For objects that live as long as the application and own a thread, or an object with one (a
// network manager, a worker). As one of the application's children such an object would end after
// the application had started to go, and its thread could then deliver an event into a
// half-destroyed application, which crashes the program on its way out. Given here, `object` ends
// as the application's end begins, while everything is still whole; the last given ends first.
// An object deleted before then is simply left out. Called on the application's thread.
void endBeforeApplication(QObject* object);

} // namespace velmora
