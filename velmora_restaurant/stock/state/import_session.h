#pragma once

#include "velmora_foundation/core/platform/text_file_picker_io.h"
#include "velmora_restaurant/stock/domain/import_preview.h"
#include "velmora_restaurant/stock/domain/inventory_import.h"
#include "velmora_restaurant/stock/domain/stock_codes.h"
#include "velmora_restaurant/stock/domain/stock_quantity.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class StockController;

// What went wrong in an import, as the dialog tells it.
enum class ImportProblem {
    none,
    noRows,                  // no name column, or no data rows
    tooMany,                 // more than maxRows rows (also a workbook cut short)
    badWorkbook,             // a workbook that cannot be read
    workbookTooLarge,        // a workbook whose sheet expands to more cells or text than an import takes
    workbookUnpacksTooLarge, // a workbook whose first sheet or shared texts unpack beyond maxXlsxPartBytes
    notOnFirstSheet,         // a workbook's first sheet without a name column: its materials are elsewhere
    noWorkbookReader,        // the program's workbook reader is missing on this computer
    emptySheet,              // the workbook's first sheet holds nothing
    notText,                 // a file neither in UTF-8 nor in UTF-16, such as one in a Windows code page
    fileTooLarge,
    fileUnreadable, // a picked file that could not be read (no regular file, refused, or too slow)
    server          // the platform refused or could not be reached: see serverError()
};

// One materials import, from the table brought in to the rows taken: the flow behind the import
// dialog. The table is parsed into rows, the platform previews them, rows in error are fixed one
// field at a time and checked again, and the rows as they stand are imported. Files are read, and
// texts parsed, off the UI thread: a file of more rows than may be sent, or a workbook too big for
// an import, is refused before the paste field is filled. A workbook's table is kept as read for as
// long as the paste text is the one it gave, so that no cell is split or merged on the way. A failed re-check keeps the
// preview and its fixes. Nothing is sent while a preview runs; only the first of two commits is sent. A row read in kg
// or L whose unit is fixed to g or ml has its quantities and purchase factor turned with it.
class ImportSession : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ImportSession)

public:
    static constexpr qsizetype maxRows = 500;

    // The controller must outlive the session's requests or let them land on nobody.
    ImportSession(StockController& controller, StockKind kind, QObject* parent = nullptr);

    StockKind kind() const { return m_kind; }
    // The kind for rows without one; it holds for every later request.
    void setKind(StockKind kind);

    const QString& text() const { return m_text; }
    // The paste field's text, as typed.
    void setText(const QString& text);

    // A picked file, read into the paste text off the UI thread: a workbook's first sheet, or any
    // other file as UTF-16 or UTF-8 text (refused in any other encoding). A file of more rows than
    // may be sent is refused without filling the paste text; one the picker refused or could not
    // read is told. Nothing when the pick was cancelled.
    void openFile(TextFileChoice choice);

    // Parses the paste text off the UI thread and asks for the preview of its rows.
    void toPreview();
    // Asks for the preview of the rows as fixed so far.
    void recheck();
    // Imports the rows as they stand.
    void commit();
    // A fix typed into a row in error: the trimmed text under the field of the sent row `index`, a
    // number as InventoryImport::numberText reads it.
    // A unit fixed from the kg or L the row was read in to g or ml turns the quantities the row
    // carries into the small unit (ImportUnitChange); fixed to anything else again, the
    // row gets back what it had (a factor typed since is kept). Then rowChanged(index).
    void setFix(qsizetype index, const QString& field, const QString& text);

    // A row whose unit was turned from a big unit to its base unit.
    struct UnitChange
    {
        QString from; // the big unit as the row was read ("kg", "L"...)
        QString to;   // "g" or "ml"
        // The fields the change wrote, as it wrote them, and as they were before.
        QJsonObject after;
        QJsonObject before;
    };
    // The change made to the sent row `index`, or none.
    std::optional<UnitChange> unitChange(qsizetype index) const;

    // The columns of the table last previewed that no field takes: their titles, or for an untitled
    // column holding values, an empty title; each with its 0-based position.
    const QList<std::pair<int, QString>>& ignoredColumns() const { return m_ignored; }

    // The rows of the last preview request, with the fixes made since.
    const QList<QJsonObject>& rows() const { return m_rows; }
    // None at the input step.
    const std::optional<ImportPreview>& preview() const { return m_preview; }
    ImportProblem problem() const { return m_problem; }
    // The controller's error of the last refusal (with ImportProblem::server).
    StockError serverError() const { return m_serverError; }
    // A preview request, or the reading of a file or of the paste text, runs.
    bool loading() const { return m_loading || m_reading; }
    // Fixes typed in the preview that leaving it would lose: some sent row no longer holds what was
    // read (a field typed and emptied again holds what it held).
    bool holdsFixes() const;
    // The import may be sent: a preview with rows to create or update, and no write running.
    bool canCommit() const;
    // Rows the shown preview would create or update.
    qint64 toImport() const;

signals:
    void changed();
    // A workbook or file was read: the paste field shows this text now.
    void textRead(const QString& text);
    // The import was taken.
    void imported(const ImportSummary& summary);
    // The sent row `index` changed beyond the field just typed (its unit was turned).
    void rowChanged(qsizetype index);

private:
    void fail(ImportProblem problem);
    // A refused or failed request: the controller's error, or a generic one once it is gone.
    void failAtServer(const StockController* controller);
    // Turns the row's quantities with its unit, or back; true when it changed the row.
    bool followUnit(qsizetype index);
    void startReading();
    QCoro::Task<> doRead(QByteArray bytes);
    QCoro::Task<> doReadText(QByteArray bytes);
    QCoro::Task<> doParse(QString text, std::optional<ImportTable> table);
    QCoro::Task<> doPreview(StockKind kind, QList<QJsonObject> rows, int generation);
    QCoro::Task<> doCommit(StockKind kind, QList<QJsonObject> rows);

    QPointer<StockController> m_controller;
    StockKind m_kind;
    QString m_text;
    // The workbook's table, while the paste text is the one made from it.
    std::optional<ImportTable> m_readTable;
    QList<QJsonObject> m_rows;
    // The rows as read, before any fix.
    QList<QJsonObject> m_readRows;
    QHash<qsizetype, UnitChange> m_unitChanges;
    QList<std::pair<int, QString>> m_ignored;
    std::optional<ImportPreview> m_preview;
    ImportProblem m_problem{ImportProblem::none};
    StockError m_serverError{StockError::none};
    bool m_loading{false};
    bool m_reading{false};
    bool m_committing{false};
    int m_generation{0};
};

} // namespace velmora
