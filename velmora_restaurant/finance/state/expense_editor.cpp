/*
 * Keeps the form of one expense, new or existing, and carries its save, delete and photo requests
 * to the FinanceController. Setters change the fields; save() checks them, raises m_busy and
 * starts doSave(), which sends the expense first and removes a stored photo afterwards. m_busy is
 * shared by saving and deleting, so one blocks the other, and it is lowered on each path where the
 * editor still exists. A problem the user can correct is kept as an error key, while finished()
 * ends the work, with an empty text for plain success.
 */
#include "velmora_restaurant/finance/state/expense_editor.h"

#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/restaurant/algiers_calendar.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/finance/domain/finance_log_tag.h"
#include "velmora_restaurant/finance/domain/report_file_name.h"
#include "velmora_restaurant/finance/state/finance_controller.h"

#include <QDate>

namespace velmora {

namespace {

// The amount as the field shows it: "1500", "1500,50", never grouped.
QString amountField(qint64 minor)
{
    // The formatter may group digits with a space. isSpace() also matches the no-break kinds,
    // which a plain search for ' ' would leave in the field.
    QString text = formatDinarAmount(minor, u",");
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

} // namespace

ExpenseEditor::ExpenseEditor(FinanceController& finance, std::optional<Expense> existing, const Clock& clock,
                             QObject* parent)
    : QObject{parent}, m_finance{&finance}
{
    if (existing) {
        m_expenseId = existing->id;
        m_hasStoredPhoto = existing->hasAttachment;
        m_category = existing->category;
        m_amountText = amountField(existing->amountMinor);
        m_spentOn = existing->spentOn;
        m_recurrence = existing->recurrence;
        m_until = existing->recurrenceUntil;
        m_note = existing->note.value_or(QString());
    } else {
        m_category = QStringLiteral("RENT");
        // Today is the calendar day in Algiers, not that of the computer, so the default can
        // differ from the local date around midnight.
        m_spentOn = isoDay(algiersToday(clock.now()));
        m_recurrence = QStringLiteral("NONE");
    }
    // saving() also depends on the controller, so its changes are passed on as the editor's own.
    connect(&finance, &FinanceController::changed, this, &ExpenseEditor::changed);
}

bool ExpenseEditor::offersStoredPhoto() const
{
    // The stored photo is offered only while it is still the one to keep: a removal mark or a
    // newly chosen file hides it.
    return editing() && m_hasStoredPhoto && !m_removeMark && !m_chosen;
}

bool ExpenseEditor::saving() const
{
    return m_busy || (m_finance && m_finance->saving());
}

void ExpenseEditor::setCategory(QString code)
{
    m_category = std::move(code);
    Q_EMIT changed();
}

void ExpenseEditor::setAmountText(QString text)
{
    // Typing changes no other part of the form: no notification.
    m_amountText = std::move(text);
}

void ExpenseEditor::setSpentOn(QString day)
{
    m_spentOn = std::move(day);
    Q_EMIT changed();
}

void ExpenseEditor::setRecurrence(QString code)
{
    m_recurrence = std::move(code);
    // An expense that does not repeat has no end date. The date is dropped, not hidden, so
    // choosing a recurrence again starts without one.
    if (m_recurrence == u"NONE")
        m_until.reset();
    Q_EMIT changed();
}

void ExpenseEditor::setUntil(std::optional<QString> day)
{
    m_until = std::move(day);
    Q_EMIT changed();
}

void ExpenseEditor::setNote(QString text)
{
    m_note = std::move(text);
}

void ExpenseEditor::choosePhoto(PickedFile photo)
{
    m_chosen = std::move(photo);
    // A new file takes the place of the stored photo, so an earlier wish to remove it no longer
    // applies.
    m_removeMark = false;
    Q_EMIT changed();
}

void ExpenseEditor::markPhotoRemoved()
{
    m_removeMark = true;
    Q_EMIT changed();
}

void ExpenseEditor::setError(std::optional<QString> key)
{
    m_errorKey = std::move(key);
    Q_EMIT changed();
}

void ExpenseEditor::save()
{
    // A second press while a request runs is ignored here; otherwise a new expense could be stored
    // twice.
    if (saving() || !m_finance)
        return;
    // Unreadable text, zero and negative amounts share one error. Both checks return before m_busy
    // is raised, so the form stays usable.
    const std::optional<qint64> amount = parseDinarToMinor(m_amountText.trimmed());
    if (!amount || *amount <= 0) {
        setError(QStringLiteral("e_bad_amount"));
        return;
    }
    // The text must be a real day in this exact form: “2023-02-30” is refused.
    if (!QDate::fromString(m_spentOn, QStringLiteral("yyyy-MM-dd")).isValid()) {
        setError(QStringLiteral("e_bad_date"));
        return;
    }
    Draft draft;
    draft.expenseId = m_expenseId;
    // A separate removal is needed only when a stored photo exists and no new file was chosen; a
    // chosen file travels with the save itself.
    draft.removePhoto = m_removeMark && m_expenseId && m_hasStoredPhoto && !m_chosen;
    draft.photo = m_chosen;
    // Raised before the task starts, so the guard at the top already holds for the next call.
    m_busy = true;
    Q_EMIT changed();
    launchTask(doSave(std::move(draft), *amount), kFinanceLogTag, this);
}

QCoro::Task<> ExpenseEditor::doSave(Draft draft, qint64 amountMinor)
{
    // The editor may be destroyed during a wait, so `self` is tested after each one before any
    // member is touched.
    QPointer<ExpenseEditor> self(this);
    ExpenseInput input;
    input.category = m_category;
    input.amountMinor = amountMinor;
    input.spentOn = m_spentOn;
    input.recurrence = m_recurrence;
    // The end date is sent only with a repeating expense.
    if (m_recurrence != u"NONE")
        input.recurrenceUntil = m_until;
    const QString note = m_note.trimmed();
    // A note of blanks alone is left unset, not sent as empty text.
    if (!note.isEmpty())
        input.note = note;
    std::optional<QByteArray> bytes;
    std::optional<QString> name;
    if (draft.photo) {
        bytes = draft.photo->bytes;
        name = draft.photo->name;
    }
    auto saving = m_finance->saveExpense(draft.expenseId, input, bytes, name);
    const ExpenseSaveResult result = co_await std::move(saving);
    if (!self)
        co_return;
    using Outcome = ExpenseSaveResult::Outcome;
    if (result.outcome == Outcome::failed) {
        // Lowered before setError(), whose notification then shows the error and the end of the
        // wait together.
        m_busy = false;
        setError(QStringLiteral("e_save_failed"));
        co_return;
    }
    if (result.outcome == Outcome::savedWithoutPhoto) {
        m_busy = false;
        if (!result.expenseId) {
            // Stored, but which one it is cannot be told: saving again would store it twice.
            Q_EMIT finished(QStringLiteral("e_photo_not_attached"));
            co_return;
        }
        // From now on the dialog edits what was stored: Save sends the update and the photo.
        m_expenseId = result.expenseId;
        setError(QStringLiteral("e_photo_not_sent"));
        co_return;
    }
    // The removal comes after the expense was stored. If it fails, the mark stays set, so the next
    // Save sends the expense again and retries the removal.
    if (draft.removePhoto && m_finance) {
        auto removing = m_finance->removeAttachment(*draft.expenseId);
        const bool removed = co_await std::move(removing);
        if (!self)
            co_return;
        if (!removed) {
            m_busy = false;
            setError(QStringLiteral("e_save_failed"));
            co_return;
        }
        // The flags now match what is stored, so the photo is no longer offered and a further save
        // does not remove it again.
        m_hasStoredPhoto = false;
        m_removeMark = false;
    }
    m_busy = false;
    m_errorKey.reset();
    Q_EMIT changed();
    Q_EMIT finished(QString());
}

void ExpenseEditor::deleteExpense()
{
    // A new expense has no id yet, so there is nothing to delete.
    if (saving() || !m_expenseId || !m_finance)
        return;
    m_busy = true;
    Q_EMIT changed();
    launchTask(doDelete(*m_expenseId), kFinanceLogTag, this);
}

// The id is taken by value, so the coroutine holds its own copy across the wait.
QCoro::Task<> ExpenseEditor::doDelete(QString expenseId)
{
    QPointer<ExpenseEditor> self(this);
    auto deleting = m_finance->deleteExpense(expenseId);
    const bool deleted = co_await std::move(deleting);
    if (!self)
        co_return;
    m_busy = false;
    if (!deleted) {
        // A failed delete shows the same message key as a failed save, and finished() is not
        // emitted, so the form stays in use.
        setError(QStringLiteral("e_save_failed"));
        co_return;
    }
    Q_EMIT changed();
    Q_EMIT finished(QString());
}

QCoro::Task<std::optional<QByteArray>> ExpenseEditor::storedPhoto()
{
    // Without a stored expense no request is sent. The photo is not kept here: each call downloads
    // it again.
    if (!m_finance || !m_expenseId)
        co_return std::nullopt;
    auto fetching = m_finance->downloadAttachment(*m_expenseId);
    co_return co_await std::move(fetching);
}

QString ExpenseEditor::storedPhotoFileName() const
{
    return attachmentFileName(m_expenseId.value_or(QString()));
}

} // namespace velmora
