#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QVBoxLayout;

namespace velmora {

class Clock;
class LocaleController;
class PaymentProofsController;
class ProgressSpinner;

// The card at the bottom of the account page: how to pay what is owed (at the agent, or by transfer
// to the platform's account, whose number can be copied), the button that opens the proof dialog,
// and the proofs sent with where their review stands. Loads when first shown.
class PaymentProofSection : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PaymentProofSection)

public:
    static constexpr const char* key = "account-pay";
    static constexpr const char* agentOnlyKey = "pay-agent-only";
    static constexpr const char* howKey = "pay-how";
    static constexpr const char* accountKey = "pay-account";
    static constexpr const char* copyKey = "pay-copy";
    static constexpr const char* sentKey = "pay-sent";
    static constexpr const char* proofKeyPrefix = "pay-proof-";

    // `controller`, `locale` and `clock` must outlive the section. `suggestedMinor` is what the
    // restaurant owes, offered as the proof's amount.
    PaymentProofSection(PaymentProofsController& controller, std::optional<qint64> suggestedMinor,
                        LocaleController& locale, const Clock& clock, QWidget* parent = nullptr);
    ~PaymentProofSection() override;

    PaymentProofsController& controller() const { return *m_controller; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void copyNumber();
    static QCoro::Task<> runProofDialog(QPointer<PaymentProofSection> self);

    PaymentProofsController* m_controller{nullptr};
    std::optional<qint64> m_suggestedMinor;
    LocaleController& m_locale;
    const Clock& m_clock;
    QVBoxLayout* m_column{nullptr};
    QWidget* m_content{nullptr};
    bool m_started{false};
    // A loaded view is on screen.
    bool m_viewShown{false};
};

} // namespace velmora
