#pragma once

#include "velmora_restaurant/loyalty/domain/points_summary.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace velmora {

// The two balances of the points screen side by side, credited and pending (muted), then "What
// does “pending” mean?", the note on fractions of a point and the count of attributed customers.
class PointsBalances : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PointsBalances)

public:
    static constexpr const char* creditedKey = "pts-available";
    static constexpr const char* pendingKey = "pts-pending";
    static constexpr const char* pendingWhatKey = "pts-pending-what";
    static constexpr const char* fractionKey = "pts-fraction-note";
    static constexpr const char* customersKey = "pts-customers";

    explicit PointsBalances(QWidget* parent = nullptr);
    ~PointsBalances() override;

    void display(const PointsSummary& summary, const QString& language);

signals:
    // "What does “pending” mean?" was clicked.
    void explainPending();

private:
    QLabel* m_creditedLabel{nullptr};
    QLabel* m_credited{nullptr};
    QLabel* m_pendingLabel{nullptr};
    QLabel* m_pending{nullptr};
    QPushButton* m_pendingWhat{nullptr};
    QLabel* m_fraction{nullptr};
    QLabel* m_customers{nullptr};
};

} // namespace velmora
