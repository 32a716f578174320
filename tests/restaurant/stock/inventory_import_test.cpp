// The materials import's parser: what a pasted table or a CSV file becomes, cell by cell, and the
// rows it makes for the platform.
#include "velmora_restaurant/stock/domain/inventory_import.h"

#include <QJsonDocument>
#include <QtTest>

using namespace velmora;

namespace {

// A table written compactly: rows split at "|", cells at "¦".
ImportTable table(const QString& text)
{
    ImportTable rows;
    if (text.isEmpty())
        return rows;
    for (const QString& row : text.split(u'|'))
        rows.append(row.split(u'¦'));
    return rows;
}

QString rowsText(const std::optional<QList<QJsonObject>>& rows)
{
    if (!rows)
        return QStringLiteral("none");
    QStringList texts;
    for (const QJsonObject& row : *rows)
        texts << QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact));
    return texts.join(u'\n');
}

} // namespace

class InventoryImportTest : public QObject
{
    Q_OBJECT

private slots:
    void parseDelimited_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ImportTable>("expected");
        QTest::newRow("semicolon beats one comma") << "a;b,c\n1;2" << table("a¦b,c|1¦2");
        QTest::newRow("no separator: tab") << "name\nrice" << table("name|rice");
        QTest::newRow("two commas beat a tab") << "\n  \na,b\tc,d\n1,2" << table("a¦b\tc¦d|1¦2");
        QTest::newRow("tie goes to the earlier") << "a\tb;c\n" << table("a¦b;c");
        QTest::newRow("quoted separator") << "x,\"a,b\",y" << table("x¦a,b¦y");
        QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\",2" << table("say \"hi\"¦2");
        QTest::newRow("line break in quotes") << "x;\"two\nlines\"\nc;d" << table("x¦two\nlines|c¦d");
        QTest::newRow("text after a closing quote") << "\"ab\"c,d" << table("abc¦d");
        QTest::newRow("blank before a quote keeps it") << "x, \"a\",b" << table("x¦\"a\"¦b");
        QTest::newRow("quote inside a cell is plain") << "5\"4,b" << table("5\"4¦b");
        QTest::newRow("unclosed quote runs to the end") << "a,\"b\nc,d" << table("a¦b\nc,d");
        QTest::newRow("only blank lines") << "\n \r\n\t\n" << ImportTable{};
        QTest::newRow("empty") << "" << ImportTable{};
        QTest::newRow("trailing line break adds nothing") << "a,b\n1,2\n" << table("a¦b|1¦2");
        QTest::newRow("CR line ends") << "a,b\r1,2\r" << table("a¦b|1¦2");
        QTest::newRow("CR LF line ends") << "a,b\r\n1,2\r\n" << table("a¦b|1¦2");
        QTest::newRow("byte-order mark dropped") << "\uFEFFname;unit\nriz;g" << table("name¦unit|riz¦g");
        QTest::newRow("rows of empty cells dropped") << "a;b\n;\n ; \n1;2" << table("a¦b|1¦2");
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
        QTest::newRow("Unité d'achat") << "Unité d'achat"
                                       << "";
        QTest::newRow("Prix unitaire") << "Prix unitaire"
                                       << "";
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
        const auto headers = InventoryImport::mapHeaders({title});
        QCOMPARE(headers.isEmpty() ? QString() : headers.first().first, field);
    }

    void tableToRows_data()
    {
        QTest::addColumn<ImportTable>("input");
        QTest::addColumn<QString>("rows");
        QTest::newRow("header only") << table("name¦unit") << "none";
        QTest::newRow("no name column") << table("unit¦price|g¦12") << "none";
        QTest::newRow("empty table") << ImportTable{} << "none";
        QTest::newRow("mapped cells all empty") << table("name¦x|¦5|¦") << "";
        QTest::newRow("first of two name columns")
            << table("Nom¦Name¦Unité|Riz¦Rice¦g") << R"({"name":"Riz","unit":"g"})";
        QTest::newRow("kinds and units")
            << table("name¦type¦unit|Farine¦Matières premières¦Kg|Coca¦Boissons¦Pièce|Sac¦consommable¦unité")
            << R"({"kind":"RAW","name":"Farine","unit":"Kg"})"
               "\n"
               R"({"kind":"Boissons","name":"Coca","unit":"pc"})"
               "\n"
               R"({"kind":"CONSUMABLE","name":"Sac","unit":"pc"})";
        QTest::newRow("Arabic kind and unit") << table("المادة¦النوع¦الوحدة¦السعر|طماطم¦مواد أولية¦غرام¦120")
                                              << R"({"kind":"RAW","name":"طماطم","price":"120","unit":"g"})";
        QTest::newRow("short row and no name") << table("name¦price¦openingQty|Riz|¦12")
                                               << R"({"name":"Riz"})"
                                                  "\n"
                                                  R"({"price":"12"})";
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

    void theTemplateIsExact()
    {
        QCOMPARE(
            InventoryImport::templateBytes(),
            QByteArray("\xEF\xBB\xBFname,kind,unit,purchaseUnit,purchaseFactor,minQty,barcode,price,openingQty\n"));
        QCOMPARE(QString::fromLatin1(InventoryImport::templateFileName), QStringLiteral("materials-template.csv"));
    }

    // What a workbook's table shows in the paste field: one line per row, no cell split.
    void aTableAsText()
    {
        const ImportTable read{{"name", "note"}, {"Riz", "a\tb\r\nc"}, {"", "x"}};
        QCOMPARE(InventoryImport::tableText(read), QStringLiteral("name\tnote\nRiz\ta b  c\n\tx"));
    }

    // A large paste is parsed whole, and fast enough to stay unnoticed beside the preview request.
    void aHugePaste()
    {
        QString text = QStringLiteral("name;unit;price\n");
        for (int i = 0; i < 20000; ++i)
            text += QStringLiteral("\"Matière %1; lot\";g;%1\n").arg(i);
        const ImportTable parsed = InventoryImport::parseDelimited(text);
        QCOMPARE(parsed.size(), 20001);
        QCOMPARE(parsed.last(), (QStringList{"Matière 19999; lot", "g", "19999"}));
        QCOMPARE(InventoryImport::tableToRows(parsed)->size(), 20000);
    }
};

QTEST_MAIN(InventoryImportTest)
#include "inventory_import_test.moc"
