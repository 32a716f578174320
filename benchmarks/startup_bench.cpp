// Cold start of the real velmora_restaurant, signed out (a fresh profile), under an X display of its
// own (Xvfb), against an empty Qt Widgets window started the same way. Each run is a fresh process;
// times are from starting it to its start-up markers (VELMORA_STARTUP_TRACE): the window mapped by
// the X server, and its first frame painted. A window painted again within a short while after its
// first frame means the first frame was not the one that stays; the runs where that happened are
// counted. Prints the medians and their ratios.
//
//   velmora_startup_bench [runs]        (default 21; needs Xvfb and dbus-daemon)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Paints of the whole window this long after the first frame count as the first frame replaced.
constexpr int settleMs = 400;
constexpr int giveUpMs = 20000;

struct Run
{
    std::optional<double> mapped;
    std::optional<double> painted;
    bool repainted = false;
};

Run startOnce(const QString& program, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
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
        if (!run.mapped && output.contains("startup mapped"))
            run.mapped = now;
        if (!run.painted && output.contains("startup painted 1")) {
            run.painted = now;
            settle.start(settleMs);
        }
        if (output.contains("startup painted 2"))
            run.repainted = true;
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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A display number no X server uses yet.
int freeDisplay()
{
    for (int display = 140; display < 240; ++display) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
            return display;
    }
    return -1;
}

void line(const char* what, double program, double empty, const char* goal)
{
    std::printf("%s: %.1f ms vs empty window %.1f ms = %.2fx%s\n", what, program, empty, program / empty, goal);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 21;

    const int display = freeDisplay();
    if (display < 0) {
        std::fprintf(stderr, "no free X display number\n");
        return 2;
    }
    QProcess xvfb;
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    const auto stop = [&] {
        for (QProcess* process : {&xvfb, &bus}) {
            process->terminate();
            process->waitForFinished(3000);
        }
    };
    QElapsedTimer waiting;
    waiting.start();
    while (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)) && waiting.elapsed() < 10000)
        QThread::msleep(20);
    if (!bus.waitForReadyRead(10000) || !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))) {
        std::fprintf(stderr, "cannot start Xvfb or dbus-daemon\n");
        stop();
        return 2;
    }
    const QString busAddress = QString::fromUtf8(bus.readLine().trimmed());

    // A fresh profile: no stored session, so the program opens on the sign-in screen.
    QTemporaryDir home;
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("VELMORA_TEST_RUN"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    environment.insert(QStringLiteral("VELMORA_STARTUP_TRACE"), QStringLiteral("1"));

    const QString program = QStringLiteral(VELMORA_RUNNER_PATH);
    const QString empty = QStringLiteral(VELMORA_EMPTY_WINDOW_PATH);

    // One unmeasured start each fills the file cache, so both are measured alike.
    startOnce(program, environment);
    startOnce(empty, environment);

    std::vector<double> programMapped, programPainted, emptyMapped, emptyPainted;
    int replaced = 0;
    int emptyReplaced = 0;
    for (int i = 0; i < runs; ++i) {
        // Interleaved, so a slow moment of the machine hits both.
        const Run a = startOnce(program, environment);
        const Run b = startOnce(empty, environment);
        if (!a.mapped || !a.painted || !b.mapped || !b.painted) {
            std::fprintf(stderr, "run %d: %s never painted its window\n", i + 1,
                         !a.painted ? "velmora_restaurant" : "the empty window");
            stop();
            return 2;
        }
        programMapped.push_back(*a.mapped);
        programPainted.push_back(*a.painted);
        emptyMapped.push_back(*b.mapped);
        emptyPainted.push_back(*b.painted);
        replaced += a.repainted ? 1 : 0;
        emptyReplaced += b.repainted ? 1 : 0;
    }
    stop();

    std::printf("runs: %d, Xvfb 1920x1080, medians\n", runs);
    line("sign-in mapped", median(programMapped), median(emptyMapped), "");
    line("sign-in painted (first frame)", median(programPainted), median(emptyPainted), " (goal <= 2.5x; before 5.7x)");
    // The X server may expose a window again right after mapping it; the empty window shows how often.
    std::printf("window painted again within %d ms: %d of %d runs (empty window: %d)\n", settleMs, replaced, runs,
                emptyReplaced);
    return 0;
}
