#pragma once

#include "velmora_restaurant/counter/domain/discount_draft.h"
#include "velmora_restaurant/counter/domain/discount_input.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/ui/pos_dialog_shell.h"

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

// The cart's discount: a percent or a fixed amount with the reason recorded for it, the cashier's
// limits shown to everyone, and a warning to a cashier whose discount will need a manager's PIN.
//
// Keys: "discount-kind-percent", "discount-kind-amount", "discount-value", "discount-reason",
// "discount-error", "discount-limit", "discount-over-limit", "discount-remove" (only with a
// discount), and the frame's "discount-cancel" and "discount-confirm".
class DiscountDialog : public PosDialogShell
{
    Q_OBJECT
    Q_DISABLE_COPY(DiscountDialog)

public:
    // The widest the content gets.
    static constexpr int kWidth = 380;
    struct Limits
    {
        // The user is neither owner nor manager.
        bool cashier{true};
        qint64 maxPercent{10};
        qint64 maxAmountMinor{0};
    };

    DiscountDialog(QWidget* context, const QString& languageCode, std::optional<DiscountDraft> current,
                   qint64 linesTotalMinor, Limits limits);

    // The discount once confirmed, or the removal marker once removed.
    std::optional<DiscountDraft> answer() const { return m_answer; }

private:
    void chooseKind(DiscountInput::Kind kind);
    void edited();
    void submit();
    void showInput();

    PosStrings m_strings;
    DiscountInput m_input;
    qint64 m_linesTotalMinor;
    Limits m_limits;
    QString m_errorKey;
    std::optional<DiscountDraft> m_answer;
    QPushButton* m_percent{nullptr};
    QPushButton* m_amount{nullptr};
    QLineEdit* m_value{nullptr};
    QLineEdit* m_reason{nullptr};
    QLabel* m_error{nullptr};
    QLabel* m_limit{nullptr};
    QLabel* m_overLimit{nullptr};
};

// Asks for the cart's discount over the window of `context`: a new discount, the removal marker
// (see discountRemovalMarker) when the cashier removes `current`, or none when they go back.
// `cashier` is true for a user who is neither owner nor manager; the limits are the counter
// settings' (10 % and 0 by default).
QCoro::Task<std::optional<DiscountDraft>> askDiscount(QWidget* context, QString languageCode, bool cashier,
                                                      std::optional<DiscountDraft> current, qint64 linesTotalMinor,
                                                      qint64 maxCashierDiscountAmountMinor,
                                                      qint64 maxCashierDiscountPercent);

} // namespace velmora
