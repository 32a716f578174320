/*
 * Runs saving, printing, file picking and the clean-up of old print pages against a throw-away
 * folder, and checks both the answers and what is left on disk. Each row gets fresh folders,
 * environment variables and a registry holding a scripted file selector and URL launcher. Dialog
 * answers come by one of two ways: queued in FileDialogs, which also works in a test run, or from
 * the scripted selector once VELMORA_TEST_RUN is unset. Operations are started as tasks and
 * awaited before their results are read, since the selector answers through the event loop.
 */
#include "plugins/file_selector_service.h"
#include "tests/foundation/platform/scoped_env.h"
#include "tests/support/async_test.h"
#include "tests/support/drain_events.h"
#include "tests/support/fake_url_launcher.h"
#include "tests/support/test_registry.h"
#include "velmora_foundation/core/images/image_error_text.h"
#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_foundation/core/platform/file_export_io.h"
#include "velmora_foundation/core/platform/file_picker_io.h"
#include "velmora_foundation/core/platform/print_pages.h"
#include "velmora_foundation/core/platform/text_file_picker_io.h"
#include "velmora_foundation/core/text/app_l10n.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace velmora;
using velmora::test::FakeUrlLauncher;
using velmora::test::ScopedEnv;

namespace {

// The file-selector plug-in, scripted: it answers `answer` from the event loop, like a real dialog
// closing, or forgets the request.
class FakeFileSelector final : public FileSelectorService
{
public:
    // One recorded request. For an opened file, save is false and suggestedName stays empty.
    struct Call
    {
        bool save{false};
        QString suggestedName;
        QList<Filter> filters;
    };
    QList<Call> calls;
    // No value means the user cancelled. Set it before the operation starts, because the request
    // takes its own copy.
    std::optional<QString> answer;
    bool dropRequests{false};

    void openFile(const QString&, const QList<Filter>& filters, Done done) override
    {
        // Recorded before answering, so a request that is then dropped still counts as a call.
        calls.append({false, QString(), filters});
        respond(std::move(done));
    }
    void saveFile(const QString&, const QString& suggestedName, const QList<Filter>& filters, Done done) override
    {
        calls.append({true, suggestedName, filters});
        respond(std::move(done));
    }

private:
    void respond(Done done)
    {
        // Returning here destroys this copy of the callback uncalled. The waiting operation has to
        // notice that and end, or the row would wait for an answer that cannot come.
        if (dropRequests)
            return;
        // The answer comes after the request has returned, never from inside it. The lambda holds
        // copies and does not use this object, so replacing the registry before the timer fires
        // leaves it nothing dangling.
        QTimer::singleShot(1, QCoreApplication::instance(), [done, answer = answer] { done(answer); });
    }
};

// Flattens filters into one comparable text: label, colon, extensions joined by commas, with a
// semicolon between filters. One filter for csv gives "CSV:csv", and no filters give an empty
// string.
QString filtersText(const QList<FileSelectorService::Filter>& filters)
{
    QStringList parts;
    for (const auto& filter : filters)
        parts.append(filter.label + ":" + filter.extensions.join(','));
    return parts.join(';');
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // WriteOnly creates the file or empties an existing one. A missing parent folder is not
    // created and gives false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An unreadable file and an empty one both come back as empty bytes, so callers compare with
    // content that is not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Moves a file's or folder's modification time back by `seconds`.
bool age(const QString& path, qint64 seconds)
{
    // Call this after the last write to the path: writing to a file, or adding an entry to a
    // folder, sets its time to the present again.
    const qint64 when = QDateTime::currentSecsSinceEpoch() - seconds;
    // The two entries are access and modification time, both set to the same whole second. A path
    // that does not exist makes utimes fail, and the result is false.
    const timeval times[2] = {{static_cast<time_t>(when), 0}, {static_cast<time_t>(when), 0}};
    return ::utimes(QFile::encodeName(path).constData(), times) == 0;
}

QStringList printFolders(const QString& root)
{
    return QDir(root).entryList({"velmora-print-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// In seconds, the unit that age() takes.
constexpr qint64 hour = 60 * 60;

} // namespace

// QtTest calls init and cleanup around each row of each test, so nothing a row changes in the
// members or on disk reaches the next. A slot ending in _data fills the table for the slot of the
// same name.
class FileExportTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Queued answers and the last request are kept in FileDialogs itself, not in this object,
        // so a row that failed midway could leave some behind.
        FileDialogs::resetTestHooks();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Made by default, so the row that needs a profile without Downloads has to remove it.
        QVERIFY(QDir(m_dir->path()).mkpath("profile/Downloads"));
        QVERIFY(QDir(m_dir->path()).mkpath("tmp"));
        QVERIFY(QDir(m_dir->path()).mkpath("out"));
        // Marks the process as a test run. Tests that want the plug-in path lift this with a local
        // ScopedEnv, which ends with the test function and so before cleanup drops this one.
        m_marker = std::make_unique<ScopedEnv>("VELMORA_TEST_RUN", QByteArray("1"));
        m_profile = std::make_unique<ScopedEnv>("USERPROFILE", QFile::encodeName(path("profile")));
        // Sends temporary files into this row's folder, where print pages can be counted without
        // meeting those of other programs.
        m_tmp = std::make_unique<ScopedEnv>("TMPDIR", QFile::encodeName(path("tmp")));
        m_registry = std::make_unique<test::TestRegistry>();
        // The registry owns the service; the raw pointer is kept only to script it and to read its
        // calls.
        m_selector = m_registry->registerService(std::make_unique<FakeFileSelector>());
        m_launcher = m_registry->registerService(std::make_unique<FakeUrlLauncher>());
    }
    void cleanup()
    {
        // Undoes init in reverse. The services go first, then the variables that name the folders,
        // and the folders themselves last.
        FileDialogs::resetTestHooks();
        m_registry.reset();
        m_tmp.reset();
        m_profile.reset();
        m_marker.reset();
        m_dir.reset();
    }

    void testRunDoesNothingWithoutATestAnswer()
    {
        // The selector is ready to answer, so a request that wrongly reached it would leave a call
        // and a report.csv to find below.
        m_selector->answer = path("out/report.csv");
        QVERIFY(!canExportFiles());
        QVERIFY(!canPickImages());
        QVERIFY(!canPickTextFile());

        auto saved = test::start(downloadBytes("report.csv", "a;b\n", "fr"));
        auto printed = test::start(printHtml("<html><body>x</body></html>"));
        auto image = test::start(pickImage());
        auto text = test::start(pickTextFile());
        VM_AWAIT(saved);
        VM_AWAIT(printed);
        VM_AWAIT(image);
        VM_AWAIT(text);
        // The outer optional says that the task delivered a result, the inner value that nothing
        // was saved. Comparing both tells a refusal from a task that ended without an answer.
        QCOMPARE(saved->value, std::optional<bool>(false));
        QCOMPARE(printed->value, std::optional<bool>(false));
        // Looks like a cancelled dialog: a result is there, but it holds neither a picture nor a
        // reason to show the user.
        QVERIFY(image->value && !image->value->image && image->value->refusal == ImageError::none);
        QVERIFY(text->value && !text->value->file && !text->value->tooLarge);

        QVERIFY(m_selector->calls.isEmpty());
        QVERIFY(m_launcher->launched.isEmpty());
        QVERIFY(!QFile::exists(path("out/report.csv")));
        QVERIFY(printFolders(path("tmp")).isEmpty());
    }

    void saveOffersTheNamesOwnExtension_data()
    {
        QTest::addColumn<QString>("fileName");
        // The extension is what follows the last point: "report.2026-12.png" gives png, not
        // "2026-12.png". The label is upper-cased while the extension keeps its spelling, so
        // "Poster.Png" gives "PNG:Png". With nothing after a point there is no filter at all.
        QTest::addColumn<QString>("filters");
        QTest::newRow("csv") << "stock.csv" << QString("CSV:csv");
        QTest::newRow("several points") << "report.2026-12.png" << QString("PNG:png");
        QTest::newRow("extension as written") << "Poster.Png" << QString("PNG:Png");
        QTest::newRow("no point") << "materials" << QString();
        QTest::newRow("ends with a point") << "materials." << QString();
    }
    void saveOffersTheNamesOwnExtension()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, filters);
        // A test answer drives the save also in a test run, and makes it available.
        FileDialogs::setNextFileName(path("out/saved"));
        QVERIFY(canExportFiles());

        auto saved = test::start(downloadBytes(fileName, "a;b\n", "fr"));
        VM_AWAIT(saved);
        QCOMPARE(saved->value, std::optional<bool>(true));
        // The chosen path is used exactly as answered: "saved" gets no extension added from the
        // suggested name.
        QCOMPARE(readFile(path("out/saved")), QByteArray("a;b\n"));
        // Titled in the interface's language, not by the toolkit.
        QCOMPARE(FileDialogs::lastRequest()->title, QStringLiteral("Enregistrer le fichier"));

        const auto request = FileDialogs::lastRequest();
        QVERIFY(request);
        QCOMPARE(request->kind, FileDialogs::Kind::Save);
        QCOMPARE(request->suggestedName, fileName);
        QCOMPARE(filtersText(request->filters), filters);
        // A queued answer serves one request and is then used up.
        QVERIFY(!FileDialogs::hasNextAnswer());
        QVERIFY(m_selector->calls.isEmpty());
    }

    void saveStartsInDownloadsOfTheProfile_data()
    {
        QTest::addColumn<bool>("hasProfile");
        QTest::addColumn<bool>("hasDownloads");
        // Relative to the row's folder; an empty text means that no starting folder is offered.
        QTest::addColumn<QString>("startFolder");
        QTest::newRow("profile with Downloads") << true << true << "profile/Downloads";
        QTest::newRow("profile without Downloads") << true << false << "profile";
        QTest::newRow("no profile") << false << false << "";
    }
    void saveStartsInDownloadsOfTheProfile()
    {
        QFETCH(bool, hasProfile);
        QFETCH(bool, hasDownloads);
        QFETCH(QString, startFolder);
        if (!hasDownloads)
            QVERIFY(QDir(path("profile/Downloads")).removeRecursively());
        std::optional<ScopedEnv> noProfile;
        std::optional<ScopedEnv> noHome;
        // HOME goes as well, so that neither variable can name a folder to start in.
        if (!hasProfile) {
            noProfile.emplace("USERPROFILE", std::nullopt);
            noHome.emplace("HOME", std::nullopt);
        }
        // Cancelling is enough here: the request is recorded before the answer matters, and
        // nothing needs to be written.
        FileDialogs::setNextCancel();

        auto saved = test::start(downloadBytes("stock.csv", "x", "fr"));
        VM_AWAIT(saved);
        QCOMPARE(saved->value, std::optional<bool>(false));
        const auto request = FileDialogs::lastRequest();
        QVERIFY(request);
        // The empty case is kept away from path(), which would turn it into the temporary folder's
        // own path.
        QCOMPARE(request->startFolder, startFolder.isEmpty() ? QString() : path(startFolder));
    }

    void saveThroughThePlugin()
    {
        ScopedEnv desktop("VELMORA_TEST_RUN", std::nullopt);
        QVERIFY(canExportFiles());
        // The old content is longer on purpose. Writing "new" over it without emptying the file
        // would leave "new content that is longer".
        QVERIFY(writeFile(path("out/stock.csv"), "old content that is longer"));
        m_selector->answer = path("out/stock.csv");

        auto saved = test::start(downloadBytes("stock.csv", "new", "fr"));
        VM_AWAIT(saved);
        QCOMPARE(saved->value, std::optional<bool>(true));
        QCOMPARE(readFile(path("out/stock.csv")), QByteArray("new"));

        // One save must ask once; a second dialog would show up here as a second call.
        QCOMPARE(m_selector->calls.size(), 1);
        const auto& call = m_selector->calls.first();
        QVERIFY(call.save);
        // The plug-in gets the starting folder in front of the suggested name.
        QCOMPARE(call.suggestedName, QDir(path("profile/Downloads")).filePath("stock.csv"));
        QCOMPARE(filtersText(call.filters), QString("CSV:csv"));
    }

    void saveFails_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("user cancels") << "cancel";
        QTest::newRow("plug-in forgets the request") << "drop";
        QTest::newRow("no file-selector plug-in") << "missing";
        QTest::newRow("folder does not exist") << "no folder";
        QTest::newRow("path is a folder") << "folder";
    }
    void saveFails()
    {
        QFETCH(QString, how);
        ScopedEnv desktop("VELMORA_TEST_RUN", std::nullopt);
        m_selector->answer = path("out/stock.csv");
        // Each branch spoils one condition of a save that would otherwise succeed. The "missing"
        // branch swaps in an empty registry and thereby destroys the selector, so m_selector must
        // not be used after it.
        if (how == "cancel")
            m_selector->answer.reset();
        else if (how == "drop")
            m_selector->dropRequests = true;
        else if (how == "missing")
            m_registry = std::make_unique<test::TestRegistry>();
        else if (how == "no folder")
            m_selector->answer = path("missing/stock.csv");
        else if (how == "folder")
            m_selector->answer = path("out");

        auto saved = test::start(downloadBytes("stock.csv", "x", "fr"));
        VM_AWAIT(saved);
        // All five causes give the same plain false. The checks below add that no file was left
        // behind and that a missing folder was not created for the save.
        QCOMPARE(saved->value, std::optional<bool>(false));
        QVERIFY(!QFile::exists(path("out/stock.csv")));
        QVERIFY(!QFile::exists(path("missing/stock.csv")));
    }

    void printScriptGoesBeforeTheFirstBodyEnd_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        // The page prints itself 600 ms after its load event.
        const QString script =
            "<script>window.addEventListener('load',function(){setTimeout(function(){window.print();},"
            "600);});</script>";
        QTest::newRow("document") << QString("<html><body>x</body></html>")
                                  << "<html><body>x" + script + "</body></html>";
        // Only the first body end counts, and the script goes in once. Without one, as in the
        // fragment and the empty text, it is appended at the end.
        QTest::newRow("two body ends") << QString("a</body>b</body>") << "a" + script + "</body>b</body>";
        QTest::newRow("fragment") << QString("<p>x</p>") << "<p>x</p>" + script;
        QTest::newRow("empty") << "" << script;
    }
    void printScriptGoesBeforeTheFirstBodyEnd()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(withPrintScript(html), expected);
    }

    void printWritesATemporaryPageAndOpensIt()
    {
        ScopedEnv desktop("VELMORA_TEST_RUN", std::nullopt);
        // Arabic text makes an encoding slip visible: the file must hold the UTF-8 bytes of the
        // page.
        const QString html = QString::fromUtf8("<html><body>إيصال 1200 DA</body></html>");

        auto first = test::start(printHtml(html));
        VM_AWAIT(first);
        QCOMPARE(first->value, std::optional<bool>(true));
        QCOMPARE(m_launcher->launched.size(), 1);
        const QUrl url = m_launcher->launched.first();
        QVERIFY(url.isLocalFile());
        const QFileInfo page(url.toLocalFile());
        QCOMPARE(page.fileName(), QString("print.html"));
        // Rebuilds the folder's path from its last name alone, which holds only if it lies
        // directly in the temporary folder and not deeper.
        QCOMPARE(page.dir().absolutePath(), QDir(path("tmp")).filePath(page.dir().dirName()));
        QVERIFY(page.dir().dirName().startsWith("velmora-print-"));
        QCOMPARE(readFile(page.filePath()), withPrintScript(html).toUtf8());

        // Every print gets a folder of its own.
        auto second = test::start(printHtml(html));
        VM_AWAIT(second);
        QCOMPARE(second->value, std::optional<bool>(true));
        QCOMPARE(m_launcher->launched.size(), 2);
        // The file name is print.html both times, so differing addresses mean differing folders,
        // and the second print cannot overwrite a page the browser is still reading.
        QVERIFY(m_launcher->launched.at(1) != url);
        QCOMPARE(printFolders(path("tmp")).size(), 2);
    }

    void printFailsWhenNothingOpensThePage()
    {
        ScopedEnv desktop("VELMORA_TEST_RUN", std::nullopt);
        // The launcher turns the address down at once, in contrast to the next case, where it
        // accepts first.
        m_launcher->accepts = false;
        auto refused = test::start(printHtml("<p>x</p>"));
        VM_AWAIT(refused);
        QCOMPARE(refused->value, std::optional<bool>(false));

        // A browser that starts, then refuses to run.
        m_launcher->accepts = true;
        m_launcher->givesUp = true;
        auto gaveUp = test::start(printHtml("<p>x</p>"));
        VM_AWAIT(gaveUp);
        QCOMPARE(gaveUp->value, std::optional<bool>(false));

        // The old registry takes the launcher with it, so m_launcher is not to be touched from
        // here on.
        m_registry = std::make_unique<test::TestRegistry>(); // no launcher at all
        auto missing = test::start(printHtml("<p>x</p>"));
        VM_AWAIT(missing);
        QCOMPARE(missing->value, std::optional<bool>(false));

        // The temporary folder cannot be made.
        ScopedEnv badTmp("TMPDIR", QFile::encodeName(path("no/such/folder")));
        auto unwritable = test::start(printHtml("<p>x</p>"));
        VM_AWAIT(unwritable);
        QCOMPARE(unwritable->value, std::optional<bool>(false));
    }

    void shareLinkIsNotOffered()
    {
        // Lifted so that the refusal below cannot be put down to the test-run marker.
        ScopedEnv desktop("VELMORA_TEST_RUN", std::nullopt);
        auto shared = test::start(shareLink("https://example.test/invite"));
        VM_AWAIT(shared);
        QCOMPARE(shared->value, std::optional<bool>(false));
    }

    void pickersReadTheChosenFile_data()
    {
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("throughPlugin");
        QTest::addColumn<QString>("filters");
        QTest::newRow("image, test answer") << true << false << "Images:jpg,jpeg,png,webp";
        QTest::newRow("image, plug-in") << true << true << "Images:jpg,jpeg,png,webp";
        QTest::newRow("text, test answer") << false << false << "CSV:csv,txt,tsv,xlsx";
        QTest::newRow("text, plug-in") << false << true << "CSV:csv,txt,tsv,xlsx";
    }
    void pickersReadTheChosenFile()
    {
        QFETCH(bool, image);
        QFETCH(bool, throughPlugin);
        QFETCH(QString, filters);
        // The length is given because the content holds a zero byte, at which a plain literal
        // would be cut off: 8 signature bytes, the zero and the 6 letters of "binary" make 15.
        const QByteArray bytes("\x89PNG\r\n\x1a\n\0binary", 15);
        // The extension is in neither filter list, so a picker that refused files by their name
        // would fail here.
        QVERIFY(writeFile(path("out/chosen.file"), bytes));
        std::optional<ScopedEnv> desktop;
        // Both ways must give the same name, bytes and recorded request. Only the source of the
        // answer differs.
        if (throughPlugin) {
            desktop.emplace("VELMORA_TEST_RUN", std::nullopt);
            m_selector->answer = path("out/chosen.file");
        } else {
            FileDialogs::setNextFileName(path("out/chosen.file"));
        }

        QString name;
        QByteArray read;
        if (image) {
            QVERIFY(canPickImages());
            auto picked = test::start(pickImage());
            VM_AWAIT(picked);
            QVERIFY(picked->value && picked->value->image);
            name = picked->value->image->name;
            read = picked->value->image->bytes;
        } else {
            QVERIFY(canPickTextFile());
            auto picked = test::start(pickTextFile());
            VM_AWAIT(picked);
            QVERIFY(picked->value && picked->value->file);
            name = picked->value->file->name;
            read = picked->value->file->bytes;
        }
        // The name comes without its folder.
        QCOMPARE(name, QString("chosen.file"));
        QCOMPARE(read, bytes);
        // The request is recorded whichever way it was answered, so this check serves all four
        // rows.
        const auto request = FileDialogs::lastRequest();
        QVERIFY(request);
        QCOMPARE(request->kind, FileDialogs::Kind::Open);
        QCOMPARE(filtersText(request->filters), filters);
        if (throughPlugin) {
            QCOMPARE(m_selector->calls.size(), 1);
            // Shows that the request went through openFile and not saveFile.
            QVERIFY(!m_selector->calls.first().save);
        }
    }

    void pickersGiveNothing_data()
    {
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("image, cancelled") << true << true;
        QTest::newRow("image, unreadable") << true << false;
        QTest::newRow("text, cancelled") << false << true;
        QTest::newRow("text, unreadable") << false << false;
    }
    void pickersGiveNothing()
    {
        QFETCH(bool, image);
        QFETCH(bool, cancel);
        // The other branch answers with a path where no file was ever made, so the dialog succeeds
        // and the reading fails.
        if (cancel)
            FileDialogs::setNextCancel();
        else
            FileDialogs::setNextFileName(path("out/gone.png"));
        if (image) {
            auto picked = test::start(pickImage());
            VM_AWAIT(picked);
            // For pictures, both rows ask only that a result arrives without an image.
            QVERIFY(picked->value && !picked->value->image);
        } else {
            auto picked = test::start(pickTextFile());
            VM_AWAIT(picked);
            QVERIFY(picked->value && !picked->value->file && !picked->value->tooLarge);
            // A file gone before it was read is told, not taken for a cancel.
            QCOMPARE(picked->value->unreadable, !cancel);
        }
    }

    // A picture to upload is judged before it is read: by its size on disk, then by its first bytes
    // (whatever its name says); one the platform would refuse is not read at all.
    void anUploadPictureIsJudgedBeforeItIsRead_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<ImageError>("refusal");
        const QByteArray png("\x89PNG\r\n\x1A\n", 8);
        // The limit is inclusive: exactly maxUploadImageBytes is taken, one byte more is refused
        // although its first bytes are right.
        QTest::newRow("PNG at the limit") << png << maxUploadImageBytes << ImageError::none;
        QTest::newRow("one byte more") << png << maxUploadImageBytes + 1 << ImageError::tooLarge;
        QTest::newRow("200 MB JPEG") << QByteArray("\xFF\xD8\xFF\xE0") << qint64(200) * 1024 * 1024
                                     << ImageError::tooLarge;
        // The size field inside holds zero bytes, hence the explicit 16: "RIFF", four bytes of
        // size, "WEBP" and "VP8 ".
        QTest::newRow("WEBP") << QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16) << qint64(64) << ImageError::none;
        QTest::newRow("a PDF named .jpg") << QByteArray("%PDF-1.7") << qint64(64) << ImageError::unsupported;
        // With no first bytes to recognise, an empty file counts as an unsupported kind, not as an
        // unreadable one.
        QTest::newRow("empty") << QByteArray() << qint64(0) << ImageError::unsupported;
    }
    void anUploadPictureIsJudgedBeforeItIsRead()
    {
        QFETCH(QByteArray, head);
        QFETCH(qint64, size);
        QFETCH(ImageError, refusal);
        QVERIFY(writeFile(path("out/big.jpg"), head));
        // Lengthening the file fills it with zero bytes after the head, so the 200 MB row never
        // needs a buffer of that size.
        QVERIFY(QFile::resize(path("out/big.jpg"), size));
        FileDialogs::setNextFileName(path("out/big.jpg"));
        auto picked = test::start(pickImage());
        VM_AWAIT(picked);
        QVERIFY(picked->value);
        QCOMPARE(picked->value->refusal, refusal);
        // A picture and a refusal exclude each other: exactly one of them is present.
        QCOMPARE(picked->value->image.has_value(), refusal == ImageError::none);
        if (picked->value->image) {
            QCOMPARE(picked->value->image->name, QStringLiteral("big.jpg"));
            // The whole file must arrive, not just the first bytes used to judge it.
            QCOMPARE(picked->value->image->bytes.size(), size);
        }
    }

    // A named pipe named like a picture blocks whoever opens it until something writes to it. On a
    // machine of one core (a shared pool of one thread) it is refused at once, unopened, with a
    // message; the window goes on answering, and a picture picked next loads.
    void aPictureThatWouldBlockIsRefusedUnopened()
    {
        // The pool is shared by the whole process, so its size is remembered here and put back by
        // the guard below.
        const int threads = QThreadPool::globalInstance()->maxThreadCount();
        // With a single thread, one read stuck on the pipe would hold up all later work in the
        // pool.
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        const QString pipe = path("out/camera.jpg");
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // Whatever still waits on the pipe at the end is let go: opened for writing, then closed.
        const auto release = qScopeGuard([pipe, threads] {
            // Opening the writing end frees a reader stuck in open, and closing it gives that
            // reader an end of file. O_NONBLOCK matters: with no reader waiting, the open fails at
            // once instead of hanging the test itself. As a scope guard, this runs also when a
            // check below returns early.
            if (const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK); writer >= 0)
                ::close(writer);
            QThreadPool::globalInstance()->setMaxThreadCount(threads);
        });
        int ticks = 0;
        QTimer ticker;
        // The timer fires only while the event loop turns, so the count shows that the thread was
        // not held up. The ticker is declared after the counter and therefore destroyed before it.
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start(5);

        FileDialogs::setNextFileName(pipe);
        auto blocked = test::start(pickImage());
        // Has its own limit of three seconds, so a pick that hangs is reported as a failure of
        // this test.
        QTRY_VERIFY_WITH_TIMEOUT(blocked->done, 3000);
        QVERIFY(blocked->value && !blocked->value->image);
        QCOMPARE(imageErrorText(AppL10n::of(QStringLiteral("fr")), blocked->value->refusal),
                 QStringLiteral("La photo n'a pas pu être lue à temps : choisissez-en une autre"));
        // The refusal may come before three ticks have passed, so the count is given time to get
        // there.
        QTRY_VERIFY(ticks >= 3);

        QVERIFY(writeFile(path("out/dish.png"), QByteArray("\x89PNG\r\n\x1A\n....", 12)));
        FileDialogs::setNextFileName(path("out/dish.png"));
        auto next = test::start(pickImage());
        // Still with one thread in the pool: had the first pick left it waiting on the pipe, this
        // one could not finish.
        QTRY_VERIFY_WITH_TIMEOUT(next->done, 3000);
        QVERIFY(next->value && next->value->image);
        QCOMPARE(next->value->image->bytes.size(), 12);
    }

    // A table file is held whole in memory: one above the limit is refused unread.
    void aTextFileAboveTheLimitIsRefused_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("taken");
        // The limit itself is allowed; refusal starts at one byte above it.
        QTest::newRow("at the limit") << maxTextFileBytes << true;
        QTest::newRow("one byte more") << maxTextFileBytes + 1 << false;
    }
    void aTextFileAboveTheLimitIsRefused()
    {
        QFETCH(qint64, size);
        QFETCH(bool, taken);
        // The bytes are plain x's, not a real workbook: the picker judges the size and leaves the
        // content alone. The upper-case extension has to come back unchanged in the name.
        QVERIFY(writeFile(path("out/big.XLSX"), QByteArray(size, 'x')));
        FileDialogs::setNextFileName(path("out/big.XLSX"));
        auto picked = test::start(pickTextFile());
        VM_AWAIT(picked);
        QVERIFY(picked->value);
        QCOMPARE(picked->value->tooLarge, !taken);
        QCOMPARE(picked->value->file.has_value(), taken);
        if (taken)
            QCOMPARE(picked->value->file->name, QStringLiteral("big.XLSX"));
    }

    void oldPrintPagesAreRemoved()
    {
        const QString tmp = path("tmp");
        // The texts are only labels; the ages are set below. The three pages lie in separate
        // folders.
        const auto fresh = writePrintPage(tmp, "<p>today</p>");
        const auto old = writePrintPage(tmp, "<p>two days ago</p>");
        const auto shared = writePrintPage(tmp, "<p>old, folder holds more</p>");
        QVERIFY(fresh && old && shared);
        // 23 hours and 25 hours sit on either side of the age at which a page is removed.
        QVERIFY(age(*fresh, 23 * hour));
        QVERIFY(age(*old, 48 * hour));
        // Only the page is aged. Its folder was made just now and changes again when notes.txt is
        // added, so the page's own time has to decide.
        QVERIFY(age(*shared, 25 * hour));
        const QString sharedFolder = QFileInfo(*shared).absolutePath();
        QVERIFY(writeFile(QDir(sharedFolder).filePath("notes.txt"), "not ours"));
        // Old enough to go if age alone counted; it must stay because it is not a print page.
        QVERIFY(age(QDir(sharedFolder).filePath("notes.txt"), 48 * hour));

        // A folder whose page was never written, and things that only look like print pages.
        QVERIFY(QDir(tmp).mkdir("velmora-print-empty"));
        // There is no page to take the age from, so the folder itself is made old.
        QVERIFY(age(QDir(tmp).filePath("velmora-print-empty"), 48 * hour));
        QVERIFY(QDir(path("out")).mkdir("elsewhere"));
        QVERIFY(writeFile(path("out/elsewhere/print.html"), "<p>x</p>"));
        QVERIFY(age(path("out/elsewhere/print.html"), 48 * hour));
        // The link's name matches and the page behind it is old. Following it would delete a file
        // outside the temporary folder.
        QVERIFY(QFile::link(path("out/elsewhere"), QDir(tmp).filePath("velmora-print-link")));
        QVERIFY(QDir(tmp).mkdir("other"));
        // The reverse case: the right file name and age, but in a folder whose name does not
        // match.
        QVERIFY(writeFile(QDir(tmp).filePath("other/print.html"), "<p>x</p>"));
        QVERIFY(age(QDir(tmp).filePath("other/print.html"), 48 * hour));

        auto removed = test::start(removeOldPrintPages(tmp, QDateTime::currentDateTime()));
        VM_AWAIT(removed);
        // The expected answer is 2, although three folders are touched: one goes with its page,
        // one loses its page but stays, and the empty one goes.
        QCOMPARE(removed->value, std::optional<int>(2));

        QVERIFY(QFile::exists(*fresh));
        QVERIFY(!QFile::exists(*old));
        QVERIFY(!QFileInfo::exists(QFileInfo(*old).absolutePath()));
        QVERIFY(!QFile::exists(*shared));
        // Its presence also proves that the folder was kept, since a folder is removed only when
        // nothing else is in it.
        QVERIFY(QFile::exists(QDir(sharedFolder).filePath("notes.txt")));
        QVERIFY(!QFileInfo::exists(QDir(tmp).filePath("velmora-print-empty")));
        QVERIFY(QFile::exists(path("out/elsewhere/print.html")));
        // Asks about the link itself; a plain existence check would look at its target.
        QVERIFY(QFileInfo(QDir(tmp).filePath("velmora-print-link")).isSymLink());
        QVERIFY(QFile::exists(QDir(tmp).filePath("other/print.html")));
    }

    void startUpCleansTheTemporaryFolderOutsideTestRuns()
    {
        const auto old = writePrintPage(path("tmp"), "<p>x</p>");
        QVERIFY(old);
        // Well past the removal age, so only the marker or the delay can explain why the page is
        // still there.
        QVERIFY(age(*old, 48 * hour));

        // No delay, so the test-run marker is the only thing that can hold the clean-up back.
        cleanUpPrintPagesAtStart(std::chrono::milliseconds{0});
        // A test run deletes nothing: a clean-up started would have ended once its timer, the
        // workers and its answer have run.
        drainPostedEvents();
        QThreadPool::globalInstance()->waitForDone();
        drainPostedEvents();
        QVERIFY(QFile::exists(*old));

        ScopedEnv desktop("VELMORA_TEST_RUN", std::nullopt);
        // The start's own clean-up waits until the first screens are up: nothing is listed yet.
        cleanUpPrintPagesAtStart();
        // The same three steps as above: the first drain lets a due timer start its work, the wait
        // lets the workers finish, and the second drain delivers their answer.
        drainPostedEvents();
        QThreadPool::globalInstance()->waitForDone();
        drainPostedEvents();
        QVERIFY(QFile::exists(*old));
        // Same call as the first one in this test, now with the marker lifted: this time the page
        // has to go.
        cleanUpPrintPagesAtStart(std::chrono::milliseconds{0});
        // The removal does not happen within the call, so the check is repeated until the page is
        // gone or the time runs out.
        QTRY_VERIFY(!QFile::exists(*old));
    }

private:
    // Usable only between init and cleanup, while m_dir exists.
    QString path(const QString& relative) const { return QDir(m_dir->path()).filePath(relative); }

    // Held by pointer so that init and cleanup decide when each is made and ended, row by row,
    // while the test object lives on.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScopedEnv> m_marker;
    std::unique_ptr<ScopedEnv> m_profile;
    std::unique_ptr<ScopedEnv> m_tmp;
    std::unique_ptr<test::TestRegistry> m_registry;
    // Both are borrowed from m_registry and become invalid as soon as it is replaced or reset;
    // init sets them anew.
    FakeFileSelector* m_selector{nullptr};
    FakeUrlLauncher* m_launcher{nullptr};
};

// Supplies a QCoreApplication without a window system. The scripted selector needs that object and
// its event loop to deliver its answers.
QTEST_GUILESS_MAIN(FileExportTest)
#include "file_export_test.moc"
