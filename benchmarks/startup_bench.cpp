// Cold start of velmora_restaurant to its first frame, against an empty Qt Widgets window started
// the same way. Each run is a fresh process; the time is from starting it to its "window-shown"
// line: velmora_restaurant prints it when its window appears, which is after the engine rendered
// the application's first frame; the empty window prints it when its own first paint is done.
// Prints the medians and their ratio.
//
//   velmora_startup_bench [runs]        (default 21; QT_QPA_PLATFORM defaults to offscreen)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Milliseconds from start to the marker, none when the marker never came.
std::optional<double> timeToMarker(const QString& program)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    std::optional<double> elapsed;
    QByteArray output;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] {
        output += process.readAllStandardOutput();
        if (!elapsed && output.contains("window-shown"))
            elapsed = clock.nsecsElapsed() / 1e6;
    });
    clock.start();
    process.start(program, {});
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    output += process.readAllStandardOutput();
    if (!elapsed && output.contains("window-shown"))
        elapsed = clock.nsecsElapsed() / 1e6;
    return elapsed;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool copyExecutable(const QString& from, const QString& to)
{
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::permissions(from) | QFile::ExeOwner);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 21;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // The program as shipped: velmora_restaurant with data/app.so beside it.
    QTemporaryDir layout;
    if (!layout.isValid() || !QDir(layout.path()).mkpath(QStringLiteral("data")) ||
        !copyExecutable(QStringLiteral(VELMORA_RUNNER_PATH), layout.filePath(QStringLiteral("velmora_restaurant"))) ||
        !QFile::copy(QStringLiteral(VELMORA_BENCH_APP_PATH), layout.filePath(QStringLiteral("data/app.so")))) {
        std::fprintf(stderr, "cannot lay out the program in %s\n", qPrintable(layout.path()));
        return 2;
    }
    const QString runner = layout.filePath(QStringLiteral("velmora_restaurant"));
    const QString empty = QStringLiteral(VELMORA_EMPTY_WINDOW_PATH);

    // One unmeasured start each fills the file cache, so both are measured alike.
    timeToMarker(runner);
    timeToMarker(empty);

    std::vector<double> runnerTimes;
    std::vector<double> emptyTimes;
    for (int i = 0; i < runs; ++i) {
        // Interleaved, so a slow moment of the machine hits both.
        const auto a = timeToMarker(runner);
        const auto b = timeToMarker(empty);
        if (!a || !b) {
            std::fprintf(stderr, "run %d: %s never showed its window\n", i + 1,
                         !a ? "velmora_restaurant" : "empty window");
            return 2;
        }
        runnerTimes.push_back(*a);
        emptyTimes.push_back(*b);
    }
    const double runnerMedian = median(runnerTimes);
    const double emptyMedian = median(emptyTimes);
    std::printf("runs: %d (platform %s)\n", runs, qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("velmora_restaurant to first frame: median %.1f ms (min %.1f, max %.1f)\n", runnerMedian,
                *std::min_element(runnerTimes.begin(), runnerTimes.end()),
                *std::max_element(runnerTimes.begin(), runnerTimes.end()));
    std::printf("empty Qt Widgets window shown:     median %.1f ms (min %.1f, max %.1f)\n", emptyMedian,
                *std::min_element(emptyTimes.begin(), emptyTimes.end()),
                *std::max_element(emptyTimes.begin(), emptyTimes.end()));
    std::printf("ratio: %.2fx (goal: at most 1.5x)\n", runnerMedian / emptyMedian);
    return 0;
}
