#pragma once

#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_restaurant/finance/domain/expense.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace velmora {

class Clock;
class ExpenseEditor;
class FinanceController;
class LocaleController;

// Adds or edits one expense: its category, amount, date, repetition and its end, a note, and the
// invoice photo (choose, download, remove). Save and Delete are off while any expense write runs.
// A failed write keeps the dialog open with what was typed and says so under the form, above the
// actions, wherever the form is scrolled to.
class ExpenseDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(ExpenseDialog)

public:
    static constexpr const char* key = "fin-expense-dialog";
    static constexpr int noteMax = 300;

    // `finance` and `clock` must outlive the dialog; `existing`: none to add an expense.
    ExpenseDialog(FinanceController& finance, std::optional<Expense> existing, LocaleController* locale,
                  const Clock& clock, QWidget* parent = nullptr);
    ~ExpenseDialog() override;

    ExpenseEditor& editor() const { return *m_editor; }
    // Set when the dialog closed with a message for the screen behind it.
    const QString& closingNotice() const { return m_closingNotice; }

private:
    enum class DateField { spentOn, until };

    QString language() const;
    void build();
    void rebuild();
    void finish(const QString& noticeKey);
    static QCoro::Task<> pickDate(QPointer<ExpenseDialog> self, DateField field);
    static QCoro::Task<> pickPhoto(QPointer<ExpenseDialog> self);
    static QCoro::Task<> download(QPointer<ExpenseDialog> self);
    static QCoro::Task<> confirmDelete(QPointer<ExpenseDialog> self);

    std::unique_ptr<ExpenseEditor> m_editor;
    QPointer<LocaleController> m_locale;
    QString m_closingNotice;

    DialogFrame m_frame;
    QLabel* m_categoryCaption{nullptr};
    QComboBox* m_category{nullptr};
    QLabel* m_amountCaption{nullptr};
    QLineEdit* m_amount{nullptr};
    QPushButton* m_date{nullptr};
    QLabel* m_repeatCaption{nullptr};
    QList<QPushButton*> m_repeat;
    QWidget* m_untilRow{nullptr};
    QPushButton* m_until{nullptr};
    QToolButton* m_untilClear{nullptr};
    QLabel* m_repeatNote{nullptr};
    QLabel* m_noteCaption{nullptr};
    QPlainTextEdit* m_note{nullptr};
    QLabel* m_noteCount{nullptr};
    QLabel* m_attachCaption{nullptr};
    QPushButton* m_pick{nullptr};
    QLabel* m_chosen{nullptr};
    QLabel* m_have{nullptr};
    QPushButton* m_open{nullptr};
    QPushButton* m_remove{nullptr};
    QLabel* m_error{nullptr};
    QPushButton* m_delete{nullptr};
};

// Opens the expense dialog over `context` and ends when it closes; a message it leaves is shown as
// a notice over `context`.
QCoro::Task<> showExpenseDialog(QWidget* context, QPointer<FinanceController> finance, std::optional<Expense> existing,
                                QPointer<LocaleController> locale, const Clock* clock);

} // namespace velmora
