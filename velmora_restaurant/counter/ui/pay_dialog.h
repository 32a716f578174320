#pragma once

#include "velmora_restaurant/counter/domain/pay_result.h"
#include "velmora_restaurant/counter/domain/pos_order.h"
#include "velmora_restaurant/counter/ui/pos_dialog_shell.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace velmora {

class ChoiceChips;
class FlowLayout;
class PayDialogModel;
class PosController;

// The payment dialog of a counter order: one payment per confirmation, whole or split in equal
// parts or by items, with the cash received, quick tender buttons and the change. It stays open
// after a partial payment and closes when the order is paid in full or the payment waits in the
// outbox. A tap beside it never closes it, nor does anything while a payment is out.
class PayDialog : public PosDialogShell
{
    Q_OBJECT
    Q_DISABLE_COPY(PayDialog)

public:
    // The widest the content gets.
    static constexpr int kWidth = 520;
    // Test keys; the frame's are "pay-dialog", "pay-title", "pay-cancel" (Close) and "pay-confirm".
    static constexpr const char* totalKey = "pay-total";
    static constexpr const char* discountKey = "pay-discount";
    static constexpr const char* paidKey = "pay-paid";
    static constexpr const char* dueKey = "pay-due";
    // An earlier payment: the prefix and its place in the order's payments.
    static constexpr const char* paymentKeyPrefix = "pay-payment-";
    // The method chips: the prefix, "-" and "cash", "card" or "transfer".
    static constexpr const char* methodKeyPrefix = "pay-method";
    static constexpr const char* fullKey = "pay-full";
    static constexpr const char* splitEqualKey = "pay-split-equal";
    static constexpr const char* splitItemsKey = "pay-split-items";
    // The parts chips: the prefix, "-" and the number of parts.
    static constexpr const char* partsKeyPrefix = "pay-parts";
    static constexpr const char* partGuestKey = "pay-part-guest";
    static constexpr const char* selectLinesKey = "pay-select-lines";
    // A line's check row: the prefix and the line id; its amount adds "-total".
    static constexpr const char* lineKeyPrefix = "pay-line-";
    static constexpr const char* shareKey = "pay-share";
    static constexpr const char* amountKey = "pay-amount";
    static constexpr const char* tenderedKey = "pay-tendered";
    static constexpr const char* quickEditKey = "pay-quick-edit";
    // A quick tender chip: the prefix, "-" and the amount in minor units.
    static constexpr const char* quickKeyPrefix = "pay-quick";
    static constexpr const char* changeKey = "pay-change";
    static constexpr const char* errorKey = "pay-error";

    // `controller` must outlive the dialog.
    PayDialog(QWidget* context, PosController& controller, PosOrder order, const QString& languageCode);
    ~PayDialog() override;

    PayDialogModel& model() const { return *m_model; }
    // What the dialog hands back as it is now: the order once a payment was made in it.
    std::optional<PayResult> outcome() const;

private:
    void buildSummary();
    void buildLines();
    void buildQuickChips();
    void rebuild();
    void confirmClicked();
    void modelFinished();
    QCoro::Task<> askPayAgain();
    QCoro::Task<> editQuickAmounts();
    QString money(qint64 minor) const;

    PosController& m_controller;
    PayDialogModel* m_model{nullptr};
    QPointer<QWidget> m_context;
    // The order the summary and the line rows show, to redo them only when it changes.
    std::optional<PosOrder> m_summaryOf;
    QList<qint64> m_quickShown;

    QVBoxLayout* m_summary{nullptr};
    ChoiceChips* m_methods{nullptr};
    QPushButton* m_full{nullptr};
    QPushButton* m_splitEqual{nullptr};
    QPushButton* m_splitItems{nullptr};
    QWidget* m_equalSection{nullptr};
    ChoiceChips* m_parts{nullptr};
    QLabel* m_partGuest{nullptr};
    QWidget* m_itemsSection{nullptr};
    QVBoxLayout* m_lineRows{nullptr};
    QHash<qint64, QCheckBox*> m_lineChecks;
    QLabel* m_share{nullptr};
    QLineEdit* m_amount{nullptr};
    QWidget* m_cashSection{nullptr};
    QLineEdit* m_tendered{nullptr};
    QToolButton* m_quickEdit{nullptr};
    FlowLayout* m_quickRow{nullptr};
    QList<QPushButton*> m_quickChips;
    QLabel* m_change{nullptr};
    QLabel* m_error{nullptr};
};

// Takes the payments of `order` over the window of `context` in `languageCode` (empty: the
// interface language). The result: the order paid in full with its change; the order before a
// payment that waits in the outbox (`queued`, after the "saved offline" snack bar); the order after
// the partial payments made when the cashier closed the dialog; none when nothing was paid in it.
QCoro::Task<std::optional<PayResult>> showPayDialog(QWidget* context, PosController& controller, PosOrder order,
                                                    QString languageCode = {});

} // namespace velmora
