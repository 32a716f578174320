#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace velmora::bench {

// What the benchmarks that run the real program need around it: an X display of their own (Xvfb),
// the stand-in on a free port, a copy of the program whose config.json points at it, and two
// profiles, each a HOME, XDG folders and a D-Bus session of its own. Neither bus starts a service
// on demand (the system's session buses would start a keyring or an accessibility bus with the
// caller's HOME): what runs on them is what the desktop started. Signed out: no Secret Service at
// all, so the program opens on the sign-in screen. Signed in: a gnome-keyring (unlocked) holding a
// session of the stand-in's demo owner, stored where the program keeps it. Every helper process is
// stopped, and every folder removed, when the desktop goes.
//
// The processes measured (the program and its yardstick) run on the processors this benchmark was
// given (`taskset -c 0,1 velmora_startup_bench`), each started as an outside launcher starts it;
// what only surrounds them (the display, the buses, the keyring, the stand-in, and this benchmark
// while it watches) runs on the machine's other processors, as it would beside a launcher, and does
// not take the measured processes' time.
class BenchDesktop
{
public:
    BenchDesktop() = default;
    ~BenchDesktop();
    BenchDesktop(const BenchDesktop&) = delete;
    BenchDesktop& operator=(const BenchDesktop&) = delete;

    // Starts everything, the stand-in with `standinArguments` besides its port; on failure writes
    // why to standard error and returns false.
    bool start(const QString& program, const QString& standin, const QStringList& standinArguments = {});

    const QProcessEnvironment& signedOut() const { return m_signedOut; }
    const QProcessEnvironment& signedIn() const { return m_signedIn; }
    // The copy of the program that talks to the stand-in, run in either profile.
    const QString& program() const { return m_program; }
    // The display's screen as a file (an XWD image that Xvfb keeps up to date): what FrameWatch reads.
    QString screenFile() const;
    // Whether anything answers as a Secret Service on the signed-out profile's bus, or could be
    // started there as one.
    bool signedOutHasSecretService() const;

    // The sleep between turns of the event loop (bench::waitFor) while the program runs beside:
    // the benchmark must not spin a core of its own.
    static constexpr int watchPauseMs = 10;
    // The CPU time all threads of process `pid` have used so far, in milliseconds: a figure that a
    // busy machine disturbs far less than the time on the wall.
    static double cpuMs(qint64 pid);
    // Makes `process`, not started yet, run on the processors given to this benchmark (once the
    // desktop started: the watcher itself has left them).
    static void runMeasured(QProcess& process);
    // The processors the measured processes run on, as "0,1"; and whether anything else runs there.
    static QString measuredProcessors();
    static bool measuredAlone();

private:
    // A process whose console nobody reads is `quiet`: its output goes nowhere instead of filling a pipe.
    QProcess& launch(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment = {},
                     bool quiet = false);
    bool writeBusConfig();
    // Starts the D-Bus session of `environment` (a profile) and puts its address in it.
    bool startBus(QProcessEnvironment& environment);
    static QProcessEnvironment profile(const QProcessEnvironment& common, const QString& base);
    bool copyProgram(const QString& program, const QString& apiUrl);
    static bool storeSession(const QString& apiUrl);

    // The folders outlive the processes that use them.
    QTemporaryDir m_signedOutBase;
    QTemporaryDir m_signedInBase;
    QTemporaryDir m_programFolder;
    QTemporaryDir m_busFolder;
    QTemporaryDir m_screenFolder;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    QProcessEnvironment m_signedOut;
    QProcessEnvironment m_signedIn;
    QString m_program;
};

} // namespace velmora::bench
