#pragma once

#include <QDialog>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QLineEdit;

namespace velmora {

// "Reason (optional)": one field of at most 80 characters (key "closure-reason"), focused at once,
// and "Save closure" (key "closure-confirm") beside "Cancel".
class ClosureReasonDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(ClosureReasonDialog)

public:
    static constexpr const char* testKey = "closure-reason-dialog";
    static constexpr const char* fieldKey = "closure-reason";
    static constexpr const char* confirmKey = "closure-confirm";
    static constexpr int maxLength = 80;

    explicit ClosureReasonDialog(const QString& languageCode, QWidget* parent = nullptr);

    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_field{nullptr};
};

// Asks for the reason of a closure over `parent`: the typed text, possibly empty, or none when
// the dialog is cancelled or closed.
QCoro::Task<std::optional<QString>> askClosureReason(QWidget* parent, QString languageCode);

} // namespace velmora
