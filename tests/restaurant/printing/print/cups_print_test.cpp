// Prints through a real CUPS server with a PDF printer: a private cupsd on a socket in a temporary
// folder, its configuration and spool there too. The PDF printer writes into the submitting user's
// ~/PDF; each test print carries a token of its own in its title, so that the file is found and
// removed again whatever else prints there.

#include "tests/restaurant/printing/print/ticket_fixtures.h"
#include "tests/support/async_test.h"
#include "tests/support/fake_platform.h"
#include "velmora_foundation/core/platform/program_library.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/printing/domain/ticket_doc.h"
#include "velmora_restaurant/printing/ui/print_dialog.h"
#include "velmora_restaurant/printing/ui/thermal_print_io.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// The queue that lpadmin adds in initTestCase. The printing tests reach it along two roads: as the
// stored printer passed in, or as the choice set for the print window.
const QString kPrinter = QStringLiteral("VelmoraTicketPdf");

// Takes the home folder from the password database by the real user id, so a HOME changed for the
// test run does not move the folder that printAndWait searches. QDir::homePath(), which follows
// HOME, is the fallback when the database has no entry.
QString homeOfUser()
{
    const passwd* entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_dir) : QDir::homePath();
}

// Empties an existing file first. The result is true when the file opened and write() took as many
// bytes as the UTF-8 text holds; bytes are compared, not characters, since an accented letter
// takes two.
bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// Runs a program and waits up to 60 seconds for its end, blocking the caller meanwhile. Output and
// error text come back as one string, so that a message from lpadmin can go straight into the
// failure text of a check.
QString run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    process.waitForFinished(60000);
    // A crash is reported as -1, so that a caller comparing with 0 does not take it for success.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAll());
}

// A grey-scale PGM as written by pdftoppm -gray: width, height and one byte a pixel.
struct Gray
{
    int width{0};
    int height{0};
    // Rows follow each other from the top without padding: pixel (x, y) is at y * width + x.
    QByteArray pixels;
};

// Splits the header into four fields at white space: the mark P5, the width, the height and the
// greatest grey value. A header "P5 2 1 255" with two bytes behind it gives width 2, height 1 and
// two pixels. With another mark or too few fields the result keeps width 0, which the caller
// checks for.
Gray readPgm(const QByteArray& data)
{
    Gray gray;
    QList<QByteArray> fields;
    qsizetype at = 0;
    while (fields.size() < 4 && at < data.size()) {
        while (at < data.size() && QChar(data.at(at)).isSpace())
            ++at;
        qsizetype end = at;
        while (end < data.size() && !QChar(data.at(end)).isSpace())
            ++end;
        fields.append(data.mid(at, end - at));
        at = end;
    }
    if (fields.size() < 4 || fields.at(0) != "P5")
        return gray;
    gray.width = fields.at(1).toInt();
    gray.height = fields.at(2).toInt();
    // Here `at` stands on the one white space character that ends the header, so the pixels start
    // a byte later. Skipping white space in a loop instead would swallow dark pixels whose value
    // happens to be that of a space or line break. The product is taken in qsizetype so that a
    // large page does not overflow an int.
    gray.pixels = data.mid(at + 1, qsizetype(gray.width) * gray.height);
    return gray;
}

} // namespace

class CupsPrintTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The order counts: required programs are looked for first, then come the folders, the two
    // configuration files, the start of cupsd and last the queue, which needs a listening server.
    // What the machine lacks or forbids ends in a skip, which leaves out all the tests; a failed
    // step of the test's own, such as writing a file or adding the queue, is a failure.
    void initTestCase()
    {
        // Printing goes through the printers' library as built.
        ProgramLibrary::setFolder(qEnvironmentVariable("VELMORA_LIBRARY_DIR"));
        VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR));
        // Administration programs often lie in /usr/sbin, which an ordinary user's PATH may lack,
        // so the folders are named here.
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/bin"});
        m_lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {"/usr/sbin", "/usr/bin"});
        if (cupsd.isEmpty() || m_lpadmin.isEmpty())
            QSKIP("cupsd or lpadmin is not installed");
        if (!QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")))
            QSKIP("the cups-pdf printer driver is not installed");
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("poppler-utils (pdfinfo, pdftoppm) are not installed");
        QVERIFY(m_dir.isValid());

        const QString root = m_dir.path();
        for (const char* sub : {"conf", "spool", "spool/tmp", "cache", "state", "log"})
            QVERIFY(QDir(root).mkpath(QString::fromLatin1(sub)));
        const bool asRoot = geteuid() == 0;
        if (asRoot) {
            // cupsd drops to lp for its helpers: they must reach the spool and temporary folders.
            for (const char* sub : {"", "/spool", "/spool/tmp", "/cache", "/state", "/log"}) {
                // The empty entry in the list is the temporary folder itself. QTemporaryDir
                // creates it for its owner alone, so without this step the group could not even
                // pass through it to the spool below.
                const QByteArray path = (root + QString::fromLatin1(sub)).toLocal8Bit();
                if (chown(path.constData(), 0, 7) != 0 || chmod(path.constData(), 0775) != 0)
                    QSKIP("cannot hand the temporary folders to the lp group");
            }
        }

        // A Unix socket address holds only about a hundred bytes, so a much deeper path here could
        // keep cupsd from listening.
        m_socket = root + QStringLiteral("/cups.sock");
        // Listen names the socket alone, so no network port is opened and the system's own print
        // server is left as it is. Without authentication, and with /admin and the default policy
        // open, lpadmin can add the queue without being asked for a password.
        QVERIFY(writeFile(root + QStringLiteral("/conf/cupsd.conf"),
                          QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                         "DefaultEncryption Never\nDefaultAuthType None\n"
                                         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                         "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                         "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
                                         "  SubscriptionPrivateAccess all\n  <Limit All>\n    Order deny,allow\n"
                                         "  </Limit>\n</Policy>\n")
                              .arg(m_socket)));
        // The single arg(root) fills every %1 at once. What cupsd writes goes below the temporary
        // folder, Printcap included, so the system's own printcap is not rewritten; the helper
        // programs and data files are still those installed under /usr.
        QString files = QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                                       "CacheDir %1/cache\nStateDir %1/state\nAccessLog %1/log/access_log\n"
                                       "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                       "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nPrintcap %1/state/printcap\n"
                                       "SystemGroup root\nSandboxing Relaxed\n")
                            .arg(root);
        // Changing to another user takes root's rights. Started by an ordinary user, cupsd runs
        // its helpers as that same user and needs no such lines.
        if (asRoot)
            files += QStringLiteral("User lp\nGroup lp\n");
        QVERIFY(writeFile(root + QStringLiteral("/conf/cups-files.conf"), files));

        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground. Otherwise it would move to a background process,
        // m_cupsd would see its own child end, and neither the state check below nor terminate()
        // in cleanupTestCase would concern the real server.
        m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/conf/cupsd.conf"),
                              QStringLiteral("-s"), root + QStringLiteral("/conf/cups-files.conf")});
        if (!m_cupsd.waitForStarted(10000))
            QSKIP("cupsd cannot start");
        // Either event ends the wait. Waiting for the socket alone would use up the 15 seconds and
        // then fail where cupsd has already given up, a case that is meant to be skipped.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_socket) || m_cupsd.state() == QProcess::NotRunning, 15000);
        if (m_cupsd.state() == QProcess::NotRunning) {
            // cupsd may report a startup error on its console or in its log file, so the skip
            // message draws on both.
            const QString log = QString::fromLocal8Bit(m_cupsd.readAll()) + errorLog();
            QSKIP(qPrintable(QStringLiteral("cupsd cannot run as this user: ") + log.left(400)));
        }

        // For lpadmin and for this program's own printing alike.
        qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
        int code = -1;
        // run() hands this process's environment on, so CUPS_SERVER has to be set before this
        // call, or lpadmin would address the system's server. The place of -E matters too: after
        // -p it enables the queue and lets it accept jobs, while before -p it asks for encryption.
        const QString added =
            run(m_lpadmin, {"-p", kPrinter, "-E", "-v", "cups-pdf:/", "-P", "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"},
                &code);
        QVERIFY2(code == 0, qPrintable(added + errorLog()));
        m_ready = true;
    }

    void cleanupTestCase()
    {
        // The state is NotRunning when initTestCase skipped before starting cupsd or when cupsd
        // ended by itself. Otherwise it is asked to stop, so that it can end its helpers, and
        // killed only after ten seconds without an answer.
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000)) {
                m_cupsd.kill();
                m_cupsd.waitForFinished(5000);
            }
        }
        // These files lie in the user's home, so removing the temporary folder does not cover
        // them.
        for (const QString& file : std::as_const(m_outputs))
            QFile::remove(file);
    }

    // Looks for the queue by name among the listed printers, so further entries would not break
    // the test.
    void listsTheInstalledPrinter()
    {
        auto listing = start(queryPrinters());
        VM_AWAIT(listing);
        QVERIFY(listing->value->names.contains(kPrinter));
    }

    // An 80 mm ticket through the printing road of this system, its logo fetched: one page with
    // the ticket 72 mm wide, centred on the printable area.
    void printsAnEightyMillimetreTicket()
    {
        FakePlatform server;
        QImage picture(60, 20, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        server.on("GET", "/logo.png", FakeResponse::raw(200, png, "image/png"));

        const QString token = newToken();
        const QString html = ticketHtml("fr", 80, receiptBody("fr", server.baseUrl() + "/logo.png"), "#t" + token);
        const QString pdf = printAndWait(html, kPrinter, token);
        QVERIFY(!pdf.isEmpty());
        // One print fetches the logo exactly once: 0 would mean a ticket printed without it, 2 a
        // needless second request.
        QCOMPARE(server.count("GET", "/logo.png"), 1);
        QCOMPARE(pageCount(pdf), 1);

        // At 254 dpi one pixel is 0.1 mm.
        run("pdftoppm", {"-gray", "-r", "254", "-f", "1", "-l", "1", "-singlefile", pdf, m_dir.filePath("page")});
        // -singlefile keeps pdftoppm from adding a page number, so the name is exactly page.pgm.
        QFile file(m_dir.filePath("page.pgm"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Gray page = readPgm(file.readAll());
        QVERIFY(page.width > 0);
        // Both start beyond the opposite edge, and each dark pixel pulls them outwards. On a blank
        // page they stay there, which makes the width below zero or less and fails the check.
        int left = page.width;
        int right = -1;
        for (int y = 0; y < page.height; ++y) {
            const char* row = page.pixels.constData() + qsizetype(y) * page.width;
            for (int x = 0; x < page.width; ++x) {
                // Where char is signed, a white pixel of 255 would read as -1 and count as ink
                // without the cast. The limit of 128 leaves the pale edge pixels of smoothed text
                // out.
                if (uchar(row[x]) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // Both end pixels belong to the ticket, hence the + 1: left 40 and right 759 give 720
        // pixels, 72.0 mm. On a page 800 pixels wide their middle is 399.5 against 400, so the
        // ticket is -0.05 mm off centre; a positive value means too far right.
        const double widthMm = (right - left + 1) / 10.0;
        const double offCentreMm = ((left + right) / 2.0 - page.width / 2.0) / 10.0;
        qInfo("ticket %.1f mm wide, %.1f mm off centre", widthMm, offCentreMm);
        QVERIFY2(widthMm > 70 && widthMm < 73, qPrintable(QString::number(widthMm)));
        // Printable areas may have unequal margins: centred on the area means near the page's middle.
        QVERIFY2(qAbs(offCentreMm) < 4, qPrintable(QString::number(offCentreMm)));
    }

    // A ticket longer than the printer's page goes on as many pages as it needs; copies chosen in
    // the print window print the whole ticket again in the same job.
    void pages_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("pages");
        // The copies column also picks the road: 0 prints on the named printer without a window, a
        // greater number goes through the print window. In the second row the two pages are one
        // short page printed twice.
        QTest::newRow("long ticket on the named printer") << 60 << 0 << 2;
        QTest::newRow("two copies from the print window") << 1 << 2 << 2;
    }

    void pages()
    {
        QFETCH(int, lines);
        QFETCH(int, copies);
        QFETCH(int, pages);
        QString body = QStringLiteral("<div class=\"no\">#77</div>");
        for (int i = 0; i < lines; ++i)
            body += QStringLiteral("<div class=\"line\"><span class=\"q\">1×</span><span class=\"n\">Mhadjeb "
                                   "%1</span><span class=\"p\">120 DA</span></div>")
                        .arg(i + 1);
        const QString token = newToken();
        const QString html = ticketHtml("fr", 80, body, "#t" + token);
        // The hooks are static and so shared between tests. They are reset before each use because
        // askCount() is compared with an absolute number at the end.
        PrintDialog::resetTestHooks();
        // The answer must be in place before the print starts, as the window takes it when it
        // would open.
        if (copies > 0)
            PrintDialog::setNextChoice({kPrinter, copies});
        const QString pdf = printAndWait(html, copies > 0 ? std::nullopt : std::optional<QString>(kPrinter), token);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(pageCount(pdf), pages);
        QCOMPARE(PrintDialog::askCount(), copies > 0 ? 1 : 0);
    }

    // A stored name that matches no printer ends in failed; the print window is not opened as a
    // way out.
    void unknownPrinterIsNoPrinterWithoutAWindow()
    {
        PrintDialog::resetTestHooks();
        const QString html = ticketHtml(QStringLiteral("ar"), 58, QStringLiteral("<div class=\"no\">#1</div>"));
        auto printing = start(printTicketDocument(*parseTicketHtml(html), html, QStringLiteral("Removed-Printer")));
        QTRY_VERIFY_WITH_TIMEOUT(printing->done, 30000);
        QCOMPARE(*printing->value, PrintOutcome::failed);
        QCOMPARE(PrintDialog::askCount(), 0);
    }

    // No stored printer: the print window asks; its printer and copies are used, closing it is
    // cancelled without printing anything, and a window without any printer to choose fails.
    void printWindowChoosesThePrinter()
    {
        const QString html = ticketHtml(QStringLiteral("ar"), 58, QStringLiteral("<div class=\"no\">#2</div>"));
        const TicketDoc doc = *parseTicketHtml(html);
        PrintDialog::resetTestHooks();
        PrintDialog::setNextCancel();
        auto cancelled = start(printTicketDocument(doc, html, std::nullopt));
        QTRY_VERIFY_WITH_TIMEOUT(cancelled->done, 30000);
        QCOMPARE(*cancelled->value, PrintOutcome::cancelled);

        // An empty name counts as no stored printer, just as nullopt does: the window asks again.
        // Its answer is a printer that does not exist, so the outcome failed shows that the choice
        // was really used.
        PrintDialog::setNextChoice({QStringLiteral("Removed-Printer"), 2});
        auto chosen = start(printTicketDocument(doc, html, QString()));
        QTRY_VERIFY_WITH_TIMEOUT(chosen->done, 30000);
        QCOMPARE(*chosen->value, PrintOutcome::failed);
        // One for the cancelled window above and one for this print.
        QCOMPARE(PrintDialog::askCount(), 2);

        PrintDialog::setNextUnavailable();
        auto unavailable = start(printTicketDocument(doc, html, std::nullopt));
        QTRY_VERIFY_WITH_TIMEOUT(unavailable->done, 30000);
        QCOMPARE(*unavailable->value, PrintOutcome::failed);
    }

private:
    // Base 36 gives digits and small letters only, at most 13 for 64 bits, so the token fits into
    // a file name and into the wildcard pattern of outputWith() without escaping.
    static QString newToken() { return QString::number(QRandomGenerator::global()->generate64(), 36); }

    // Prints the ticket and waits for the PDF printer's file, whose name carries `token`; empty when
    // it did not print.
    QString printAndWait(const QString& html, const std::optional<QString>& printer, const QString& token)
    {
        const std::optional<TicketDoc> doc = parseTicketHtml(html);
        if (!doc)
            return {};
        auto printing = start(printTicketDocument(*doc, html, printer));
        // `done` is tested first: the value is read only after the wait has succeeded.
        if (!QTest::qWaitFor([&] { return printing->done; }, 60000) || *printing->value != PrintOutcome::printed)
            return {};
        const QDir out(homeOfUser() + QStringLiteral("/PDF"));
        QString pdf;
        // The file is complete once ghostscript has written its trailer and pdfinfo can read it.
        const bool written = QTest::qWaitFor(
            [&] {
                // The name is looked up again at each poll, and `pdf` keeps the last result even
                // when the wait runs out.
                pdf = outputWith(out, token);
                return !pdf.isEmpty() && pageCount(pdf) > 0;
            },
            90000);
        // Noted before success is judged, so that cleanupTestCase also removes a file that stayed
        // incomplete.
        if (!pdf.isEmpty())
            m_outputs.append(pdf);
        if (!written)
            qWarning().noquote() << errorLog();
        return written ? pdf : QString();
    }

    // Reads the count from pdfinfo's text: a line "Pages:   2" gives 2. Without such a line the
    // result is 0, which printAndWait takes to mean that the file is not readable yet.
    static int pageCount(const QString& pdf)
    {
        static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
        const QRegularExpressionMatch m = pages.match(run("pdfinfo", {pdf}));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    // Gives the end of the server's log, at most 1500 characters, where the latest messages stand;
    // empty when the log cannot be opened.
    QString errorLog() const
    {
        QFile log(m_dir.filePath("log/error_log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).right(1500) : QString();
    }

    // Looks for the token anywhere in the file name, since the PDF printer may put text of its own
    // around the title. Empty when there is no match so far.
    static QString outputWith(const QDir& dir, const QString& token)
    {
        const QStringList found = dir.entryList({QStringLiteral("*") + token + QStringLiteral("*.pdf")}, QDir::Files);
        return found.isEmpty() ? QString() : dir.filePath(found.first());
    }

    // Declared before m_cupsd and therefore destroyed after it, so the folder is still there for
    // as long as the process object lives.
    QTemporaryDir m_dir;
    QString m_socket;
    QString m_lpadmin;
    QProcess m_cupsd;
    QStringList m_outputs;
    bool m_ready{false};
};

QTEST_MAIN(CupsPrintTest)
#include "cups_print_test.moc"
