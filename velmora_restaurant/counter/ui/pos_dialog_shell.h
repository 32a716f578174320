#pragma once

#include "velmora_foundation/ui/run_dialog.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class ProgressSpinner;

// The frame of every counter dialog, built on the program's dialog frame: the title, the content
// (scrolling when it is too tall) and the actions, in a box that covers the window it opens over
// with a dimmed picture of that window. A tap on the dimmed part closes the dialog with no answer,
// unless the dialog is one whose typing must not be lost that way.
//
// Keys: the dialog `keyPrefix` + "-dialog", its title `keyPrefix` + "-title", the buttons
// `keyPrefix` + "-cancel" and `keyPrefix` + "-confirm", the box `keyPrefix` + "-box".
class PosDialogShell : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(PosDialogShell)

public:
    // The narrowest and the widest the content of a counter dialog gets.
    static constexpr int kMinContentWidth = 280;
    static constexpr int kPayWidth = 520;
    static constexpr int kModifierWidth = 460;
    static constexpr int kCloseShiftWidth = 400;
    static constexpr int kDiscountWidth = 380;
    static constexpr int kReasonWidth = 380;
    static constexpr int kCashMoveWidth = 380;
    static constexpr int kHoldLabelWidth = 360;
    static constexpr int kOpenShiftWidth = 360;
    static constexpr int kPinWidth = 340;
    // The confirming button is at least this high: the counter is often used with a finger.
    static constexpr int kConfirmMinHeight = 44;

    struct Options
    {
        int maxWidth{kDiscountWidth};
        // Off for the payment dialog: a stray tap beside it must not drop a payment being typed.
        bool closesOnTapOutside{true};
        // On: the confirming button closes the dialog as accepted. Off: the dialog checks what was
        // typed first; it connects the button itself and calls accept().
        bool confirmAccepts{false};
    };

    // Opens over the window of `context` (none: a plain window of its own). An empty
    // `cancelLabel` leaves the cancelling button out.
    PosDialogShell(QWidget* context, const QString& languageCode, const QString& title, const QString& cancelLabel,
                   const QString& confirmLabel, const QString& keyPrefix, Options options);

    const QString& languageCode() const { return m_languageCode; }
    QVBoxLayout* content() const { return m_content; }
    // Null without a cancelling button.
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }
    // The box drawn over the dimmed window, for a picture of the dialog alone.
    QWidget* box() const { return m_box; }

    // A further text button placed before the others, e.g. one that removes what the dialog sets.
    QPushButton* addLeadingAction(const QString& key, const QString& text);
    // The confirming button's text; a busy button shows it again when the request ends.
    void setConfirmLabel(const QString& text);
    // The confirming button in the error colour, for a dialog that confirms what cannot be undone.
    void setConfirmDestructive();

    // While a request runs: the confirming button is disabled and turns a small ring in place of
    // its text, and the dialog cannot be left (Back, Escape or a tap outside), so a second click
    // never sends twice and a request's answer always finds its dialog.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    void reject() override;
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the place and the picture of the window below.
    void cover();

    QString m_languageCode;
    Options m_options;
    QPointer<QWidget> m_below;
    QPixmap m_belowPicture;
    QDialog* m_box{nullptr};
    QVBoxLayout* m_content{nullptr};
    QPushButton* m_cancel{nullptr};
    QPushButton* m_confirm{nullptr};
    QHBoxLayout* m_actionRow{nullptr};
    ProgressSpinner* m_spinner{nullptr};
    QString m_confirmText;
    bool m_busy{false};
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
