// The sales report's CSV file and printable page, to the byte, and the name the file is offered
// under.
#include "velmora_restaurant/finance/domain/report_file_name.h"
#include "velmora_restaurant/finance/domain/sales_exports.h"
#include "velmora_restaurant/finance/ui/sales_export.h"

#include <QtTest>

using namespace velmora;

namespace {

// The UTF-8 byte-order mark that opens the file. Spreadsheet programs use it to recognise UTF-8,
// without which Arabic and accented names could be misread.
const QByteArray kBom("\xEF\xBB\xBF");

// Names are held by language; this one has an English name and no other. Amounts are in minor
// units, so 3000 is written as 30.00.
SalesReport::TopItem item(const QString& name, int quantity, qint64 totalMinor)
{
    return {{{QStringLiteral("en"), name}}, quantity, totalMinor};
}

// Two days, one top item named "Pizza, large".
SalesReport twoDays()
{
    // The grouping is left at its default, which gives the "Day" header. A period holds its start,
    // orders, sales, then delivery, pickup and dine-in counts. The totals hold orders, sales,
    // average, rejected and cancelled, and they agree with the days: 4500 / 3 orders = 1500.
    SalesReport report;
    report.from = QStringLiteral("2025-03-01");
    report.to = QStringLiteral("2025-03-02");
    report.periods = {{QStringLiteral("2025-03-01"), 3, 4500, 1, 1, 1}, {QStringLiteral("2025-03-02"), 0, 0, 0, 0, 0}};
    report.totals = {3, 4500, 1500, 1, 0};
    report.topItems = {item(QStringLiteral("Pizza, large"), 2, 3000)};
    return report;
}

// The labels depend on the report's grouping, so a test has to set the group before it calls this.
QByteArray csv(const SalesReport& report, const QString& code = QStringLiteral("en"))
{
    return salesCsv(report, sales_export::labels(code, report.group), code);
}

// The CSV's lines, without the byte-order mark.
QStringList lines(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes.mid(3)).split(u'\n');
}

// A simple money format for the page tests: whole units by integer division, so 4500 becomes "45
// DA". It differs from the CSV's own format, which shows that the page uses the function it is
// given.
QString bare(qint64 minor)
{
    return QString::number(minor / 100) + QStringLiteral(" DA");
}

// The page's whole style sheet as one string. The printable page is compared in full, so a change
// to the real style, even of one space, has to be repeated here.
const QString kStyle = QStringLiteral(
    "@page{size:A4;margin:14mm}*{box-sizing:border-box}html,body{margin:0;background:#fff;color:#000;font-family:"
    "Cairo,Tahoma,Arial,sans-serif;-webkit-print-color-adjust:exact;print-color-adjust:exact}body{font-size:12px;"
    "line-height:1.5}.ltr{direction:ltr;unicode-bidi:isolate}h1{font-size:20px;margin:0}h2{font-size:14px;margin:"
    "18px 0 6px}.sub{color:#444;margin:2px 0 12px}.kpis{display:flex;gap:8px;margin:10px 0}.k{flex:1;border:1.5px "
    "solid #000;border-radius:6px;padding:6px 8px}.kv{font-weight:800;font-size:16px}.kl{font-size:11px;color:#333}"
    "table{width:100%;border-collapse:collapse}th,td{border-bottom:1px solid #999;padding:4px 6px;text-align:start}"
    "th{border-bottom:2px solid #000;font-weight:800}tr{page-break-inside:avoid}.brand{margin-top:18px;font-size:10px;"
    "color:#555}h2{break-after:avoid;page-break-after:avoid}.keep{break-inside:avoid;page-break-inside:avoid}"
    "td .ltr{white-space:nowrap}");

} // namespace

// The CSV and the page are built from the same small report, changed in each test at the point it
// is about. One full comparison fixes the layout of each format; the other tests then look at
// single lines or fragments.
class SalesExportsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void csvOfTwoDays()
    {
        // Rows of the first block are filled up with commas to the header's six columns, so
        // "Rejected,1" is followed by four empty cells. The items form a second block with three
        // columns after a blank line. The comma in the item's name puts that cell in quotes.
        QCOMPARE(csv(twoDays()), kBom + QByteArray("Day,Orders,Sales,Delivery,Pickup,Dine-in\n"
                                                   "2025-03-01,3,45.00,1,1,1\n"
                                                   "2025-03-02,0,0.00,0,0,0\n"
                                                   "Total,3,45.00,,,\n"
                                                   "Average order,,15.00,,,\n"
                                                   "Rejected,1,,,,\n"
                                                   "Cancelled,0,,,,\n"
                                                   "\n"
                                                   "Top items,Quantity,Sales\n"
                                                   "\"Pizza, large\",2,30.00\n"));
    }

    // Without an average, without top items, grouped by week, with a negative amount.
    void csvEdges()
    {
        SalesReport report = twoDays();
        report.group = QStringLiteral("week");
        // No average is something other than an average of zero: the row stays, with its cell left
        // empty.
        report.totals.avgOrderMinor.reset();
        // The sign belongs to the whole amount, so -250 becomes -2.50. It is a number, so it gets
        // no apostrophe although it starts with a minus.
        report.totals.salesMinor = -250;
        report.topItems.clear();
        const QStringList written = lines(csv(report));
        QCOMPARE(written.first(), QStringLiteral("Week start,Orders,Sales,Delivery,Pickup,Dine-in"));
        QCOMPARE(written.at(3), QStringLiteral("Total,3,-2.50,,,"));
        QCOMPARE(written.at(4), QStringLiteral("Average order,,,,,"));
        // The top items' header is the last line.
        QCOMPARE(written.mid(written.size() - 3), (QStringList{{}, "Top items,Quantity,Sales", {}}));
    }

    // Texts from the platform never run in a spreadsheet nor split a line; numbers stay numbers.
    void textCellsAreGuarded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        // A spreadsheet takes a cell that starts with =, - or + as a formula, so an apostrophe is
        // put before it. A quote inside a name is doubled and the cell is then put in quotes, as
        // CSV requires.
        QTest::newRow("formula") << "=cmd"
                                 << "'=cmd,2,30.00";
        QTest::newRow("minus") << "-x"
                               << "'-x,2,30.00";
        QTest::newRow("plus") << "+1"
                              << "'+1,2,30.00";
        QTest::newRow("quote") << "Say \"hi\""
                               << "\"Say \"\"hi\"\"\",2,30.00";
    }
    void textCellsAreGuarded()
    {
        QFETCH(QString, name);
        QFETCH(QString, line);
        SalesReport report = twoDays();
        report.topItems = {item(name, 2, 3000)};
        QCOMPARE(lines(csv(report)).at(9), line);
    }

    void periodStartIsOneGuardedCell()
    {
        SalesReport report = twoDays();
        // The period's start is text from the platform too. The first one begins with a digit but
        // holds a comma, so it is put in quotes and gets no apostrophe. The second begins with an
        // equals sign and gets one. The amount of -250 beside them stays a plain number.
        report.periods = {{QStringLiteral("2025-03-01,=1"), 1, -250, 0, 1, 0}, {QStringLiteral("=2+2"), 0, 0, 0, 0, 0}};
        const QStringList written = lines(csv(report));
        QCOMPARE(written.at(1), QStringLiteral("\"2025-03-01,=1\",1,-2.50,0,1,0"));
        QCOMPARE(written.at(2), QStringLiteral("'=2+2,0,0.00,0,0,0"));
    }

    void arabicLabelsSameAmounts()
    {
        SalesReport report = twoDays();
        // The item has an Arabic and a French name and no English one. The language code passed to
        // the export picks the name as well as the labels.
        report.topItems = {
            {{{QStringLiteral("ar"), QStringLiteral("بيتزا")}, {QStringLiteral("fr"), "Pizza"}}, 2, 3000}};
        const QStringList arabic = lines(csv(report, QStringLiteral("ar")));
        const QStringList english = lines(csv(twoDays()));
        QCOMPARE(arabic.first(), QStringLiteral("اليوم,الطلبات,المبيعات,توصيل,استلام,من الطاولة"));
        QCOMPARE(arabic.at(3), QStringLiteral("المجموع,3,45.00,,,"));
        QCOMPARE(arabic.at(9), QStringLiteral("بيتزا,2,30.00"));
        // The day rows hold no words, so they must be the same in both languages: the same digits,
        // the same decimal point and the same form of date.
        for (int i = 1; i <= 2; ++i)
            QCOMPARE(arabic.at(i), english.at(i));
    }

    // A day goes into the file name when it is a real date written as year-month-day; otherwise
    // its place stays empty and the underscore remains. This keeps path parts such as "../" out of
    // the name, and it drops both 2025-02-30, which does not exist, and 2025/03/07, which has the
    // wrong form.
    void fileNames_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("name");
        QTest::newRow("days") << "2025-03-01"
                              << "2025-03-07"
                              << "velmora-sales-2025-03-01_2025-03-07.csv";
        QTest::newRow("absent") << ""
                                << ""
                                << "velmora-sales-_.csv";
        QTest::newRow("a folder") << "../../x"
                                  << "2025-03-07"
                                  << "velmora-sales-_2025-03-07.csv";
        QTest::newRow("not a day") << "2025-02-30"
                                   << "2025/03/07"
                                   << "velmora-sales-_.csv";
    }
    void fileNames()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, name);
        QCOMPARE(salesFileName(from, to), name);
    }

    void printablePage()
    {
        SalesReport report = twoDays();
        // Without an average the tile shows a dash, which is not wrapped in the left-to-right span
        // that the numbers get.
        report.totals.avgOrderMinor.reset();
        report.topItems = {item(QStringLiteral("Tacos \"XL\""), 2, 3000)};
        // The name and the item hold characters that mean something in HTML, and they have to come
        // out as text: <b> as &lt;b&gt;, & as &amp; and the quotes as &quot;. The title is used
        // twice, in the page's head and in the line under the name.
        const QString html = salesReportHtml(report, bare, sales_export::labels(QStringLiteral("en"), report.group),
                                             QStringLiteral("en"), QStringLiteral("2025-03-01 → 2025-03-02"),
                                             QStringLiteral("<b>x</b> & co"), QStringLiteral("Sales report"));
        // Numbers, days and amounts go into this span so that they keep their order on a
        // right-to-left page.
        const auto s = [](const QString& text) { return "<span class=\"ltr\">" + text + "</span>"; };
        // One tile of the totals row. The value is put in as it stands, so the caller decides
        // whether it is wrapped.
        const auto k = [](const QString& value, const QString& label) {
            return "<div class=\"k\"><div class=\"kv\">" + value + "</div><div class=\"kl\">" + label + "</div></div>";
        };
        const QString expected =
            "<!doctype html><html lang=\"en\" dir=\"ltr\"><head><meta charset=\"utf-8\"><title>Sales report</title>"
            "<style>" +
            kStyle + "</style></head><body><h1>&lt;b&gt;x&lt;/b&gt; &amp; co</h1><div class=\"sub\">Sales report · " +
            s("2025-03-01 → 2025-03-02") + "</div><div class=\"kpis\">" + k(s("45 DA"), "Sales") + k(s("3"), "Orders") +
            k("—", "Average order") + k(s("1"), "Rejected") + k(s("0"), "Cancelled") +
            "</div><table><thead><tr><th>Day</th><th>Orders</th><th>Sales</th><th>Delivery</th><th>Pickup</th>"
            "<th>Dine-in</th></tr></thead><tbody><tr><td>" +
            s("2025-03-01") + "</td><td>" + s("3") + "</td><td>" + s("45 DA") + "</td><td>" + s("1") + "</td><td>" +
            s("1") + "</td><td>" + s("1") + "</td></tr><tr><td>" + s("2025-03-02") + "</td><td>" + s("0") +
            "</td><td>" + s("0 DA") + "</td><td>" + s("0") + "</td><td>" + s("0") + "</td><td>" + s("0") +
            "</td></tr></tbody></table><div class=\"keep\"><h2>Top items</h2><table><thead><tr><th>Item</th>"
            "<th>Quantity</th>"
            "<th>Sales</th></tr></thead><tbody><tr><td>Tacos &quot;XL&quot;</td><td>" +
            s("2") + "</td><td>" + s("30 DA") +
            "</td></tr></tbody></table></div><div class=\"brand\">Sales = items total excluding delivery for accepted "
            "orders that were not rejected or cancelled.</div></body></html>";
        // Compared in full, so the order of the blocks and the escaping are checked along with the
        // figures. The item's name stands outside a span, since it may be in any script.
        QCOMPARE(html, expected);
    }

    void arabicPrintablePage()
    {
        SalesReport report = twoDays();
        report.topItems.clear();
        // The amount's text comes from the caller, currency included, so the page can print Arabic
        // money without knowing the currency.
        const auto money = [](qint64 minor) { return QString::number(minor / 100) + QStringLiteral(" دج"); };
        const QString html =
            salesReportHtml(report, money, sales_export::labels(QStringLiteral("ar"), report.group),
                            QStringLiteral("ar"), QStringLiteral("2025-03-01 → 2025-03-02"), "دار", "تقرير المبيعات");
        // The language code sets the direction of the whole page as well as its labels.
        QVERIFY(html.startsWith("<!doctype html><html lang=\"ar\" dir=\"rtl\">"));
        // The page runs right to left, yet the amount keeps its left-to-right span, or the number
        // and the currency could change places.
        QVERIFY(html.contains("<div class=\"kv\"><span class=\"ltr\">45 دج</span></div><div class=\"kl\">المبيعات"));
        QVERIFY(html.contains("<div class=\"kv\"><span class=\"ltr\">15 دج</span></div>"));
        // No top items: the period table is followed by the note.
        QVERIFY(html.contains("</tbody></table><div class=\"brand\">"));
        // The heading of the top items is the page's one h2, so its absence shows that the whole
        // block was left out, not just its rows.
        QVERIFY(!html.contains("<h2>"));
    }
};

QTEST_GUILESS_MAIN(SalesExportsTest)
#include "sales_exports_test.moc"
