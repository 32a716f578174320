// The native plug-ins against the real Qt services they wrap. The secure storage cases that need a
// Secret Service run in the second test entry, under a private D-Bus session with gnome-keyring
// (VELMORA_KEYRING_SESSION set); the plain entry checks that without one nothing is stored at all.
#include "plugins/audio_playback_plugin.h"
#include "plugins/file_selector_plugin.h"
#include "plugins/secure_storage_plugin.h"
#include "plugins/url_launcher_plugin.h"

#include <QDesktopServices>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// `called` tells "not answered yet" from "answered without a path", as `path` is empty in both
// cases.
struct Answer
{
    bool called = false;
    std::optional<QString> path;
};

// Receives URLs in place of a desktop program. QDesktopServices finds the handler by its name, so
// `open` has to be a slot that takes a QUrl.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// Finds the selector's dialog by its object name among the children of `parent`. Hidden dialogs
// are passed over, the last visible one wins, and null means that none is showing.
QFileDialog* openDialog(QWidget* parent)
{
    QFileDialog* found = nullptr;
    for (auto* dialog : parent->findChildren<QFileDialog*>(QStringLiteral("velmora_file_dialog"))) {
        if (dialog->isVisible())
            found = dialog;
    }
    return found;
}

// Runs one storage call and waits for its answer; none when it never came.
std::optional<velmora::SecureStorageService::Result>
await(const std::function<void(velmora::SecureStorageService::Done)>& call)
{
    // Shared with the callback, because the wait can give up first: an answer that comes late then
    // writes to memory that still exists, not to a finished stack frame.
    auto result = std::make_shared<std::optional<velmora::SecureStorageService::Result>>();
    call([result](velmora::SecureStorageService::Result r) { *result = std::move(r); });
    (void)QTest::qWaitFor([result] { return result->has_value(); }, 20000);
    return *result;
}

} // namespace

// The tests run in the order declared here and in one process, so a working folder or environment
// variable set by one test is still set for those after it unless it is put back.
class PluginsTest : public QObject
{
    Q_OBJECT

private slots:
    void clampsVolume_data();
    void clampsVolume();
    void resolvesSoundsBesideProgram();
    void buildsNameFilters();
    void openDialogAnswersWithoutBlocking_data();
    void openDialogAnswersWithoutBlocking();
    void saveDialogSuggestsNameAndSuffix();
    void launchesUrlsThroughDesktop();
    void watchedLaunchTellsAHandlerThatGaveUp_data();
    void watchedLaunchTellsAHandlerThatGaveUp();
    void secureStorageWithoutServiceFailsAndWritesNothing();
    void secureStorageAnswersInOrderOnTheCallersThread();
    void secureStorageOutlivesAnInstanceGoneWithCallsInFlight();
    void secureStorageRoundTrip();
};

void PluginsTest::clampsVolume_data()
{
    QTest::addColumn<double>("volume");
    QTest::addColumn<float>("expected");
    QTest::newRow("below") << -0.5 << 0.0f;
    QTest::newRow("zero") << 0.0 << 0.0f;
    QTest::newRow("middle") << 0.25 << 0.25f;
    QTest::newRow("full") << 1.0 << 1.0f;
    QTest::newRow("above") << 3.0 << 1.0f;
    // NaN compares false with every bound, so a plain pair of comparisons could let it through; it
    // has to come out as silence.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0f;
}

void PluginsTest::clampsVolume()
{
    QFETCH(double, volume);
    QFETCH(float, expected);
    QCOMPARE(velmora::AudioPlaybackPlugin::clampVolume(volume), expected);
}

void PluginsTest::resolvesSoundsBesideProgram()
{
    // Moves the working folder away from the program, so a path resolved against the working
    // folder would not match the expected one.
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    QCOMPARE(velmora::AudioPlaybackPlugin::resolvePath(QStringLiteral("data/sounds/new_order.wav")),
             QCoreApplication::applicationDirPath() + "/data/sounds/new_order.wav");
    QCOMPARE(velmora::AudioPlaybackPlugin::resolvePath(QStringLiteral("/x/a.wav")), QStringLiteral("/x/a.wav"));
}

void PluginsTest::buildsNameFilters()
{
    using Filter = velmora::FileSelectorService::Filter;
    // The extension may come bare, with a dot or as a pattern, and each form ends as "*.ext". A
    // filter without extensions is left out, and one without a label uses its pattern as the
    // label: "*.csv (*.csv)".
    const QList<Filter> filters{
        {QStringLiteral("Images"), {"png", ".jpg", "*.webp"}}, {QStringLiteral("Nothing"), {}}, {QString(), {"csv"}}};
    QCOMPARE(velmora::FileSelectorPlugin::nameFilters(filters),
             (QStringList{"Images (*.png *.jpg *.webp)", "*.csv (*.csv)"}));
}

void PluginsTest::openDialogAnswersWithoutBlocking_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
}

void PluginsTest::openDialogAnswersWithoutBlocking()
{
    QFETCH(bool, accept);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("stock.csv"));
    {
        // The file must exist, as the dialog accepts existing files only. The inner scope closes
        // it before the dialog looks.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
    }
    QWidget view;
    view.show();
    velmora::FileSelectorPlugin selector{&view};
    Answer answer;
    selector.openFile(QStringLiteral("Import"), {{QStringLiteral("Tables"), {"csv"}}}, [&answer](auto path) {
        answer.called = true;
        answer.path = path;
    });
    // open() returned at once, the dialog waits on top of the view.
    QVERIFY(!answer.called);
    QFileDialog* dialog = openDialog(&view);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Import"));
    QCOMPARE(dialog->nameFilters(), QStringList{"Tables (*.csv)"});
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
    if (accept) {
        // The folder is set first so that the file to select is in the one the dialog shows.
        dialog->setDirectory(dir.path());
        dialog->selectFile(file);
        // QFileDialog makes accept() protected while QDialog has it public. The call is virtual,
        // so the cast still reaches the file dialog's own checks.
        static_cast<QDialog*>(dialog)->accept(); // as the dialog's own button does
    } else {
        dialog->reject();
    }
    QTRY_VERIFY(answer.called);
    // Cancelling is an answer too: the callback runs, with no path.
    QCOMPARE(answer.path, accept ? std::optional<QString>(file) : std::nullopt);
}

void PluginsTest::saveDialogSuggestsNameAndSuffix()
{
    QTemporaryDir dir;
    QWidget view;
    view.show();
    velmora::FileSelectorPlugin selector{&view};
    Answer answer;
    // The suggestion has no extension. The filter's first one, "csv", becomes the default suffix,
    // so accepting "sales" unchanged yields "sales.csv".
    selector.saveFile(QStringLiteral("Export"), dir.filePath(QStringLiteral("sales")),
                      {{QStringLiteral("CSV"), {"csv"}}}, [&answer](auto path) {
                          answer.called = true;
                          answer.path = path;
                      });
    QFileDialog* dialog = openDialog(&view);
    QVERIFY(dialog);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("csv"));
    static_cast<QDialog*>(dialog)->accept();
    QTRY_VERIFY(answer.called);
    QCOMPARE(answer.path, std::optional<QString>(dir.filePath(QStringLiteral("sales.csv"))));
}

void PluginsTest::launchesUrlsThroughDesktop()
{
    UrlCatcher catcher;
    // A scheme of the test's own keeps the launch inside this process; no desktop program is
    // started.
    QDesktopServices::setUrlHandler(QStringLiteral("velmora-test"), &catcher, "open");
    velmora::UrlLauncherPlugin launcher;
    QVERIFY(launcher.launch(QUrl(QStringLiteral("velmora-test://orders/42"))));
    QVERIFY(!launcher.launch(QUrl()));
    // Without a scheme the URL is relative and no handler can be chosen, so the launch is refused,
    // like that of the empty URL above.
    QVERIFY(!launcher.launch(QUrl(QStringLiteral("orders/42"))));
    QDesktopServices::unsetUrlHandler(QStringLiteral("velmora-test"));
    // Just one URL arrived, so the refused ones were turned down before reaching any handler.
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("velmora-test://orders/42"))});
}

void PluginsTest::watchedLaunchTellsAHandlerThatGaveUp_data()
{
    QTest::addColumn<QByteArray>("opener");
    QTest::addColumn<bool>("opened");
    // xdg-open's own exit statuses: 0 done, 3 no handler, 4 the handler failed.
    QTest::newRow("the page opened") << QByteArray("exit 0") << true;
    QTest::newRow("no browser") << QByteArray("exit 3") << false;
    QTest::newRow("each browser refused to run") << QByteArray("exit 4") << false;
    // Runs longer than the launcher's 300 ms of patience, and a handler still alive by then counts
    // as having opened the page.
    QTest::newRow("a browser still running") << QByteArray("sleep 1") << true;
    // An empty opener means that no script is written, so there is no program to start.
    QTest::newRow("no xdg-open") << QByteArray() << false;
}

void PluginsTest::watchedLaunchTellsAHandlerThatGaveUp()
{
    QFETCH(QByteArray, opener);
    QFETCH(bool, opened);
    // A stand-in xdg-open, alone on the search path, that notes the address it was given.
    QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    // With only the temporary folder on the path, the real xdg-open of the machine cannot be
    // found.
    qputenv("PATH", bin.path().toUtf8());
    const QString page = bin.filePath(QStringLiteral("print.html"));
    if (!opener.isEmpty()) {
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nPATH=/usr/bin:/bin\necho \"$1\" > \"${0%/*}/asked\"\n" + opener + "\n");
        // Closed before the launch, because Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Short enough that "sleep 1" outlasts it, yet meant to leave the scripts that exit at once
    // time to report their status.
    velmora::UrlLauncherPlugin launcher{std::chrono::milliseconds(300)};
    std::optional<bool> answer;
    int answers = 0;
    launcher.launchWatched(QUrl::fromLocalFile(page), [&](bool took) {
        answer = took;
        // Counted as well as stored, since a second answer with the same value would otherwise go
        // unseen.
        ++answers;
    });
    QTRY_VERIFY(answer.has_value());
    // Put back before the comparisons, because a failed one returns from the test at once.
    qputenv("PATH", path);
    QCOMPARE(*answer, opened);
    if (!opener.isEmpty()) {
        QFile asked(bin.filePath(QStringLiteral("asked")));
        // The shell creates the file before `echo` fills it, so existence alone is not enough to
        // wait for.
        QTRY_VERIFY(asked.exists() && asked.size() > 0);
        QVERIFY(asked.open(QIODevice::ReadOnly));
        QCOMPARE(asked.readAll().trimmed(), QUrl::fromLocalFile(page).toEncoded());
    }
    // The handler's end, once it comes, answers nothing more; its process goes.
    QTRY_COMPARE_WITH_TIMEOUT(launcher.handlersRunning(), 0, 5000);
    // Checked only after the handler has ended: "sleep 1" exits about 700 ms after its answer was
    // given, and that exit must not answer again.
    QCOMPARE(answers, 1);
}

void PluginsTest::secureStorageWithoutServiceFailsAndWritesNothing()
{
    if (qEnvironmentVariableIsSet("VELMORA_KEYRING_SESSION"))
        QSKIP("a Secret Service is running in this session");
    QTemporaryDir home;
    // Home, data and configuration folders all point into an empty temporary folder, so a secret
    // written to any of them would be found by the search at the end.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    // No socket exists at this address, so the session bus, and any Secret Service on it, is out
    // of reach.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath(QStringLiteral("no-bus")).toUtf8());

    velmora::SecureStoragePlugin storage;
    // Random, so finding it in the error text could only mean that the error repeats the secret.
    const QString secret = QStringLiteral("token-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const auto written = await([&](auto done) { storage.write(QStringLiteral("velmora.k"), secret, done); });
    QVERIFY(written);
    QVERIFY(!written->ok);
    QVERIFY(!written->error.isEmpty());
    QVERIFY(!written->error.contains(secret));
    const auto read = await([&](auto done) { storage.read(QStringLiteral("velmora.k"), done); });
    QVERIFY(read);
    QVERIFY(!read->ok);
    QVERIFY(!read->value);
    // No fallback to a plain file anywhere under the home folder.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // `next()` is called only when a stray file was found, to name that file in the failure
    // message.
    QVERIFY2(!files.hasNext(), qPrintable(files.hasNext() ? files.next() : QString()));
}

void PluginsTest::secureStorageAnswersInOrderOnTheCallersThread()
{
    // The store works on a thread of its own; its answers still come on this thread, one per call,
    // in the order of the calls, whether or not a Secret Service answers in this session.
    velmora::SecureStoragePlugin storage;
    // A fresh key for each run keeps these calls away from entries that a real keyring may already
    // hold.
    const QString key = QStringLiteral("velmora.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QList<int> order;
    QList<bool> onThisThread;
    // Makes a callback that notes its call's number and whether it runs on the test's thread.
    // `call` is captured by value because it is gone once `note` returns, while the lists live
    // until the test ends.
    const auto note = [&](int call) {
        return [&, call](const velmora::SecureStorageService::Result&) {
            order.append(call);
            onThisThread.append(QThread::currentThread() == thread());
        };
    };
    // The four calls are made without waiting in between, so they are pending together and their
    // order is really put to the test.
    storage.read(key, note(1));
    storage.write(key, QStringLiteral("value"), note(2));
    storage.read(key, note(3));
    storage.remove(key, note(4));
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 4, 20000);
    QCOMPARE(order, QList<int>({1, 2, 3, 4}));
    QCOMPARE(onThisThread, QList<bool>({true, true, true, true}));
}

void PluginsTest::secureStorageOutlivesAnInstanceGoneWithCallsInFlight()
{
    // The keyring's thread is shared by every instance for the whole run: an instance that goes
    // with a call in flight is never called back, and the next instance is still answered.
    bool goneAnswered = false;
    // Held by pointer so that the test can destroy it at a chosen moment, before the event loop
    // has had a chance to deliver the answer.
    auto gone = std::make_unique<velmora::SecureStoragePlugin>();
    gone->read(QStringLiteral("velmora.test.gone"),
               [&](const velmora::SecureStorageService::Result&) { goneAnswered = true; });
    gone.reset();
    velmora::SecureStoragePlugin next;
    // The keyring's jobs run one after another: once this answer is in, the first call has ended.
    const auto answer = await([&](auto done) { next.read(QStringLiteral("velmora.test.next"), done); });
    QVERIFY(answer);
    // `next` has been answered by now, so an answer for the destroyed instance would already have
    // come.
    QVERIFY(!goneAnswered);
}

void PluginsTest::secureStorageRoundTrip()
{
    if (!qEnvironmentVariableIsSet("VELMORA_KEYRING_SESSION"))
        QSKIP("needs the private Secret Service of the keyring test entry");
    velmora::SecureStoragePlugin storage;
    const QString key = QStringLiteral("velmora.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces);

    auto missing = await([&](auto done) { storage.read(key, done); });
    // A key that is not there is a successful read without a value, which sets it apart from a
    // failed read. The first test covers a wait that ran out, when there is no result to look
    // into.
    QVERIFY(missing && missing->ok);
    QVERIFY(!missing->value);

    // Quotes, a plus sign, blanks and Arabic letters show that the text comes back exactly as it
    // was stored.
    const QString value = QStringLiteral("{\"accessToken\":\"a\",\"phone\":\"+213 550 00 00 00\",\"name\":\"مطعم\"}");
    auto written = await([&](auto done) { storage.write(key, value, done); });
    QVERIFY(written);
    QVERIFY2(written->ok, qPrintable(written->error));
    auto read = await([&](auto done) { storage.read(key, done); });
    QVERIFY(read && read->ok);
    QCOMPARE(read->value, std::optional<QString>(value));

    auto removed = await([&](auto done) { storage.remove(key, done); });
    QVERIFY(removed && removed->ok);
    // Removal is judged by reading again, not only by its own result: the key must look as it did
    // before the write.
    auto gone = await([&](auto done) { storage.read(key, done); });
    QVERIFY(gone && gone->ok);
    QVERIFY(!gone->value);
    // Removing what is not there is not a failure either.
    auto again = await([&](auto done) { storage.remove(key, done); });
    QVERIFY(again && again->ok);
}

// The file dialogs are widgets and need the QApplication created here, and its event loop delivers
// the answers the tests wait for.
QTEST_MAIN(PluginsTest)
#include "plugins_test.moc"
