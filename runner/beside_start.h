#pragma once

#include <QtGlobal>

#include <functional>
#include <string>
#include <thread>

namespace velmora {

// Start-up work done on a thread of its own beside the UI thread's, which finds it done when it
// needs it; the thread is joined when the object goes.
class BesideStart
{
    Q_DISABLE_COPY(BesideStart)

public:
    // Starts `work` at once.
    explicit BesideStart(std::function<void()> work);
    ~BesideStart();

    // Waits for the work to end; called at most once, from one thread other than the work's.
    void finish();

private:
    std::thread m_thread;
};

// Loads the application file at `path` (and the libraries it needs) the way the engine does (bound
// lazily, symbols kept local), so that the loader maps and relocates it while the UI thread connects
// to the window system and the engine's own load then finds it in place. Its static initialisers run
// on the calling thread, before the application object may exist: they only build constant values
// (texts, colours, dates), never Qt objects tied to a thread or to the application object. A file
// that cannot be loaded is left to the engine, which says why. It stays loaded: the engine never
// unloads it either.
void loadApplicationFile(const std::string& path);

// Reads the system's font configuration (fontconfig's, which Qt's font database uses on Linux):
// some 30 XML files, a third of what filling the database takes. Needs no application object, so it
// runs while the application object connects to the window system; fillFontDatabase, started once
// it exists, then finds it read. Does nothing where fontconfig is not loaded.
void readFontConfiguration();

// Reads the system's fonts into Qt's font database (fontconfig's configuration and the list of
// installed fonts), which the first screen would otherwise do in series when it asks for its first
// font. Needs the application object. Qt's font database serves every thread under one lock, so a
// screen that needs fonts first waits no longer than it would have taken to read them itself.
void fillFontDatabase();

// `relative` beside the running program; empty when the program's own path cannot be read. Unlike
// Engine::resolveDataPath it needs no application object.
std::string besideProgram(const std::string& relative);

} // namespace velmora
