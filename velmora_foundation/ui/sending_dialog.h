#pragma once

#include <QDialog>
#include <QString>

#include <qcoro/qcorotask.h>

namespace velmora {

// A form dialog that sends what was typed: it closes when the write was taken, and a refused or
// failed one leaves it open with everything typed, for the form to show why.
class SendingDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(SendingDialog)

protected:
    // `logTag`: the feature's, under which a write that throws is logged.
    SendingDialog(QString logTag, QWidget* parent);

    // Runs `write` without waiting; answered() hears how it ended, then a taken one closes the
    // dialog. Nothing happens once the dialog is gone.
    void send(QCoro::Task<bool> write);
    // How the last write sent with send() ended; a refused one leaves the dialog open.
    virtual void answered(bool taken) = 0;

private:
    QCoro::Task<> finish(QCoro::Task<bool> write);

    QString m_logTag;
};

} // namespace velmora
