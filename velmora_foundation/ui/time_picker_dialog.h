#pragma once

#include <QDialog>
#include <QTime>

class QPushButton;
class QTimeEdit;

namespace velmora {

// Picks a time of day, always shown on the 24-hour clock whatever the system's setting.
class TimePickerDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(TimePickerDialog)

public:
    static constexpr const char* key = "time-picker";
    static constexpr const char* editKey = "time-picker-edit";
    static constexpr const char* okKey = "time-picker-ok";
    static constexpr const char* cancelKey = "time-picker-cancel";

    // `okText` and `cancelText` label the two buttons in the screen's language.
    TimePickerDialog(QTime initial, const QString& okText, const QString& cancelText, QWidget* parent = nullptr);

    QTime time() const;

private:
    QTimeEdit* m_edit{nullptr};
};

} // namespace velmora
