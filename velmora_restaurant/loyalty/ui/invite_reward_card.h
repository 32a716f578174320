#pragma once

#include "velmora_foundation/ui/vm_card.h"

class QLabel;
class QPushButton;

namespace velmora {

// The reward per invited customer (or, while the platform set none, what inviting earns) beside
// "How is it calculated?", which explains the commission points in a dialog.
class InviteRewardCard : public VmCard
{
    Q_OBJECT
    Q_DISABLE_COPY(InviteRewardCard)

public:
    static constexpr const char* key = "invite-reward";
    static constexpr const char* textKey = "invite-reward-text";
    static constexpr const char* labelKey = "invite-reward-label";
    static constexpr const char* amountKey = "invite-reward-amount";
    static constexpr const char* howKey = "invite-reward-how";
    static constexpr const char* dialogKey = "invite-reward-dialog";

    explicit InviteRewardCard(QWidget* parent = nullptr);

    void display(qint64 rewardMinor, const QString& language);

private:
    void explain();

    QString m_language;
    QLabel* m_text{nullptr};
    QLabel* m_label{nullptr};
    QLabel* m_amount{nullptr};
    QPushButton* m_how{nullptr};
};

} // namespace velmora
