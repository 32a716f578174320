// Cold start of the real velmora_restaurant under an X display of its own (Xvfb), beside an empty Qt
// Widgets window started the same way, from the same launcher and profile. Each run is a fresh
// process; times are from starting it to its start-up markers (VELMORA_STARTUP_TRACE): the window
// mapped by the X server, its first frame painted, and with a stored session its first order card
// painted and the home's final frame. The final frame is judged on the screen itself (FrameWatch
// reads the display's frames every 20 ms): the first frame after which nothing but a clock (an age,
// a timer, a countdown) changes, watched until nothing else has changed for a while.
//
// Two cases (see BenchDesktop), both against the stand-in the benchmark started: signed out, on the
// sign-in screen, with no Secret Service on the bus, and signed in from a session stored in a
// keyring, on a busy moment of the restaurant (100 live orders). A window painted again within a short while after its
// first frame means the first frame was not the one that stays; such runs are counted, as are the runs whose home
// changed on screen after its first order card. Prints the medians and their ratios to the empty window's beside their
// goals.
//
//   velmora_startup_bench [runs] [orders]   (default 21 runs, 100 live orders; the smallest run is
//                                            `velmora_startup_bench 1 1`; needs Xvfb, dbus-daemon and
//                                            gnome-keyring)
//   velmora_startup_bench changes       one start with a stored session: what changed after the first card
//
// VELMORA_BENCH_WRAPPER="valgrind --tool=callgrind ..." starts the program under that command instead
// (tools/code_order.py reads such profiles); the benchmark then waits minutes, not seconds, for it.
#include "benchmarks/support/bench_desktop.h"
#include "benchmarks/support/bench_memory.h"
#include "benchmarks/support/bench_report.h"
#include "benchmarks/support/bench_timing.h"
#include "benchmarks/support/frame_watch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

using velmora::bench::BenchDesktop;
using velmora::bench::Goal;
using velmora::bench::median;
using velmora::bench::printRatio;

namespace {

// Paints of the whole window this long after the first frame count as the first frame replaced.
constexpr int settleMs = 400;
// The home is at rest once nothing but a clock has changed on screen for this long.
constexpr int restMs = 2000;
// How often the screen is read.
constexpr int framePeriodMs = 20;
const int giveUpMs = qEnvironmentVariableIsSet("VELMORA_BENCH_WRAPPER") ? 600000 : 30000;
// The live orders of the restaurant the stored session opens on, unless told otherwise.
constexpr int kLiveOrders = 100;
// The changes told this long before the first card's marker are shown with those after it: the
// marker comes once its frame is flushed, and what changed while it was painted is told before.
constexpr double changesBeforeMs = 50;

// What one start showed.
struct Run
{
    // When each start-up marker first came, in milliseconds from starting the process.
    std::map<QByteArray, double> at;
    bool repainted = false;
    // The last frame watched for: the first one, or the home's final one.
    double lastMs = 0;
    // The CPU time the process had used by then, and its resident memory.
    double cpuMs = 0;
    double memoryMb = 0;
    // Frames in which the home moved after its first order card, as the program told them.
    int movesAfterOrders = 0;
    // Frames read on screen that changed more than a clock after the first order card.
    int framesChangedAfterOrders = 0;
    // The home came to rest before the benchmark gave up on it.
    bool atRest = false;
    // What changed in the home, when it was read, as the program told it, and the markers in between
    // (asked for only).
    std::vector<std::pair<double, QByteArray>> changes;

    std::optional<double> time(const QByteArray& marker) const
    {
        const auto found = at.find(marker);
        return found == at.end() ? std::nullopt : std::optional(found->second);
    }
};

enum class Until {
    // The first frame, then a while longer to see whether the window is painted again.
    firstFrame,
    // The first order card, then until nothing but a clock has changed on screen for restMs.
    homeAtRest,
};

// `screenFile`: the display's screen, read for the home's final frame. `tellChanges`: the program
// also tells which widget changed behind each move, on the same channel.
Run startOnce(const QString& program, QProcessEnvironment environment, Until until, const QString& screenFile = {},
              bool tellChanges = false)
{
    environment.insert(QStringLiteral("VELMORA_STARTUP_TRACE"),
                       tellChanges ? QStringLiteral("moves") : QStringLiteral("1"));
    QProcess process;
    BenchDesktop::runMeasured(process);
    process.setProcessEnvironment(environment);
    if (tellChanges) {
        process.setProcessChannelMode(QProcess::MergedChannels);
    } else {
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.setStandardErrorFile(QProcess::nullDevice());
    }
    QElapsedTimer clock;
    Run run;
    QByteArray output;
    QEventLoop loop;
    QTimer settle;
    settle.setSingleShot(true);
    QObject::connect(&settle, &QTimer::timeout, &loop, [&] {
        run.atRest = true;
        loop.quit();
    });
    // The CPU time is the one the program told beside the marker: read from outside, the time of
    // its threads that had already ended (those that load and prepare beside the start) is lost.
    const auto lastFrame = [&](double now, double toldCpuMs) {
        run.lastMs = now;
        run.cpuMs = std::max(run.cpuMs, toldCpuMs >= 0 ? toldCpuMs : BenchDesktop::cpuMs(process.processId()));
        run.memoryMb = velmora::bench::memoryMb(process.processId());
    };
    // The screen, read all along so that each read compares with the frame just before; from the
    // first order card on, a frame that changed more than a clock is the final one so far.
    velmora::bench::FrameWatch frames(screenFile);
    QTimer reader;
    if (until == Until::homeAtRest && !screenFile.isEmpty()) {
        QObject::connect(&reader, &QTimer::timeout, &loop, [&] {
            bool readable = true;
            const velmora::bench::FrameWatch::Change change = frames.next(&readable);
            // A screen that cannot be read never tells a change: the home would seem final with its
            // first card. The run ends there, not at rest, and says so.
            if (!readable) {
                settle.stop();
                loop.quit();
                return;
            }
            if (change != velmora::bench::FrameWatch::Change::picture || !run.time("startup orders painted"))
                return;
            const double now = clock.nsecsElapsed() / 1e6;
            ++run.framesChangedAfterOrders;
            if (tellChanges) {
                const QRect where = frames.lastPictureChange();
                run.changes.emplace_back(now, QStringLiteral("screen changed at %1,%2 %3x%4")
                                                  .arg(where.x())
                                                  .arg(where.y())
                                                  .arg(where.width())
                                                  .arg(where.height())
                                                  .toUtf8());
            }
            lastFrame(now, -1);
            settle.start(restMs);
        });
        reader.start(framePeriodMs);
    }
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        output += process.readAllStandardOutput();
        const double now = clock.nsecsElapsed() / 1e6;
        qsizetype end;
        while ((end = output.indexOf('\n')) >= 0) {
            const QByteArray told = output.left(end).trimmed();
            output.remove(0, end + 1);
            const qsizetype tab = told.indexOf('\t');
            const QByteArray line = told.left(tab);
            bool known = false;
            const double cpu = tab < 0 ? -1 : told.mid(tab + 1).replace("cpu ", "").toDouble(&known);
            const double toldCpuMs = known ? cpu : -1;
            if (!line.startsWith("startup "))
                continue;
            if (line.startsWith("startup change: ")) {
                run.changes.emplace_back(now, line.mid(16));
                continue;
            }
            // The markers among the changes tell which frame each change was painted in.
            if (tellChanges)
                run.changes.emplace_back(now, "-- " + line);
            // A move told in the very read that told of the first card came with that card's frame.
            const std::optional<double> orders = run.time("startup orders painted");
            if (line == "startup home moved" && orders && now > *orders)
                ++run.movesAfterOrders;
            if (run.at.count(line))
                continue;
            run.at.emplace(line, now);
            if (line == "startup painted 2")
                run.repainted = true;
            if ((until == Until::firstFrame && line == "startup painted 1") ||
                (until == Until::homeAtRest && line == "startup orders painted")) {
                // The card's frame is on the screen when its marker comes: it is what later frames
                // compare with, not a change after it (the last read may be older than the card).
                if (until == Until::homeAtRest && !screenFile.isEmpty())
                    frames.next();
                lastFrame(now, toldCpuMs);
                settle.start(until == Until::firstFrame ? settleMs : restMs);
            }
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(giveUpMs, &loop, &QEventLoop::quit);
    clock.start();
    const QStringList wrapper = qEnvironmentVariable("VELMORA_BENCH_WRAPPER").split(' ', Qt::SkipEmptyParts);
    if (wrapper.isEmpty())
        process.start(program, {});
    else
        process.start(wrapper.first(), wrapper.mid(1) + QStringList{program});
    loop.exec();
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
    return run;
}

struct Figures
{
    std::vector<double> mapped, painted, orders, final, cpu, memory;
    int replaced = 0;
    int moved = 0;
    int changed = 0;

    void add(const Run& run)
    {
        mapped.push_back(*run.time("startup mapped"));
        painted.push_back(*run.time("startup painted 1"));
        if (const auto at = run.time("startup orders painted"))
            orders.push_back(*at);
        final.push_back(run.lastMs);
        cpu.push_back(run.cpuMs);
        memory.push_back(run.memoryMb);
        replaced += run.repainted ? 1 : 0;
        moved += run.movesAfterOrders > 0 ? 1 : 0;
        changed += run.framesChangedAfterOrders > 0 ? 1 : 0;
    }
};

bool complete(const Run& run, Until until)
{
    return run.time("startup mapped") && run.time("startup painted 1") &&
           (until == Until::firstFrame || (run.time("startup orders painted") && run.atRest));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const bool changes = argc > 1 && QByteArray(argv[1]) == "changes";
    const int runs = argc > 1 && !changes ? std::max(1, QByteArray(argv[1]).toInt()) : 21;
    const int liveOrders = argc > 2 && !changes ? std::max(0, QByteArray(argv[2]).toInt()) : kLiveOrders;

    const QString empty = QStringLiteral(VELMORA_EMPTY_WINDOW_PATH);
    BenchDesktop desktop;
    // No order arrives by itself meanwhile: an arriving order animates its card, which would keep
    // the home from coming to rest. The restaurant is at a busy moment: 100 orders on its board.
    if (!desktop.start(QStringLiteral(VELMORA_RUNNER_PATH), QStringLiteral(VELMORA_STANDIN_PATH),
                       {QStringLiteral("--arrival-seconds"), QStringLiteral("0"), QStringLiteral("--live-orders"),
                        QString::number(liveOrders)}))
        return 2;
    const QString program = desktop.program();
    const QString screen = desktop.screenFile();

    if (changes) {
        startOnce(program, desktop.signedIn(), Until::homeAtRest, screen);
        const Run run = startOnce(program, desktop.signedIn(), Until::homeAtRest, screen, true);
        const std::optional<double> orders = run.time("startup orders painted");
        std::printf("first order card painted at %.0f ms; %d frames moved the home after it, %d frames changed more "
                    "than a clock on screen; home final at %.0f ms\n",
                    orders.value_or(-1), run.movesAfterOrders, run.framesChangedAfterOrders, run.lastMs);
        for (const auto& [at, line] : run.changes) {
            if (orders && at >= *orders - changesBeforeMs)
                std::printf("%.0f ms %s\n", at, line.constData());
        }
        return 0;
    }

    // One unmeasured start each fills the file cache, so all are measured alike.
    startOnce(program, desktop.signedOut(), Until::firstFrame);
    startOnce(program, desktop.signedIn(), Until::homeAtRest, screen);
    startOnce(empty, desktop.signedOut(), Until::firstFrame);

    Figures signedOut, signedIn, emptyWindow;
    for (int i = 0; i < runs; ++i) {
        // Interleaved, so a slow moment of the machine hits all three.
        const Run a = startOnce(program, desktop.signedOut(), Until::firstFrame);
        const Run b = startOnce(empty, desktop.signedOut(), Until::firstFrame);
        const Run c = startOnce(program, desktop.signedIn(), Until::homeAtRest, screen);
        if (!complete(a, Until::firstFrame) || !complete(b, Until::firstFrame) || !complete(c, Until::homeAtRest)) {
            std::fprintf(stderr, "run %d: %s\n", i + 1,
                         !complete(a, Until::firstFrame)   ? "velmora_restaurant signed out never painted"
                         : !complete(b, Until::firstFrame) ? "the empty window never painted"
                         : !c.time("startup orders painted")
                             ? "velmora_restaurant with a stored session never painted its orders"
                             : "the home with a stored session never came to rest");
            return 2;
        }
        signedOut.add(a);
        emptyWindow.add(b);
        signedIn.add(c);
    }
    // The signed-out case holds only if nothing could have answered as a keyring all along.
    if (desktop.signedOutHasSecretService()) {
        std::fprintf(stderr, "a Secret Service answered on the signed-out bus: that case is not signed out\n");
        return 2;
    }

    const double emptyMapped = median(emptyWindow.mapped);
    const double emptyPainted = median(emptyWindow.painted);
    const char* yardstick = "empty window's first frame";
    std::printf("runs: %d, Xvfb 1920x1080, medians; the yardstick is an empty Qt Widgets window started the same way\n",
                runs);
    std::printf("measured processes on processors %s%s; the stored session opens on %d live orders\n",
                qPrintable(BenchDesktop::measuredProcessors()),
                BenchDesktop::measuredAlone() ? ", the desktop and this benchmark on the others"
                                              : " (shared with the desktop)",
                liveOrders);
    bool met = true;
    met &= printRatio("sign-in mapped", median(signedOut.mapped), "empty window mapped", emptyMapped, Goal::none());
    met &= printRatio("sign-in visible (first frame)", median(signedOut.painted), yardstick, emptyPainted,
                      Goal::ratioAtMost(1.5));
    // The X server may expose a window again right after mapping it; the empty window shows how often.
    std::printf("window painted again within %d ms: %d of %d runs (empty window: %d)\n", settleMs, signedOut.replaced,
                runs, emptyWindow.replaced);
    met &= printRatio("stored session: first order card painted", median(signedIn.orders), yardstick, emptyPainted,
                      Goal::ratioAtMost(2.5));
    met &= printRatio("stored session: home final (on screen, nothing but clocks changed for 2 s after)",
                      median(signedIn.final), yardstick, emptyPainted, Goal::ratioAtMost(3));
    met &= printRatio("stored session: home final against its first order card", median(signedIn.final),
                      "first order card", median(signedIn.orders), Goal::ratioAtMost(1.1));
    std::printf("home changed on screen after its first order card: %d of %d runs; moved, as the program told: %d "
                "(goal: none, the first painted home is the final one)\n",
                signedIn.changed, runs, signedIn.moved);
    // What a loaded machine disturbs least: the CPU time used to get there.
    met &= printRatio("CPU time: sign-in visible", median(signedOut.cpu), "the empty window's", median(emptyWindow.cpu),
                      Goal::none());
    met &= printRatio("CPU time: stored session, home final", median(signedIn.cpu), "the empty window's",
                      median(emptyWindow.cpu), Goal::ratioAtMost(3));
    const QByteArray memoryLine = "resident memory at the home with " + QByteArray::number(liveOrders) + " live orders";
    met &= printRatio(memoryLine.constData(), median(signedIn.memory), "the empty window's", median(emptyWindow.memory),
                      Goal::ratioAtMost(2), "MB");
    return met ? 0 : 1;
}
