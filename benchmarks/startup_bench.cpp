// Cold start of the real velmora_restaurant under an X display of its own (Xvfb), against an empty Qt
// Widgets window started the same way. Each run is a fresh process; times are from starting it to its
// start-up markers (VELMORA_STARTUP_TRACE): the window mapped by the X server, its first frame
// painted, and with a stored session the home and its first order card painted.
//
// Two cases (see BenchDesktop): signed out, on the sign-in screen, and signed in from a session stored
// in a keyring, against the stand-in. A window painted again within a short while after its first
// frame means the first frame was not the one that stays; the runs where that happened are counted.
// Prints the medians and their ratios to the empty window's.
//
//   velmora_startup_bench [runs]        (default 21; needs Xvfb, dbus-daemon and gnome-keyring)
#include "benchmarks/bench_desktop.h"
#include "benchmarks/bench_timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

using velmora::bench::BenchDesktop;
using velmora::bench::median;

namespace {

// Paints of the whole window this long after the first frame count as the first frame replaced.
constexpr int settleMs = 400;
constexpr int giveUpMs = 20000;

// When each start-up marker came, in milliseconds from starting the process.
struct Run
{
    std::map<QByteArray, double> at;
    bool repainted = false;
    // The CPU time the process had used when `last` came.
    double cpuMs = 0;

    std::optional<double> time(const QByteArray& marker) const
    {
        const auto found = at.find(marker);
        return found == at.end() ? std::nullopt : std::optional(found->second);
    }
};

// Starts `program` and waits for the marker `last` (then a while longer when that is the first paint,
// to see whether the window is painted again).
Run startOnce(const QString& program, QProcessEnvironment environment, const QByteArray& last)
{
    environment.insert(QStringLiteral("VELMORA_STARTUP_TRACE"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    Run run;
    QByteArray output;
    QEventLoop loop;
    QTimer settle;
    settle.setSingleShot(true);
    QObject::connect(&settle, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        output += process.readAllStandardOutput();
        const double now = clock.nsecsElapsed() / 1e6;
        qsizetype end;
        while ((end = output.indexOf('\n')) >= 0) {
            const QByteArray line = output.left(end).trimmed();
            output.remove(0, end + 1);
            if (!line.startsWith("startup ") || run.at.count(line))
                continue;
            run.at.emplace(line, now);
            if (line == "startup painted 2")
                run.repainted = true;
            if (line == last) {
                run.cpuMs = BenchDesktop::cpuMs(process.processId());
                if (last == "startup painted 1")
                    settle.start(settleMs);
                else
                    loop.quit();
            }
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(giveUpMs, &loop, &QEventLoop::quit);
    clock.start();
    process.start(program, {});
    loop.exec();
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
    return run;
}

void line(const char* what, double program, double empty, const char* goal)
{
    std::printf("%s: %.1f ms vs empty window %.1f ms = %.2fx%s\n", what, program, empty, program / empty, goal);
}

struct Figures
{
    std::vector<double> mapped, painted, home, orders, cpu;
    int replaced = 0;

    void add(const Run& run)
    {
        mapped.push_back(*run.time("startup mapped"));
        painted.push_back(*run.time("startup painted 1"));
        if (const auto at = run.time("startup home painted"))
            home.push_back(*at);
        if (const auto at = run.time("startup orders painted"))
            orders.push_back(*at);
        cpu.push_back(run.cpuMs);
        replaced += run.repainted ? 1 : 0;
    }
};

bool complete(const Run& run, bool signedIn)
{
    return run.time("startup mapped") && run.time("startup painted 1") &&
           (!signedIn || (run.time("startup home painted") && run.time("startup orders painted")));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 21;

    const QString program = QStringLiteral(VELMORA_RUNNER_PATH);
    const QString empty = QStringLiteral(VELMORA_EMPTY_WINDOW_PATH);
    BenchDesktop desktop;
    if (!desktop.start(program, QStringLiteral(VELMORA_STANDIN_PATH)))
        return 2;

    // One unmeasured start each fills the file cache, so all are measured alike.
    startOnce(program, desktop.signedOut(), "startup painted 1");
    startOnce(desktop.signedInProgram(), desktop.signedIn(), "startup orders painted");
    startOnce(empty, desktop.signedOut(), "startup painted 1");

    Figures signedOut, signedIn, emptyWindow;
    for (int i = 0; i < runs; ++i) {
        // Interleaved, so a slow moment of the machine hits all three.
        const Run a = startOnce(program, desktop.signedOut(), "startup painted 1");
        const Run b = startOnce(empty, desktop.signedOut(), "startup painted 1");
        const Run c = startOnce(desktop.signedInProgram(), desktop.signedIn(), "startup orders painted");
        if (!complete(a, false) || !complete(b, false) || !complete(c, true)) {
            std::fprintf(stderr, "run %d: %s never showed what it should\n", i + 1,
                         !complete(a, false)   ? "velmora_restaurant signed out"
                         : !complete(b, false) ? "the empty window"
                                               : "velmora_restaurant with a stored session");
            return 2;
        }
        signedOut.add(a);
        emptyWindow.add(b);
        signedIn.add(c);
    }

    const double emptyMapped = median(emptyWindow.mapped);
    const double emptyPainted = median(emptyWindow.painted);
    std::printf("runs: %d, Xvfb 1920x1080, medians\n", runs);
    line("sign-in mapped", median(signedOut.mapped), emptyMapped, "");
    line("sign-in painted (first frame)", median(signedOut.painted), emptyPainted, " (goal <= 2.5x; before 5.7x)");
    // The X server may expose a window again right after mapping it; the empty window shows how often.
    std::printf("window painted again within %d ms: %d of %d runs (empty window: %d)\n", settleMs, signedOut.replaced,
                runs, emptyWindow.replaced);
    line("stored session mapped", median(signedIn.mapped), emptyMapped, "");
    line("stored session home painted", median(signedIn.home), emptyPainted, "");
    line("stored session orders painted", median(signedIn.orders), emptyPainted,
         " (goal < 120 ms; before 255.6 ms = 9.5x)");
    // What a loaded machine disturbs least: the CPU time used to get there.
    line("CPU time: sign-in painted", median(signedOut.cpu), median(emptyWindow.cpu), "");
    line("CPU time: stored session orders painted", median(signedIn.cpu), median(emptyWindow.cpu), "");
    return 0;
}
