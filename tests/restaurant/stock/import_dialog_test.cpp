// The materials import dialog against the fake platform: a table pasted or picked, previewed, fixed
// row by row, checked again and imported, and every way it is refused.
#include "tests/restaurant/stock/stock_screen_rig.h"
#include "tests/restaurant/stock/workbook_fixture.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/platform/program_library.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/message_box.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/import_session.h"
#include "velmora_restaurant/stock/ui/import_dialog.h"
#include "velmora_restaurant/stock/ui/import_row_card.h"
#include "velmora_restaurant/stock/ui/materials_view.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kPreview = kStockBase + "import/preview";
// The paths as the log records them.
const QString kPreviewPath = "/" + kPreview;
const QString kCommitPath = "/" + kStockBase + "import/commit";
const QString kMaterialsPath = "/" + kStockBase + "materials";
const QString kCommit = kStockBase + "import/commit";

// The platform's verdict: every row new, except rows whose unit is not a base unit, or whose
// quantities are not whole numbers in ASCII digits (it counts whole base units).
FakeResponse judge(const RecordedRequest& request)
{
    QJsonArray rows;
    qint64 created = 0;
    qint64 errors = 0;
    const QJsonArray sent = request.object().value("rows").toArray();
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const QJsonObject row = sent.at(i).toObject();
        const QString unit = row.value("unit").toString();
        QJsonArray codes;
        if (!unit.isEmpty() && unit != u"g" && unit != u"ml" && unit != u"pc")
            codes.append("UNIT_INVALID");
        if (row.contains("minQty") && !whole.match(row.value("minQty").toString()).hasMatch())
            codes.append("MIN_INVALID");
        if (row.contains("openingQty") && !whole.match(row.value("openingQty").toString()).hasMatch())
            codes.append("QTY_INVALID");
        const bool bad = !codes.isEmpty();
        QJsonObject plan{{"index", i}, {"name", row.value("name")}, {"status", bad ? "ERROR" : "NEW"}};
        if (bad)
            plan.insert("errors", codes);
        if (row.contains("openingQty") && !bad)
            plan.insert("warnings", QJsonArray{"OPENING_IGNORED"});
        rows.append(plan);
        (bad ? errors : created) += 1;
    }
    return FakeResponse::json(
        QJsonObject{{"rows", rows},
                    {"summary", QJsonObject{{"created", created}, {"updated", 0}, {"same", 0}, {"errors", errors}}}});
}

QString pasteOf(int rows)
{
    QString text = QStringLiteral("Désignation;Unité;Prix achat\n");
    for (int i = 1; i <= rows; ++i)
        text += QStringLiteral("Matière %1;g;%1,50\n").arg(i);
    return text;
}

struct ImportRig : StockScreenRig
{
    std::unique_ptr<ImportDialog> dialog;

    explicit ImportRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : StockScreenRig(code, brightness)
    {
        load();
        platform.server.on("POST", kPreview, &judge);
        platform.server.on("POST", kCommit,
                           FakeResponse::json(QJsonObject{
                               {"summary", QJsonObject{{"created", 2}, {"updated", 1}, {"same", 0}, {"errors", 1}}}}));
    }

    void open(StockKind kind = StockKind::raw)
    {
        dialog = std::make_unique<ImportDialog>(stock, language(), kind, &pickTextFile);
        dialog->show();
    }

    void paste(const QString& text)
    {
        auto* field = find<QPlainTextEdit>(dialog.get(), "import-text");
        QVERIFY(field);
        field->setPlainText(text);
    }

    // The preview of `text`, whose first row is in error, open for fixing.
    void previewToFix(const QString& text)
    {
        open();
        paste(text);
        clickOn(dialog.get(), "import-preview");
        QTRY_VERIFY(visibleIn(dialog.get(), "import-fix-0-unit"));
    }

    QList<RecordedRequest> previews() const { return platform.server.requests("POST", kPreviewPath); }

    QString text(const QString& key) const { return textIn(dialog.get(), key); }
};

// Rows whose unit is `unit`, priced.
QString pasteIn(const QString& unit, int rows)
{
    QString text = QStringLiteral("Nom;Unité;Prix\n");
    for (int i = 1; i <= rows; ++i)
        text += QStringLiteral("Matière %1;%2;%1,50\n").arg(i).arg(unit);
    return text;
}

// The file at `name` in `folder` holding `bytes`, picked next.
void pickNext(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    FileDialogs::setNextFileName(path);
}

QString workbookPath(const QString& name)
{
    return QFINDTESTDATA(QStringLiteral("workbooks/") + name);
}

} // namespace

class ImportDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Workbooks are read by the reader's library as built.
    void initTestCase() { ProgramLibrary::setFolder(qEnvironmentVariable("VELMORA_LIBRARY_DIR")); }

    void init()
    {
        FileDialogs::resetTestHooks();
        Notice::resetTestHooks();
    }

    void cleanup() { FileDialogs::resetTestHooks(); }

    // What is refused before anything is sent, and the 500 rows that go.
    void whatThePasteGives_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("sent");
        QTest::newRow("empty") << ""
                               << "No name column found, or no data rows." << 0;
        QTest::newRow("no name column") << "Unité;Prix\ng;12"
                                        << "No name column found, or no data rows." << 0;
        QTest::newRow("header alone") << "Nom;Unité\n"
                                      << "No name column found, or no data rows." << 0;
        QTest::newRow("501 rows") << pasteOf(501) << "At most 500 rows at a time." << 0;
        QTest::newRow("500 rows") << pasteOf(500) << "" << 500;
    }

    void whatThePasteGives()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QFETCH(int, sent);
        ImportRig t;
        t.open(StockKind::consumable);
        // No file dialog can open in a test run: neither file button is offered.
        QVERIFY(!t.dialog->findChild<QWidget*>("import-pick"));
        QVERIFY(!t.dialog->findChild<QWidget*>("import-template"));
        t.paste(text);
        clickOn(t.dialog.get(), "import-preview");
        if (!error.isEmpty()) {
            QTRY_COMPARE(t.text("import-error"), error);
            // A later request shows that none was sent for the refused table.
            t.paste(pasteOf(1));
            clickOn(t.dialog.get(), "import-preview");
            QTRY_COMPARE(t.previews().size(), 1);
            QCOMPARE(t.previews().first().object().value("rows").toArray().size(), 1);
            return;
        }
        QTRY_VERIFY(visibleIn(t.dialog.get(), "import-summary"));
        const QJsonObject body = t.previews().first().object();
        QCOMPARE(body.value("defaultKind").toString(), QStringLiteral("CONSUMABLE"));
        QCOMPARE(body.value("rows").toArray().size(), sent);
        QCOMPARE(body.value("rows").toArray().last().toObject(),
                 (QJsonObject{{"name", "Matière 500"}, {"unit", "g"}, {"price", "500,50"}}));
        QCOMPARE(t.text("import-summary"), ltrIsolate(u"500") + " new · " + ltrIsolate(u"0") + " updated · " +
                                               ltrIsolate(u"0") + " unchanged · " + ltrIsolate(u"0") + " with errors");
        QCOMPARE(find<QPushButton>(t.dialog.get(), "import-commit")->text(), "Import " + ltrIsolate(u"500") + " rows");
        QVERIFY(!visibleIn(t.dialog.get(), "import-ignored"));
    }

    // A fix is sent for its row only; a failed re-check keeps the preview and what was typed; the
    // import sends the rows as fixed, closes the dialog and says what was done.
    void fixRecheckAndImport()
    {
        QWidget anchor;
        ImportRig t;
        anchor.resize(900, 700);
        anchor.show();
        t.dialog = std::make_unique<ImportDialog>(t.stock, t.language(), StockKind::raw, &pickTextFile, &anchor);
        t.dialog->show();
        t.paste("name\tunit\topeningQty\nRiz\tkg\t5\nSucre\tg\t\nSel\tsachet\t");
        clickOn(t.dialog.get(), "import-preview");
        QTRY_VERIFY(visibleIn(t.dialog.get(), "import-row-2"));
        QCOMPARE(t.text("import-status-0"), QStringLiteral("Error"));
        QCOMPARE(t.text("import-status-1"), QStringLiteral("New"));
        QVERIFY(visibleIn(t.dialog.get(), "import-fix-0-unit"));
        QVERIFY(!t.dialog->findChild<QWidget*>("import-fix-1-unit"));
        QVERIFY(visibleIn(t.dialog.get(), "import-fix-hint"));
        QCOMPARE(find<QLineEdit>(t.dialog.get(), "import-fix-0-unit")->text(), QStringLiteral("kg"));
        QVERIFY(find<QPushButton>(t.dialog.get(), "import-commit")->isEnabled());

        typeInto(t.dialog.get(), "import-fix-0-unit", " g ");
        typeInto(t.dialog.get(), "import-fix-2-name", "Sel fin");
        t.platform.server.on("POST", kPreview, FakeResponse::error(500, "BOOM"));
        clickOn(t.dialog.get(), "import-repreview");
        QTRY_COMPARE(t.text("import-error"), QStringLiteral("Something went wrong"));
        QVERIFY(visibleIn(t.dialog.get(), "import-summary"));
        QCOMPARE(find<QLineEdit>(t.dialog.get(), "import-fix-0-unit")->text(), QStringLiteral(" g "));
        QJsonArray sent = t.previews().last().object().value("rows").toArray();
        // Read in kg, fixed to g: its quantity in grams, and no factor the file did not give.
        QCOMPARE(sent, (QJsonArray{QJsonObject{{"name", "Riz"}, {"unit", "g"}, {"openingQty", "5000"}},
                                   QJsonObject{{"name", "Sucre"}, {"unit", "g"}},
                                   QJsonObject{{"name", "Sel fin"}, {"unit", "sachet"}}}));

        t.platform.server.on("POST", kPreview, &judge);
        clickOn(t.dialog.get(), "import-repreview");
        QTRY_COMPARE(t.text("import-status-0"), QStringLiteral("New"));
        QVERIFY(t.text("import-error").isEmpty() || !visibleIn(t.dialog.get(), "import-error"));
        // One row left in error reads as several would.
        QCOMPARE(t.text("import-summary"), ltrIsolate(u"2") + " new · " + ltrIsolate(u"0") + " updated · " +
                                               ltrIsolate(u"0") + " unchanged · " + ltrIsolate(u"1") + " with errors");
        typeInto(t.dialog.get(), "import-fix-2-unit", "pc");

        const int materialsBefore = t.platform.server.count("GET", kMaterialsPath);
        clickOn(t.dialog.get(), "import-commit");
        QTRY_VERIFY(!t.dialog->isVisible());
        const QJsonObject body = t.platform.server.requests("POST", kCommitPath).first().object();
        QCOMPARE(body.value("defaultKind").toString(), QStringLiteral("RAW"));
        QCOMPARE(body.value("rows").toArray().at(2).toObject(), (QJsonObject{{"name", "Sel fin"}, {"unit", "pc"}}));
        QCOMPARE(Notice::lastText(), "Done: " + ltrIsolate(u"2") + " new, " + ltrIsolate(u"1") +
                                         " updated. Skipped: " + ltrIsolate(u"1") + ".");
        QVERIFY(t.platform.server.count("GET", kMaterialsPath) > materialsBefore);
    }

    // A double-click on Preview: its second click lands on the import button, shown in Preview's
    // place, and imports nothing; the preview shows. A click once the button has been seen imports.
    void aDoubleClickOnPreviewOnlyPreviews()
    {
        ImportRig t;
        t.open();
        QVERIFY(QTest::qWaitForWindowExposed(t.dialog.get()));
        t.paste("name;unit\nRiz;g\nSucre;g\nSel;g");
        auto* preview = find<QPushButton>(t.dialog.get(), "import-preview");
        const QPoint spot = preview->mapTo(t.dialog.get(), QPoint(preview->width() - 8, preview->height() / 2));
        QTest::mouseClick(preview, Qt::LeftButton, {}, preview->mapFrom(t.dialog.get(), spot));
        auto* commit = find<QPushButton>(t.dialog.get(), "import-commit");
        QTRY_VERIFY(commit->isVisible() && commit->isEnabled());
        QWidget* under = t.dialog->childAt(spot);
        QCOMPARE(under, commit);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(t.dialog.get(), spot));
        QVERIFY(commit->isEnabled());
        QVERIFY(visibleIn(t.dialog.get(), "import-row-2"));

        QTRY_VERIFY(!SwapGuard::isPaused(commit));
        QTest::mouseClick(commit, Qt::LeftButton);
        QTRY_VERIFY(!t.dialog->isVisible());
        QCOMPARE(t.platform.server.count("POST", kCommitPath), 1);
    }

    void aFailedImportKeepsThePreview()
    {
        ImportRig t;
        t.open();
        t.paste("name;unit\nRiz;g");
        clickOn(t.dialog.get(), "import-preview");
        QTRY_VERIFY(visibleIn(t.dialog.get(), "import-commit"));
        t.platform.server.on("POST", kCommit, FakeResponse::error(403, "FORBIDDEN"));
        clickOn(t.dialog.get(), "import-commit");
        QTRY_COMPARE(t.text("import-error"), QStringLiteral("You do not have access to this section"));
        QVERIFY(t.dialog->isVisible());
        QVERIFY(visibleIn(t.dialog.get(), "import-row-0"));
        QTRY_VERIFY(find<QPushButton>(t.dialog.get(), "import-commit")->isEnabled());
    }

    // A first preview that fails leaves the input as it was, to send again.
    void aFailedFirstPreviewStaysOnTheInput()
    {
        ImportRig t;
        t.open();
        t.platform.server.on("POST", kPreview, FakeResponse::error(400, "VALIDATION_ERROR"));
        t.paste("name;unit\nRiz;g");
        clickOn(t.dialog.get(), "import-preview");
        QTRY_COMPARE(t.text("import-error"), QStringLiteral("Check the values entered"));
        QVERIFY(visibleIn(t.dialog.get(), "import-text"));
        QCOMPARE(find<QPlainTextEdit>(t.dialog.get(), "import-text")->toPlainText(),
                 QStringLiteral("name;unit\nRiz;g"));
    }

    // Quantities are read as prices are: in Arabic-Indic digits, or grouped, they reach the platform
    // as it reads them; one it still refuses (a fraction of a gram) is fixed in the preview, in its
    // own field, and the re-check sends the fix. A quantity it took has no field to fix.
    void aQuantityIsReadAsAPriceAndFixedInThePreview()
    {
        ImportRig t;
        t.open();
        t.paste(QStringLiteral("Nom;Unité;Prix;Stock;Seuil\nRiz;g;25,5;٣;1,5\nSel;g;1 250,50;١٬٢٥٠;٥٠٠"));
        clickOn(t.dialog.get(), "import-preview");
        QTRY_VERIFY(visibleIn(t.dialog.get(), "import-row-1"));
        QCOMPARE(
            t.previews().first().object().value("rows").toArray(),
            (QJsonArray{
                QJsonObject{{"name", "Riz"}, {"unit", "g"}, {"price", "25,5"}, {"openingQty", "3"}, {"minQty", "1,5"}},
                QJsonObject{
                    {"name", "Sel"}, {"unit", "g"}, {"price", "1250,50"}, {"openingQty", "1250"}, {"minQty", "500"}}}));
        QCOMPARE(t.text("import-status-0"), QStringLiteral("Error"));
        QCOMPARE(t.text("import-status-1"), QStringLiteral("New"));
        QVERIFY(visibleIn(t.dialog.get(), "import-fix-0-minQty"));
        QCOMPARE(find<QLineEdit>(t.dialog.get(), "import-fix-0-minQty")->text(), QStringLiteral("1,5"));
        QVERIFY(!t.dialog->findChild<QWidget*>("import-fix-0-openingQty"));

        // Typed on an Arabic keyboard: a key that Qt Test's Latin typing cannot name, with its text.
        auto* minimum = find<QLineEdit>(t.dialog.get(), "import-fix-0-minQty");
        minimum->selectAll();
        QTest::sendKeyEvent(QTest::Click, minimum, Qt::Key_unknown, QStringLiteral("٢"), Qt::NoModifier);
        QCOMPARE(minimum->text(), QStringLiteral("٢"));
        clickOn(t.dialog.get(), "import-repreview");
        QTRY_COMPARE(t.text("import-status-0"), QStringLiteral("New"));
        QCOMPARE(t.previews().last().object().value("rows").toArray().first().toObject().value("minQty"),
                 QJsonValue("2"));
    }

    // Escape in a field, Cancel, or the window's closing, once fixes are typed in the preview: the
    // dialog asks first, as a stocktake does, and stays on No with the fixes as typed. With nothing
    // typed, or a fix typed back to what was read, it closes at once.
    void leavingTypedFixesAsksFirst_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("escape") << "escape";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("close") << "close";
    }

    void leavingTypedFixesAsksFirst()
    {
        QFETCH(QString, way);
        ImportRig t;
        const auto leave = [&t, &way] {
            if (way == u"escape")
                QTest::keyClick(find<QLineEdit>(t.dialog.get(), "import-fix-0-unit"), Qt::Key_Escape);
            else if (way == u"cancel")
                clickOn(t.dialog.get(), "import-cancel");
            else
                t.dialog->close();
        };
        const QString asked = QStringLiteral("Leave the import? The fixes typed in the preview will be lost.");
        t.previewToFix("Nom;Unité\nRiz;kg");
        typeInto(t.dialog.get(), "import-fix-0-unit", "g");
        MessageBox::resetTestHooks();
        MessageBox::setNextAnswer(QMessageBox::No);
        leave();
        QCOMPARE(MessageBox::lastText(), asked);
        QVERIFY(t.dialog->isVisible());
        QCOMPARE(find<QLineEdit>(t.dialog.get(), "import-fix-0-unit")->text(), QStringLiteral("g"));

        MessageBox::resetTestHooks();
        MessageBox::setNextAnswer(QMessageBox::Yes);
        leave();
        QCOMPARE(MessageBox::lastText(), asked);
        QTRY_VERIFY(!t.dialog->isVisible());
        QCOMPARE(t.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(t.platform.server.count("POST", kCommitPath), 0);

        // Typed and typed back: nothing to lose, nothing asked.
        t.previewToFix("Nom;Unité\nRiz;kg");
        typeInto(t.dialog.get(), "import-fix-0-unit", "g");
        typeInto(t.dialog.get(), "import-fix-0-unit", "kg");
        MessageBox::resetTestHooks();
        leave();
        QCOMPARE(MessageBox::lastText(), QString());
        QVERIFY(!t.dialog->isVisible());
    }

    // Files picked through the dialog's test answer: a workbook named in capitals is read as a
    // workbook and its cells reach the platform as read; a broken one, one too large and one whose
    // first sheet is empty are refused.
    void pickedFiles_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::newRow("workbook") << workbookPath("cells.xlsx") << "CELLS.XLSX"
                                  << "";
        QTest::newRow("broken workbook") << QString() << "broken.xlsx"
                                         << "Could not read the Excel file. Save it as a valid xlsx or CSV.";
        QTest::newRow("too large") << QString() << "big.csv"
                                   << "The file is larger than " + ltrIsolate(u"10") + " MB.";
        QTest::newRow("501 rows") << workbookPath("rows501.xlsx") << "rows501.xlsx"
                                  << "At most 500 rows at a time.";
        QTest::newRow("empty first sheet") << workbookPath("empty_first_sheet.xlsx") << "stock.xlsx"
                                           << "The first sheet of this workbook is empty. The table must be on the "
                                              "first sheet: move it there, then open the file again.";
        // Opening a pipe waits for a writer that never comes: it is refused unopened.
        QTest::newRow("a pipe named like a table")
            << QStringLiteral("pipe") << "stock.csv"
            << "This file could not be read. Choose a file saved on this computer, or copy its table from the "
               "spreadsheet and paste it here.";
    }

    void pickedFiles()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QFETCH(QString, error);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        // Whatever may still wait on a pipe at the end is let go: opened for writing, then closed.
        const auto release = qScopeGuard([path] {
            if (const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK); writer >= 0)
                ::close(writer);
        });
        if (source == u"pipe") {
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (!source.isEmpty()) {
            QVERIFY(QFile::copy(source, path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name == u"big.csv" ? QByteArray(maxTextFileBytes + 1, 'x') : QByteArray("PK\x03\x04broken"));
        }
        FileDialogs::setNextFileName(path);
        ImportRig t;
        t.open();
        t.paste("name\nkept");
        clickOn(t.dialog.get(), "import-pick");
        auto* field = find<QPlainTextEdit>(t.dialog.get(), "import-text");
        if (name == u"rows501.xlsx") {
            // Read whole, refused when it would be sent.
            QTRY_VERIFY(field->toPlainText().startsWith(u"name\tkind"));
            clickOn(t.dialog.get(), "import-preview");
            QTRY_COMPARE(t.text("import-error"), error);
            QCOMPARE(t.previews().size(), 0);
            return;
        }
        if (!error.isEmpty()) {
            QTRY_COMPARE(t.text("import-error"), error);
            QCOMPARE(field->toPlainText(), QStringLiteral("name\nkept"));
            return;
        }
        QTRY_VERIFY(field->toPlainText().startsWith(u"Désignation\tUnité"));
        QVERIFY(field->toPlainText().contains(u"Huile d'olive"));
        clickOn(t.dialog.get(), "import-preview");
        QTRY_COMPARE(t.previews().size(), 1);
        const QJsonArray rows = t.previews().first().object().value("rows").toArray();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(
            rows.at(0).toObject(),
            (QJsonObject{{"name", "\"Bio\" Riz, basmati"}, {"unit", "g"}, {"price", "250.5"}, {"openingQty", "1000"}}));
        // A name typed on two lines of its cell arrives on one.
        QCOMPARE(rows.at(1).toObject().value("name").toString(), QStringLiteral("Huile d'olive"));
    }

    // A file that would expand far beyond what an import takes is refused as it is read, off the
    // window's thread, with the reason: the paste field keeps what it had and nothing is sent.
    void oversizedFilesAreRefusedUnread_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("packedKb"); // the file is smaller than this
        QString rows = QStringLiteral("name;unit\n");
        for (int i = 1; i <= 50'000; ++i)
            rows += QStringLiteral("Matière %1;g\n").arg(i);
        const QString tooBig = "This workbook is too big to import: its first sheet holds more cells or text than 500 "
                               "materials need. Keep only the materials table on the first sheet, or save it as CSV, "
                               "then open it again.";
        QTest::newRow("50,000 rows of CSV") << rows.toUtf8() << "stock.csv"
                                            << "At most 500 rows at a time." << 1024;
        QTest::newRow("a long shared string in a thousand cells")
            << longStringWorkbook() << "stock.xlsx" << tooBig << 8;
        QTest::newRow("a cell in the last column") << lastColumnWorkbook() << "stock.xlsx" << tooBig << 8;
        // Past what a workbook may unpack to: the file is too large, not unreadable.
        const QString tooLarge = QStringLiteral("This Excel file is too large to read: unpacked, its first sheet or "
                                                "its texts come to more than %1 MB. Save the materials table alone in "
                                                "a new workbook or as CSV, then open that file.")
                                     .arg(ltrIsolate(u"32"));
        QTest::newRow("40 MB of shared strings")
            << zipArchive({{"xl/sharedStrings.xml",
                            [](QIODevice& device) {
                                device.write("<sst><si><t>");
                                const QByteArray chunk(1 << 20, 'a');
                                for (int i = 0; i < 40; ++i)
                                    device.write(chunk);
                                device.write("</t></si></sst>");
                            }},
                           {"xl/worksheets/sheet1.xml", zipText(worksheetXml("<row><c t=\"s\"><v>0</v></c></row>"))}})
            << "stock.xlsx" << tooLarge << 512;
        QTest::newRow("a 1 GB sheet") << deflatedArchive("xl/worksheets/sheet1.xml", 1024, 1ULL << 30) << "stock.xlsx"
                                      << tooLarge << 2048;
    }

    void oversizedFilesAreRefusedUnread()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, error);
        QFETCH(int, packedKb);
        QVERIFY(!bytes.isEmpty() && bytes.size() < packedKb * 1024);
        QTemporaryDir folder;
        pickNext(folder, name, bytes);
        ImportRig t;
        t.open();
        t.paste("name\nkept");
        clickOn(t.dialog.get(), "import-pick");
        QTRY_COMPARE(t.text("import-error"), error);
        QCOMPARE(find<QPlainTextEdit>(t.dialog.get(), "import-text")->toPlainText(), QStringLiteral("name\nkept"));
        QVERIFY(t.dialog->session().text() == u"name\nkept");
        clickOn(t.dialog.get(), "import-preview");
        QTRY_COMPARE(t.previews().size(), 1);
        QCOMPARE(t.previews().first().object().value("rows").toArray(), (QJsonArray{QJsonObject{{"name", "kept"}}}));
    }

    // A workbook whose first sheet is a note, its table on the second: the note is read, and the
    // preview says the materials must be on the first sheet, in the user's language; nothing is
    // sent. A note pasted is only a table without a name column.
    void aNoteOnTheFirstSheet_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("error");
        QTest::newRow("en") << "en"
                            << "The first sheet of this workbook holds no materials table: none of its columns is "
                               "titled name. The materials must be on the first sheet, under a row of column titles "
                               "(name, unit, price…): move them there, then open the file again.";
        QTest::newRow("fr") << "fr"
                            << "La première feuille de ce classeur ne contient pas le tableau des matières : aucune "
                               "colonne n’y a pour titre nom. Les matières doivent être sur la première feuille, sous "
                               "une ligne de titres (nom, unité, prix…) : déplacez-les, puis rouvrez le fichier.";
    }

    void aNoteOnTheFirstSheet()
    {
        QFETCH(QString, code);
        QFETCH(QString, error);
        const auto cell = [](const char* reference, const char* text) {
            return QByteArray("<c r=\"") + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
        };
        const QByteArray note = worksheetXml("<row>" + cell("A1", "Inventaire de décembre") + "</row><row>" +
                                             cell("A2", "Les prix sont hors taxes.") + "</row>");
        const QByteArray table = worksheetXml("<row>" + cell("A1", "Nom") + cell("B1", "Unité") + "</row><row>" +
                                              cell("A2", "Riz") + cell("B2", "g") + "</row>");
        QTemporaryDir folder;
        pickNext(
            folder, QStringLiteral("stock.xlsx"),
            zipArchive({{"xl/worksheets/sheet1.xml", zipText(note)}, {"xl/worksheets/sheet2.xml", zipText(table)}}));
        ImportRig t(code);
        t.open();
        clickOn(t.dialog.get(), "import-pick");
        auto* field = find<QPlainTextEdit>(t.dialog.get(), "import-text");
        QTRY_COMPARE(field->toPlainText(), QStringLiteral("Inventaire de décembre\nLes prix sont hors taxes."));
        clickOn(t.dialog.get(), "import-preview");
        QTRY_COMPARE(t.text("import-error"), error);

        t.paste(QStringLiteral("Inventaire de décembre"));
        clickOn(t.dialog.get(), "import-preview");
        QTRY_COMPARE(t.text("import-error"), InvStrings(code)(u"imp_no_name_col"));
        QCOMPARE(t.previews().size(), 0);
    }

    // Without the workbook reader's library a workbook cannot be read: the dialog says why in the
    // user's language, keeps what was typed, sends nothing, and a CSV file still goes through.
    void aWorkbookWithoutItsReader_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("error");
        QTest::newRow("en") << "en"
                            << "Excel files cannot be read on this computer: a part of the program is missing. "
                               "Reinstall the program, or save the sheet as CSV and import that.";
        QTest::newRow("fr") << "fr"
                            << "Les fichiers Excel ne peuvent pas être lus sur cet ordinateur : une partie du "
                               "programme manque. Réinstallez le programme, ou enregistrez le tableau en CSV et "
                               "importez-le.";
    }
    void aWorkbookWithoutItsReader()
    {
        QFETCH(QString, code);
        QFETCH(QString, error);
        QTemporaryDir folder;
        ProgramLibrary::setFolder(folder.path());
        const auto restore =
            qScopeGuard([] { ProgramLibrary::setFolder(qEnvironmentVariable("VELMORA_LIBRARY_DIR")); });
        const QString path = folder.filePath(QStringLiteral("cells.xlsx"));
        QVERIFY(QFile::copy(workbookPath("cells.xlsx"), path));
        FileDialogs::setNextFileName(path);
        ImportRig t(code);
        t.open();
        t.paste("name\nkept");
        clickOn(t.dialog.get(), "import-pick");
        QTRY_COMPARE(t.text("import-error"), error);
        auto* field = find<QPlainTextEdit>(t.dialog.get(), "import-text");
        QCOMPARE(field->toPlainText(), QStringLiteral("name\nkept"));

        const QString csv = folder.filePath(QStringLiteral("stock.csv"));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("name;unit\nRiz;g\n");
        file.close();
        FileDialogs::setNextFileName(csv);
        clickOn(t.dialog.get(), "import-pick");
        QTRY_COMPARE(field->toPlainText(), QStringLiteral("name;unit\nRiz;g\n"));
        clickOn(t.dialog.get(), "import-preview");
        QTRY_COMPARE(t.previews().size(), 1);
    }

    // A CSV or text file in UTF-8 (with or without its mark) or in UTF-16 (Excel's "Unicode text")
    // reaches the platform with its Arabic and French names as written; one in a Windows code page
    // is refused with how to save it, and nothing of it is kept or sent.
    void textFilesInEachEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QString sheet = QStringLiteral("Nom\tUnité\tPrix\r\nزيت زيتون\tml\t950\r\nCrème fraîche\tg\t1,20\r\n");
        QTest::newRow("UTF-8") << sheet.toUtf8() << "";
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + sheet.toUtf8() << "";
        QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        QTest::newRow("UTF-16LE with its mark") << QByteArray(utf16.encode(sheet)) << "";
        QTest::newRow("Windows-1256")
            << QByteArray("Nom\tUnit\xE9\tPrix\r\n\xD2\xED\xCA \xD2\xED\xCA\xE6\xE4\tml\t950\r\nCr\xE8me fra\xEE"
                          "che\tg\t1,20\r\n")
            << "This file is not saved as UTF-8 text: its letters would be lost, so nothing was read from it. In "
               "Excel, choose Save As, then the type “CSV UTF-8 (Comma delimited)”, and open that file.";
    }

    void textFilesInEachEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QTemporaryDir folder;
        pickNext(folder, QStringLiteral("stock.csv"), bytes);
        ImportRig t;
        t.open();
        t.paste("name\nkept");
        clickOn(t.dialog.get(), "import-pick");
        auto* field = find<QPlainTextEdit>(t.dialog.get(), "import-text");
        if (!error.isEmpty()) {
            QTRY_COMPARE(t.text("import-error"), error);
            QCOMPARE(field->toPlainText(), QStringLiteral("name\nkept"));
            clickOn(t.dialog.get(), "import-preview");
            QTRY_COMPARE(t.previews().size(), 1);
            QCOMPARE(t.previews().first().object().value("rows").toArray(),
                     (QJsonArray{QJsonObject{{"name", "kept"}}}));
            return;
        }
        QTRY_VERIFY(field->toPlainText().contains(u"زيت زيتون"));
        clickOn(t.dialog.get(), "import-preview");
        QTRY_COMPARE(t.previews().size(), 1);
        QCOMPARE(t.previews().first().object().value("rows").toArray(),
                 (QJsonArray{QJsonObject{{"name", "زيت زيتون"}, {"unit", "ml"}, {"price", "950"}},
                             QJsonObject{{"name", "Crème fraîche"}, {"unit", "g"}, {"price", "1,20"}}}));
        QTRY_COMPARE(t.text("import-status-0"), QStringLiteral("New"));
    }

    // The preview names the columns it does not import, in the user's language.
    void theColumnsLeftOutAreNamed_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("said");
        const QString names = isolate(u"Alert level") + "%1" + isolate(u"Unit cost") + "%1" + isolate(u"Supplier") +
                              "%1" + "%2 " + ltrIsolate(u"6");
        QTest::newRow("en") << "en" << ltrIsolate(u"4") + " columns not imported: " + names.arg(", ", "column");
        QTest::newRow("fr") << "fr" << ltrIsolate(u"4") + " colonnes non importées : " + names.arg(", ", "colonne");
        QTest::newRow("ar") << "ar" << ltrIsolate(u"4") + " أعمدة لا تُستورد: " + names.arg("، ", "العمود");
    }

    void theColumnsLeftOutAreNamed()
    {
        QFETCH(QString, code);
        ImportRig t(code);
        t.open();
        t.paste("Nom;Alert level;Unité;Unit cost;Supplier\nRiz;500;g;120;Sonelgaz;notes\n");
        clickOn(t.dialog.get(), "import-preview");
        QTRY_VERIFY(visibleIn(t.dialog.get(), "import-ignored"));
        QTEST(t.text("import-ignored"), "said");
        QCOMPARE(t.previews().first().object().value("rows").toArray(),
                 (QJsonArray{QJsonObject{{"name", "Riz"}, {"unit", "g"}}}));
    }

    // 500 rows in error open with only the cards in view made; the last one, scrolled to, can be
    // fixed like the first, and the fix goes with the re-check.
    void fiveHundredRowsInError()
    {
        ImportRig t;
        t.open();
        t.paste(pasteIn(QStringLiteral("sachet"), 500));
        clickOn(t.dialog.get(), "import-preview");
        QTRY_VERIFY(visibleIn(t.dialog.get(), "import-fix-0-unit"));
        QCOMPARE(t.text("import-status-0"), QStringLiteral("Error"));
        QTRY_VERIFY(t.dialog->findChildren<ImportRowCard*>().size() < 60);
        QVERIFY(!t.dialog->findChild<QWidget*>("import-row-499"));

        auto* scroll = t.dialog->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QScrollBar* bar = scroll->verticalScrollBar();
        // As a user drags the bar to its end, again when the range has grown since.
        const auto toTheEnd = [&] {
            bar->setValue(bar->maximum());
            return visibleIn(t.dialog.get(), "import-row-499");
        };
        QTRY_VERIFY(toTheEnd());
        auto* last = find<QWidget>(t.dialog.get(), "import-row-499");
        const QRect shown(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
        QVERIFY2(scroll->viewport()->rect().intersects(shown), "the last row is in view");
        QTRY_VERIFY(t.dialog->findChildren<ImportRowCard*>().size() < 60);
        QTRY_VERIFY(!t.dialog->findChild<QWidget*>("import-row-0"));
        typeInto(t.dialog.get(), "import-fix-499-unit", "pc");
        QCOMPARE(t.dialog->session().rows().at(499).value("unit").toString(), QStringLiteral("pc"));

        // Scrolled back and forth, a card made again shows what was typed in it.
        bar->setValue(0);
        QTRY_VERIFY(visibleIn(t.dialog.get(), "import-row-0"));
        // Tab goes from one row's last field to the next row's first, each row made as it comes.
        QApplication::setActiveWindow(t.dialog.get());
        find<QLineEdit>(t.dialog.get(), "import-fix-0-barcode")->setFocus();
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("import-fix-0-barcode"));
        for (int row = 1; row <= 4; ++row) {
            for (int field = 0; field < 5; ++field)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("import-fix-%1-barcode").arg(row));
        }
        QTRY_VERIFY(!t.dialog->findChild<QWidget*>("import-row-499"));
        QTRY_VERIFY(toTheEnd());
        QCOMPARE(find<QLineEdit>(t.dialog.get(), "import-fix-499-unit")->text(), QStringLiteral("pc"));

        clickOn(t.dialog.get(), "import-repreview");
        QTRY_COMPARE(t.previews().size(), 2);
        const QJsonArray sent = t.previews().last().object().value("rows").toArray();
        QCOMPARE(sent.at(499).toObject().value("unit").toString(), QStringLiteral("pc"));
        QCOMPARE(sent.at(498).toObject().value("unit").toString(), QStringLiteral("sachet"));
        QTRY_VERIFY(toTheEnd() && t.text("import-status-499") == u"New");
    }

    // A row read in kg or L fixed to g or ml: the quantities it carries turn with it, the price
    // stays as typed, the card says so before the re-check, and the re-check sends it so; set back
    // to the big unit, the row is as it was read.
    void aRowInKgOrLTurnsWithItsUnit_data()
    {
        QTest::addColumn<QString>("paste");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QJsonObject>("turned");
        QTest::addColumn<QString>("note");
        QTest::newRow("olive oil in litres")
            << "Nom;Unité;Quantité;Seuil;Prix\nHuile d'olive;L;12;2,5;950"
            << "ml"
            << QJsonObject{{"name", "Huile d'olive"},
                           {"unit", "ml"},
                           {"openingQty", "12000"},
                           {"minQty", "2500"},
                           {"price", "950"}}
            << "Converted from " + isolate(u"L") + " to ml: minimum " + ltrIsolate(u"2500") + " ml, opening stock " +
                   ltrIsolate(u"12000") + " ml.";
        QTest::newRow("olive oil in 5 L cans")
            << "Nom;Unité;Unite achat;Conversion\nHuile d'olive;L;bidon 5 L;5"
            << "ml"
            << QJsonObject{{"name", "Huile d'olive"},
                           {"unit", "ml"},
                           {"purchaseUnit", "bidon 5 L"},
                           {"purchaseFactor", "5000"}}
            << "Converted from " + isolate(u"L") + " to ml: " + ltrIsolate(u"5000") + " ml per purchase unit.";
        QTest::newRow("flour in 25 kg bags")
            << "Nom;Unité;Unite achat;Conversion;Prix\nFarine;kg;sac;25;2100"
            << "g"
            << QJsonObject{{"name", "Farine"},
                           {"unit", "g"},
                           {"purchaseUnit", "sac"},
                           {"purchaseFactor", "25000"},
                           {"price", "2100"}}
            << "Converted from " + isolate(u"kg") + " to g: " + ltrIsolate(u"25000") + " g per purchase unit.";
    }

    void aRowInKgOrLTurnsWithItsUnit()
    {
        QFETCH(QString, paste);
        QFETCH(QString, base);
        QFETCH(QJsonObject, turned);
        QFETCH(QString, note);
        ImportRig t;
        t.previewToFix(paste);
        const QJsonObject read = t.previews().first().object().value("rows").toArray().first().toObject();
        QVERIFY(!visibleIn(t.dialog.get(), "import-unit-note-0"));

        typeInto(t.dialog.get(), "import-fix-0-unit", base);
        QCOMPARE(find<QLineEdit>(t.dialog.get(), "import-fix-0-purchaseFactor")->text(),
                 turned.value("purchaseFactor").toString());
        QCOMPARE(find<QLineEdit>(t.dialog.get(), "import-fix-0-price")->text(), turned.value("price").toString());
        QTRY_VERIFY(visibleIn(t.dialog.get(), "import-unit-note-0"));
        QCOMPARE(t.text("import-unit-note-0"), note);
        clickOn(t.dialog.get(), "import-repreview");
        QTRY_COMPARE(t.previews().size(), 2);
        QCOMPARE(t.previews().last().object().value("rows").toArray().first().toObject(), turned);
        QTRY_COMPARE(t.text("import-status-0"), QStringLiteral("New"));
        QCOMPARE(t.text("import-unit-note-0"), note);

        // Nothing to fix on a new row: back to the big unit through the session, as a field would.
        t.dialog->session().setFix(0, QStringLiteral("unit"), read.value("unit").toString());
        QCOMPARE(t.dialog->session().rows().first(), read);
    }

    // A row in kg for a material the platform has, fixed to g: the import sends the quantities the
    // file gave in grams and no factor it did not give (the platform keeps the sack's own), and the
    // card shows what the platform says the update would overwrite before anything is imported.
    void anUpdateInKgSendsWhatTheFileGaveAndShowsWhatItChanges_data()
    {
        QTest::addColumn<QString>("paste");
        QTest::addColumn<QJsonObject>("sent");
        QTest::addColumn<QJsonArray>("changes");
        QTest::addColumn<QString>("shown");
        const QString head = "Will change:\n";
        QTest::newRow("no factor column")
            << "Nom;Unité;Quantité;Seuil;barcode\nFarine;kg;40;5;6130000000017"
            << QJsonObject{{"name", "Farine"},
                           {"unit", "g"},
                           {"openingQty", "40000"},
                           {"minQty", "5000"},
                           {"barcode", "6130000000017"}}
            << QJsonArray{QJsonObject{{"field", "minQty"}, {"from", 10000}, {"to", 5000}},
                          QJsonObject{{"field", "barcode"}, {"from", "6130000000010"}, {"to", "6130000000017"}}}
            << head + "Minimum: " + ltrIsolate(u"10000") + " → " + ltrIsolate(u"5000") +
                   "\nBarcode: " + ltrIsolate(u"6130000000010") + " → " + ltrIsolate(u"6130000000017");
        QTest::newRow("a factor column, a field alone")
            << "Nom;Unité;Unite achat;Conversion;Seuil\nFarine;kg;sac;25;5"
            << QJsonObject{{"name", "Farine"},
                           {"unit", "g"},
                           {"purchaseUnit", "sac"},
                           {"purchaseFactor", "25000"},
                           {"minQty", "5000"}}
            << QJsonArray{"minQty", QJsonObject{{"field", "purchaseUnit"}, {"from", QJsonValue()}, {"to", "sac"}}}
            << head + "Minimum\nPurchase unit: " + ltrIsolate(u"—") + " → " + ltrIsolate(u"sac");
    }

    void anUpdateInKgSendsWhatTheFileGaveAndShowsWhatItChanges()
    {
        QFETCH(QString, paste);
        QFETCH(QJsonObject, sent);
        QFETCH(QJsonArray, changes);
        QFETCH(QString, shown);
        ImportRig t;
        t.previewToFix(paste);
        typeInto(t.dialog.get(), "import-fix-0-unit", "g");

        const QJsonObject update{{"index", 0},
                                 {"name", "Farine"},
                                 {"status", "UPDATE"},
                                 {"warnings", QJsonArray{"OPENING_IGNORED"}},
                                 {"changes", changes}};
        t.platform.server.on(
            "POST", kPreview,
            FakeResponse::json(
                QJsonObject{{"rows", QJsonArray{update}},
                            {"summary", QJsonObject{{"created", 0}, {"updated", 1}, {"same", 0}, {"errors", 0}}}}));
        clickOn(t.dialog.get(), "import-repreview");
        QTRY_COMPARE(t.text("import-status-0"), QStringLiteral("Update"));
        QVERIFY(visibleIn(t.dialog.get(), "import-changes-0"));
        QCOMPARE(t.text("import-changes-0"), shown);

        clickOn(t.dialog.get(), "import-commit");
        QTRY_COMPARE(t.platform.server.requests("POST", kCommitPath).size(), 1);
        QCOMPARE(t.platform.server.requests("POST", kCommitPath).first().object().value("rows").toArray(),
                 QJsonArray{sent});
    }

    // The template goes where the user saves it, byte for byte.
    void theTemplateIsSaved()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("modèle.csv");
        FileDialogs::setNextFileName(path);
        ImportRig t;
        t.open();
        clickOn(t.dialog.get(), "import-template");
        QTRY_VERIFY(QFile::exists(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), InventoryImport::templateBytes());
        QCOMPARE(FileDialogs::lastRequest()->suggestedName, QStringLiteral("materials-template.csv"));
    }

    void theMaterialsViewOpensIt()
    {
        ImportRig t;
        MaterialsView view(t.stock, t.themed.locale);
        view.resize(900, 900);
        view.show();
        clickOn(&view, "kind-PREPARED");
        clickOn(&view, "import-materials");
        auto* dialog = waitForDialog<ImportDialog>(ImportDialog::testKey);
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QComboBox*>("import-kind")->currentData().toString(), QStringLiteral("PREPARED"));
        QCOMPARE(dialog->session().kind(), StockKind::prepared);
        dialog->reject();
    }

    // Many rows scroll inside the dialog: at each step it stays on the screen with its actions in
    // sight, and the preview takes the screen's height rather than a strip of it.
    void eachStepFitsTheScreen()
    {
        ImportRig t;
        t.open();
        const QRect room = t.dialog->screen()->availableGeometry();
        const auto fits = [&t, &room] {
            const QRect frame = t.dialog->frameGeometry();
            return room.contains(frame) &&
                   visibleIn(t.dialog.get(), "import-commit") == t.dialog->session().preview().has_value();
        };
        QTRY_VERIFY(fits());
        t.paste(pasteOf(60));
        clickOn(t.dialog.get(), "import-preview");
        QTRY_VERIFY(visibleIn(t.dialog.get(), "import-row-0"));
        QTRY_VERIFY2(fits(),
                     qPrintable(QStringLiteral("%1 in %2").arg(t.dialog->frameGeometry().height()).arg(room.height())));
        // The preview's rows come before the dialog takes its new height and place: wait for both.
        QTRY_VERIFY2(fits() && t.dialog->height() > room.height() * 2 / 3,
                     qPrintable(QStringLiteral("%1 in %2").arg(t.dialog->height()).arg(room.height())));
        const QWidget* commit = find<QWidget>(t.dialog.get(), "import-commit");
        QVERIFY(t.dialog->rect().contains(QRect(commit->mapTo(t.dialog.get(), QPoint()), commit->size())));
    }

    void theDialogInEachLanguageAndTheme_data() { addScreenRows(); }

    void theDialogInEachLanguageAndTheme()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        ImportRig t{code, brightness};
        t.open();
        t.paste(code == u"ar" ? QStringLiteral("الاسم\tالوحدة\tالكمية\nطماطم\tكغ\t5\nسكر\tغ\t\nملح\tكيس\t")
                              : QStringLiteral("Désignation;Unité;Quantité\nTomates;kg;5\nSucre;g;\nSel;sachet;"));
        QVERIFY(saveScreen(t.dialog.get(), "stock-import-input-" + tag));
        clickOn(t.dialog.get(), "import-preview");
        QTRY_VERIFY(visibleIn(t.dialog.get(), "import-row-0"));
        QVERIFY(saveScreen(t.dialog.get(), "stock-import-errors-" + tag));
        typeInto(t.dialog.get(), "import-fix-0-unit", "g");
        t.platform.server.on("POST", kCommit, FakeResponse::error(503, "UNAVAILABLE"));
        clickOn(t.dialog.get(), "import-commit");
        QTRY_VERIFY(visibleIn(t.dialog.get(), "import-error"));
        QCOMPARE(t.dialog->layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        QVERIFY(saveScreen(t.dialog.get(), "stock-import-failed-" + tag));
    }
};

QTEST_MAIN(ImportDialogTest)
#include "import_dialog_test.moc"
