#pragma once

#include "velmora_restaurant/loyalty/domain/points_form.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

namespace velmora {

class LocaleController;
class PointsActionsCard;
class PointsBalances;
class PointsController;
class PointsHistoryCard;
class PointsWithdrawalCard;
class LoadFrame;

// "My points": the credited and pending balances, the actions that use credited points, cash
// withdrawal (owners, where the platform opened it) and the transaction history, in one column at
// most 640 wide. Before the first data: progress, or the failure with "Retry". Everything comes
// from the controller, which outlives the page; the page updates its parts in place on each change.
class PointsPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PointsPage)

public:
    static constexpr const char* key = "points-page";
    static constexpr const char* listKey = "points-list";
    static constexpr const char* spinnerKey = "points-loading";
    static constexpr const char* errorKey = "points-error";
    static constexpr const char* retryKey = "points-retry";
    static constexpr const char* planKey = "points-plan";
    // The explanation of pending points and its text.
    static constexpr const char* pendingDialogKey = "pts-pending-dialog";
    static constexpr const char* pendingBodyKey = "pts-pending-body";
    static constexpr int maxContentWidth = 640;

    // `controller` and `locale` must outlive the page.
    PointsPage(PointsController& controller, LocaleController& locale, QWidget* parent = nullptr);
    ~PointsPage() override;

    void rebuild();

private:
    void open(PointsAction action);
    void explainPending();

    PointsController& m_controller;
    LocaleController& m_locale;

    QScrollArea* m_scroll{nullptr};
    LoadFrame* m_frame{nullptr};
    // To the plan page, when the plan locks the points.
    QPushButton* m_plan{nullptr};
    QWidget* m_body{nullptr};
    PointsBalances* m_balances{nullptr};
    PointsActionsCard* m_actions{nullptr};
    PointsWithdrawalCard* m_withdrawals{nullptr};
    QLabel* m_historyHeading{nullptr};
    PointsHistoryCard* m_history{nullptr};
};

} // namespace velmora
