#pragma once

#include <QtGlobal>

namespace velmora {

// Gives the memory the program has freed back to the system. The C library keeps freed memory for
// later allocations and hands it back only when asked (glibc: hundreds of MB after a day's largest
// menu or kitchen answer, which then stayed with the program for the rest of the day); elsewhere
// the allocator gives it back on its own and this does nothing. Asking costs a walk over the heap,
// milliseconds on a large one, so it is asked only after much has gone, and never on the window's
// thread.
class FreedMemory
{
public:
    // Less than this freed is not worth a walk over the heap: no answer or list of a normal
    // restaurant's size comes near it, so normal polls never ask.
    static constexpr qint64 worthBytes = 2 * 1024 * 1024;
    // How long after the last large release the memory is given back: by then what was let go on the
    // next turns (widgets deleted later, lists freed on the client's reading thread) has gone too.
    static constexpr int delayMs = 1000;

    // Gives the freed memory back now, on the calling thread (a worker's: it may take milliseconds).
    static void giveBackNow();
    // After about `bytes` were let go, or are about to be: when that is worth it, gives the freed
    // memory back once, a moment after the last such call, on a worker thread. Called on the
    // application's thread.
    static void giveBackSoon(qint64 bytes);
    // Whether a give-back waits for its moment or is under way.
    static bool pending();
    // How many times the memory has been given back (on this platform, asked for) in this run.
    static int givenBack();
};

} // namespace velmora
