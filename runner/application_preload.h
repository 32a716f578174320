#pragma once

#include <QtGlobal>

#include <string>
#include <thread>

namespace velmora {

// Loads the application file (and the libraries it needs) on a thread of its own from the first
// moment of the program, so that the loader maps and relocates it while the UI thread connects to
// the window system; the engine's own load then finds it in place. The file's static initialisers
// run on that thread: they only build constant values (texts, colours, dates), never Qt objects
// tied to a thread or to the application object. A file that cannot be loaded is left to the
// engine, which says why.
class ApplicationPreload
{
    Q_DISABLE_COPY(ApplicationPreload)

public:
    // Starts at once.
    explicit ApplicationPreload(std::string path);
    // Waits for the thread. The file stays loaded: the engine never unloads it either.
    ~ApplicationPreload();

    // `relative` beside the running program; empty when the program's own path cannot be read.
    static std::string besideProgram(const std::string& relative);

private:
    std::thread m_thread;
};

} // namespace velmora
