// The running program on its home, idle between polls: the real velmora_restaurant signed in from a
// stored session against the stand-in (see BenchDesktop), under Xvfb. Once its orders are on screen
// and it has settled, it is watched for a while (no order arrives meanwhile): the timers that fire on
// its UI thread and the widgets it repaints (both told by its VELMORA_PAINT_TRACE markers, by class),
// how often its UI thread is woken at all (context switches), and the CPU time of the whole process.
//
//   velmora_idle_bench [seconds] [--raw]   (default 30; needs Xvfb, dbus-daemon and gnome-keyring)
// --raw also prints every marker of the watched while, with its time, to tell what goes with what.
#include "benchmarks/bench_desktop.h"
#include "benchmarks/bench_timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSet>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

using velmora::bench::BenchDesktop;
using velmora::bench::waitFor;

namespace {

constexpr int settleMs = 5000;
constexpr int giveUpMs = 30000;

// The UI thread's context switches so far (each one a sleep it was woken from, or a preemption).
qint64 contextSwitches(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/task/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    qint64 total = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return total;
}

// Counts of marker lines by what they name: "paint CLASS NAME WAKE" counts under "CLASS NAME".
using Counts = std::map<QByteArray, int>;

QByteArray what(const QByteArray& line)
{
    return line.mid(6, line.lastIndexOf(' ') - 6);
}

void printCounts(const char* what, const Counts& counts, double seconds, const char* goal)
{
    int total = 0;
    for (const auto& entry : counts)
        total += entry.second;
    std::printf("%s: %.2f a second%s\n", what, total / seconds, goal);
    std::vector<std::pair<QByteArray, int>> sorted(counts.begin(), counts.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [name, count] : sorted)
        std::printf("    %6.2f/s  %s\n", count / seconds, name.constData());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 30;
    const bool raw = argc > 2 && QByteArray(argv[2]) == "--raw";

    BenchDesktop desktop;
    // No order arrives by itself meanwhile: an arriving order rings, flashes and animates its card,
    // which is the program at work, not idle.
    if (!desktop.start(QStringLiteral(VELMORA_RUNNER_PATH), QStringLiteral(VELMORA_STANDIN_PATH),
                       {QStringLiteral("--arrival-seconds"), QStringLiteral("0")}))
        return 2;

    QProcessEnvironment environment = desktop.signedIn();
    environment.insert(QStringLiteral("VELMORA_STARTUP_TRACE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("VELMORA_PAINT_TRACE"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());

    bool shown = false;
    bool watching = false;
    Counts paints, timers;
    // The UI thread's wake-ups in which a timer fired (timers due together fire in one).
    QSet<QByteArray> timerWakes;
    QByteArray output;
    QElapsedTimer clock;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] {
        output += process.readAllStandardOutput();
        qsizetype end;
        while ((end = output.indexOf('\n')) >= 0) {
            const QByteArray line = output.left(end).trimmed();
            output.remove(0, end + 1);
            if (line == "startup orders painted")
                shown = true;
            if (watching && raw)
                std::printf("%9.3f %s\n", clock.nsecsElapsed() / 1e9, line.constData());
            else if (watching && line.startsWith("paint "))
                ++paints[what(line)];
            else if (watching && line.startsWith("timer ")) {
                ++timers[what(line)];
                timerWakes.insert(line.mid(line.lastIndexOf(' ') + 1));
            }
        }
    });
    process.start(desktop.signedInProgram(), {});
    if (!waitFor([&shown] { return shown; }, giveUpMs, BenchDesktop::watchPauseMs)) {
        std::fprintf(stderr, "the program never showed its orders\n");
        return 2;
    }
    // The first polls, the menu and the figures arrive after the first orders: let them settle.
    waitFor([] { return false; }, settleMs, BenchDesktop::watchPauseMs);

    const qint64 pid = process.processId();
    const qint64 switchesBefore = contextSwitches(pid);
    const double cpuBefore = BenchDesktop::cpuMs(pid);
    clock.start();
    watching = true;
    waitFor([] { return false; }, seconds * 1000, BenchDesktop::watchPauseMs);
    watching = false;
    const double elapsed = clock.nsecsElapsed() / 1e9;
    const qint64 switches = contextSwitches(pid) - switchesBefore;
    const double cpu = BenchDesktop::cpuMs(pid) - cpuBefore;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();

    std::printf("idle on the home for %.1f s, after %d s settling\n", elapsed, settleMs / 1000);
    printCounts("timers fired on the UI thread", timers, elapsed, "");
    std::printf("UI thread wake-ups with a timer: %.2f a second (goal: at most 1 a second)\n",
                timerWakes.size() / elapsed);
    printCounts("widget repaints", paints, elapsed, " (goal: only what changed; before about 2.5 a second)");
    std::printf("UI thread woken: %.2f a second (timers, polls, the display)\n", switches / elapsed);
    std::printf("CPU: %.2f %% of a core (before 0.9 %%)\n", 100.0 * cpu / (elapsed * 1000.0));
    return 0;
}
