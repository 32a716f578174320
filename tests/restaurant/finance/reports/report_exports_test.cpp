// The report documents written as CSV and as the printable page, to the byte.
#include "velmora_restaurant/finance/domain/report_exports.h"
#include "velmora_restaurant/finance/domain/report_file_name.h"

#include <QtTest>

#include <limits>

using namespace velmora;

namespace {

using Cell = ReportDoc::Cell;

// The UTF-8 byte order mark, which the CSV must begin with even for an empty document.
const QByteArray kBom("\xEF\xBB\xBF");

// The texts carry what each format has to escape: markup and an ampersand for the page, double
// quotes for both, and an apostrophe that neither changes. The expected bytes below depend on
// these exact values.
ReportDoc smallDoc()
{
    ReportDoc doc;
    doc.heading = QStringLiteral("<b>x</b> & co");
    doc.title = QStringLiteral("Reports & finance · Expenses");
    doc.period = QStringLiteral("2025-02-23 \u2013 2025-03-01");
    // One table: its title, its two column headings, then a single row with a text cell and an
    // amount cell.
    doc.tables = {{QStringLiteral("Expenses"),
                   {QStringLiteral("Category"), QStringLiteral("Amount \"DZD\"")},
                   {{Cell("Rent's"), Cell::amount(-15000)}}}};
    doc.note = QStringLiteral("VELMORA report.");
    return doc;
}

} // namespace

class ReportExportsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A spreadsheet may run a text that starts like a formula, so a leading equals, plus, minus,
    // at sign, tab or carriage return gets an apostrophe before it. Quoting is a separate step for
    // commas, quotes and line breaks.
    void cellsAreGuardedAndQuoted_data()
    {
        QTest::addColumn<Cell>("cell");
        QTest::addColumn<QString>("written");
        QTest::newRow("formula") << Cell("=SUM(A1)") << "'=SUM(A1)";
        QTest::newRow("phone") << Cell("+213555010203") << "'+213555010203";
        QTest::newRow("text starting with a minus") << Cell("-x") << "'-x";
        QTest::newRow("at") << Cell("@cmd") << "'@cmd";
        QTest::newRow("tab") << Cell("\tx") << "'\tx";
        // Both rules apply to one character: the apostrophe is put before it, and the carriage
        // return then forces the quotes around both.
        QTest::newRow("lone CR") << Cell("\r") << "\"'\r\"";
        QTest::newRow("CR inside") << Cell("a\rb") << "\"a\rb\"";
        // Cells built as amounts, counts or percents keep a bare minus, so the spreadsheet still
        // reads them as numbers. The same sign at the start of a text is guarded.
        QTest::newRow("negative amount") << Cell::amount(-15000) << "-150.00";
        QTest::newRow("negative count") << Cell::count(-3) << "-3";
        // The file writes a point as decimal mark, and -1.25 rounds on its magnitude to -1.3.
        QTest::newRow("negative percent") << Cell::percent(-125) << "-1.3%";
        QTest::newRow("comma") << Cell("a,b") << "\"a,b\"";
        QTest::newRow("quote") << Cell("a\"b") << "\"a\"\"b\"";
        // The apostrophe goes inside the quotes. Outside them it would break the quoting, and the
        // comma would split the cell.
        QTest::newRow("formula with a comma") << Cell("=a,b") << "\"'=a,b\"";
        QTest::newRow("line feed") << Cell("a\nb") << "\"a\nb\"";
        QTest::newRow("empty") << Cell("") << "";
        QTest::newRow("minus alone") << Cell("-") << "'-";
        QTest::newRow("day as the platform writes it") << Cell::day("2025-02-25") << "2025-02-25";
    }
    void cellsAreGuardedAndQuoted()
    {
        QFETCH(Cell, cell);
        QFETCH(QString, written);
        QCOMPARE(csvCell(cell), written);
    }

    // Amounts are in hundredths, always written with two decimals, and an absent one gives an
    // empty text where a zero gives 0.00.
    void amounts_data()
    {
        QTest::addColumn<std::optional<qint64>>("minor");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << std::optional<qint64>() << "";
        QTest::newRow("0") << std::optional<qint64>(0) << "0.00";
        // Below one unit both the leading zero and the padding are needed: 5 becomes 0.05.
        QTest::newRow("5") << std::optional<qint64>(5) << "0.05";
        QTest::newRow("105") << std::optional<qint64>(105) << "1.05";
        QTest::newRow("-150") << std::optional<qint64>(-150) << "-1.50";
        QTest::newRow("-250") << std::optional<qint64>(-250) << "-2.50";
        // No separator is put between thousands, so the figure stays one plain number for a
        // spreadsheet.
        QTest::newRow("1500000 with no grouping") << std::optional<qint64>(150000050) << "1500000.50";
        // The magnitude of this value does not fit in qint64, so the sign cannot simply be flipped
        // before splitting off the hundredths.
        QTest::newRow("64-bit min") << std::optional<qint64>(std::numeric_limits<qint64>::min())
                                    << "-92233720368547758.08";
    }
    void amounts()
    {
        QFETCH(std::optional<qint64>, minor);
        QFETCH(QString, text);
        QCOMPARE(csvMoney(minor), text);
        // The cell must carry the very text of csvMoney, or the page and the file could show
        // different figures.
        QCOMPARE(Cell::optionalAmount(minor).text, text);
    }

    void csvToTheByte()
    {
        ReportDoc doc = smallDoc();
        // The heading is guarded like any text cell, and its inner quotes are then doubled.
        doc.heading = QStringLiteral("=HYPERLINK(\"x\")");
        // A table without rows still writes its title and its column headings.
        doc.tables.append({QStringLiteral("Empty"), {QStringLiteral("A")}, {}});
        // This row has three cells under two headings. They are all written, with no trimming to
        // the width of the header.
        doc.tables.first().rows.append({Cell("+213"), Cell("a,b"), Cell::count(2)});
        // The first line holds heading, title and period, and a blank line precedes each table.
        // Lines end in a bare line feed, and the note is left out. The escaped bytes are the UTF-8
        // forms of the middle dot and the en dash.
        const QByteArray expected = kBom + "\"'=HYPERLINK(\"\"x\"\")\",Reports & finance \xC2\xB7 Expenses,"
                                           "2025-02-23 \xE2\x80\x93 2025-03-01\n"
                                           "\n"
                                           "Expenses\n"
                                           "Category,\"Amount \"\"DZD\"\"\"\n"
                                           "Rent's,-150.00\n"
                                           "'+213,\"a,b\",2\n"
                                           "\n"
                                           "Empty\n"
                                           "A\n";
        QCOMPARE(reportCsv(doc), expected);
    }

    // Paper and spreadsheet write the platform's days alike: the printable page shares the CSV's
    // period and cells, one form on a page whose comparison names its days so too.
    void thePeriodReadsAsThePlatformWritesIt()
    {
        ReportDoc doc = smallDoc();
        doc.setPeriod(QStringLiteral("2025-02-23"), QStringLiteral("2025-03-01"));
        // The comma before and the line feed after show that the period is the last field of the
        // first line and needs no quotes.
        QVERIFY(reportCsv(doc).contains(",2025-02-23 \xE2\x80\x93 2025-03-01\n"));
        for (const char* language : {"ar", "fr"}) {
            const QString html = reportHtml(doc, language);
            // The period is isolated left to right in both languages, not only on the Arabic page,
            // so one check serves for both.
            QVERIFY2(html.contains("<span class=\"ltr\">2025-02-23 \u2013 2025-03-01</span>"), qPrintable(html));
            QVERIFY(!html.contains("23/02/2025"));
        }
    }

    // Two commas separate the three empty fields of the first line. With no tables, no blank line
    // follows.
    void emptyDocumentIsItsFirstLine() { QCOMPARE(reportCsv(ReportDoc{}), kBom + ",,\n"); }

    // Only the language and the direction differ between the two pages. The stylesheet stays the
    // same because it aligns cells to the start side, which follows the direction.
    void printablePageToTheByte_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("dir");
        QTest::newRow("ar") << "ar"
                            << "rtl";
        QTest::newRow("fr") << "fr"
                            << "ltr";
    }
    void printablePageToTheByte()
    {
        QFETCH(QString, language);
        QFETCH(QString, dir);
        // The heading goes into h1 and the title into the browser's title and the line below.
        // Markup, ampersands and double quotes are escaped, while the apostrophe stays as it is.
        // Any change to the stylesheet, even a space, must be repeated here.
        const QString expected =
            "<!doctype html><html lang=\"" + language + "\" dir=\"" + dir +
            "\"><head><meta charset=\"utf-8\"><title>Reports &amp; finance · Expenses</title><style>"
            "@page{size:A4;margin:14mm}*{box-sizing:border-box}html,body{margin:0;background:#fff;color:#000;"
            "font-family:Cairo,Tahoma,Arial,sans-serif;-webkit-print-color-adjust:exact;print-color-adjust:exact}"
            "body{font-size:12px;line-height:1.5}.ltr{direction:ltr;unicode-bidi:isolate}h1{font-size:20px;margin:0}"
            "h2{font-size:14px;margin:16px 0 6px}.sub{color:#444;margin:2px 0 10px}table{width:100%;"
            "border-collapse:collapse}th,td{border-bottom:1px solid #999;padding:4px 6px;text-align:start}"
            "th{border-bottom:2px solid #000;font-weight:800}tr{page-break-inside:avoid}"
            ".brand{margin-top:16px;font-size:10px;color:#555}h2{break-after:avoid;page-break-after:avoid}"
            ".keep{break-inside:avoid;page-break-inside:avoid}td .ltr{white-space:nowrap}</style></head><body>"
            "<h1>&lt;b&gt;x&lt;/b&gt; &amp; co</h1>"
            "<div class=\"sub\">Reports &amp; finance · Expenses · <span class=\"ltr\">2025-02-23 \u2013 "
            "2025-03-01</span></div>"
            "<div class=\"keep\"><h2>Expenses</h2><table><thead><tr><th>Category</th>"
            "<th>Amount &quot;DZD&quot;</th></tr></thead><tbody><tr><td><bdi>Rent's</bdi></td>"
            "<td><span class=\"ltr\">-150.00</span></td></tr></tbody></table></div>"
            "<div class=\"brand\">VELMORA report.</div></body></html>";
        QCOMPARE(reportHtml(smallDoc(), language), expected);
    }

    // On paper a table's heading never ends a page alone: a table of a month of days or fewer is
    // kept whole on one page with its heading, a longer one starts on the heading's page; the dates
    // and figures of its cells never break over two lines.
    void aHeadingStaysWithItsTable_data()
    {
        // The rows fix 31 as kept whole and 92 as allowed to break. The counts between them are
        // not tested, so a change of the limit inside that span would pass unnoticed.
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("keptWhole");
        QTest::newRow("a week") << 7 << true;
        QTest::newRow("a month") << 31 << true;
        QTest::newRow("a quarter") << 92 << false;
    }
    void aHeadingStaysWithItsTable()
    {
        QFETCH(int, days);
        QFETCH(bool, keptWhole);
        ReportDoc doc;
        ReportDoc::Table trend{QStringLiteral("Ventes et net par jour"), {"Jour", "Ventes", "Net"}, {}};
        // The days run on from 1 December 2026, into the next year for the quarter. The first one
        // is always present, which the last check relies on.
        for (int day = 0; day < days; ++day)
            trend.rows.append({Cell(QDate(2026, 12, 1).addDays(day).toString(Qt::ISODate)), Cell::amount(150000),
                               Cell::amount(90000)});
        doc.tables = {trend};
        const QString html = reportHtml(doc, "fr");
        // The opening and the closing of the wrapper are checked apart, so that a long table
        // leaves neither a stray opening nor an unmatched closing div.
        QCOMPARE(html.contains("<div class=\"keep\"><h2>Ventes et net par jour</h2><table>"), keptWhole);
        QCOMPARE(html.contains("</tbody></table></div>"), keptWhole);
        // The heading directly precedes its table whether or not the wrapper is there, and the
        // style rule below then holds the two together for a long table.
        QVERIFY(html.contains("<h2>Ventes et net par jour</h2><table><thead>"));
        QVERIFY(html.contains("h2{break-after:avoid;page-break-after:avoid}"));
        QVERIFY(html.contains("td .ltr{white-space:nowrap}"));
        // The date was given as a plain text cell, yet it is written as a left-to-right one and so
        // falls under the rule against wrapping.
        QVERIFY(html.contains("<td><span class=\"ltr\">2026-12-01</span></td>"));
    }

    // On an Arabic page a figure, a date, an hour or a phone number reads left to right; a text
    // keeps its own reading, so that an Arabic label ending with a Latin word ends on its left.
    void bodyCellsReadInTheirOwnDirection_data()
    {
        // A cell gets one of two wrappers: a left-to-right span for figures and the like, or a bdi
        // that lets the browser take the direction from the text itself.
        QTest::addColumn<Cell>("cell");
        QTest::addColumn<QString>("written");
        const QString ltr = QStringLiteral("<span class=\"ltr\">%1</span>");
        const QString own = QStringLiteral("<bdi>%1</bdi>");
        QTest::newRow("Arabic label with QR")
            << Cell("منها: طلب الزبون برمز QR") << own.arg("منها: طلب الزبون برمز QR");
        QTest::newRow("Latin name") << Cell("Karim (VIP)") << own.arg("Karim (VIP)");
        // Escaping happens inside the wrapper, so the cell's own markup never becomes part of the
        // page.
        QTest::newRow("escaped text") << Cell("<b>") << own.arg("&lt;b&gt;");
        QTest::newRow("amount") << Cell::amount(-15000) << ltr.arg("-150.00");
        QTest::newRow("count") << Cell::count(42) << ltr.arg("42");
        QTest::newRow("percent") << Cell::percent(1250) << ltr.arg("12.5%");
        // A text counts as a figure when the whole of it looks like one. This date, the hour and
        // the phone number below are plain text cells and get the span all the same.
        QTest::newRow("date") << Cell("2025-02-25") << ltr.arg("2025-02-25");
        QTest::newRow("day as the platform writes it") << Cell::day("2025-02-25") << ltr.arg("2025-02-25");
        QTest::newRow("hour") << Cell("14:00") << ltr.arg("14:00");
        QTest::newRow("phone") << Cell("+213 555 12 34 56") << ltr.arg("+213 555 12 34 56");
        // An empty text has no direction of its own to keep and takes the span.
        QTest::newRow("empty") << Cell("") << ltr.arg("");
    }
    void bodyCellsReadInTheirOwnDirection()
    {
        QFETCH(Cell, cell);
        QFETCH(QString, written);
        ReportDoc doc;
        doc.tables = {{QStringLiteral("t"), {QStringLiteral("h")}, {{cell}}}};
        // Matching the whole table body shows that the cell has exactly one wrapper and nothing
        // around it.
        QVERIFY2(reportHtml(doc, "ar").contains("<tbody><tr><td>" + written + "</td></tr></tbody>"),
                 qPrintable(reportHtml(doc, "ar")));
    }

    // A day inside a header or a text cell (the previous period's column, a note naming a day) reads
    // left to right on an Arabic page as the period does; the CSV keeps the texts without marks.
    void daysInsideTextsReadLeftToRight()
    {
        // Two days joined by a dash must share one span. Isolated one by one, they could swap
        // sides in the right-to-left line and the range would read backwards.
        const QString header = QString::fromUtf8("الفترة السابقة: 2026-12-04 – 2026-12-10");
        const QString note = QString::fromUtf8("دفع في 04/12/2026");
        ReportDoc doc;
        doc.tables = {{QStringLiteral("t"), {QStringLiteral("x"), header}, {{Cell(note), Cell::amount(45725000)}}}};
        const QString html = reportHtml(doc, "ar");
        QVERIFY2(html.contains(QString::fromUtf8("<th>الفترة السابقة: <span class=\"ltr\">2026-12-04 – "
                                                 "2026-12-10</span></th>")),
                 qPrintable(html));
        // The day gets its own span inside the bdi, so the rest of the note keeps its Arabic
        // reading. The form with slashes is recognised too.
        QVERIFY2(html.contains(QString::fromUtf8("<td><bdi>دفع في <span class=\"ltr\">04/12/2026</span></bdi></td>")),
                 qPrintable(html));
        QVERIFY(html.contains("<td><span class=\"ltr\">457250.00</span></td>"));
        const QString csv = QString::fromUtf8(reportCsv(doc));
        // The line feed right after the header shows that nothing was added to the text and that
        // it needed no quotes.
        QVERIFY(csv.contains(header + "\n"));
        QVERIFY(csv.contains(note + ",457250.00\n"));
        QVERIFY(!csv.contains("span"));
    }

    // The names the save dialog proposes keep only what is safe of the platform's values.
    void fileNamesKeepOnlyWhatIsSafe_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("base");
        QTest::newRow("days") << "2025-02-23"
                              << "2025-03-01"
                              << "velmora-expenses-2025-02-23_2025-03-01";
        // One bad value drops both days, even though the other is valid, because a name with half
        // a period would mislead.
        QTest::newRow("a path") << "../../x"
                                << "2025-03-01"
                                << "velmora-expenses";
        // The form is right but February has no such day, so matching the digits alone would not
        // be enough.
        QTest::newRow("no such day") << "2025-02-30"
                                     << "2025-03-01"
                                     << "velmora-expenses";
        // A valid day followed by anything else is refused, not cut down to its valid part.
        QTest::newRow("a day and more") << "2025-02-23\"x"
                                        << "2025-03-01"
                                        << "velmora-expenses";
    }
    void fileNamesKeepOnlyWhatIsSafe()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, base);
        QCOMPARE(reportFileBase("velmora-expenses", from, to), base);
        QCOMPARE(attachmentFileName("e_12-ab"), QString("expense-e_12-ab.bin"));
        // Dots, slashes, quotes, line breaks and the colon are removed one by one and the rest
        // closes up, so nothing that could name another folder is left.
        QCOMPARE(attachmentFileName("..\\a/b\"\r\n:c"), QString("expense-abc.bin"));
        // When no character of the id survives, the hyphen goes as well and the plain name
        // remains.
        QCOMPARE(attachmentFileName("/.."), QString("expense.bin"));
    }
};

// Building the CSV and the page needs only text handling, so the tests run without a graphical
// session.
QTEST_GUILESS_MAIN(ReportExportsTest)
#include "report_exports_test.moc"
