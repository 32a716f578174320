// Workbooks brought to the materials import: those written by real spreadsheet libraries read cell
// for cell, and hostile archives refused or cut short without reading them whole.
#include "tests/restaurant/stock/workbook_fixture.h"
#include "velmora_restaurant/stock/domain/inventory_import.h"
#include "velmora_restaurant/stock/domain/xlsx_table.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <functional>

using namespace velmora;
using namespace velmora::test;

namespace {

using Writer = ZipWriter;

// The short names here and below keep the data rows readable; the work is done in the fixture.
QByteArray archive(const QList<std::pair<QString, Writer>>& entries)
{
    return zipArchive(entries);
}

Writer text(const QByteArray& content)
{
    return zipText(content);
}

QByteArray sheet(const QByteArray& rows)
{
    return worksheetXml(rows);
}

// Wraps bare <si> items. A cell of type "s" refers to them by position from 0, so their order
// matters.
QByteArray shared(const QByteArray& items)
{
    return "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + items + "</sst>";
}

// A file that is not found or cannot be opened gives empty bytes, which read as "none", so the
// test fails on its comparison.
QByteArray workbook(const QString& path)
{
    QFile file(QFINDTESTDATA(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts a whole result into one string, so that a data row can state it: cells are joined by ¦ and
// rows by |. Two rows, "a" and an empty cell followed by "b", become "a|¦b". A missing table is
// "none", while a table without rows is an empty string.
QString shown(const std::optional<XlsxTable>& table)
{
    if (!table)
        return QStringLiteral("none");
    QStringList rows;
    for (const QStringList& row : table->rows)
        rows << row.join(u'¦');
    // A refused table must hold no rows. If some were kept, the text differs from what the tests
    // expect and the comparison fails.
    if (table->unpacksTooLarge)
        return rows.isEmpty() ? QStringLiteral("too large to unpack") : QStringLiteral("too large, yet rows kept");
    if (table->oversized)
        return rows.isEmpty() ? QStringLiteral("too big") : QStringLiteral("too big, yet rows kept");
    // The mark is added after the rows, so a test that expects no cut fails when one happens.
    return rows.join(u'|') + (table->cut ? QStringLiteral(" (cut)") : QString());
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and _data at its end, so
// the column names and types there must match the QFETCH lines.
class XlsxTableTest : public QObject
{
    Q_OBJECT

private slots:
    // Written by XlsxWriter and openpyxl: shared and inline strings, numbers as stored, a line
    // break kept inside its cell, a lone cell at C5 with empty cells before it.
    void workbooksOfRealLibraries()
    {
        // The second argument is the largest number of rows to read, title row included.
        const std::optional<XlsxTable> cells = xlsxToTable(workbook("workbooks/cells.xlsx"), 502);
        // Rows end at their last filled cell and are not padded to the width of the titles. The
        // lone cell at C5 comes out as the fourth row, after two empty cells, because a blank row
        // takes no place in the table.
        QCOMPARE(shown(cells), QStringLiteral("Désignation¦Unité¦Prix achat¦Quantité¦Notes, remarques, divers, suite, "
                                              "fin, etc|"
                                              "\"Bio\" Riz, basmati¦g¦250.5¦1000¦du Pendjab|"
                                              "Huile\nd'olive¦ml¦1200¦3|"
                                              "¦¦seul"));
        QCOMPARE(shown(xlsxToTable(workbook("workbooks/inline.xlsx"), 502)),
                 QStringLiteral("الاسم¦الوحدة¦السعر|طماطم¦غرام¦120"));
        // The comparison above has already failed if there was no table, so cells can be
        // dereferenced here.
        const std::optional<QList<QJsonObject>> rows = InventoryImport::tableToRows(cells->rows);
        // Four table rows give three, as the first one holds the titles.
        QCOMPARE(rows->size(), 3);
        // Empty cells leave no key behind: the lone cell stands under "Prix achat", so the row has
        // a price and nothing else.
        QCOMPARE(rows->at(2), (QJsonObject{{"price", "seul"}}));
        QCOMPARE(rows->at(0).value("price").toString(), QStringLiteral("250.5"));
        // The cell keeps its line break; the row sent has the name on one line.
        QCOMPARE(rows->at(1).value("name").toString(), QStringLiteral("Huile d'olive"));
    }

    void fiveHundredRowsAndOneMore()
    {
        const std::optional<XlsxTable> full = xlsxToTable(workbook("workbooks/rows500.xlsx"), 502);
        QVERIFY(full && !full->cut);
        QCOMPARE(full->rows.size(), 501);
        // Values stay text: the thirteen-digit number keeps its digits and "59,50" its comma.
        QCOMPARE(full->rows.last(), (QStringList{"Matière 500", "Consommables", "ml", "carton", "12", "599",
                                                 "6130000000499", "59,50", "4990"}));
        // 501 materials and the title make 502 rows, exactly the limit, and reaching it is not a
        // cut.
        const std::optional<XlsxTable> more = xlsxToTable(workbook("workbooks/rows501.xlsx"), 502);
        QVERIFY(more && !more->cut);
        QCOMPARE(more->rows.size(), 502);
        // With a limit one lower, the same file loses its last row and says so.
        const std::optional<XlsxTable> cut = xlsxToTable(workbook("workbooks/rows501.xlsx"), 501);
        QVERIFY(cut && cut->cut);
        QCOMPARE(cut->rows.size(), 501);
    }

    void archives_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("table");
        const QByteArray cellA = "<row><c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c></row>";
        // B1 leaves column A empty, the runs "Ri" and "z" join into one text, the cell without a
        // reference goes to the next column, and the blanks around "g" are trimmed.
        QTest::newRow("inline strings, split runs")
            << archive({{"xl/worksheets/sheet1.xml",
                         text(sheet("<row><c r=\"B1\" t=\"inlineStr\"><is><r><t>Ri</t></r><r><t>z</t></r></is></c>"
                                    "<c t=\"inlineStr\"><is><t> g </t></is></c></row>"))}})
            << "¦Riz¦g";
        // Sheet 10 comes first both in the archive and in alphabetical order, so "a" appears only
        // if the numbers 10 and 2 are compared as numbers.
        QTest::newRow("lowest sheet number, not the first name")
            << archive({{"xl/worksheets/sheet10.xml", text(sheet(QByteArray(cellA).replace(">a<", ">ten<")))},
                        {"xl/worksheets/sheet2.xml", text(sheet(cellA))}})
            << "a";
        QTest::newRow("only sheet 3") << archive({{"xl/worksheets/sheet3.xml", text(sheet(cellA))}}) << "a";
        // String 1 is "one", joined from two runs. Indexes 2, x and -1 find nothing but still hold
        // their columns, which leaves "zero" in the fifth cell.
        QTest::newRow("shared strings out of range or not numbers")
            << archive({{"xl/sharedStrings.xml", text(shared("<si><t>zero</t></si><si><r><t>o</t></r><r><t>ne</t>"
                                                             "</r></si>"))},
                        {"xl/worksheets/sheet1.xml",
                         text(sheet("<row><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c><c t=\"s\"><v>x</v></c>"
                                    "<c t=\"s\"><v>-1</v></c><c t=\"s\"><v>0</v></c></row>"))}})
            << "one¦¦¦¦zero";
        // The other three rows vanish: the reference "1" names no column, so its cell is dropped,
        // <row/> has no cells, and a lone blank trims to nothing.
        QTest::newRow("a later cell at the same column replaces")
            << archive({{"xl/worksheets/sheet1.xml",
                         text(sheet("<row><c r=\"A1\"><v>1</v></c><c r=\"A1\"><v>2</v></c></row>"
                                    "<row><c r=\"1\"><v>lost</v></c></row><row/><row><c><v> </v></c></row>"))}})
            << "2";
        // XFD has the index maxXlsxColumn, so that many separators stand before "last". The far
        // cells in the first row are dropped without widening it.
        QTest::newRow("columns up to XFD, none beyond")
            << archive({{"xl/worksheets/sheet1.xml",
                         text(sheet("<row><c r=\"A1\"><v>a</v></c><c r=\"ZZZZZZZZZZ1\"><v>far</v></c>"
                                    "<c r=\"XFE1\"><v>far</v></c></row><row><c r=\"XFD2\"><v>last</v></c></row>"))}})
            << "a|" + QString(maxXlsxColumn, u'¦') + "last";
        QTest::newRow("no worksheet") << archive({{"xl/workbook.xml", text("<workbook/>")}}) << "none";
        QTest::newRow("a .docx") << archive({{"word/document.xml",
                                              text("<w:document xmlns:w=\"w\"><w:body/></w:document>")}})
                                 << "none";
        // The zip entry name is matched with its case, so this workbook counts as having no
        // worksheet.
        QTest::newRow("a sheet name in other case")
            << archive({{"xl/worksheets/Sheet1.xml", text(sheet(cellA))}}) << "none";
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        QTest::newRow("random bytes") << [] {
            QByteArray bytes(4096, '\0');
            QRandomGenerator generator(44);
            for (char& byte : bytes)
                byte = char(generator.bounded(256));
            return bytes;
        }() << "none";
        QTest::newRow("empty") << QByteArray() << "none";
        // A zip lists its entries in a directory at its end. Sixty bytes reach little further than
        // the first entry's header, so that directory is lost.
        QTest::newRow("truncated archive")
            << archive({{"xl/worksheets/sheet1.xml", text(sheet(cellA))}}).left(60) << "none";
        // The markup stops inside a cell. The whole table is refused instead of returning what was
        // read so far.
        QTest::newRow("broken XML") << archive({{"xl/worksheets/sheet1.xml", text("<worksheet><sheetData><row><c>")}})
                                    << "none";
        // The sheet is sound and uses an inline string, yet unreadable shared strings still refuse
        // the whole workbook.
        QTest::newRow("broken shared strings")
            << archive({{"xl/sharedStrings.xml", text("<sst><si>")}, {"xl/worksheets/sheet1.xml", text(sheet(cellA))}})
            << "none";
        // The entities expand to 10, 100 and then 800 letters, far from a large text, and the
        // expected answer is "none" rather than "too big": the refusal does not rest on size.
        QTest::newRow("a DTD with nested entities")
            << archive({{"xl/worksheets/sheet1.xml",
                         text("<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\">"
                              "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                              "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&c;</t></is></c></row>"
                              "</sheetData></worksheet>")}})
            << "none";
        // The one cell of the sheet does not use the shared strings, so this shows that their part
        // is held to the same rule.
        QTest::newRow("a DTD in the shared strings")
            << archive(
                   {{"xl/sharedStrings.xml", text("<!DOCTYPE sst [<!ENTITY a \"x\">]><sst><si><t>&a;</t></si></sst>")},
                    {"xl/worksheets/sheet1.xml", text(sheet(cellA))}})
            << "none";
    }

    void archives()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, table);
        QCOMPARE(shown(xlsxToTable(bytes, 502)), table);
    }

    // A part that inflates far beyond what any sheet of the import needs is refused as too large
    // once the cap is passed; a million rows are cut after those asked for.
    void hostileSizes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("table");
        // Makes a writer whose text alone passes size: the loop runs while written <= size, so 40
        // MiB asked for gives 41 chunks of 1 MiB. The size is captured by value because the writer
        // runs after this lambda has returned.
        const auto bomb = [](qint64 size) -> Writer {
            return [size](QIODevice& device) {
                device.write("<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>");
                const QByteArray chunk(1 << 20, 'a');
                for (qint64 written = 0; written <= size; written += chunk.size())
                    device.write(chunk);
                device.write("</t></is></c></row></sheetData></worksheet>");
            };
        };
        QTest::newRow("a sheet past the cap")
            << archive({{"xl/worksheets/sheet1.xml", bomb(maxXlsxPartBytes)}}) << "too large to unpack";
        // The sheet has no rows, so the refusal comes from the size of the shared strings alone,
        // even though no cell uses them.
        QTest::newRow("40 MB of shared strings")
            << archive({{"xl/sharedStrings.xml", bomb(40 << 20)}, {"xl/worksheets/sheet1.xml", text(sheet(""))}})
            << "too large to unpack";
        // Writes 1000 blocks of 1000 rows, so that the million rows are never held in memory at
        // once.
        const Writer million = [](QIODevice& device) {
            device.write("<worksheet><sheetData>");
            QByteArray rows;
            for (int i = 0; i < 1000; ++i)
                rows += "<row><c><v>1</v></c></row>";
            for (int i = 0; i < 1000; ++i)
                device.write(rows);
            device.write("</sheetData></worksheet>");
        };
        // No row is set apart as a title here: the first 502 are kept as they stand and the table
        // is marked as cut.
        QTest::newRow("a million rows") << archive({{"xl/worksheets/sheet1.xml", million}})
                                        << QStringList(502, "1").join(u'|') + " (cut)";
        // A few kilobytes that would expand to hundreds of megabytes of cells or text.
        QTest::newRow("a long shared string in a thousand cells") << longStringWorkbook() << "too big";
        // With 100 rows of 16,384 cells the table would hold over 1.6 million cells, though the
        // sheet stores just two a row. The answer is "too big", since the part itself unpacks to
        // little.
        QTest::newRow("a cell in the last column of every row") << lastColumnWorkbook() << "too big";
        QTest::newRow("one inline cell longer than a cell may be")
            << archive({{"xl/worksheets/sheet1.xml",
                         [](QIODevice& device) {
                             device.write("<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>");
                             // One letter past the bound, in a single cell.
                             device.write(QByteArray(maxXlsxTextChars + 1, 'a'));
                             device.write("</t></is></c></row></sheetData></worksheet>");
                         }}})
            << "too big";
        QTest::newRow("more shared strings than a workbook may hold")
            << archive({{"xl/sharedStrings.xml",
                         [](QIODevice& device) {
                             device.write("<sst>");
                             // The loop includes its end, which makes one string more than
                             // allowed. The sheet shows just the first, so the strings are counted
                             // whether used or not.
                             for (qint64 i = 0; i <= maxXlsxSharedStrings; ++i)
                                 device.write("<si><t>a</t></si>");
                             device.write("</sst>");
                         }},
                        {"xl/worksheets/sheet1.xml", text(sheet("<row><c t=\"s\"><v>0</v></c></row>"))}})
            << "too big";
        // Just within the text bound: read whole.
        const int length = int(maxXlsxTextChars / 4) - 2;
        // Two rows of two cells show the string four times. Four times the length stays at least 8
        // letters under the bound, which leaves room for the 4 of "name". The blanks stored around
        // the string are trimmed, so they are missing here.
        const QString row = QString(length, u'x') + u'¦' + QString(length, u'x');
        QTest::newRow("long shared strings within the text bound")
            << longStringWorkbook(length, 2) << "name|" + row + "|" + row;
    }

    void hostileSizes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, table);
        // The files themselves must stay under a mebibyte, so that the refusals come from what
        // they expand to and not from their own size.
        QVERIFY(bytes.size() < 1024 * 1024);
        QCOMPARE(shown(xlsxToTable(bytes, 502)), table);
    }

    // An entry that unpacks to a gigabyte is refused as too large, from what its header says,
    // without inflating it.
    void entriesTooLargeToUnpack_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // 1024 mebibytes are 1 << 30 bytes, so the size claimed in the header is the true one.
        QTest::newRow("a 1 GB sheet") << deflatedArchive("xl/worksheets/sheet1.xml", 1024, 1ULL << 30);
        // The sheet after it is small and sound, so the refusal can come from the shared strings
        // alone.
        QTest::newRow("1 GB of shared strings")
            << deflatedArchive("xl/sharedStrings.xml", 1024, 1ULL << 30,
                               {{"xl/worksheets/sheet1.xml", sheet("<row><c t=\"s\"><v>0</v></c></row>")}});
    }

    void entriesTooLargeToUnpack()
    {
        QFETCH(QByteArray, bytes);
        // deflatedArchive gives empty bytes when it fails; checking that first keeps a failure to
        // build the file apart from a wrong answer of the reader.
        QVERIFY(!bytes.isEmpty() && bytes.size() < 2 * 1024 * 1024);
        QCOMPARE(shown(xlsxToTable(bytes, 502)), QStringLiteral("too large to unpack"));
    }

    void columnReferences_data()
    {
        // Letters count in base 26 with A as 1, and the result is less one: AA is 26 + 1 - 1 = 26,
        // and XFD is 24 × 676 + 6 × 26 + 4 - 1 = 16,383.
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("column");
        QTest::newRow("A1") << "A1" << 0;
        QTest::newRow("Z9") << "Z9" << 25;
        QTest::newRow("AA3") << "AA3" << 26;
        QTest::newRow("AB3") << "AB3" << 27;
        QTest::newRow("XFD1") << "XFD1" << maxXlsxColumn;
        // The first column past the last one allowed gives -1, not a clamped index.
        QTest::newRow("XFE1") << "XFE1" << -1;
        // So many letters would overflow an int if they were summed to the end before the bound
        // was checked.
        QTest::newRow("ZZZZZZZZZZZZZZZZZZZZ1") << "ZZZZZZZZZZZZZZZZZZZZ1" << -1;
        // A column needs capital letters at the start; with none there the answer is -1, as for
        // the two rows below.
        QTest::newRow("lower case") << "a1" << -1;
        QTest::newRow("digits first") << "1A" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void columnReferences()
    {
        QFETCH(QString, reference);
        QFETCH(int, column);
        QCOMPARE(xlsxColumn(reference), column);
    }
};

// Q_OBJECT stands in a .cpp here, so the code generated for the class has to be included below,
// after its definition.
QTEST_MAIN(XlsxTableTest)
#include "xlsx_table_test.moc"
