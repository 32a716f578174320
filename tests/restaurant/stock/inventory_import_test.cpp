// The materials import's parser: what a pasted table or a CSV file becomes, cell by cell, and the
// rows it makes for the platform.
#include "velmora_restaurant/stock/domain/import_unit_change.h"
#include "velmora_restaurant/stock/domain/inventory_import.h"

#include <QJsonDocument>
#include <QStringEncoder>
#include <QtTest>

using namespace velmora;

namespace {

// A table written compactly: rows split at "|", cells at "¦".
ImportTable table(const QString& text)
{
    ImportTable rows;
    // Splitting an empty QString gives one empty part, so without this return table("") would be a
    // table with one empty cell instead of one with no rows.
    if (text.isEmpty())
        return rows;
    // Both splits keep empty parts, so "a¦" is two cells and "¦" is a row of two empty ones. Tabs,
    // commas and line breaks stay inside a cell, which lets the expected tables show what the
    // parser left in place.
    for (const QString& row : text.split(u'|'))
        rows.append(row.split(u'¦'));
    return rows;
}

// Turns a tableToRows result into comparable text, one compact JSON object per line. An absent
// result reads "none" and a present but empty list reads "", so the two outcomes cannot be taken
// for each other.
QString rowsText(const std::optional<QList<QJsonObject>>& rows)
{
    if (!rows)
        return QStringLiteral("none");
    QStringList texts;
    // QJsonObject holds its keys in sorted order, so the expected strings must name the fields
    // alphabetically (kind, name, price, unit), whatever the order of the columns.
    for (const QJsonObject& row : *rows)
        texts << QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact));
    return texts.join(u'\n');
}

// Encodes text as the bytes of a file. The mark is written only when asked for, so the same text
// can be tried with and without it.
QByteArray encoded(const QString& text, QStringConverter::Encoding encoding, bool mark)
{
    QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    // encode() returns a lazy object that refers to the encoder and the text. The QByteArray
    // return type makes the conversion run here, while the encoder still exists; returning auto
    // would leave the result pointing at a dead local.
    return encoder.encode(text);
}

} // namespace

// Qt Test pairs the slots by name: it runs X_data() first to fill the table, then X() once per
// row, with QFETCH reading that row's columns. A renamed test slot therefore needs its _data slot
// renamed too. The class has no fields, so no test depends on another having run.
class InventoryImportTest : public QObject
{
    Q_OBJECT

private slots:
    // Covers the choice of separator, then quoting, then line ends and blank rows. The text is the
    // raw paste, and the expected table is written with table(), where "|" ends a row and "¦" ends
    // a cell.
    void parseDelimited_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ImportTable>("expected");
        QTest::newRow("semicolon beats one comma") << "a;b,c\n1;2" << table("a¦b,c|1¦2");
        QTest::newRow("no separator: tab") << "name\nrice" << table("name|rice");
        // The blank lines make no rows and do not decide the separator. The first line with
        // content has two commas against one tab, so it splits at the commas and the tab stays
        // inside the cell "b\tc".
        QTest::newRow("two commas beat a tab") << "\n  \na,b\tc,d\n1,2" << table("a¦b\tc¦d|1¦2");
        // With one tab and one semicolon, the one that comes first in the line wins, so "b;c"
        // stays a single cell.
        QTest::newRow("tie goes to the earlier") << "a\tb;c\n" << table("a¦b;c");
        QTest::newRow("quoted separator") << "x,\"a,b\",y" << table("x¦a,b¦y");
        // Without the C++ escapes the text is "say ""hi""",2: the outer quotes are dropped and
        // each doubled quote inside becomes one.
        QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\",2" << table("say \"hi\"¦2");
        QTest::newRow("line break in quotes") << "x;\"two\nlines\"\nc;d" << table("x¦two\nlines|c¦d");
        QTest::newRow("text after a closing quote") << "\"ab\"c,d" << table("abc¦d");
        // A quote opens a quoted cell only as the cell's very first sign. Here a blank comes
        // first, so the quotes are kept as text, and trimming then removes the blank.
        QTest::newRow("blank before a quote keeps it") << "x, \"a\",b" << table("x¦\"a\"¦b");
        QTest::newRow("quote inside a cell is plain") << "5\"4,b" << table("5\"4¦b");
        // With no closing quote, the line break and the comma that follow belong to the cell. The
        // result is one row of two cells, not two rows.
        QTest::newRow("unclosed quote runs to the end") << "a,\"b\nc,d" << table("a¦b\nc,d");
        // The last line holds only a tab, which could be a separator, yet it still counts as
        // blank.
        QTest::newRow("only blank lines") << "\n \r\n\t\n" << ImportTable{};
        QTest::newRow("empty") << "" << ImportTable{};
        QTest::newRow("trailing line break adds nothing") << "a,b\n1,2\n" << table("a¦b|1¦2");
        QTest::newRow("CR line ends") << "a,b\r1,2\r" << table("a¦b|1¦2");
        QTest::newRow("CR LF line ends") << "a,b\r\n1,2\r\n" << table("a¦b|1¦2");
        // If the mark stayed, the first title would be U+FEFF followed by "name" and would not
        // equal the expected cell.
        QTest::newRow("byte-order mark dropped") << "\uFEFFname;unit\nriz;g" << table("name¦unit|riz¦g");
        QTest::newRow("rows of empty cells dropped") << "a;b\n;\n ; \n1;2" << table("a¦b|1¦2");
        // Rows keep their own lengths, here 2, 1 and 3 cells; they are neither padded nor cut to
        // the header.
        QTest::newRow("cells trimmed, ragged rows") << " a , b \n1\n1,2,3" << table("a¦b|1|1¦2¦3");
        QTest::newRow("Arabic names") << "الاسم\tالوحدة\nسميد ممتاز\tغ" << table("الاسم¦الوحدة|سميد ممتاز¦غ");
        QTest::newRow("a trailing separator keeps an empty cell") << "a,\n" << table("a¦");
    }

    void parseDelimited()
    {
        QFETCH(QString, text);
        QFETCH(ImportTable, expected);
        QCOMPARE(InventoryImport::parseDelimited(text), expected);
    }

    // Each title is mapped on its own. An empty field means the title must not be recognised.
    void titlesAndWords_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("field");
        QTest::newRow("Désignation") << "Désignation"
                                     << "name";
        QTest::newRow("Unité") << "Unité"
                               << "unit";
        QTest::newRow("Prix achat") << "Prix achat"
                                    << "price";
        QTest::newRow("Purchase Unit") << "Purchase Unit"
                                       << "purchaseUnit";
        QTest::newRow("purchase_unit") << "purchase_unit"
                                       << "purchaseUnit";
        // The title contains the word for unit but must not be taken for the unit column. A title
        // is not matched by one of its words; "Prix unitaire" below is refused in the same way.
        QTest::newRow("Unité d'achat") << "Unité d'achat"
                                       << "";
        QTest::newRow("Prix unitaire") << "Prix unitaire"
                                       << "";
        // The title is typed with a bare alef, without its hamza, and must still be found.
        QTest::newRow("Arabic hamza folded") << "الحد الادنى"
                                             << "minQty";
        QTest::newRow("Arabic with vowel marks") << "الكَمِّيَّة"
                                                 << "openingQty";
        QTest::newRow("Code-barres") << "Code-barres"
                                     << "barcode";
        QTest::newRow("QUANTITÉ") << "QUANTITÉ"
                                  << "openingQty";
    }

    void titlesAndWords()
    {
        QFETCH(QString, title);
        QFETCH(QString, field);
        // The header row has a single title, so there is at most one mapping to look at. An empty
        // result is turned into an empty string to match the refused titles in the data.
        const auto headers = InventoryImport::mapHeaders({title});
        QCOMPARE(headers.isEmpty() ? QString() : headers.first().first, field);
    }

    // "none" stands for no result at all, when the table lacks a name column or any row under its
    // header. An empty string stands for a usable header whose rows carry nothing.
    void tableToRows_data()
    {
        QTest::addColumn<ImportTable>("input");
        QTest::addColumn<QString>("rows");
        QTest::newRow("header only") << table("name¦unit") << "none";
        QTest::newRow("no name column") << table("unit¦price|g¦12") << "none";
        QTest::newRow("empty table") << ImportTable{} << "none";
        // The 5 stands under "x", which is no known title, so neither row has a mapped value and
        // both are dropped. The header is still good, so the result is an empty list and not
        // "none".
        QTest::newRow("mapped cells all empty") << table("name¦x|¦5|¦") << "";
        QTest::newRow("first of two name columns")
            << table("Nom¦Name¦Unité|Riz¦Rice¦g") << R"({"name":"Riz","unit":"g"})";
        // Known words become codes: "Matières premières" gives RAW, and "Pièce" and "unité" both
        // give pc. An unknown kind such as "Boissons" passes as typed. "Kg" also stays as typed,
        // because turning it into g here would leave the quantities a thousand times too small.
        QTest::newRow("kinds and units")
            << table("name¦type¦unit|Farine¦Matières premières¦Kg|Coca¦Boissons¦Pièce|Sac¦consommable¦unité")
            << R"({"kind":"RAW","name":"Farine","unit":"Kg"})"
               "\n"
               R"({"kind":"Boissons","name":"Coca","unit":"pc"})"
               "\n"
               R"({"kind":"CONSUMABLE","name":"Sac","unit":"pc"})";
        QTest::newRow("Arabic kind and unit") << table("المادة¦النوع¦الوحدة¦السعر|طماطم¦مواد أولية¦غرام¦120")
                                              << R"({"kind":"RAW","name":"طماطم","price":"120","unit":"g"})";
        // Cells that are missing or empty leave their key out of the object. The second row has no
        // name but is still sent, because its price is a mapped value.
        QTest::newRow("short row and no name") << table("name¦price¦openingQty|Riz|¦12")
                                               << R"({"name":"Riz"})"
                                                  "\n"
                                                  R"({"price":"12"})";
        // The template ends with a line break, so the appended text becomes its first data row, in
        // the template's column order: 25000 is purchaseFactor, 1000 minQty, 613 barcode, 2500
        // price and 5000 openingQty. Reordering the template's columns means reordering this row.
        QTest::newRow("every field of the template")
            << InventoryImport::parseDelimited(QString::fromUtf8(InventoryImport::templateBytes()) +
                                               "Riz,RAW,g,sac,25000,1000,613,2500,5000")
            << R"({"barcode":"613","kind":"RAW","minQty":"1000","name":"Riz","openingQty":"5000",)"
               R"("price":"2500","purchaseFactor":"25000","purchaseUnit":"sac","unit":"g"})";
    }

    void tableToRows()
    {
        QFETCH(ImportTable, input);
        QFETCH(QString, rows);
        QCOMPARE(rowsText(InventoryImport::tableToRows(input)), rows);
    }

    // Quantities, the factor and the price are read by one reader: digits of any script, thousands
    // grouped by blanks or Arabic marks, the Arabic decimal mark; a decimal comma stays as written
    // for every one of them, and what is no number goes as typed.
    void numbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read");
        QTest::newRow("Arabic-Indic digit") << "٣"
                                            << "3";
        QTest::newRow("Eastern Arabic-Indic digits") << "۱۲۰"
                                                     << "120";
        QTest::newRow("decimal comma") << "1,5"
                                       << "1,5";
        QTest::newRow("decimal point") << "25.5"
                                       << "25.5";
        // The Arabic decimal mark becomes a comma, not a point, so the result reads like a typed
        // decimal comma.
        QTest::newRow("Arabic decimal mark") << "٢٥٫٥"
                                             << "25,5";
        QTest::newRow("Arabic thousands mark") << "١٬٢٥٠"
                                               << "1250";
        // The blank is dropped because exactly three digits follow it, while the comma and the
        // decimals stay: "1 250,50" gives "1250,50".
        QTest::newRow("grouped by blanks") << "1 250,50"
                                           << "1250,50";
        QTest::newRow("grouped by narrow no-break spaces") << "12\u202F500"
                                                           << "12500";
        // A single digit after the blank is no thousands group. Joining the two would turn "1 2"
        // into 12, so the text is left whole.
        QTest::newRow("blanks that group no thousands") << "1 2"
                                                        << "1 2";
        QTest::newRow("a unit after it") << "12 kg"
                                         << "12 kg";
        QTest::newRow("a sign") << "-3"
                                << "-3";
        QTest::newRow("words") << "beaucoup"
                               << "beaucoup";
    }

    void numbers()
    {
        QFETCH(QString, typed);
        QTEST(InventoryImport::numberText(typed), "read");
        // In a table, every number field is read so; a name or a barcode of digits is kept as written.
        const ImportTable sheet{{"name", "purchaseFactor", "minQty", "price", "openingQty", "barcode"},
                                {typed, typed, typed, typed, typed, typed}};
        QFETCH(QString, read);
        // The row's name is the typed text itself, so a new data row needs a non-empty one; with
        // every cell empty the table would give no row to take here.
        QCOMPARE(InventoryImport::tableToRows(sheet)->first(), (QJsonObject{{"name", typed},
                                                                            {"purchaseFactor", read},
                                                                            {"minQty", read},
                                                                            {"price", read},
                                                                            {"openingQty", read},
                                                                            {"barcode", typed}}));
    }

    void theTemplateIsExact()
    {
        // The comparison is byte for byte: the UTF-8 mark, the column order, the commas and the
        // final line break all count. In the literal, \xBF ends only because "n" is no hex digit;
        // a first title starting with a to f would be swallowed by the escape.
        QCOMPARE(
            InventoryImport::templateBytes(),
            QByteArray("\xEF\xBB\xBFname,kind,unit,purchaseUnit,purchaseFactor,minQty,barcode,price,openingQty\n"));
        QCOMPARE(QString::fromLatin1(InventoryImport::templateFileName), QStringLiteral("materials-template.csv"));
    }

    // What a workbook's table shows in the paste field: one line per row, no cell split, a line
    // break with its blanks one blank.
    void aTableAsText()
    {
        // The tab inside a cell must become a blank, or it would read as a new column. The run of
        // blank, two line breaks and blank shrinks to one blank, giving "a b c". The empty first
        // cell of the last row keeps its tab, so "x" stays in the second column.
        const ImportTable read{{"name", "note"}, {"Riz", "a\tb \r\n\r\n c"}, {"", "x"}};
        QCOMPARE(InventoryImport::tableText(read), QStringLiteral("name\tnote\nRiz\ta b c\n\tx"));
    }

    // A file's bytes: UTF-16 in either byte order, with its mark or told by its NULs, and UTF-8 with
    // or without its mark read as written; a Windows code page, binary data and UTF-16 cut short are
    // refused rather than read with replacement marks.
    void decodesText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("read");
        // French accents and Arabic take several bytes in UTF-8, while the ASCII letters, tabs and
        // line ends give UTF-16 the NULs by which it can be told without a mark. decodesText()
        // repeats this text, so both must change together.
        const QString sheet = QStringLiteral("nom\tunité\r\nزيت زيتون\tml\r\nCrème fraîche\tg\r\n");
        QTest::newRow("UTF-8") << sheet.toUtf8() << true;
        QTest::newRow("UTF-8 with its mark") << encoded(sheet, QStringConverter::Utf8, true) << true;
        QTest::newRow("UTF-16LE with its mark") << encoded(sheet, QStringConverter::Utf16LE, true) << true;
        QTest::newRow("UTF-16BE with its mark") << encoded(sheet, QStringConverter::Utf16BE, true) << true;
        QTest::newRow("UTF-16LE without a mark") << encoded(sheet, QStringConverter::Utf16LE, false) << true;
        QTest::newRow("UTF-16BE without a mark") << encoded(sheet, QStringConverter::Utf16BE, false) << true;
        // The byte E9 would open a longer UTF-8 sequence, but a carriage return follows, so the
        // bytes are not valid UTF-8. The literal is split after \xEE because the "c" of "che" is a
        // hex digit and would otherwise join the escape.
        QTest::newRow("Windows-1256") << QByteArray("nom\tunit\xE9\r\n\xD2\xED\xCA \xD2\xED\xCA\xE6\xE4\tml\r\n"
                                                    "Cr\xE8me fra\xEE"
                                                    "che\tg\r\n")
                                      << false;
        // The length is given because the data holds NULs; without it QByteArray would stop at the
        // first one and keep 8 bytes instead of 28.
        QTest::newRow("an Excel 97 workbook")
            << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x3E\0\x03\0", 28) << false;
        // Dropping one byte leaves half of the last UTF-16 unit.
        QTest::newRow("UTF-16 cut short") << encoded(sheet, QStringConverter::Utf16LE, true).chopped(1) << false;
        // One NUL in a UTF-8 file of even length: refused as damaged, never read as UTF-16 signs.
        QByteArray nul = sheet.toUtf8();
        nul.insert(nul.indexOf("ml"), '\0');
        // An odd length would rule out UTF-16 by itself, and the row would then no longer show
        // that a single NUL is not enough to choose it. The padding keeps the length even.
        if (nul.size() % 2)
            nul.append('\n');
        QTest::newRow("UTF-8 with a stray NUL") << nul << false;
    }

    void decodesText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, read);
        const std::optional<QString> text = InventoryImport::decodeText(bytes);
        // A failed QCOMPARE leaves the function, so the text below is read only when there is one.
        QCOMPARE(text.has_value(), read);
        // The expected text has no byte-order mark, so the decoder must drop it, and it keeps its
        // CR LF line ends as they were.
        if (read)
            QCOMPARE(*text, QStringLiteral("nom\tunité\r\nزيت زيتون\tml\r\nCrème fraîche\tg\r\n"));
    }

    // A cell typed on several lines reaches the platform on one, from a quoted CSV cell as from a
    // workbook's cell; the line breaks between rows are not touched.
    void cellsOnOneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("LF") << "name;unit\n\"Huile\nd'olive\";ml"
                            << "Huile d'olive";
        QTest::newRow("CR LF runs and blanks") << "name;unit\r\n\"Huile \r\n\r\n  d'olive\";ml\r\n"
                                               << "Huile d'olive";
        // The same sign does two jobs here: the CR inside the quotes becomes a blank, while those
        // outside end the rows.
        QTest::newRow("CR") << "name;unit\r\"Pois\rchiches\";ml\r"
                            << "Pois chiches";
        QTest::newRow("Arabic") << "الاسم;الوحدة\n\"زيت\nزيتون\";مل"
                                << "زيت زيتون";
    }

    void cellsOnOneLine()
    {
        QFETCH(QString, text);
        const std::optional<QList<QJsonObject>> rows =
            InventoryImport::tableToRows(InventoryImport::parseDelimited(text));
        // Exactly one row shows that the quoted line break did not split the record, and the check
        // guards the first() calls below.
        QVERIFY(rows && rows->size() == 1);
        QTEST(rows->first().value("name").toString(), "name");
        // The unit is fixed here and not a column, so each data row must end in a unit that reads
        // as ml; the Arabic row does so through its own word for it.
        QCOMPARE(rows->first().value("unit").toString(), QStringLiteral("ml"));
    }

    // The columns left out, named as titled: unknown titles, a second column for a field, and
    // untitled columns only when they hold something.
    void ignoredColumns_data()
    {
        QTest::addColumn<ImportTable>("input");
        QTest::addColumn<QString>("ignored");
        QTest::newRow("none") << table("name¦unit|Riz¦g") << "";
        // Columns are counted from 0. "Nom" and "Unité" are mapped as 0 and 2, which leaves 1, 3
        // and 4.
        QTest::newRow("unknown titles") << table("Nom¦Alert level¦Unité¦Unit cost¦Supplier|Riz¦5¦g¦120¦Sonelgaz")
                                        << "1 Alert level, 3 Unit cost, 4 Supplier";
        QTest::newRow("a field twice") << table("Nom¦Name|Riz¦Rice") << "1 Name";
        // Column 1 is empty in every row and goes unmentioned. Column 2 holds "x", and column 3
        // lies beyond the header but holds "y", so both are listed. Their titles are empty, which
        // is why a blank follows each number.
        QTest::newRow("untitled columns") << table("name¦¦|Riz¦¦x|Sel¦¦¦y") << "2 , 3 ";
        QTest::newRow("a title on two lines") << table("name¦Prix\nunitaire|Riz¦12") << "1 Prix unitaire";
    }

    void ignoredColumns()
    {
        QFETCH(ImportTable, input);
        QStringList found;
        for (const auto& [column, title] : InventoryImport::ignoredColumns(input))
            found << QString::number(column) + u' ' + title;
        QTEST(found.join(QStringLiteral(", ")), "ignored");
    }

    // A row read in kg or L, in grams or millilitres: every quantity it carries, the factor too (the
    // big units in a purchase unit), a thousand times; exact for every quantity a field takes, and
    // what is no quantity left for the platform to refuse. A factor or purchase unit the row does not
    // carry is not made up: the platform keeps the material's own.
    void toTheBaseUnit_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QJsonObject>("converted");
        // 12 becomes 12000 and "2,5" becomes 2500, so a decimal comma is understood and the result
        // is written without one. The price is no quantity and stays 950.
        QTest::newRow("olive oil, no factor")
            << QJsonObject{{"name", "Huile"}, {"unit", "ml"}, {"openingQty", "12"}, {"minQty", "2,5"}, {"price", "950"}}
            << QJsonObject{
                   {"name", "Huile"}, {"unit", "ml"}, {"openingQty", "12000"}, {"minQty", "2500"}, {"price", "950"}};
        QTest::newRow("olive oil in 5 L cans")
            << QJsonObject{{"unit", "ml"}, {"purchaseUnit", "bidon 5 L"}, {"purchaseFactor", "5"}}
            << QJsonObject{{"unit", "ml"}, {"purchaseUnit", "bidon 5 L"}, {"purchaseFactor", "5000"}};
        // The row has no factor, and the converted row must not gain one: only minQty changes.
        QTest::newRow("a purchase unit, no factor")
            << QJsonObject{{"unit", "ml"}, {"purchaseUnit", "bidon 5 L"}, {"minQty", "10"}}
            << QJsonObject{{"unit", "ml"}, {"purchaseUnit", "bidon 5 L"}, {"minQty", "10000"}};
        QTest::newRow("a 25 kg bag")
            << QJsonObject{{"unit", "g"}, {"purchaseUnit", "sac"}, {"purchaseFactor", "25"}, {"price", "2100,50"}}
            << QJsonObject{{"unit", "g"}, {"purchaseUnit", "sac"}, {"purchaseFactor", "25000"}, {"price", "2100,50"}};
        // An empty factor stays present and empty; it is neither removed nor turned into 0.
        QTest::newRow("an emptied factor")
            << QJsonObject{{"purchaseFactor", ""}} << QJsonObject{{"purchaseFactor", ""}};
        // 0.005 must give exactly 5, with no trace of binary rounding, and the large value must
        // come out in plain digits, not in exponent form.
        QTest::newRow("grams of a kilogram") << QJsonObject{{"openingQty", "0.005"}, {"minQty", "1000000"}}
                                             << QJsonObject{{"openingQty", "5"}, {"minQty", "1000000000"}};
        // A large quantity is still multiplied; no limit is applied at this step.
        QTest::newRow("beyond what can be counted")
            << QJsonObject{{"openingQty", "1000001"}} << QJsonObject{{"openingQty", "1000001000"}};
        // 1.2345 times a thousand would be 1234.5, which is not a whole number of grams, so the
        // text is left as typed, just like the word.
        QTest::newRow("no quantity at all") << QJsonObject{{"openingQty", "beaucoup"}, {"minQty", "1.2345"}}
                                            << QJsonObject{{"openingQty", "beaucoup"}, {"minQty", "1.2345"}};
    }

    void toTheBaseUnit()
    {
        QFETCH(QJsonObject, row);
        QTEST(ImportUnitChange::toBase(row), "converted");
    }

    void bigUnits_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("base");
        // Case, a final point, plurals and Arabic spellings must all lead to the same base unit.
        for (const char* kilograms : {"kg", "KG", "Kg.", "kilo", "Kilogrammes", "كغ", "كلغ", "كيلوغرام"})
            QTest::newRow(kilograms) << QString::fromUtf8(kilograms) << "g";
        for (const char* litres : {"L", "l", "litre", "Litres", "لتر"})
            QTest::newRow(litres) << QString::fromUtf8(litres) << "ml";
        // Units that are already small, unrelated words and an empty unit give no base. "kgs de
        // riz" shows that a text merely starting like a big unit is not enough.
        for (const char* other : {"g", "ml", "pc", "sac", "", "kgs de riz"})
            QTest::newRow(other) << QString::fromUtf8(other) << "";
    }

    void bigUnits()
    {
        QFETCH(QString, unit);
        QTEST(ImportUnitChange::baseOf(unit).value_or(QString()), "base");
    }

    // The rows a text would send, counted without making its table, and no further than one past
    // the limit: a text of 50,000 rows is refused after 501.
    void countRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("count"); // -1: none
        QString many = QStringLiteral("name;unit\n");
        for (int i = 0; i < 50'000; ++i)
            many += QStringLiteral("Matière %1;g\n").arg(i);
        QTest::newRow("empty") << "" << 500 << -1;
        QTest::newRow("header alone") << "name;unit\n" << 500 << -1;
        QTest::newRow("no name column") << "unit;price\ng;1" << 500 << -1;
        // "riz;1" and "sel;" count. ";2" does not, because "notes" is no known title and its name
        // is empty, and ";;" holds nothing, so the count is 2.
        QTest::newRow("rows without a mapped value") << "name;notes\nriz;1\n;2\nsel;\n;;" << 500 << 2;
        QTest::newRow("a quoted line break is no row") << "name\r\n\"a\r\nb\"\r\nc" << 500 << 2;
        // A count equal to the limit means the text just fits. Only a result of limit + 1, as in
        // the next row, tells that there are more rows.
        QTest::newRow("exactly the limit") << "name\na\nb\nc" << 3 << 3;
        QTest::newRow("50,000 rows stop past 500") << many << 500 << 501;
    }

    void countRows()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(int, count);
        const std::optional<qsizetype> counted = InventoryImport::countRows(text, limit);
        // An absent count becomes -1, which no real count can be, so "no usable header" stays
        // distinct from a count of 0.
        QCOMPARE(counted ? int(*counted) : -1, count);
        // What the rows made from the whole table say, up to the limit.
        const std::optional<QList<QJsonObject>> rows =
            InventoryImport::tableToRows(InventoryImport::parseDelimited(text));
        // The quick count must agree with the full parse: 50,000 rows at a limit of 500 give
        // min(50000, 501) = 501. Where the count is absent, the rows must be absent too.
        if (counted)
            QCOMPARE(std::min<qsizetype>(rows->size(), limit + 1), *counted);
        else
            QVERIFY(!rows);
    }

    // A large paste is parsed whole, and fast enough to stay unnoticed beside the preview request.
    void aHugePaste()
    {
        QString text = QStringLiteral("name;unit;price\n");
        // arg() replaces both %1 marks with the same number. The semicolon inside the quoted name
        // makes the parser handle quoting on every one of the 20,000 rows.
        for (int i = 0; i < 20000; ++i)
            text += QStringLiteral("\"Matière %1; lot\";g;%1\n").arg(i);
        const ImportTable parsed = InventoryImport::parseDelimited(text);
        // 20,000 rows and the header make 20,001. Checking the last row as well shows that the
        // quoting held to the end of the text.
        QCOMPARE(parsed.size(), 20001);
        QCOMPARE(parsed.last(), (QStringList{"Matière 19999; lot", "g", "19999"}));
        QCOMPARE(InventoryImport::tableToRows(parsed)->size(), 20000);
    }
};

// Makes the main() that runs the slots. As the class with Q_OBJECT is defined in this .cpp and not
// in a header, moc's output has to be included after it, or its meta-object code would be missing
// at link time.
QTEST_MAIN(InventoryImportTest)
#include "inventory_import_test.moc"
