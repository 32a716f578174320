#include "velmora_restaurant/stock/state/import_session.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/tasks/run_in_background.h"
#include "velmora_restaurant/stock/data/workbook_reader.h"
#include "velmora_restaurant/stock/domain/import_unit_change.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/state/stock_controller.h"

#include <QJsonArray>

#include <qcoro/qcorofuture.h>

namespace velmora {

namespace import_session {

QJsonArray rowsJson(const QList<QJsonObject>& rows)
{
    QJsonArray array;
    for (const QJsonObject& row : rows)
        array.append(row);
    return array;
}

// A text file as read off the UI thread: none when it is not Unicode text.
struct ReadText
{
    std::optional<QString> text;
    bool tooMany{false};
};

// A workbook as read off the UI thread, and the paste text of its table when it may be shown.
struct ReadSheet
{
    std::optional<XlsxTable> table;
    QString text;
};

} // namespace import_session

ImportSession::ImportSession(StockController& controller, StockKind kind, QObject* parent)
    : QObject(parent), m_controller(&controller), m_kind(kind)
{
    connect(&controller, &StockController::changed, this, &ImportSession::changed);
}

void ImportSession::setKind(StockKind kind)
{
    m_kind = kind;
    emit changed();
}

void ImportSession::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_readTable.reset();
}

bool ImportSession::holdsFixes() const
{
    if (!m_preview)
        return false;
    // A field emptied holds the empty text, where the row read may not have held the field.
    const auto filled = [](const QJsonObject& row) {
        QJsonObject kept;
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
            if (!it.value().toString().isEmpty())
                kept.insert(it.key(), it.value());
        }
        return kept;
    };
    for (qsizetype index = 0; index < m_rows.size(); ++index) {
        if (filled(m_rows.at(index)) != filled(m_readRows.value(index)))
            return true;
    }
    return false;
}

bool ImportSession::canCommit() const
{
    return m_preview && toImport() > 0 && m_controller && !m_controller->busy() && !m_committing && !loading();
}

qint64 ImportSession::toImport() const
{
    return m_preview ? m_preview->summary.created + m_preview->summary.updated : 0;
}

void ImportSession::fail(ImportProblem problem)
{
    m_problem = problem;
    emit changed();
}

void ImportSession::failAtServer(const StockController* controller)
{
    m_serverError = controller ? controller->error() : StockError::generic;
    fail(ImportProblem::server);
}

void ImportSession::startReading()
{
    m_reading = true;
    m_problem = ImportProblem::none;
    emit changed();
}

void ImportSession::openFile(TextFileChoice choice)
{
    if (choice.tooLarge || choice.unreadable) {
        fail(choice.tooLarge ? ImportProblem::fileTooLarge : ImportProblem::fileUnreadable);
        return;
    }
    std::optional<PickedFile>& file = choice.file;
    if (!file || loading())
        return;
    startReading();
    if (file->name.toLower().endsWith(u".xlsx"))
        launchTask(doRead(std::move(file->bytes)), kStockLogTag, this);
    else
        launchTask(doReadText(std::move(file->bytes)), kStockLogTag, this);
}

QCoro::Task<> ImportSession::doReadText(QByteArray bytes)
{
    QPointer<ImportSession> self(this);
    // Decoded and its rows counted off the UI thread: a file of thousands of rows is refused
    // without filling the paste field, where laying it out alone would hold the window.
    QFuture<import_session::ReadText> reading = runInBackground([bytes]() {
        import_session::ReadText read;
        read.text = InventoryImport::decodeText(bytes);
        if (read.text) {
            const std::optional<qsizetype> rows = InventoryImport::countRows(*read.text, maxRows);
            read.tooMany = rows && *rows > maxRows;
        }
        return read;
    });
    import_session::ReadText read = co_await reading;
    if (!self)
        co_return;
    m_reading = false;
    // A file that is not text in a Unicode encoding is refused whole: read as UTF-8, its letters
    // would reach the platform as replacement marks.
    if (!read.text) {
        fail(ImportProblem::notText);
        co_return;
    }
    if (read.tooMany) {
        fail(ImportProblem::tooMany);
        co_return;
    }
    m_problem = ImportProblem::none;
    m_text = std::move(*read.text);
    m_readTable.reset();
    emit textRead(m_text);
    emit changed();
}

QCoro::Task<> ImportSession::doRead(QByteArray bytes)
{
    QPointer<ImportSession> self(this);
    // The reader's library is opened here, at the first workbook, not when the program starts.
    WorkbookReader reader = openWorkbookReader();
    if (!reader) {
        m_reading = false;
        fail(ImportProblem::noWorkbookReader);
        co_return;
    }
    // The header and one row more than may be sent: enough to refuse a sheet that is too long. The
    // paste text is made there too: even a sheet within bounds makes a long one.
    QFuture<import_session::ReadSheet> reading = runInBackground([reader = std::move(reader), bytes]() {
        import_session::ReadSheet read;
        read.table = reader(bytes, maxRows + 2);
        if (read.table && !read.table->cut && !read.table->oversized)
            read.text = InventoryImport::tableText(read.table->rows);
        return read;
    });
    import_session::ReadSheet read = co_await reading;
    if (!self)
        co_return;
    m_reading = false;
    const std::optional<XlsxTable>& table = read.table;
    if (!table) {
        fail(ImportProblem::badWorkbook);
        co_return;
    }
    if (table->unpacksTooLarge) {
        fail(ImportProblem::workbookUnpacksTooLarge);
        co_return;
    }
    if (table->oversized) {
        fail(ImportProblem::workbookTooLarge);
        co_return;
    }
    if (table->cut) {
        fail(ImportProblem::tooMany);
        co_return;
    }
    if (table->rows.isEmpty()) {
        fail(ImportProblem::emptySheet);
        co_return;
    }
    m_problem = ImportProblem::none;
    m_text = std::move(read.text);
    m_readTable = table->rows;
    emit textRead(m_text);
    emit changed();
}

void ImportSession::toPreview()
{
    if (loading())
        return;
    startReading();
    launchTask(doParse(m_text, m_readTable), kStockLogTag, this);
}

QCoro::Task<> ImportSession::doParse(QString text, std::optional<ImportTable> table)
{
    QPointer<ImportSession> self(this);
    QFuture<InventoryImport::Rows> parsing = runInBackground([text, table]() {
        return table ? InventoryImport::readRows(*table, maxRows) : InventoryImport::readRows(text, maxRows);
    });
    InventoryImport::Rows read = co_await parsing;
    if (!self)
        co_return;
    m_reading = false;
    if (read.tooMany) {
        fail(ImportProblem::tooMany);
        co_return;
    }
    if (!read.rows || read.rows->isEmpty()) {
        // A workbook is read from its first sheet only: one whose first sheet holds a note, or a
        // table without titles, has its materials elsewhere.
        const bool elsewhere = table && !table->isEmpty() && !InventoryImport::hasNameColumn(table->first());
        fail(elsewhere ? ImportProblem::notOnFirstSheet : ImportProblem::noRows);
        co_return;
    }
    m_rows = *read.rows;
    m_readRows = *read.rows;
    m_unitChanges.clear();
    m_ignored = std::move(read.ignored);
    recheck();
}

void ImportSession::recheck()
{
    if (loading() || !m_controller)
        return;
    m_loading = true;
    m_problem = ImportProblem::none;
    emit changed();
    launchTask(doPreview(m_kind, m_rows, ++m_generation), kStockLogTag, this);
}

QCoro::Task<> ImportSession::doPreview(StockKind kind, QList<QJsonObject> rows, int generation)
{
    QPointer<ImportSession> self(this);
    QPointer<StockController> controller = m_controller;
    auto asking = controller->importPreview(kind, import_session::rowsJson(rows));
    std::optional<ImportPreview> answer = co_await std::move(asking);
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    if (!answer) {
        // The preview shown, if any, stays with every fix made on it.
        failAtServer(controller);
        co_return;
    }
    m_preview = std::move(answer);
    emit changed();
}

void ImportSession::setFix(qsizetype index, const QString& field, const QString& text)
{
    if (index < 0 || index >= m_rows.size())
        return;
    const QString typed = text.trimmed();
    m_rows[index].insert(field,
                         InventoryImport::numberFields().contains(field) ? InventoryImport::numberText(typed) : typed);
    if (field == u"unit" && followUnit(index))
        emit rowChanged(index);
}

bool ImportSession::followUnit(qsizetype index)
{
    QJsonObject& row = m_rows[index];
    const QString read = m_readRows.value(index).value(QLatin1String("unit")).toString();
    const std::optional<QString> base = ImportUnitChange::baseOf(read);
    const bool inBase = base && InventoryImport::unitCode(row.value(QLatin1String("unit")).toString()) == *base;
    const auto made = m_unitChanges.constFind(index);
    if (inBase == (made != m_unitChanges.cend()))
        return false;
    if (inBase) {
        const QJsonObject converted = ImportUnitChange::toBase(row);
        UnitChange change{read, *base, {}, {}};
        for (const QString& field : ImportUnitChange::fields()) {
            change.before.insert(field, row.value(field));
            change.after.insert(field, converted.value(field));
            row.insert(field, converted.value(field));
        }
        m_unitChanges.insert(index, change);
        return true;
    }
    // Back to what the row had, but for a value typed since the change.
    for (const QString& field : ImportUnitChange::fields()) {
        if (row.value(field) == made->after.value(field))
            row.insert(field, made->before.value(field));
    }
    m_unitChanges.erase(made);
    return true;
}

std::optional<ImportSession::UnitChange> ImportSession::unitChange(qsizetype index) const
{
    const auto made = m_unitChanges.constFind(index);
    return made == m_unitChanges.cend() ? std::nullopt : std::optional(*made);
}

void ImportSession::commit()
{
    if (!canCommit())
        return;
    m_committing = true;
    m_problem = ImportProblem::none;
    emit changed();
    launchTask(doCommit(m_kind, m_rows), kStockLogTag, this);
}

QCoro::Task<> ImportSession::doCommit(StockKind kind, QList<QJsonObject> rows)
{
    QPointer<ImportSession> self(this);
    QPointer<StockController> controller = m_controller;
    auto importing = controller->importCommit(kind, import_session::rowsJson(rows));
    const std::optional<ImportSummary> summary = co_await std::move(importing);
    if (!self)
        co_return;
    m_committing = false;
    if (!summary) {
        failAtServer(controller);
        co_return;
    }
    emit changed();
    emit imported(*summary);
}

} // namespace velmora
