/*
 * Checks how CsvText writes single cells, and how cells become lines and lines become the bytes of
 * a file. Text passes through cell first, then line, then file, since the quoting is done per
 * cell.
 */
#include "velmora_foundation/core/text/csv_text.h"

#include <QTest>

using namespace velmora;

class CsvTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // What people typed never runs as a formula; what the program wrote keeps its sign; a cell that
    // would break the row is quoted.
    void cells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "Lait" << false << "Lait";
        QTest::newRow("formula") << "=SUM(A1)" << false << "'=SUM(A1)";
        QTest::newRow("plus, minus, at") << "+1" << false << "'+1";
        QTest::newRow("tab") << "\tx" << false << "'\tx";
        // The flag marks a number the program wrote, so its minus gets no apostrophe.
        QTest::newRow("negative amount") << "-12.50" << true << "-12.50";
        QTest::newRow("sign inside") << "a=b" << false << "a=b";
        QTest::newRow("comma") << "1,5" << false << "\"1,5\"";
        // Inner quotes are doubled, then the whole cell is wrapped in one more pair.
        QTest::newRow("quote") << "say \"hi\"" << false << "\"say \"\"hi\"\"\"";
        // Both rules apply at once, and the apostrophe goes inside the quotes, where it is part of
        // the cell's text.
        QTest::newRow("carriage return guarded and quoted") << "\rx" << false << "\"'\rx\"";
        QTest::newRow("line feed") << "a\nb" << false << "\"a\nb\"";
        QTest::newRow("empty") << "" << false << "";
    }
    void cells()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(QString, written);
        QCOMPARE(CsvText::cell(text, number), written);
    }

    void linesMakeAFile()
    {
        // A line with no cells is still a line, so the result ends in two line feeds.
        const QString text = CsvText::line({"a", CsvText::cell("é,1", false)}) + CsvText::line({});
        // The bytes start with the UTF-8 byte order mark. The literal is split after it because
        // the "a" that follows is a hex digit and would be read as part of the \xBF escape.
        QCOMPARE(CsvText::file(text), QByteArray("\xEF\xBB\xBF"
                                                 "a,\"\xC3\xA9,1\"\n\n"));
    }
};

QTEST_GUILESS_MAIN(CsvTextTest)
#include "csv_text_test.moc"
