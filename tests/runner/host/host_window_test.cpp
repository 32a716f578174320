// The host program's own logic, in process: window scaling, argument copying, the engine's
// registry and its refusals.
#include "engine/engine.h"
#include "engine/engine_plugin_registry.h"
#include "engine/view_controller.h"
#include "runner/beside_start.h"
#include "runner/command_line_args.h"
#include "runner/host_window.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

namespace {

// Writes its id to a list owned by the test when it is destroyed, so the test can see which
// registered service went, when, and in what order.
class NamedService : public velmora::PluginService
{
public:
    // `destroyed` may be null, and then the end of the service goes unrecorded. A list that is
    // given must outlive the service, since the destructor still writes to it.
    explicit NamedService(int id, QList<int>* destroyed = nullptr) : id{id}, m_destroyed{destroyed} {}
    ~NamedService() override
    {
        if (m_destroyed)
            m_destroyed->append(id);
    }
    int id;

private:
    QList<int>* m_destroyed;
};

} // namespace

// Qt Test runs a slot once for each row that its `_data` partner adds, and just once when it has
// no partner.
class HostWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void scalesForDpiByTruncation_data();
    void scalesForDpiByTruncation();
    void copiesArguments_data();
    void copiesArguments();
    void registryKeepsRegistrationOrder();
    void resolvesDataPathsBesideProgram();
    void preloadLeavesTheFileLoaded();
    void refusesRegistrarWhileNotRunning();
    void viewControllerWithoutApplicationHasNoView();
    void windowFailsToOpenWithoutApplication();
    void minimumStaysWithinTheScreen();
};

void HostWindowTest::scalesForDpiByTruncation_data()
{
    QTest::addColumn<QRect>("logical");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QRect>("expected");

    const QRect window{10, 10, 1366, 820};
    QTest::newRow("96") << window << 96 << QRect(10, 10, 1366, 820);
    // The factor is 120 / 96 = 1.25: 10 becomes 12.5 and is cut to 12, 1366 becomes 1707.5 and is
    // cut to 1707, and 820 gives exactly 1025. Rounding to nearest would fail on the width.
    QTest::newRow("120") << window << 120 << QRect(12, 12, 1707, 1025);
    QTest::newRow("144") << window << 144 << QRect(15, 15, 2049, 1230);
    // -10 * 1.25 = -12.5 gives -12 and -3 * 1.25 = -3.75 gives -3, where rounding down would give
    // -13 and -4. The size 5 becomes 6.25 and is cut to 6.
    QTest::newRow("negative origin truncates toward zero") << QRect(-10, -3, 5, 5) << 120 << QRect(-12, -3, 6, 6);
}

void HostWindowTest::scalesForDpiByTruncation()
{
    QFETCH(QRect, logical);
    QFETCH(int, dpi);
    QFETCH(QRect, expected);
    QCOMPARE(velmora::HostWindow::scaleForDpi(logical, dpi), expected);
}

void HostWindowTest::copiesArguments_data()
{
    QTest::addColumn<QByteArrayList>("argv"); // program path first
    QTest::addColumn<QByteArrayList>("expected");

    QTest::newRow("program only") << QByteArrayList{"/opt/vr/velmora_restaurant"} << QByteArrayList{};
    QTest::newRow("utf-8 kept byte for byte")
        << QByteArrayList{"prog", QString::fromUtf8("مطعم").toUtf8(), "with blank", "-platform"}
        << QByteArrayList{QString::fromUtf8("مطعم").toUtf8(), "with blank", "-platform"};
    // Bytes that are not valid UTF-8, here two stray bytes and an encoded surrogate, turn into an
    // empty argument instead of being dropped, so "b" keeps its index.
    QTest::newRow("invalid utf-8 keeps its place")
        << QByteArrayList{"prog", "a", "\xff\xfe", "\xed\xa0\x80", "b"} << QByteArrayList{"a", "", "", "b"};
}

void HostWindowTest::copiesArguments()
{
    QFETCH(QByteArrayList, argv);
    QFETCH(QByteArrayList, expected);
    std::vector<const char*> raw;
    // The pointers borrow the bytes held by `argv`, which must stay unchanged until the call below
    // is done.
    for (const QByteArray& argument : std::as_const(argv))
        raw.push_back(argument.constData());
    // A C argument vector ends with a null pointer; the count passed below leaves it out.
    raw.push_back(nullptr);
    QCOMPARE(velmora::commandLineArgsUtf8(static_cast<int>(argv.size()), raw.data()), expected);
}

void HostWindowTest::registryKeepsRegistrationOrder()
{
    // Declared outside the inner scope because the registry's services still write to it while the
    // registry is being destroyed.
    QList<int> destroyed;
    {
        velmora::EnginePluginRegistry registry;
        registry.add(QStringLiteral("b"), std::make_unique<NamedService>(1, &destroyed));
        registry.add(QStringLiteral("a"), std::make_unique<NamedService>(2, &destroyed));
        // A name used again replaces the service but keeps the name's place: service 1 is
        // destroyed at once, and "b" still comes before "a".
        registry.add(QStringLiteral("b"), std::make_unique<NamedService>(3, &destroyed));
        // A null service is not registered, so "c" is missing from the names as well.
        registry.add(QStringLiteral("c"), nullptr);

        QCOMPARE(registry.pluginNames(), (QStringList{"b", "a"}));
        QCOMPARE(static_cast<NamedService*>(registry.service(QStringLiteral("b")))->id, 3);
        QCOMPARE(registry.service(QStringLiteral("c")), nullptr);
        QCOMPARE(destroyed, QList<int>{1});
    }
    // The registry releases its services in reverse order of registration: "a" with 2 goes first,
    // then "b" with 3, after the 1 that was replaced earlier.
    QCOMPARE(destroyed, (QList<int>{1, 2, 3}));
}

void HostWindowTest::resolvesDataPathsBesideProgram()
{
    // Started from elsewhere: the working folder plays no part.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    const QString programDir = QCoreApplication::applicationDirPath();
    QCOMPARE(velmora::Engine::resolveDataPath(QStringLiteral("data/app.so")), programDir + "/data/app.so");
    QCOMPARE(velmora::Engine::resolveDataPath(QStringLiteral("/opt/app.so")), QStringLiteral("/opt/app.so"));
    // An empty path stays empty and does not become the program's folder, so "no file given" can
    // still be told apart.
    QCOMPARE(velmora::Engine::resolveDataPath(QString()), QString());
}

// The library loaded beside the start stays loaded for the engine's own load to share; a file that
// cannot be loaded is left alone.
void HostWindowTest::preloadLeavesTheFileLoaded()
{
    // A library this test program does not use itself.
    const char* library = "libqrencode.so.4";
    // RTLD_NOLOAD gives a handle only for a library that is already loaded. If this one were, the
    // check after the preload would prove nothing.
    QVERIFY(!dlopen(library, RTLD_LAZY | RTLD_NOLOAD));
    {
        const velmora::BesideStart preload{[library] { velmora::loadApplicationFile(library); }};
    }
    // Looked up only after `preload` has been destroyed, so the library has to stay loaded beyond
    // the life of the object that started the load.
    void* loaded = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    QVERIFY(loaded);
    // Gives back only the reference taken by the lookup just above.
    dlclose(loaded);
    {
        const velmora::BesideStart missing{
            [] { velmora::loadApplicationFile(velmora::besideProgram("data/none.so")); }};
    }
    QVERIFY(velmora::besideProgram("data/app.so").ends_with("/data/app.so"));
}

void HostWindowTest::refusesRegistrarWhileNotRunning()
{
    // The engine is constructed but never run, and in that state a plug-in gets a null registrar.
    velmora::Engine engine{velmora::EngineProject{}};
    QCOMPARE(engine.registrarForPlugin(QStringLiteral("velmora_audio_playback")), nullptr);
}

void HostWindowTest::viewControllerWithoutApplicationHasNoView()
{
    QTemporaryDir dir;
    velmora::EngineProject project;
    // The temporary folder is empty, so this path names a file that does not exist.
    project.applicationFilePath = dir.filePath(QStringLiteral("data/app.so"));
    const auto controller =
        velmora::ViewController::create(800, 600, std::make_unique<velmora::Engine>(std::move(project)));
    // A failed start still returns a controller; callers learn of the failure from its null engine
    // and view.
    QVERIFY(controller);
    QCOMPARE(controller->engine(), nullptr);
    QCOMPARE(controller->view(), nullptr);
}

void HostWindowTest::windowFailsToOpenWithoutApplication()
{
    QTemporaryDir dir;
    velmora::EngineProject project;
    project.applicationFilePath = dir.filePath(QStringLiteral("data/app.so"));
    velmora::HostWindow window{std::move(project)};
    QVERIFY(!window.open(QStringLiteral("Velmora Restaurant"), QPoint(10, 10), QSize(1366, 820)));
    QVERIFY(!window.isVisible());
    QCOMPARE(window.viewController(), nullptr);
    // The object name is there even though opening failed.
    QCOMPARE(window.objectName(), QStringLiteral("HOST_RUNNER_WIN32_WINDOW"));
}

// Content that asks for more than the screen holds: the window asks for the screen's room at most,
// so it never grows past the screen's foot; content that fits is given its whole least size.
void HostWindowTest::minimumStaysWithinTheScreen()
{
    velmora::HostWindow window{velmora::EngineProject{}};
    auto* content = new QWidget;
    content->setMinimumSize(300, 5000);
    // The layout makes `content` a child of the window, which then deletes it.
    window.layout()->addWidget(content);
    window.resize(400, 300);
    window.show();
    // The frame's size is dependable only once the window is on screen, so the room is worked out
    // after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The screen's room less its panels, less the window's frame.
    const QSize room = window.screen()->availableGeometry().size() - (window.frameGeometry().size() - window.size());
    // Retried because the new minimum may arrive through the event loop. The width of 300 fits and
    // is kept; the height of 5000 is cut to the room.
    QTRY_COMPARE(window.minimumSize(), QSize(300, room.height()));
    QVERIFY(window.height() <= room.height());

    // The limit must not stick: once the content needs less, the minimum drops back to the
    // content's own.
    content->setMinimumSize(300, 200);
    QTRY_COMPARE(window.minimumSize(), QSize(300, 200));
    content->setMinimumSize(room.width() + 100, 200);
    QTRY_COMPARE(window.minimumSize(), QSize(room.width(), 200));
    QVERIFY(window.width() <= room.width());
}

// Creates the QApplication that the widgets in these tests need before any test runs.
QTEST_MAIN(HostWindowTest)
#include "host_window_test.moc"
