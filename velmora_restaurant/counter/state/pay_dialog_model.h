#pragma once

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_restaurant/counter/domain/pay_method.h"
#include "velmora_restaurant/counter/domain/pay_result.h"
#include "velmora_restaurant/counter/domain/pos_order.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class PosController;

// The payment dialog's state and flow, without widgets: the method, a split in equal parts or by
// the items each guest had, the amount and cash received, and one payment per confirmation. The
// shares of a split are always asked from the platform; the dialog computes only the change.
//
// A partial payment keeps the dialog open on the order as answered; a payment that paid the order
// in full or waits in the outbox ends it with `result()` and `finished()`.
class PayDialogModel : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PayDialogModel)

public:
    enum class SplitMode { none, equal, items };

    // What a confirmation did.
    enum class Confirmation {
        // The payment is on its way; the model is busy until it is answered.
        sent,
        // Nothing sent: busy already, or the amounts do not read (then `error()` says so).
        notSent,
        // Nothing sent: a payment of this order still waits in the outbox, and another one could
        // take the money twice. Ask the cashier, then confirm with `payAgain`.
        paymentWaiting,
    };

    // Equal splits are offered from this due on (2 DA): below it a part would be under 1 DA.
    static constexpr qint64 minEqualSplitDueMinor = 200;

    // `controller` must outlive the model. `languageCode` is the language of the guest labels sent
    // with split payments.
    PayDialogModel(PosController& controller, PosOrder order, QString languageCode, QObject* parent = nullptr);
    ~PayDialogModel() override;

    // The order as the platform last answered it.
    const PosOrder& order() const { return m_order; }
    PayMethod method() const { return m_method; }
    SplitMode splitMode() const { return m_splitMode; }
    // The amounts of the equal split as the platform gave them, and the part being paid.
    const QList<qint64>& equalParts() const { return m_equalParts; }
    int partIndex() const { return m_partIndex; }
    // The lines chosen for the split by items, in the order they were chosen.
    const QList<qint64>& selectedLineIds() const { return m_selected; }
    // The platform's share of the chosen lines; 0 while none was computed.
    qint64 share() const { return m_share; }
    const QString& amountText() const { return m_amountText; }
    const QString& tenderedText() const { return m_tenderedText; }
    // A payment request runs.
    bool busy() const { return m_busy; }
    // Why the last confirmation, split or share did not go through; none after a good one.
    const std::optional<ActionFailure>& error() const { return m_error; }
    // Set once a payment paid the order in full or was kept in the outbox: the dialog closes.
    const std::optional<PayResult>& result() const { return m_result; }

    // The payment amount; none when the text does not read.
    std::optional<qint64> amountMinor() const;
    // Cash handed back: the cash received above the payment amount, for cash only.
    qint64 changeMinor() const;
    // Lines named by the order's earlier payments.
    QSet<qint64> paidLines() const;
    // What "Exact amount" gives: the amount being paid (a guest's part or share in a split, a
    // partial amount typed), else the due.
    qint64 exactMinor() const;
    // The quick tender amounts: the exact amount first, then the counter's quick amounts not below
    // it.
    QList<qint64> quickButtons() const;
    bool canSplitEqually() const;
    // The confirm button works: not busy, and in the split by items a line is chosen.
    bool canConfirm() const;
    bool canClose() const { return !m_busy; }
    // What closing the dialog now hands back: the order when a payment was made in the dialog.
    std::optional<PayResult> closeResult() const;

    void setMethod(PayMethod method);
    void setAmountText(const QString& text);
    void setTenderedText(const QString& text);
    // Pays the whole due again, without split.
    void fullAmount();
    // Asks the platform for `parts` equal parts of the due.
    void splitEqually(int parts);
    void splitByItems();
    // Chooses or drops a line in the split by items and asks the platform for the share; lines
    // already paid stay as they are.
    void toggleLine(qint64 lineId);
    // Fills the cash received with `amountMinor`, or the payment amount when that is larger.
    void quickTender(qint64 amountMinor);
    Confirmation confirm(bool payAgain = false);

Q_SIGNALS:
    void changed();
    // `result()` is set: the dialog closes with it.
    void finished();

private:
    void notify();
    void setAmount(qint64 minor);
    // The payment object, keys as the platform reads them.
    QJsonObject payment(qint64 amount) const;
    void fail(std::optional<ActionFailure> failure);
    QCoro::Task<> askEqual(int parts, quint64 generation);
    QCoro::Task<> askShare(QList<qint64> lineIds, quint64 generation);
    QCoro::Task<> pay(PosOrder order, QJsonObject payment, qint64 change);

    QPointer<PosController> m_controller;
    PosOrder m_opened;
    PosOrder m_order;
    QString m_languageCode;
    PayMethod m_method{PayMethod::cash};
    SplitMode m_splitMode{SplitMode::none};
    QList<qint64> m_equalParts;
    int m_partIndex{0};
    QList<qint64> m_selected;
    qint64 m_share{0};
    QString m_amountText;
    QString m_tenderedText;
    bool m_busy{false};
    std::optional<ActionFailure> m_error;
    std::optional<PayResult> m_result;
    // Split and share answers carry the number of their request: only the latest one counts, and
    // choosing another mode or a payment makes every earlier one stale.
    quint64 m_generation{0};
};

} // namespace velmora
