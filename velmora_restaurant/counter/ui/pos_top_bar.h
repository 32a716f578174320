#pragma once

#include <QString>
#include <QWidget>

class QPushButton;
class QLabel;

namespace velmora {

class PosController;

// The counter page's row of controls: the shift (open it, or its chip with the expected cash and
// a menu of cash movement and closing), open tabs and held carts with their counts, today's orders,
// the customer screen, the shortcuts, and for managers the Z report and the counter settings. It
// wraps on narrow windows. Every control only asks, by signal; the page acts.
//
// Test keys: "pos-shift-open", "pos-shift-chip", "pos-tabs", "pos-today", "pos-holds",
// "pos-display", "pos-help", "pos-z", "pos-settings"; the counts "pos-tabs-badge" and
// "pos-holds-badge"; the chip's menu actions "pos-cash-move" and "pos-shift-close".
class PosTopBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PosTopBar)

public:
    // `controller` must outlive the bar.
    explicit PosTopBar(PosController& controller, QWidget* parent = nullptr);

    void rebuild(const QString& language, bool canTakePayment, bool isManager);

Q_SIGNALS:
    void openShiftRequested();
    void cashMoveRequested();
    void closeShiftRequested();
    void ordersRequested(bool today);
    void holdsRequested();
    void displayRequested();
    void helpRequested();
    void zReportRequested();
    void settingsRequested();

private:
    void openShiftMenu();

    PosController& m_controller;
    QString m_language;
    QPushButton* m_shiftOpen{nullptr};
    QPushButton* m_shiftChip{nullptr};
    QPushButton* m_tabs{nullptr};
    QLabel* m_tabsBadge{nullptr};
    QPushButton* m_today{nullptr};
    QPushButton* m_holds{nullptr};
    QLabel* m_holdsBadge{nullptr};
    QPushButton* m_display{nullptr};
    QPushButton* m_help{nullptr};
    QPushButton* m_z{nullptr};
    QPushButton* m_settings{nullptr};
};

} // namespace velmora
