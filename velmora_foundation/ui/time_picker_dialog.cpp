#include "velmora_foundation/ui/time_picker_dialog.h"

#include "velmora_foundation/ui/dialog_frame.h"

#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace velmora {

TimePickerDialog::TimePickerDialog(QTime initial, const QString& okText, const QString& cancelText, QWidget* parent)
    : QDialog{parent}
{
    setObjectName(QString::fromLatin1(key));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    m_edit = new QTimeEdit(initial, this);
    m_edit->setObjectName(QString::fromLatin1(editKey));
    // Hours then minutes, left to right, in every language: the field orders its sections by its
    // direction when it reads the pattern, so the direction comes first.
    m_edit->setLayoutDirection(Qt::LeftToRight);
    // Fixed pattern: the 24-hour clock, two-digit hours and minutes, never the system's AM/PM.
    m_edit->setDisplayFormat(QStringLiteral("HH:mm"));
    layout->addWidget(m_edit);

    layout->addLayout(DialogFrame::actions(this, cancelText, cancelKey, okText, okKey));
    // Return in the time field keeps the time typed, as OK does.
    if (auto* ok = findChild<QPushButton*>(QString::fromLatin1(okKey)))
        ok->setDefault(true);
}

QTime TimePickerDialog::time() const
{
    return m_edit->time();
}

} // namespace velmora
