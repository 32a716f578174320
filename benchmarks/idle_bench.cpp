// The running program on its home, idle between polls: the real velmora_restaurant signed in from a
// stored session against the stand-in (see BenchDesktop), under Xvfb. Once its orders are on screen
// and it has settled, it is watched for a while (no order arrives meanwhile): the timers that fire on
// its UI thread and the widgets it repaints (both told by its VELMORA_PAINT_TRACE markers, by class),
// how often its UI thread is woken from sleep (its voluntary context switches; the times another
// thread took its core while it ran are told beside them), and the CPU time of the whole process;
// then an empty Qt Widgets window, started the same way on the same desktop, watched as long: the
// yardstick of the wake-ups and the CPU time.
//
//   velmora_idle_bench [seconds] [--raw]   (default 30; needs Xvfb, dbus-daemon and gnome-keyring)
// --raw also prints every marker of the watched while, with its time, to tell what goes with what.
#include "benchmarks/support/bench_desktop.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"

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
#include <optional>
#include <utility>
#include <vector>

using velmora::bench::BenchDesktop;
using velmora::bench::Goal;
using velmora::bench::printRatio;
using velmora::bench::waitFor;

namespace {

constexpr int settleMs = 5000;
constexpr int giveUpMs = 30000;

// The UI thread's context switches so far: the sleeps it was woken from (voluntary) and the times
// another thread took its core while it ran (preemptions, which a busy machine adds).
struct Switches
{
    qint64 woken = 0;
    qint64 preempted = 0;
};

Switches contextSwitches(qint64 pid)
{
    Switches switches;
    QFile status(QStringLiteral("/proc/%1/task/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return switches;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const qint64 count = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        if (line.startsWith("voluntary_ctxt_switches:"))
            switches.woken = count;
        else if (line.startsWith("nonvoluntary_ctxt_switches:"))
            switches.preempted = count;
    }
    return switches;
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

// What one process did while watched.
struct Watch
{
    Counts paints, timers;
    // The UI thread's wake-ups in which a timer fired (timers due together fire in one).
    QSet<QByteArray> timerWakes;
    double seconds = 0;
    // The UI thread's wake-ups from sleep, and the times it was preempted while running (no wake-up:
    // it was not asleep; other threads and processes on its cores add them).
    qint64 woken = 0;
    qint64 preemptions = 0;
    double cpuMs = 0;
};

// Starts `program`, waits for its marker `shown`, lets it settle, then watches it for `seconds`.
std::optional<Watch> watchIdle(const QString& program, QProcessEnvironment environment, const QByteArray& shown,
                               int seconds, bool raw)
{
    environment.insert(QStringLiteral("VELMORA_STARTUP_TRACE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("VELMORA_PAINT_TRACE"), QStringLiteral("1"));
    QProcess process;
    BenchDesktop::runMeasured(process);
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());

    bool isShown = false;
    bool watching = false;
    Watch watch;
    QByteArray output;
    QElapsedTimer clock;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] {
        output += process.readAllStandardOutput();
        qsizetype end;
        while ((end = output.indexOf('\n')) >= 0) {
            const QByteArray line = output.left(end).trimmed();
            output.remove(0, end + 1);
            // A start-up marker carries the program's CPU time after a tab.
            if (line.left(line.indexOf('\t')) == shown)
                isShown = true;
            if (watching && raw)
                std::printf("%9.3f %s\n", clock.nsecsElapsed() / 1e9, line.constData());
            else if (watching && line.startsWith("paint "))
                ++watch.paints[what(line)];
            else if (watching && line.startsWith("timer ")) {
                ++watch.timers[what(line)];
                watch.timerWakes.insert(line.mid(line.lastIndexOf(' ') + 1));
            }
        }
    });
    process.start(program, {});
    std::optional<Watch> result;
    if (waitFor([&isShown] { return isShown; }, giveUpMs, BenchDesktop::watchPauseMs)) {
        // The first polls, the menu and the figures arrive after the first orders: let them settle.
        waitFor([] { return false; }, settleMs, BenchDesktop::watchPauseMs);
        const qint64 pid = process.processId();
        const Switches switchesBefore = contextSwitches(pid);
        const double cpuBefore = BenchDesktop::cpuMs(pid);
        clock.start();
        watching = true;
        waitFor([] { return false; }, seconds * 1000, BenchDesktop::watchPauseMs);
        watching = false;
        watch.seconds = clock.nsecsElapsed() / 1e9;
        const Switches switchesAfter = contextSwitches(pid);
        watch.woken = switchesAfter.woken - switchesBefore.woken;
        watch.preemptions = switchesAfter.preempted - switchesBefore.preempted;
        watch.cpuMs = BenchDesktop::cpuMs(pid) - cpuBefore;
        result = watch;
    }
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    return result;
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

    const std::optional<Watch> home =
        watchIdle(desktop.program(), desktop.signedIn(), "startup orders painted", seconds, raw);
    if (!home) {
        std::fprintf(stderr, "the program never showed its orders\n");
        return 2;
    }
    const std::optional<Watch> empty =
        watchIdle(QStringLiteral(VELMORA_EMPTY_WINDOW_PATH), desktop.signedIn(), "startup painted 1", seconds, false);
    if (!empty) {
        std::fprintf(stderr, "the empty window never painted\n");
        return 2;
    }

    const double elapsed = home->seconds;
    std::printf("idle on the home for %.1f s, after %d s settling; the empty window watched as long\n", elapsed,
                settleMs / 1000);
    printCounts("timers fired on the UI thread", home->timers, elapsed, "");
    std::printf("UI thread wake-ups with a timer: %.2f a second (goal: at most 1 a second)\n",
                home->timerWakes.size() / elapsed);
    printCounts("widget repaints", home->paints, elapsed, " (goal: only what changed; before about 2.5 a second)");
    printRatio("UI thread woken a second from sleep, as the kernel counts (timers, polls, the display)",
               home->woken / elapsed, "the empty window's", empty->woken / empty->seconds, Goal::under(3), "/s");
    std::printf("    besides, preempted while running: %.2f /s (the empty window's %.2f /s)\n",
                home->preemptions / elapsed, empty->preemptions / empty->seconds);
    printRatio("CPU, % of a core", 100.0 * home->cpuMs / (elapsed * 1000.0), "the empty window's",
               100.0 * empty->cpuMs / (empty->seconds * 1000.0), Goal::none(), "%");
    return 0;
}
