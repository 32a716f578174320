#pragma once

#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_restaurant/finance/domain/expense.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class Clock;
class FinanceController;

// What the expense dialog holds while the user fills it in, and its save and delete. The screen
// shows this state and asks for the confirmation; the writes and their order live here. Nothing
// typed is lost when a write fails: the dialog stays open with its values and an error.
class ExpenseEditor : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ExpenseEditor)

public:
    // `finance` and `clock` must outlive the editor. `existing`: the expense being edited; none
    // for a new one (category "RENT", today in Algiers, once, no end).
    ExpenseEditor(FinanceController& finance, std::optional<Expense> existing, const Clock& clock,
                  QObject* parent = nullptr);

    // The expense the dialog now edits: the one opened, or the new one once it is stored.
    const std::optional<QString>& expenseId() const { return m_expenseId; }
    bool editing() const { return m_expenseId.has_value(); }

    const QString& category() const { return m_category; }
    const QString& amountText() const { return m_amountText; }
    const QString& spentOn() const { return m_spentOn; }
    const QString& recurrence() const { return m_recurrence; }
    const std::optional<QString>& until() const { return m_until; }
    const QString& note() const { return m_note; }
    // The photo picked to be uploaded on Save.
    const std::optional<PickedFile>& chosenPhoto() const { return m_chosen; }
    bool removeMarked() const { return m_removeMark; }
    // Whether the stored photo is offered (download, remove): an edited expense with a photo, not
    // marked for removal and not being replaced.
    bool offersStoredPhoto() const;
    // The text key of the message under the form, if any.
    const std::optional<QString>& errorKey() const { return m_errorKey; }
    // While a save, a delete or a photo removal runs, here or elsewhere on the finance screen.
    bool saving() const;

    void setCategory(QString code);
    void setAmountText(QString text);
    void setSpentOn(QString day);
    // "NONE" also clears the end of the repetition.
    void setRecurrence(QString code);
    void setUntil(std::optional<QString> day);
    void setNote(QString text);
    // Replaces any earlier choice and takes back a removal mark.
    void choosePhoto(PickedFile photo);
    // The stored photo goes on the next successful Save; nothing is sent now.
    void markPhotoRemoved();

    // Checks the amount and the date, then stores the expense (and its photo, or the photo's
    // removal). Ends with finished() on success; otherwise the error says why.
    void save();
    // Deletes the edited expense (the screen asked first). finished() on success.
    void deleteExpense();
    // The stored photo's bytes; none on any failure.
    QCoro::Task<std::optional<QByteArray>> storedPhoto();
    // The name the save dialog proposes for the stored photo.
    QString storedPhotoFileName() const;

Q_SIGNALS:
    void changed();
    // The dialog may close. `noticeKey`: a message to show after it, empty for none.
    void finished(const QString& noticeKey);

private:
    struct Draft
    {
        std::optional<QString> expenseId;
        bool removePhoto{false};
        std::optional<PickedFile> photo;
    };

    void setError(std::optional<QString> key);
    QCoro::Task<> doSave(Draft draft, qint64 amountMinor);
    QCoro::Task<> doDelete(QString expenseId);

    QPointer<FinanceController> m_finance;
    std::optional<QString> m_expenseId;
    bool m_hasStoredPhoto{false};
    QString m_category;
    QString m_amountText;
    QString m_spentOn;
    QString m_recurrence;
    std::optional<QString> m_until;
    QString m_note;
    std::optional<PickedFile> m_chosen;
    bool m_removeMark{false};
    std::optional<QString> m_errorKey;
    bool m_busy{false};
};

} // namespace velmora
