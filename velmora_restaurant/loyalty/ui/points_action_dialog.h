#pragma once

#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_restaurant/loyalty/domain/points_form.h"

#include <QDialog>
#include <QPointer>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;

namespace velmora {

class BidiText;
class LocaleController;
class PointsActionFlow;
class PointsController;

// The dialog of one points action: the form (for a gift the customer's phone, then the amount in
// points with the most allowed under it), "Continue" to the confirmation that says what will
// happen, and "Confirm and send". A refusal brings the form back as it was typed with the reason
// above it; the dialog closes once the platform took the action. While the action is on its way
// Escape and Back are refused; a tap outside the dialog still leaves it, and the controller ends
// the action unseen (the page offers no other action until it has).
class PointsActionDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(PointsActionDialog)

public:
    static constexpr const char* key = "pts-dialog";
    static constexpr const char* errorKey = "pts-dialog-error";
    static constexpr const char* phoneKey = "pts-phone";
    static constexpr const char* amountKey = "pts-amount";
    static constexpr const char* maximumKey = "pts-max";
    static constexpr const char* confirmTextKey = "pts-confirm-text";
    static constexpr const char* submitKey = "pts-submit";
    static constexpr const char* cancelKey = "pts-dialog-cancel";

    // `controller` and `locale` must outlive the dialog.
    PointsActionDialog(PointsController& controller, PointsAction action, LocaleController& locale,
                       QWidget* parent = nullptr);
    ~PointsActionDialog() override;

    PointsActionFlow& flow() const { return *m_flow; }

    // Ignored while sending (Escape, the window's close button).
    void reject() override;

private:
    void rebuild();
    void submit();
    void cancelOrBack();

    PointsAction m_action;
    LocaleController& m_locale;
    PointsActionFlow* m_flow{nullptr};
    DialogFrame m_frame;
    QLabel* m_error{nullptr};
    QWidget* m_form{nullptr};
    QLabel* m_phoneLabel{nullptr};
    QLineEdit* m_phone{nullptr};
    QLabel* m_amountLabel{nullptr};
    QLineEdit* m_amount{nullptr};
    QLabel* m_maximum{nullptr};
    // A sentence with an amount and a phone number inside: each keeps its order in Arabic.
    BidiText* m_confirmText{nullptr};
    // The step last laid out: the dialog takes the height of each step.
    bool m_shownConfirming{false};
};

// Opens the dialog of `action` over `parent`, which a tap outside it closes, and, once the
// platform took the action, says so in a notice at the foot of the window. Completes when the
// dialog closes.
QCoro::Task<> showPointsAction(QWidget* parent, QPointer<PointsController> controller, PointsAction action,
                               QPointer<LocaleController> locale);

} // namespace velmora
