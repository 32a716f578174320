#pragma once

#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/loyalty/domain/points_form.h"

class QLabel;
class QPushButton;

namespace velmora {

// "Convert to commission balance" and "Gift a customer", each with its note: usable only while
// credited points are held and no action is under way.
class PointsActionsCard : public VmCard
{
    Q_OBJECT
    Q_DISABLE_COPY(PointsActionsCard)

public:
    static constexpr const char* redeemKey = "pts-redeem";
    static constexpr const char* giftKey = "pts-gift";

    explicit PointsActionsCard(QWidget* parent = nullptr);
    ~PointsActionsCard() override;

    void display(qint64 creditedMinor, bool busy, const QString& language);

signals:
    void actionChosen(PointsAction action);

private:
    QPushButton* m_redeem{nullptr};
    QLabel* m_redeemNote{nullptr};
    QPushButton* m_gift{nullptr};
    QLabel* m_giftNote{nullptr};
};

} // namespace velmora
