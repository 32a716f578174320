#pragma once

#include <QThread>

#include <memory>

namespace velmora {

// Reads the system's fonts into Qt's font database on a thread of its own, started as soon as the
// application object exists: fontconfig's configuration and the list of installed fonts are then
// read while the UI thread connects to the window system, loads the application file and opens
// its stores, instead of in series when the first screen asks for its first font. Qt's font
// database serves every thread under one lock, so a screen that needs fonts before the thread is
// done waits for it, no longer than it would have taken to read them itself.
class FontWarmup
{
    Q_DISABLE_COPY(FontWarmup)

public:
    // Starts at once; needs the application object.
    FontWarmup();
    // Waits for the thread: the font database goes down with the application object.
    ~FontWarmup();

private:
    std::unique_ptr<QThread> m_thread;
};

} // namespace velmora
