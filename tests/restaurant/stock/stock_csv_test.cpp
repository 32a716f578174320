// The stock report's file: each cell to its exact bytes, the rows of a report, the file's name, and
// the lines a stocktake sends.
#include "velmora_restaurant/stock/domain/count_draft.h"
#include "velmora_restaurant/stock/domain/stock_csv.h"

#include <QtTest>

using namespace velmora;

namespace {

// The UTF-8 byte order mark. It opens every file, even one without rows, and lets a spreadsheet
// recognise the accented and Arabic text as UTF-8.
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// Decodes as UTF-8 because the rows below hold accented and Arabic literals.
StockCsvCell text(const char* value)
{
    return StockCsvCell{QString::fromUtf8(value)};
}

// Titles as their keys, so a row shows which title went where.
QString keyText(const QString& key)
{
    // The brackets set titles apart from data: "rp_waste" comes out as <rp_waste>, so the expected
    // bytes depend on no translation.
    return QLatin1Char('<') + key + QLatin1Char('>');
}

} // namespace

// Lets QtTest keep these types in its data columns. It must stand outside the unnamed namespace
// and before the first addColumn or QFETCH that uses them.
Q_DECLARE_METATYPE(StockCsvCell)
Q_DECLARE_METATYPE(TypedCount)

class StockCsvTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows cover three separate rules: when a text is quoted, when it gets a guarding
    // apostrophe, and how numbers are written. Numbers are never guarded, though they may start
    // with a minus.
    void aCellIsWrittenAsASpreadsheetReadsIt_data()
    {
        QTest::addColumn<StockCsvCell>("cell");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << text("Farine T55") << QByteArray("Farine T55");
        QTest::newRow("comma") << text("Tomates, pelées") << QByteArray("\"Tomates, pelées\"");
        // Quotes inside a quoted cell are doubled, so the closing one here makes three in a row.
        QTest::newRow("quote") << text("Huile \"extra\"") << QByteArray("\"Huile \"\"extra\"\"\"");
        QTest::newRow("line feed") << text("Sel\nfin") << QByteArray("\"Sel\nfin\"");
        // A carriage return alone also ends a line for some readers, so it needs quoting as much
        // as a line feed.
        QTest::newRow("lone carriage return") << text("Sel\rfin") << QByteArray("\"Sel\rfin\"");
        // A leading =, +, -, @, tab or carriage return gets an apostrophe in front, so that a
        // spreadsheet takes the cell as text and not as a formula.
        QTest::newRow("equals") << text("=SUM(A1)") << QByteArray("'=SUM(A1)");
        QTest::newRow("plus") << text("+33 1") << QByteArray("'+33 1");
        QTest::newRow("minus name") << text("-x") << QByteArray("'-x");
        QTest::newRow("at") << text("@cmd") << QByteArray("'@cmd");
        QTest::newRow("tab") << text("\tx") << QByteArray("'\tx");
        // Needs both rules, and their order shows: the apostrophe goes inside the quotes, where it
        // is the first character of the cell's content.
        QTest::newRow("carriage return first") << text("\rx") << QByteArray("\"'\rx\"");
        QTest::newRow("guarded and quoted") << text("=1,2") << QByteArray("\"'=1,2\"");
        // Only the first character counts; an equals sign further in is left as it is.
        QTest::newRow("apostrophe inside") << text("a=b") << QByteArray("a=b");
        QTest::newRow("arabic") << text("دقيق") << QByteArray("دقيق");
        QTest::newRow("empty") << text("") << QByteArray("");
        // Amounts are held in hundredths: -1250 is -12.50. The minus gets no apostrophe, so the
        // cell still adds up as a number.
        QTest::newRow("negative amount") << StockCsvCell::amount(-1250) << QByteArray("-12.50");
        // A whole amount drops its decimals: 2000 hundredths is 20, not 20.00.
        QTest::newRow("whole dinars") << StockCsvCell::amount(2000) << QByteArray("20");
        // The whole part of -5 / 100 is 0, which has no sign of its own, so the minus must be
        // written separately.
        QTest::newRow("cents") << StockCsvCell::amount(-5) << QByteArray("-0.05");
        QTest::newRow("a million dinars") << StockCsvCell::amount(100000000) << QByteArray("1000000");
        // No thousands separator: a comma in 12,345.67 would force quotes or split the cell.
        QTest::newRow("ungrouped with cents") << StockCsvCell::amount(1234567) << QByteArray("12345.67");
        QTest::newRow("zero") << StockCsvCell::amount(0) << QByteArray("0");
        QTest::newRow("negative quantity") << StockCsvCell::quantity(-200) << QByteArray("-200");
        // An absent quantity is an empty cell, which keeps it distinct from a counted 0.
        QTest::newRow("no quantity") << StockCsvCell::quantity(std::nullopt) << QByteArray("");
    }

    void aCellIsWrittenAsASpreadsheetReadsIt()
    {
        QFETCH(StockCsvCell, cell);
        QFETCH(QByteArray, written);
        // A sheet of one cell, so the bytes between the mark and the final line feed are exactly
        // that cell.
        QCOMPARE(stockCsv({{cell}}), kBom + written + '\n');
    }

    void rowsAreJoinedWithOneLineFeedEach()
    {
        // The empty row in the middle still gets its line feed; the report uses such rows to
        // separate its sections.
        const QByteArray bytes = stockCsv({{text("a"), StockCsvCell::amount(150)}, {}, {text("b")}});
        QCOMPARE(bytes, kBom + "a,1.50\n\nb\n");
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith('\n'));
        // No rows means no line feed at all, just the mark.
        QCOMPARE(stockCsv({}), kBom);
    }

    void aReportIsWrittenSectionBySection()
    {
        StockReport report;
        report.from = "2025-03-01";
        report.to = "2025-03-07";
        report.stockValueMinor = 100000000;
        report.wasteValueMinor = 1250;
        report.shortageMinor = 4850;
        report.surplusMinor = 0;
        // The value comes before the quantity here but after it in the file: 60000 hundredths and
        // 25000 g are written as 25000,600. The unit is not written.
        report.topConsumed = {ReportLine{"Farine, T55", "g", 60000, 25000, std::nullopt}};
        // The first line has a reason, written through its title key as <w_EXPIRED>. The second
        // has neither reason nor quantity, and its two cells stay empty so that the value keeps
        // its column.
        report.wasteLines = {ReportLine{"=Lait", "ml", 1250, 2000, QStringLiteral("EXPIRED")},
                             ReportLine{"Pain", "pc", 0, std::nullopt, std::nullopt}};
        report.dailyCost = {DailyCost{"2025-03-01", -1250}};
        // Sucre appears nowhere in the expected bytes: difference lines are left out of the file,
        // and the shortage and surplus figures come from their own fields.
        report.diffLines = {ReportLine{"Sucre", "g", -4850, -300, std::nullopt}};
        report.stockLines = {ReportLine{"Sel", "g", 350, 12000, std::nullopt}};
        // The waste and stock value titles each occur twice, first beside a figure and later above
        // a section. The daily section has no heading row, just days and amounts.
        const QByteArray expected = kBom + "<rp_stock_value>,1000000\n"
                                           "<rp_waste>,12.50\n"
                                           "<rp_shortage>,48.50\n"
                                           "<rp_surplus>,0\n"
                                           "\n"
                                           "<rp_top>\n"
                                           "<rp_material>,<rp_qty>,<rp_value>\n"
                                           "\"Farine, T55\",25000,600\n"
                                           "\n"
                                           "<rp_waste>\n"
                                           "<rp_material>,<rp_reason>,<rp_qty>,<rp_value>\n"
                                           "'=Lait,<w_EXPIRED>,2000,12.50\n"
                                           "Pain,,,0\n"
                                           "\n"
                                           "<rp_daily>\n"
                                           "2025-03-01,-12.50\n"
                                           "\n"
                                           "<rp_stock_value>\n"
                                           "<rp_material>,<rp_qty>,<rp_value>\n"
                                           "Sel,12000,3.50\n";
        QCOMPARE(stockCsv(stockReportRows(report, keyText)), expected);
    }

    // An empty report still holds its figures and every title.
    void anEmptyReportKeepsItsTitles()
    {
        const QList<StockCsvRow> rows = stockReportRows(StockReport{}, keyText);
        // Four figures, then a blank row and a title for each of the four sections, and a heading
        // row for three of them: 4 + 4 + 4 + 3 = 15.
        QCOMPARE(rows.size(), 15);
        // Blank rows count too, and no title holds a line feed, so line feeds and rows must agree.
        QCOMPARE(stockCsv(rows).count(QByteArrayLiteral("\n")), 15);
    }

    // A part that is not a plain day is dropped whole, not cleaned up character by character, and
    // the underscore stays. So "../../x" leaves nothing behind, and no separator or control
    // character can reach the name.
    void theFileNameKeepsOnlyDays_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("name");
        QTest::newRow("period") << "2025-03-01"
                                << "2025-03-07"
                                << "velmora-stock-2025-03-01_2025-03-07.csv";
        QTest::newRow("missing") << ""
                                 << ""
                                 << "velmora-stock-_.csv";
        QTest::newRow("climbing folders") << "../../x"
                                          << "2025-03-07"
                                          << "velmora-stock-_2025-03-07.csv";
        QTest::newRow("a folder") << "2025-03-01"
                                  << "a/b"
                                  << "velmora-stock-2025-03-01_.csv";
        QTest::newRow("back slash") << "2025\\03"
                                    << "2025-03-07"
                                    << "velmora-stock-_2025-03-07.csv";
        // A day followed by a line feed is the subtle case: a pattern ending in $ also matches
        // just before a final line feed and would let it through.
        QTest::newRow("control") << "2025-03-01\n"
                                 << "2025-03-07"
                                 << "velmora-stock-_2025-03-07.csv";
    }

    void theFileNameKeepsOnlyDays()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, name);
        QCOMPARE(stockReportFileName(from, to), name);
    }

    // Two of ten filled give two lines in the page's order; 0 counts; blank fields are skipped.
    void aStocktakeSendsTheFilledFieldsOnly()
    {
        QList<TypedCount> typed;
        // Field 7 is in the big unit and padded with spaces: " 1,5 " is trimmed and read as 1.5 x
        // 1000 = 1500. The other eight hold just spaces.
        for (int i = 0; i < 10; ++i)
            typed.append(TypedCount{QStringLiteral("m%1").arg(i), i == 3 ? "0" : i == 7 ? " 1,5 " : "  ", i == 7});
        const std::optional<QList<CountLine>> lines = countLines(typed);
        QVERIFY(lines);
        QCOMPARE(*lines, (QList<CountLine>{{"m3", 0}, {"m7", 1500}}));
    }

    // One unreadable field refuses the whole stocktake, so no partial count can go out. In the
    // second row "a" is a good 3, yet it is not returned alone.
    void aStocktakeIsRefusedWhole_data()
    {
        QTest::addColumn<QList<TypedCount>>("typed");
        QTest::newRow("decimals without kilograms") << QList<TypedCount>{{"flour", "1,5", false}};
        QTest::newRow("one bad among good") << QList<TypedCount>{{"a", "3", false}, {"b", "x", false}};
        // With nothing filled in, the answer is no value instead of an empty list, so a caller
        // tests one condition for both kinds of refusal.
        QTest::newRow("all empty") << QList<TypedCount>{{"a", "", false}, {"b", "   ", true}};
        QTest::newRow("nothing") << QList<TypedCount>{};
        QTest::newRow("negative") << QList<TypedCount>{{"a", "-2", false}};
    }

    void aStocktakeIsRefusedWhole()
    {
        QFETCH(QList<TypedCount>, typed);
        QVERIFY(!countLines(typed));
    }

    // A note is trimmed first and then tested, so spaces alone mean no note, while the spaces
    // between words are kept.
    void aNoteOfSpacesIsNone()
    {
        QCOMPARE(countNote("   "), std::nullopt);
        QCOMPARE(countNote(" Inventaire du soir "), std::optional<QString>("Inventaire du soir"));
    }
};

QTEST_MAIN(StockCsvTest)
#include "stock_csv_test.moc"
