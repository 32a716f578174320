#pragma once

#include "velmora_foundation/core/platform/text_file_picker_io.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_restaurant/stock/domain/import_preview.h"
#include "velmora_restaurant/stock/domain/stock_codes.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class ImportRowList;
class ImportSession;
class LeaveGuard;
class StockController;

// "Import materials and prices": a table pasted, or read from a CSV, TSV, text or .xlsx file, with
// a default kind; then the platform's preview row by row, where rows in error are fixed in place
// and checked again; then the import, after which the dialog closes and says what was done. The
// preview names the columns that are not imported, and makes the cards of its rows as they come
// into view. Escape, Cancel or the window's closing ask first when fixes typed in the preview would
// be lost, as leaving a stocktake does. The flow is the ImportSession's; the dialog shows it and
// hands it what the user does.
class ImportDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(ImportDialog)

public:
    static constexpr const char* testKey = "import-dialog";
    static constexpr int contentWidth = 560;
    using FilePick = std::function<QCoro::Task<TextFileChoice>()>;

    ImportDialog(StockController& controller, QString language, StockKind kind, FilePick pick,
                 QWidget* parent = nullptr);
    ~ImportDialog() override;

    ImportSession& session() const { return *m_session; }

    void reject() override;

private:
    void buildInput();
    void follow();
    void showPreview(const ImportPreview& preview);
    QString ignoredText() const;
    void fillText(const QString& text);
    void pick();
    QCoro::Task<> doPick();
    void saveTemplate();
    void done(const ImportSummary& summary);
    QString problemText() const;

    ImportSession* m_session{nullptr};
    LeaveGuard* m_leave{nullptr};
    FilePick m_pick;
    QString m_language;
    DialogFrame m_frame;
    QWidget* m_input{nullptr};
    QComboBox* m_kind{nullptr};
    QPushButton* m_choose{nullptr};
    QPlainTextEdit* m_text{nullptr};
    QWidget* m_previewStep{nullptr};
    QLabel* m_summary{nullptr};
    QLabel* m_fixHint{nullptr};
    QLabel* m_ignored{nullptr};
    ImportRowList* m_rows{nullptr};
    QLabel* m_error{nullptr};
    QProgressBar* m_progress{nullptr};
    QPushButton* m_recheck{nullptr};
    QPushButton* m_commit{nullptr};
    // The preview the cards were made from: a failed re-check keeps them, fixes and all.
    std::optional<ImportPreview> m_shown;
    bool m_picking{false};
    bool m_filling{false};
};

// Shows the import over `parent` until it is done or dismissed.
QCoro::Task<> showImportDialog(QWidget* parent, StockController* controller, QString language, StockKind kind,
                               ImportDialog::FilePick pick);

} // namespace velmora
