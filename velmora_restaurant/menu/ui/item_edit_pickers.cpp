/*
 * Opens the time and date dialogs of the item editor as coroutines that finish when the dialog
 * closes. Both pickers go the same way: give up if the parent is gone, run the dialog, check that
 * it still exists, read the choice, release the dialog, and return the value only if it was
 * accepted.
 */
#include "velmora_restaurant/menu/ui/item_edit_pickers.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/date_picker_dialog.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/time_picker_dialog.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"

#include <QStringList>
#include <QTime>

namespace velmora {

QTime clockStart(const QString& text)
{
    // The ok flags matter because toInt() gives 0 on failure, which is also a valid hour. Empty
    // text gives 12:00, "18" gives 18:00, "ab:30" gives 12:30 and "25:75" is clamped to 23:59.
    const QStringList parts = text.split(u':');
    bool hourOk = false;
    int hour = parts.value(0).toInt(&hourOk);
    if (!hourOk)
        hour = 12;
    bool minuteOk = false;
    int minute = parts.size() > 1 ? parts[1].toInt(&minuteOk) : 0;
    if (!minuteOk)
        minute = 0;
    // A stored time outside the day opens at the nearest time that exists.
    return QTime(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59));
}

QCoro::Task<std::optional<QString>> pickClock(QPointer<QWidget> parent, QString text, QString languageCode)
{
    if (!parent)
        co_return std::nullopt;
    auto* dialog =
        new TimePickerDialog(clockStart(text), words::ok.pick(languageCode), words::cancel.pick(languageCode), parent);
    // Hours before minutes, as times are written in every language.
    if (auto* edit = dialog->findChild<QWidget*>(QString::fromLatin1(TimePickerDialog::editKey)))
        edit->setLayoutDirection(Qt::LeftToRight);
    // The dialog is a child of the parent and can be destroyed with it during the wait, so after
    // the co_await it is reached only through this guarded pointer.
    QPointer<TimePickerDialog> picker(dialog);
    auto shown = runDialog(dialog);
    const int result = co_await std::move(shown);
    if (!picker)
        co_return std::nullopt;
    // Read before the dialog is released, since the value lives in the picker.
    const QTime chosen = picker->time();
    picker->deleteLater();
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    co_return chosen.toString(QStringLiteral("HH:mm"));
}

QCoro::Task<std::optional<QDate>> pickDay(QPointer<QWidget> parent, QDate initial, QDate first, QDate last,
                                          QString languageCode)
{
    if (!parent)
        co_return std::nullopt;
    // std::clamp needs `first` to be no later than `last`. An initial day before `first` opens at
    // `first`.
    auto* dialog = new DatePickerDialog(std::clamp(initial, first, last), first, last, words::ok.pick(languageCode),
                                        words::cancel.pick(languageCode), parent);
    QPointer<DatePickerDialog> picker(dialog);
    auto shown = runDialog(dialog);
    const int result = co_await std::move(shown);
    if (!picker)
        co_return std::nullopt;
    const QDate chosen = picker->date();
    picker->deleteLater();
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    co_return chosen;
}

} // namespace velmora
