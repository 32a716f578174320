// Starts the real host program, offscreen, in folders laid out as the program is shipped: the
// program with data/app.so beside it. The application file is the stand-in of test_app/, which
// reports what it sees on standard output.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString runnerBinary = QStringLiteral(VELMORA_RUNNER_PATH);
const QString testApp = QStringLiteral(VELMORA_TEST_APP_PATH);
const QString noEntryApp = QStringLiteral(VELMORA_NO_ENTRY_APP_PATH);
const QString audioLibrary = QStringLiteral(VELMORA_AUDIO_LIBRARY_PATH);
// The libraries the program links, which it finds beside itself.
const QStringList linkedLibraries{QStringLiteral(VELMORA_ENGINE_LIBRARY_PATH),
                                  QStringLiteral(VELMORA_PLUGINS_LIBRARY_PATH)};
const QString programName = QStringLiteral("velmora_restaurant");
constexpr int processTimeoutMs = 60000;

struct Outcome
{
    bool finished = false;
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArrayList out;
    QByteArrayList err;

    qsizetype indexOf(const QByteArray& prefix) const
    {
        for (qsizetype i = 0; i < out.size(); ++i) {
            if (out.at(i).startsWith(prefix))
                return i;
        }
        return -1;
    }
    qsizetype count(const QByteArray& line) const { return out.count(line); }
};

QByteArrayList lines(const QByteArray& text)
{
    QByteArrayList result;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            result.append(trimmed);
    }
    return result;
}

// The offscreen platform with one screen of `width` by `height`, described in a file in `folder`.
QString offscreenWithScreen(const QString& folder, int width, int height)
{
    const QString path = QStringLiteral("%1/screen-%2x%3.json").arg(folder).arg(width).arg(height);
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly)) {
        const QJsonObject screen{{"name", "screen"}, {"x", 0},           {"y", 0},
                                 {"width", width},   {"height", height}, {"logicalDpi", 96}};
        file.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{screen}}}).toJson());
    }
    return QStringLiteral("offscreen:configfile=") + path;
}

bool copyFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::permissions(from) | QFile::ExeOwner);
}

} // namespace

class RunnerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsWindowOnlyAfterFirstFrame_data();
    void showsWindowOnlyAfterFirstFrame();
    void passesArgumentsUnchanged_data();
    void passesArgumentsUnchanged();
    void registersPluginsInOrder();
    void fontChangeReachesApplication();
    void placesWindowForMonitorDpi_data();
    void placesWindowForMonitorDpi();
    void refusesUnusableApplicationFile_data();
    void refusesUnusableApplicationFile();
    void loadsApplicationBesideItself();
    void opensAudioLibraryOnFirstSound();
    void withoutAudioLibrarySoundsFail();

private:
    // A shipped layout in `dir`: the program with the libraries it links, the audio player's library
    // unless `withAudio` is false, and data/app.so copied from `appFile` unless empty.
    static bool install(const QString& dir, const QString& appFile, bool withAudio = true);
    Outcome run(const QString& program, const QStringList& arguments, const QString& workingDir = {},
                const QStringList& extraEnvironment = {});
    Outcome runInstalled(const QStringList& arguments = {}, const QStringList& extraEnvironment = {});

    QTemporaryDir m_runtimeDir;
    QTemporaryDir m_installed;
};

void RunnerTest::initTestCase()
{
    QVERIFY2(QFile::exists(runnerBinary), qPrintable(runnerBinary));
    QVERIFY2(QFile::exists(testApp), qPrintable(testApp));
    QVERIFY(m_runtimeDir.isValid());
    QVERIFY(QFile::setPermissions(m_runtimeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(m_installed.isValid());
    QVERIFY(install(m_installed.path(), testApp));
}

bool RunnerTest::install(const QString& dir, const QString& appFile, bool withAudio)
{
    if (!copyFile(runnerBinary, dir + QLatin1Char('/') + programName))
        return false;
    for (const QString& library : linkedLibraries) {
        if (!copyFile(library, QDir(dir).filePath(QFileInfo(library).fileName())))
            return false;
    }
    if (withAudio && !copyFile(audioLibrary, QDir(dir).filePath(QFileInfo(audioLibrary).fileName())))
        return false;
    if (!QDir(dir).mkpath(QStringLiteral("data")))
        return false;
    return appFile.isEmpty() || copyFile(appFile, dir + QStringLiteral("/data/app.so"));
}

Outcome RunnerTest::run(const QString& program, const QStringList& arguments, const QString& workingDir,
                        const QStringList& extraEnvironment)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A screen that holds the window at every scale the tests use, unless a test gives another.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), offscreenWithScreen(m_runtimeDir.path(), 4000, 3000));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir.path());
    for (const QString& entry : extraEnvironment)
        environment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDir.isEmpty() ? m_runtimeDir.path() : workingDir);
    process.start(program, arguments);
    Outcome outcome;
    outcome.finished = process.waitForFinished(processTimeoutMs);
    if (!outcome.finished)
        process.kill();
    outcome.exitCode = process.exitCode();
    outcome.exitStatus = process.exitStatus();
    outcome.out = lines(process.readAllStandardOutput());
    outcome.err = lines(process.readAllStandardError());
    return outcome;
}

Outcome RunnerTest::runInstalled(const QStringList& arguments, const QStringList& extraEnvironment)
{
    return run(m_installed.filePath(programName), arguments, {}, extraEnvironment);
}

void RunnerTest::showsWindowOnlyAfterFirstFrame_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::newRow("root view handed later") << QStringList{};
    QTest::newRow("root view handed at once") << QStringList{QStringLiteral("VELMORA_TEST_ROOT_AT_ONCE=1")};
}

void RunnerTest::showsWindowOnlyAfterFirstFrame()
{
    QFETCH(QStringList, environment);
    const Outcome outcome = runInstalled({}, environment);
    QVERIFY2(outcome.finished, "the program did not end after its window was closed");
    QCOMPARE(outcome.exitStatus, QProcess::NormalExit);
    QCOMPARE(outcome.exitCode, 0);

    // Hidden while the application starts and after it handed its root view...
    QVERIFY(outcome.out.contains("entry window-visible 0"));
    QVERIFY(outcome.out.contains("window-title Velmora Restaurant"));
    const qsizetype rootSet = outcome.indexOf("root-view-set ");
    QVERIFY(rootSet >= 0);
    QCOMPARE(outcome.out.at(rootSet), QByteArray("root-view-set visible 0"));
    // ...until the first frame: the window appears once, and its first paint is the root view laid
    // out to fill the window, never an empty or half-laid-out window.
    const qsizetype painted = outcome.indexOf("root-painted ");
    const qsizetype shown = outcome.indexOf("window-shown");
    QVERIFY(shown > rootSet);
    QVERIFY(painted > rootSet);
    QCOMPARE(outcome.out.at(painted), QByteArray("root-painted 1366x820"));
    const qsizetype panel = outcome.indexOf("panel-laid-out ");
    QVERIFY(panel > rootSet);
    QCOMPARE(outcome.out.at(panel), QByteArray("panel-laid-out 1"));
    QCOMPARE(outcome.count("window-shown"), 1);
    // Closing the window releases the engine, and the root view with it, before the program ends.
    QVERIFY(outcome.indexOf("root-destroyed") > shown);
}

void RunnerTest::passesArgumentsUnchanged_data()
{
    // The command line as typed into a shell; the shell removes the quotes, as Windows does.
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("none") << QString() << QStringList{};
    QTest::newRow("quoted with a blank") << QStringLiteral("first \"second one\" third")
                                         << QStringList{"first", "second one", "third"};
    QTest::newRow("arabic and accented") << QStringLiteral("'مطعم الوردة' café 'الطلبات'")
                                         << QStringList{"مطعم الوردة", "café", "الطلبات"};
    QTest::newRow("empty argument keeps its place") << QStringLiteral("a \"\" b") << QStringList{"a", "", "b"};
    // Options Qt would take for itself are the application's.
    QTest::newRow("qt's own options") << QStringLiteral("-platform xcb -style fusion --reverse -session s")
                                      << QStringList{"-platform", "xcb",      "-style", "fusion",
                                                     "--reverse", "-session", "s"};
    QTest::newRow("not utf-8 becomes empty")
        << QStringLiteral("a \"$(printf '\\377\\376')\" b") << QStringList{"a", "", "b"};
}

void RunnerTest::passesArgumentsUnchanged()
{
    QFETCH(QString, commandLine);
    QFETCH(QStringList, expected);

    const QString script = QStringLiteral("exec \"$0\" ") + commandLine;
    const Outcome outcome =
        run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, m_installed.filePath(programName)});
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.exitCode, 0);
    QByteArrayList received;
    const qsizetype count = outcome.indexOf("args ");
    QVERIFY(count >= 0);
    QCOMPARE(outcome.out.at(count), "args " + QByteArray::number(expected.size()));
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QByteArray line = outcome.out.value(count + 1 + i);
        const QByteArray prefix = "arg " + QByteArray::number(i);
        QVERIFY2(line == prefix || line.startsWith(prefix + ' '), line.constData());
        received.append(QByteArray::fromHex(line.mid(prefix.size()).trimmed()));
    }
    QByteArrayList wanted;
    for (const QString& argument : std::as_const(expected))
        wanted.append(argument.toUtf8());
    QCOMPARE(received, wanted);
}

void RunnerTest::registersPluginsInOrder()
{
    const Outcome outcome = runInstalled();
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY(outcome.out.contains("plugins velmora_audio_playback,velmora_file_selector,velmora_cloud_core,"
                                 "velmora_secure_storage,velmora_url_launcher"));
    QVERIFY(outcome.out.contains("cloud-active 0"));
}

void RunnerTest::fontChangeReachesApplication()
{
    const Outcome outcome = runInstalled();
    QCOMPARE(outcome.exitCode, 0);
    const qsizetype setFont = outcome.indexOf("set-font");
    QVERIFY(setFont >= 0);
    // One change, one reload, and none before the change.
    QCOMPARE(outcome.count("fonts-reloaded"), 1);
    QVERIFY(outcome.indexOf("fonts-reloaded") > setFont);
}

void RunnerTest::placesWindowForMonitorDpi_data()
{
    QTest::addColumn<QString>("scaleFactor");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QByteArray>("geometry");

    // Frame at (10, 10), content 1366 by 820 at 96 DPI; in device pixels the size scales with the DPI.
    const QSize large(4000, 3000);
    QTest::newRow("96 dpi") << QStringLiteral("1") << large << QByteArray("window-geometry 10 10 1366 820 1366 820");
    QTest::newRow("144 dpi") << QStringLiteral("1.5") << large
                             << QByteArray("window-geometry 10 10 1366 820 2049 1230");
    QTest::newRow("192 dpi") << QStringLiteral("2") << large << QByteArray("window-geometry 10 10 1366 820 2732 1640");
    // A screen too small for it: the window fits the screen from its origin on.
    QTest::newRow("900 by 700 screen") << QStringLiteral("1") << QSize(900, 700)
                                       << QByteArray("window-geometry 10 10 890 690 890 690");
    QTest::newRow("just large enough") << QStringLiteral("1") << QSize(1376, 830)
                                       << QByteArray("window-geometry 10 10 1366 820 1366 820");
}

void RunnerTest::placesWindowForMonitorDpi()
{
    QFETCH(QString, scaleFactor);
    QFETCH(QSize, screen);
    QFETCH(QByteArray, geometry);

    const Outcome outcome =
        runInstalled({}, {QStringLiteral("QT_SCALE_FACTOR=") + scaleFactor,
                          QStringLiteral("QT_QPA_PLATFORM=") +
                              offscreenWithScreen(m_runtimeDir.path(), screen.width(), screen.height())});
    QCOMPARE(outcome.exitCode, 0);
    const qsizetype at = outcome.indexOf("window-geometry ");
    QVERIFY(at >= 0);
    QCOMPARE(outcome.out.at(at), geometry);
}

void RunnerTest::refusesUnusableApplicationFile_data()
{
    QTest::addColumn<QString>("appFile"); // what data/app.so is: a module to copy, "none" or "text"
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("missing") << QStringLiteral("none") << QByteArray("does not exist");
    QTest::newRow("no entry point") << noEntryApp << QByteArray("has no entry \"velmora_app_main\"");
    QTest::newRow("not a library") << QStringLiteral("text") << QByteArray("cannot load");
}

void RunnerTest::refusesUnusableApplicationFile()
{
    QFETCH(QString, appFile);
    QFETCH(QByteArray, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const bool isModule = appFile != QLatin1String("none") && appFile != QLatin1String("text");
    QVERIFY(install(dir.path(), isModule ? appFile : QString()));
    if (appFile == QLatin1String("text")) {
        QFile text(dir.filePath(QStringLiteral("data/app.so")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("this is not a shared library\n");
    }
    const Outcome outcome = run(dir.filePath(programName), {QStringLiteral("an-argument")});
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.exitStatus, QProcess::NormalExit);
    QCOMPARE(outcome.exitCode, 1);
    // One diagnostic line, and no application ran, so nothing could have shown the window.
    QCOMPARE(outcome.err.size(), 1);
    QVERIFY2(outcome.err.first().startsWith("[engine] "), outcome.err.first().constData());
    QVERIFY2(outcome.err.first().contains(reason), outcome.err.first().constData());
    QVERIFY(outcome.out.isEmpty());
}

void RunnerTest::loadsApplicationBesideItself()
{
    // The working folder has a data/app.so of its own, one the program would refuse: the program
    // must take the one beside itself.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    QVERIFY(QDir(elsewhere.path()).mkpath(QStringLiteral("data")));
    QVERIFY(copyFile(noEntryApp, elsewhere.filePath(QStringLiteral("data/app.so"))));

    const Outcome outcome = run(m_installed.filePath(programName), {}, elsewhere.path());
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY(outcome.indexOf("window-shown") >= 0);
}

void RunnerTest::opensAudioLibraryOnFirstSound()
{
    // Qt Multimedia and the system's sound libraries stay out of the start-up until a sound is asked for.
    const Outcome outcome = runInstalled({}, {QStringLiteral("VELMORA_TEST_PLAY_SOUND=1")});
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY(outcome.out.contains("multimedia-loaded 0"));
    QVERIFY2(outcome.out.contains("sound multimedia-loaded 1"), outcome.out.join('\n').constData());
}

void RunnerTest::withoutAudioLibrarySoundsFail()
{
    QTemporaryDir bare;
    QVERIFY(bare.isValid());
    QVERIFY(install(bare.path(), testApp, false));
    const Outcome outcome =
        run(QDir(bare.path()).filePath(programName), {}, {}, {QStringLiteral("VELMORA_TEST_PLAY_SOUND=1")});
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY(outcome.out.contains("sound multimedia-loaded 0"));
    QVERIFY(outcome.out.contains("sound-outcome failed"));
    QVERIFY(outcome.indexOf("window-shown") >= 0);
}

QTEST_GUILESS_MAIN(RunnerTest)
#include "runner_test.moc"
