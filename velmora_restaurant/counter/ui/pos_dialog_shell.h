#pragma once

#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/run_dialog.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace velmora {

// Every counter dialog: the program's dialog frame (its own width passed in the frame's options) in
// a box that covers the window it opens over with a dimmed picture of that window. A tap on the
// dimmed part closes the dialog with no answer, unless the dialog is one whose typing must not be
// lost that way. While the frame is busy the dialog cannot be left (Back, Escape or a tap outside),
// so a request's answer always finds its dialog.
//
// Keys: the dialog `keyPrefix` + "-dialog", the box `keyPrefix` + "-box", and the frame's.
class PosDialogShell : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(PosDialogShell)

public:
    // The narrowest the content of a counter dialog gets, in a narrow window.
    static constexpr int kMinContentWidth = 280;
    // The confirming button is at least this high: the counter is often used with a finger.
    static constexpr int kConfirmMinHeight = 44;

    // Opens over the window of `context` (none: a plain window of its own). An empty
    // `cancelLabel` leaves the cancelling button out. `frameOptions.contentWidth` is the widest the
    // content gets. `closesOnTapOutside` off for the payment dialog: a stray tap beside it must not
    // drop a payment being typed.
    PosDialogShell(QWidget* context, const QString& languageCode, const QString& title, const QString& cancelLabel,
                   const QString& confirmLabel, const QString& keyPrefix, DialogFrameOptions frameOptions,
                   bool closesOnTapOutside = true);

    const QString& languageCode() const { return m_languageCode; }
    const DialogFrame& frame() const { return m_frame; }
    QVBoxLayout* content() const { return m_frame.content; }
    // Null without a cancelling button.
    QPushButton* cancelButton() const { return m_frame.cancel; }
    QPushButton* confirmButton() const { return m_frame.confirm; }
    // The box drawn over the dimmed window, for a picture of the dialog alone.
    QWidget* box() const { return m_box; }

    void reject() override;
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the place and the picture of the window below.
    void cover();
    // The same on the next turn of the loop, once for all the changes of this one.
    void coverLater();

    QString m_languageCode;
    bool m_closesOnTapOutside;
    QPointer<QWidget> m_below;
    QPixmap m_belowPicture;
    bool m_coverAsked{false};
    QDialog* m_box{nullptr};
    DialogFrame m_frame;
};

// Shows `made` without a nested event loop and gives what `answer` reads from it once it was
// accepted; none when it was left another way or destroyed meanwhile. The dialog is deleted after.
template <class Dialog, class Value>
QCoro::Task<std::optional<Value>> runPosDialog(Dialog* made, std::optional<Value> (Dialog::*answer)() const)
{
    QPointer<Dialog> dialog = made;
    const int result = co_await runDialog(made);
    std::optional<Value> value;
    if (dialog) {
        if (result == QDialog::Accepted)
            value = ((*dialog).*answer)();
        dialog->deleteLater();
    }
    co_return value;
}

} // namespace velmora
