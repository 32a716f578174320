#pragma once

#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/loyalty/domain/withdrawal_status.h"

#include <QList>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora {

// Cash withdrawal, for an owner whose account it is open for: the remaining limit (or "No limit."),
// "Request a cash withdrawal" (usable while there is a withdrawal balance and no action runs), and
// the requests made so far with their amount, status and date.
class PointsWithdrawalCard : public VmCard
{
    Q_OBJECT
    Q_DISABLE_COPY(PointsWithdrawalCard)

public:
    static constexpr const char* key = "pts-withdraw-card";
    static constexpr const char* limitKey = "pts-withdraw-limit";
    static constexpr const char* withdrawKey = "pts-withdraw";
    static constexpr const char* requestKeyPrefix = "pts-withdrawal-";

    explicit PointsWithdrawalCard(QWidget* parent = nullptr);
    ~PointsWithdrawalCard() override;

    void display(const WithdrawalStatus& status, bool busy, const QString& language);

signals:
    void withdrawChosen();

private:
    struct Row
    {
        QWidget* row{nullptr};
        QLabel* start{nullptr};
        QLabel* date{nullptr};
    };

    QLabel* m_title{nullptr};
    QLabel* m_open{nullptr};
    QLabel* m_limit{nullptr};
    QPushButton* m_withdraw{nullptr};
    QLabel* m_requestsHeading{nullptr};
    QVBoxLayout* m_requests{nullptr};
    QList<WithdrawalRequest> m_shown;
    QList<Row> m_rows;
};

} // namespace velmora
