/*
 * Checks the road a ticket takes, from the HTML that PrintDocs writes, through parseTicketHtml,
 * which turns it into a node tree with a paper width and a direction, to the bitmap, the page plan
 * and the print result. Most parsing tests wrap a body with parseBody and compare the tree with a
 * one-line text from shape. The printing tests start a coroutine, wait for it and then compare its
 * outcome. The library folder and the print window's test hooks are shared by the whole process,
 * so the tests that touch them put them back or reset them first.
 */
#include "tests/restaurant/printing/print/ticket_fixtures.h"
#include "tests/support/async_test.h"
#include "tests/support/fake_platform.h"
#include "velmora_foundation/core/images/qr_matrix.h"
#include "velmora_foundation/core/platform/program_library.h"
#include "velmora_restaurant/printing/domain/print_docs.h"
#include "velmora_restaurant/printing/domain/ticket_doc.h"
#include "velmora_restaurant/printing/domain/ticket_render.h"
#include "velmora_restaurant/printing/domain/ticket_too_long.h"
#include "velmora_restaurant/printing/state/print_worker.h"
#include "velmora_restaurant/printing/ui/native_printing.h"
#include "velmora_restaurant/printing/ui/print_dialog.h"
#include "velmora_restaurant/printing/ui/qt_print_dialog.h"
#include "velmora_restaurant/printing/ui/system_printers.h"
#include "velmora_restaurant/printing/ui/thermal_print_io.h"
#include "velmora_restaurant/printing/ui/win_print.h"

#include <QBuffer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// A compact picture of a node tree: text nodes quoted, elements as tag[classes](children).
QString shape(const QList<TNode>& nodes)
{
    // Siblings are joined with one space and neighbouring text nodes stay apart, so the result
    // shows where the parser split a text: "x" and "y" in one div read as div("x" "y"), not
    // div("xy").
    QStringList parts;
    for (const TNode& node : nodes) {
        if (node.isText()) {
            // Text is quoted but not escaped, so a quote inside a text appears as it is, and an
            // expected value has to hold it the same way.
            parts << u'"' + *node.text + u'"';
            continue;
        }
        QString part = *node.tag;
        if (!node.cls().isEmpty())
            part += u'.' + node.cls().join(u'.');
        // The parentheses appear only when there are children, so an empty element reads as its
        // bare tag and classes, such as div.cap.
        if (!node.children.isEmpty())
            part += u'(' + shape(node.children) + u')';
        parts << part;
    }
    return parts.join(u' ');
}

// Wraps the body in a French 80 mm document, whose head supplies the page size without which there
// would be no ticket. The head ends in a plain <body>, so the nodes returned are those of the body
// alone, with no html or head around them.
std::optional<TicketDoc> parseBody(const QString& body)
{
    return parseTicketHtml(ticketHtml(QStringLiteral("fr"), 80, body));
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, so the column names and types there must match the
// QFETCH lines.
class TicketDocumentTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Printing goes through the printers' library as built.
    void initTestCase() { ProgramLibrary::setFolder(qEnvironmentVariable("VELMORA_LIBRARY_DIR")); }

    void styleFollowsThePaper_data()
    {
        QTest::addColumn<int>("widthMm");
        QTest::addColumn<QStringList>("rules");
        // The body is the paper less the 4 mm margin on both sides: 80 - 2 * 4 = 72 mm, 58 - 8 =
        // 50 mm and 76 - 8 = 68 mm. The type and QR sizes, by contrast, come in two steps, with 80
        // mm taking the large one.
        QTest::newRow("80 mm") << 80
                               << QStringList{"@page{size:80mm auto;margin:4mm}", "body{width:72mm;", "font-size:56px",
                                              ".qr{width:40mm;"};
        QTest::newRow("58 mm") << 58
                               << QStringList{"@page{size:58mm auto;margin:4mm}", "body{width:50mm;", "font-size:44px",
                                              ".qr{width:34mm;"};
        QTest::newRow("any width below 80 is small")
            << 76 << QStringList{"body{width:68mm;", "font-size:44px", ".qr{width:34mm;"};
    }

    void styleFollowsThePaper()
    {
        QFETCH(int, widthMm);
        QFETCH(QStringList, rules);
        const QString style = PrintDocs::style(widthMm);
        // The page rule has to come out in exactly this spelling, because the parser finds the
        // paper width by it; a space after the brace or the colon already makes a document no
        // ticket, as paperAndDirection shows.
        QVERIFY(
            style.startsWith(QStringLiteral("@page{size:%1mm auto;margin:4mm}*{box-sizing:border-box}").arg(widthMm)));
        QVERIFY(style.endsWith(".st{font-weight:900;font-size:14px;border-bottom:2px solid #000;margin:8px 0 3px}"));
        for (const QString& rule : rules)
            QVERIFY2(style.contains(rule), qPrintable(rule));
        // Closes the circle between writer and reader: the width put into the style must be the
        // one the parser takes out again.
        QCOMPARE(parseTicketHtml(PrintDocs::head("fr", "#1", widthMm))->widthMm, widthMm);
    }

    void headAndEscaping()
    {
        // The whole head is compared, not parts of it, since both the parser and the job name read
        // their values straight from this text.
        QCOMPARE(
            PrintDocs::head("ar", "#1042", 58),
            "<!doctype html><html lang=\"ar\" dir=\"rtl\"><head><meta charset=\"utf-8\"><title>#1042</title><style>" +
                PrintDocs::style(58) + "</style></head><body>");
        QVERIFY(PrintDocs::head("fr", "Z 2026-12-14", 80).startsWith("<!doctype html><html lang=\"fr\" dir=\"ltr\">"));
        QVERIFY(PrintDocs::head("en", "x", 80).contains("lang=\"en\" dir=\"ltr\""));
        QVERIFY(PrintDocs::head("fr", "Pizza & Co", 80).contains("<title>Pizza &amp; Co</title>"));
        // Quotes are escaped along with the angle brackets and the ampersand, because the same
        // function serves attribute values; the apostrophe and the accented letters stay as they
        // are.
        QCOMPARE(PrintDocs::esc(QStringLiteral("Chez \"Lyes\" <Oran> l'été & co")),
                 QStringLiteral("Chez &quot;Lyes&quot; &lt;Oran&gt; l'été &amp; co"));
    }

    // Whatever a staff name, table label or note holds, it stays text: the parsed tree is the
    // writer's, and the text reads back unchanged.
    void escapedDataCannotChangeTheStructure()
    {
        // Tries a closing tag, a new element, an opened comment and text that already looks
        // escaped. The last must be escaped again, so that it reads back as &lt;b&gt; and not as
        // <b>.
        const QString hostile = QStringLiteral("</div><div class=\"box\">&lt;b&gt;\"<!-- x");
        const std::optional<TicketDoc> doc =
            parseBody("<div class=\"note\">" + PrintDocs::esc(hostile) + "</div><div class=\"meta\">ok</div>");
        QVERIFY(doc);
        // The second div matters as much as the first: had the opened comment taken effect, it
        // would have swallowed this sibling.
        QCOMPARE(shape(doc->nodes), QStringLiteral("div.note(\"%1\") div.meta(\"ok\")").arg(hostile));
    }

    void parser_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unclosed b closes with its div") << "<div>a<b>bold</div>after"
                                                        << "div(\"a\" b(\"bold\")) \"after\"";
        // Closing tags without a matching open element are skipped, yet they still end the running
        // text, which is why x and y are two nodes.
        QTest::newRow("stray closing span and body") << "<div>x</span></body>y</div>"
                                                     << "div(\"x\" \"y\")";
        // A slash at the end closes any element here, so the cap div stays empty and the next div
        // becomes its sibling, not its child.
        QTest::newRow("br forms and self-closed div") << "<div>a<br/>b<br>c</div><div class=\"cap\"/><div>next</div>"
                                                      << "div(\"a\" br \"b\" br \"c\") div.cap div(\"next\")";
        // The blank after the opening div goes, the run of blanks and line break between the spans
        // shrinks to one space, and the blank inside the second span is kept, since a span is not
        // a block.
        QTest::newRow("white space dropped at a block's start, one space between inline elements")
            << "<div> <span>a</span> \n <span> </span></div>"
            << "div(span(\"a\") \" \" span(\" \"))";
        QTest::newRow("white space between blocks dropped") << "<div><div>a</div>\n  <div>b</div> </div>"
                                                            << "div(div(\"a\") div(\"b\"))";
        // References are decoded in a single pass: &amp;lt; gives the text &lt; and is not decoded
        // again to a less-than sign. Names, decimal and hexadecimal numbers all lead to the same
        // letter é.
        QTest::newRow("entities") << "<div>&amp; &nbsp;&lt;&amp;lt;&#39;&apos;&eacute;&#233;&#xE9;&raquo;&euro;</div>"
                                  << QString("div(\"& \u00A0<&lt;''ééé»€\")");
        // A reference needs its semicolon and a known name or valid number; otherwise its
        // characters stay in the text, as with the final &amp that has no semicolon.
        QTest::newRow("unknown or broken references stay") << "<div>&bogus; & co &#; &#xZZ; &amp</div>"
                                                           << "div(\"&bogus; & co &#; &#xZZ; &amp\")";
        // A surrogate, zero and a number above 0x10FFFF are well-formed references but name no
        // usable character, so each becomes one U+FFFD instead of staying as typed.
        QTest::newRow("references to no character")
            << "<div>&#xD83D;&#0;&#x110000;</div>" << QString("div(\"\uFFFD\uFFFD\uFFFD\")");
        QTest::newRow("decoded attribute") << "<div class=\"&#109;eta\">x</div>"
                                           << "div.meta(\"x\")";
        QTest::newRow("comments and declarations vanish") << "<!-- note --><div>a<!x>b</div>"
                                                          << "div(\"a\" \"b\")";
        // The sign itself is dropped and the text around it falls into two nodes, each keeping its
        // own blank.
        QTest::newRow("stray less-than sign") << "<div>a < b</div>"
                                              << "div(\"a \" \" b\")";
        QTest::newRow("class names split at white space") << "<div class=\"  meta\tbig \">G</div>"
                                                          << "div.meta.big(\"G\")";
        // Tag and attribute names are folded to lower case, and single quotes hold a value as well
        // as double quotes do.
        QTest::newRow("upper-case tags and attributes") << "<DIV CLASS='row'><SPAN>x</SPAN></DIV>"
                                                        << "div.row(span(\"x\"))";
    }

    void parser()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        const std::optional<TicketDoc> doc = parseBody(body);
        QVERIFY(doc);
        QCOMPARE(shape(doc->nodes), expected);
    }

    // A customer name cut inside an emoji ("\ud83d" in the platform's JSON) still makes a ticket:
    // the lone surrogate reads as U+FFFD, from the escaped data and from a raw document alike.
    void loneSurrogateStaysATicket()
    {
        const QString name = QStringLiteral("Amine ") + QChar(0xD83D);
        QCOMPARE(PrintDocs::esc(name), QStringLiteral("Amine \uFFFD"));
        const QString emoji = QStringLiteral("\U0001F600");
        // A lone low surrogate between two complete pairs: only the lone half is replaced, while
        // both emoji keep their two code units.
        QCOMPARE(PrintDocs::validText(emoji + QChar(0xDE00) + emoji), emoji + QChar(0xFFFD) + emoji);
        // The first body was already mended by esc; the second carries the raw surrogate, so there
        // the parser has to do the replacing.
        for (const QString& body : {"<div class=\"meta big\">" + PrintDocs::esc(name) + "</div>",
                                    "<div class=\"meta big\">" + name + "</div>"}) {
            const std::optional<TicketDoc> doc = parseTicketHtml(ticketHtml("ar", 58, body));
            QVERIFY(doc);
            QCOMPARE(doc->widthMm, 58);
            QCOMPARE(shape(doc->nodes), QStringLiteral("div.meta.big(\"Amine \uFFFD\")"));
        }
    }

    // Nesting is bounded: deeper elements keep their content at the deepest level allowed, so no
    // reader of the tree runs out of stack, and the ticket still renders.
    void deepNestingIsFlattened_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("divs") << "div";
        QTest::newRow("spans") << "span";
    }

    void deepNestingIsFlattened()
    {
        QFETCH(QString, tag);
        // Far more levels than the parser keeps, and enough to exhaust the stack of a reader that
        // recursed once per level.
        const int levels = 20000;
        const QString body = QStringLiteral("<%1>").arg(tag).repeated(levels) + QStringLiteral("deep") +
                             QStringLiteral("</%1>").arg(tag).repeated(levels) + QStringLiteral("<div>after</div>");
        const std::optional<TicketDoc> doc = parseBody(body);
        QVERIFY(doc);
        int depth = 0;
        const TNode* node = &doc->nodes.first();
        // Follows the first child down to the element that holds the text. The loop counts steps,
        // not elements, so the number of levels is depth + 1.
        while (!node->children.isEmpty() && !node->children.first().isText()) {
            node = &node->children.first();
            ++depth;
        }
        QCOMPARE(depth + 1, int(maxDepth));
        // The text from level 20000 must turn up in the deepest element kept, and the div after it
        // must still be a top-level node, which shows that the surplus closing tags were matched
        // up correctly.
        QCOMPARE(node->plain(), QStringLiteral("deep"));
        QCOMPARE(shape({doc->nodes.last()}), QStringLiteral("div(\"after\")"));
        const TicketBitmap bitmap = TicketRender::renderTicketBitmap(*doc, std::nullopt);
        QCOMPARE(bitmap.width, 576);
    }

    // Beyond the bounds nothing is laid out: a document over the size limit and a ticket longer
    // than the paper limit fail as too long, at once.
    void tooLongTickets()
    {
        // One <div>x</div> is 12 characters, so maxDocumentChars / 12 + 1 of them exceed the limit
        // by themselves, whatever the head adds. This document fails in the parser, before there
        // is a tree.
        const QString padding = QStringLiteral("<div>x</div>").repeated(maxDocumentChars / 12 + 1);
        QVERIFY_THROWS_EXCEPTION(TicketTooLong, parseTicketHtml(ticketHtml("fr", 80, padding)));

        // A separator takes 16 px of height. Dividing the longest ticket by that and adding one
        // gives the first count sure to be too long, while two fewer leaves at least one
        // separator's height to spare.
        const double separatorMm = 16 / TicketRender::pxPerMm;
        const int separators = int(TicketRender::maxLengthMm / separatorMm) + 1;
        const std::optional<TicketDoc> tall = parseBody(QStringLiteral("<hr>").repeated(separators));
        // The tall ticket is short as text and parses normally; only the renderer, which knows the
        // height, refuses it.
        QVERIFY(tall);
        QVERIFY_THROWS_EXCEPTION(TicketTooLong, TicketRender::renderTicketBitmap(*tall, std::nullopt));
        const std::optional<TicketDoc> fits = parseBody(QStringLiteral("<hr>").repeated(separators - 2));
        // The height is scaled to printer dots once for the whole ticket and then rounded up, so
        // the fractions of the single separators do not add up.
        QCOMPARE(TicketRender::renderTicketBitmap(*fits, std::nullopt).height,
                 int(std::ceil((separators - 2) * 16 * TicketRender::deviceRatio)));

        PrintDialog::resetTestHooks();
        const QString html = ticketHtml("fr", 80, QStringLiteral("<hr>").repeated(separators));
        auto printing = start(printTicketDocument(*parseTicketHtml(html), html, std::nullopt));
        VM_AWAIT(printing);
        // On this road the exception arrives as an outcome the caller can tell from other
        // failures, and the count of zero below shows that the user was not asked for a printer
        // first.
        QCOMPARE(*printing->value, PrintOutcome::tooLong);
        QCOMPARE(PrintDialog::askCount(), 0);
    }

    // Without a stored printer the print window decides: closed is cancelled, and a window with
    // no printer to choose is a failure, never a print.
    void printWindowOutcome()
    {
        const std::optional<TicketDoc> doc = parseBody("<div class=\"no\">#1</div>");
        const TicketBitmap bitmap = TicketRender::renderTicketBitmap(*doc, std::nullopt);
        // The hooks and the count of questions outlive a single test, so they are cleared before
        // this one sets its own answers.
        PrintDialog::resetTestHooks();
        PrintDialog::setNextCancel();
        auto cancelled = start(printBitmap(bitmap, QStringLiteral("Velmora #1"), std::nullopt));
        VM_AWAIT(cancelled);
        QCOMPARE(*cancelled->value, WinPrintResult::cancelled);
        PrintDialog::setNextUnavailable();
        // An empty printer name counts as no stored printer, just like nullopt above, so both
        // prints ask and the count ends at 2.
        auto unavailable = start(printBitmap(bitmap, QStringLiteral("Velmora #1"), QString()));
        VM_AWAIT(unavailable);
        QCOMPARE(*unavailable->value, WinPrintResult::failed);
        QCOMPARE(PrintDialog::askCount(), 2);
    }

    // The printers come from their own library, opened at the first print: as built it serves this
    // system's printing. When it cannot be opened nothing prints and nothing crashes: a print fails
    // (the failed print's message), with or without a stored printer and without a print window, and
    // there is no printer to list or choose.
    void printersLibrary()
    {
        SystemPrinters* built = openSystemPrinters();
        QVERIFY(built);
        // Opening again returns the same object, so callers share one instance and do not each
        // load the library.
        QCOMPARE(openSystemPrinters(), built);
        QVERIFY(!built->jobAsksForPrinter());

        QTemporaryDir empty;
        ProgramLibrary::setFolder(empty.path());
        // A failed QVERIFY leaves the function early, so the folder is put back by a guard;
        // otherwise every later test would look for its libraries in the empty folder. Declared
        // after the folder, the guard also runs before the folder is deleted.
        const auto restore =
            qScopeGuard([] { ProgramLibrary::setFolder(qEnvironmentVariable("VELMORA_LIBRARY_DIR")); });
        QVERIFY(!openSystemPrinters());
        const std::optional<TicketDoc> doc = parseBody("<div class=\"no\">#1</div>");
        const TicketBitmap bitmap = TicketRender::renderTicketBitmap(*doc, std::nullopt);
        PrintDialog::resetTestHooks();
        // Covers both ways in: a stored printer, which would print directly, and none, which would
        // otherwise open the print window.
        for (const std::optional<QString>& printer :
             {std::optional<QString>(QStringLiteral("Counter")), std::optional<QString>()}) {
            auto printing = start(printBitmap(bitmap, QStringLiteral("Velmora #1"), printer));
            VM_AWAIT(printing);
            QCOMPARE(*printing->value, WinPrintResult::failed);
        }
        QCOMPARE(PrintDialog::askCount(), 0);
        auto listing = start(queryPrinters());
        VM_AWAIT(listing);
        QVERIFY(listing->value->names.isEmpty());
        auto window = start(QtPrintDialog::open());
        VM_AWAIT(window);
        QVERIFY(!window->value->shown);
    }

    // The print worker runs what it is given off the UI thread, in the order given.
    void workerRunsInOrderOffTheUiThread()
    {
        // The worker's thread appends to this list without a lock. That works because the tasks
        // run one after another and the list is read here only once all futures have finished.
        QList<int> order;
        QList<QFuture<bool>> runs;
        for (int i = 0; i < 3; ++i) {
            runs << PrintWorker::shared().run([&order, i] {
                order << i;
                return QThread::currentThread() != QCoreApplication::instance()->thread();
            });
        }
        for (QFuture<bool>& run : runs) {
            // Waits with the event loop running instead of blocking on the future, and gives up
            // after the macro's time limit.
            QTRY_VERIFY(run.isFinished());
            QVERIFY(run.result());
        }
        QCOMPARE(order, (QList<int>{0, 1, 2}));
    }

    void paperAndDirection_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("widthMm");
        QTest::addColumn<bool>("rtl");
        // A width of 0 in this table stands for no ticket at all: the parser then returns nothing,
        // and the rtl column is not looked at.
        QTest::newRow("A4 page is no ticket") << "<style>@page{size:A4}</style><body>x</body>" << 0 << false;
        QTest::newRow("no style at all") << "<html><body><p>Invitation</p></body></html>" << 0 << false;
        QTest::newRow("space after brace") << "<style>@page{ size:80mm auto}</style>" << 0 << false;
        QTest::newRow("space after colon") << "<style>@page{size: 80mm auto}</style>" << 0 << false;
        QTest::newRow("58 mm arabic") << PrintDocs::head("ar", "#1", 58) << 58 << true;
        // The direction is found by the double-quoted spelling that PrintDocs::head writes, so
        // single quotes leave the ticket left-to-right, although the tokeniser accepts them for
        // attributes elsewhere.
        QTest::newRow("dir in single quotes")
            << "<html lang='ar' dir='rtl'><style>@page{size:80mm auto}</style>" << 80 << false;
        QTest::newRow("dir rtl among attributes")
            << "<html lang=\"ar\" dir=\"rtl\"><style>@page{size:80mm auto}</style>" << 80 << true;
    }

    void paperAndDirection()
    {
        QFETCH(QString, html);
        QFETCH(int, widthMm);
        QFETCH(bool, rtl);
        const std::optional<TicketDoc> doc = parseTicketHtml(html);
        QCOMPARE(doc.has_value(), widthMm > 0);
        if (doc) {
            QCOMPARE(doc->widthMm, widthMm);
            QCOMPARE(doc->rtl, rtl);
        }
    }

    // Only a plain <body> marks where the content starts. With an attribute on it the whole
    // document is read, so html, head and even the style's text appear in the tree, while the
    // paper width is still found.
    void bodyWithAttributesIsTokenisedWhole()
    {
        const std::optional<TicketDoc> doc = parseTicketHtml(
            "<html><head><style>@page{size:80mm auto}</style></head><body class=\"x\"><div>a</div></body></html>");
        QVERIFY(doc);
        QCOMPARE(shape(doc->nodes), QStringLiteral("html(head(style(\"@page{size:80mm auto}\")) body.x(div(\"a\")))"));
    }

    void logoAndAttributes()
    {
        // The first image has an unquoted class and is therefore not taken for the logo. The
        // second has two src attributes, of which the last wins, and it comes before the third in
        // document order.
        const std::optional<TicketDoc> doc =
            parseBody("<img class=logo src=\"https://a/unquoted.png\"><div><img class=\"x logo\" "
                      "src=\"https://cdn/l.png?a=1&amp;b=2\" "
                      "alt=\"\" src='https://cdn/last.png'></div><img class=\"logo\" src=\"https://cdn/second.png\">");
        QVERIFY(doc);
        QCOMPARE(doc->logoUrl(), std::optional<QString>("https://cdn/last.png"));
        const TNode& img = doc->nodes.at(1).children.at(0);
        // The repeated src replaced the value in its first place and added no entry: class, src
        // and alt make 3, with src still at index 1.
        QCOMPARE(img.attrs.size(), 3);
        QCOMPARE(img.attrs.at(1).first, QStringLiteral("src"));
        QVERIFY(!parseBody("<div class=\"logo\">x</div>")->logoUrl());
        // The first logo image decides, even without a src; the search does not go on to the
        // second one.
        QVERIFY(!parseBody("<img class=\"logo\" alt=\"\"><img class=\"logo\" src=\"https://x\">")->logoUrl());
    }

    void plainAndBlocks()
    {
        const TNode line = parseBody("<div class=\"line\"><span class=\"q\">2×</span><span "
                                     "class=\"n\">Bourek<small>Viande</small></span></div>")
                               ->nodes.first();
        // The texts are joined with nothing between them, so the name and its small print run
        // together.
        QCOMPARE(line.plain(), QStringLiteral("2×BourekViande"));
        QVERIFY(line.isBlock());
        QVERIFY(!line.children.first().isBlock());
        // Class names are compared whole, so a part of a name does not match.
        QVERIFY(line.has("line") && !line.has("lin"));
    }

    void qrFromSvg()
    {
        const QString svg = qrSvg(QStringLiteral("VELMORA-TEST"), "#fff", "#000");
        const std::optional<TicketDoc> doc = parseBody("<div class=\"qr\">" + svg + "</div>");
        // The svg is the only child of the qr div; its modules come back as horizontal runs of
        // dark modules, not as single squares.
        const std::optional<TicketRender::QrRuns> runs = TicketRender::qrFromSvg(doc->nodes.first().children.first());
        QVERIFY(runs);
        // The code's side and a quiet zone of two modules on each side.
        QCOMPARE(runs->modules, int(qrMatrix(QStringLiteral("VELMORA-TEST")).size()) + 4);
        // The top-left finder: row 2 starts with a run of 7 dark modules at column 2.
        QCOMPARE(runs->runs.first().x, 2);
        // Both offsets are the quiet zone of 2, and the width of 7 is the top edge of the finder
        // pattern, joined into one run.
        QCOMPARE(runs->runs.first().y, 2);
        QCOMPARE(runs->runs.first().w, 7);
    }

    void pagePlan_data()
    {
        QTest::addColumn<QList<int>>("device"); // HORZRES, VERTRES, LOGPIXELSX
        QTest::addColumn<double>("printableMm");
        QTest::addColumn<QSize>("bitmap");
        QTest::addColumn<QList<int>>("expected"); // destWidth, left, rowsPerPage
        // 72 mm at 203 dpi is 72 / 25.4 * 203 = 575.4, so 575 dots. One dot is left of the 576,
        // and half of it rounds down to a left edge of 0.
        QTest::newRow("80 mm on a 203 dpi printer")
            << QList<int>{576, 3000, 203} << 72.0 << QSize(576, 1800) << QList<int>{575, 0, 1800};
        // 50 mm gives 399.6, rounded to 400 dots, and (576 - 400) / 2 = 88 centres them.
        QTest::newRow("58 mm on a 203 dpi printer")
            << QList<int>{576, 3000, 203} << 50.0 << QSize(400, 900) << QList<int>{400, 88, 900};
        // The wanted 575 dots do not fit into 384, so the width is cut to the device's and the
        // ticket is scaled down rather than cropped.
        QTest::newRow("80 mm on a 58 mm printer takes the full width")
            << QList<int>{384, 3000, 203} << 72.0 << QSize(576, 900) << QList<int>{384, 0, 900};
        // Rows are counted in the bitmap, not on the device: 1000 device rows at a scale of 575 /
        // 576 hold 1001.7 bitmap rows, rounded down to 1001 so that no page overflows. In the rows
        // above, a page holds more than the ticket, and its height is the limit.
        QTest::newRow("long ticket on short pages")
            << QList<int>{576, 1000, 203} << 72.0 << QSize(576, 2500) << QList<int>{575, 0, 1001};
        // 72 mm at 600 dpi is 1700.8, so 1701 dots, and half of the remaining 3059 rounds down to
        // 1529.
        QTest::newRow("A4 at 600 dpi, centred")
            << QList<int>{4760, 6779, 600} << 72.0 << QSize(576, 2000) << QList<int>{1701, 1529, 2000};
    }

    void pagePlan()
    {
        QFETCH(QList<int>, device);
        QFETCH(double, printableMm);
        QFETCH(QSize, bitmap);
        QFETCH(QList<int>, expected);
        const PagePlan plan =
            planPages(device.at(0), device.at(1), device.at(2), printableMm, bitmap.width(), bitmap.height());
        QCOMPARE((QList<int>{plan.destWidth, plan.left, plan.rowsPerPage}), expected);
        // The pages cover every row once; the last holds the remainder.
        int covered = 0;
        // For the long ticket the steps start at 0, 1001 and 2002 and cover 1001 + 1001 + 498 =
        // 2500 rows.
        for (int top = 0; top < bitmap.height(); top += plan.rowsPerPage)
            covered += plan.rowsAt(top, bitmap.height());
        QCOMPARE(covered, bitmap.height());
    }

    void jobName_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("name");
        QTest::newRow("order") << PrintDocs::head("fr", "#1042", 80) << "Velmora #1042";
        // The name is cut from the HTML as text, without decoding, so an ampersand escaped by the
        // head shows up as &amp; in the job name.
        QTest::newRow("escaped title is taken literally") << PrintDocs::head("fr", "A & B", 80) << "Velmora A &amp; B";
        QTest::newRow("no title") << "<html><body></body></html>"
                                  << "Velmora";
        // A title of blanks counts as none, and no blank is left behind the fixed part of the
        // name.
        QTest::newRow("empty title") << "<title> </title>"
                                     << "Velmora";
    }

    void jobName()
    {
        QFETCH(QString, html);
        QFETCH(QString, name);
        QCOMPARE(printJobName(html), name);
    }

    // The logo comes from one plain request; anything but a readable picture in time prints the
    // ticket without it.
    void logo_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("requests");

        // Made in memory, so the test needs no picture file, and with unequal sides, so that a
        // swapped width and height would be noticed.
        QImage picture(30, 10, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");

        QTest::newRow("picture") << "/logo.png" << FakeResponse::raw(200, png, "image/png") << QSize(30, 10) << 1;
        // The body is a valid picture here, so it is the status alone that turns the answer down.
        QTest::newRow("not found") << "/logo.png" << FakeResponse::raw(404, png, "image/png") << QSize() << 1;
        QTest::newRow("not a picture") << "/logo.png" << FakeResponse::raw(200, "<html>") << QSize() << 1;
        // The answer comes after 2000 ms against the 300 ms that logo() allows. The request is
        // still counted, because it was sent before the time ran out.
        QTest::newRow("too slow") << "/logo.png" << FakeResponse::raw(200, png, "image/png").after(2000) << QSize()
                                  << 1;
        QTest::newRow("no scheme") << "" << FakeResponse::raw(200, png, "image/png") << QSize() << 0;
    }

    void logo()
    {
        QFETCH(QString, path);
        QFETCH(FakeResponse, answer);
        QFETCH(QSize, size);
        QFETCH(int, requests);
        FakePlatform server;
        server.on("GET", "/logo.png", answer);
        // An empty path stands for the bare address logo.png, which has no server to ask; the
        // count of 0 shows that it is dropped before any request.
        const std::optional<QString> url =
            path.isEmpty() ? std::optional<QString>("logo.png") : std::optional<QString>(server.baseUrl() + path);
        auto fetching = start(fetchTicketLogo(url, std::chrono::milliseconds(300)));
        VM_AWAIT(fetching);
        QCOMPARE(fetching->value->has_value(), size.isValid());
        if (size.isValid())
            QCOMPARE((*fetching->value)->size(), size);
        QCOMPARE(server.requests().size(), requests);
        // The logo's address comes from the document and may lead to any host, so the request must
        // not carry the sign-in header.
        if (requests)
            QVERIFY(server.requests().first().header("authorization").isEmpty());
    }

    // A test run never reaches a printer: the browser road answers, and it is off too.
    void testRunNeverPrints()
    {
        PrintDialog::resetTestHooks();
        auto printing = start(printThermalHtml(ticketHtml("fr", 80, "<div class=\"no\">#1</div>"), std::nullopt));
        VM_AWAIT(printing);
        QCOMPARE(*printing->value, false);
        QCOMPARE(PrintDialog::askCount(), 0);

        NativePrinting& native = NativePrinting::platform();
        // With no native printing on offer, listing must still finish, giving an empty list and no
        // default instead of an error.
        QVERIFY(!native.available());
        auto listing = start(native.printers());
        VM_AWAIT(listing);
        QVERIFY(listing->value->names.isEmpty());
        QVERIFY(!listing->value->defaultName);
    }
};

// Creates the application object before the tests run; the worker test needs it to know the UI
// thread, and the bitmaps need it for their fonts.
QTEST_MAIN(TicketDocumentTest)
#include "ticket_document_test.moc"
