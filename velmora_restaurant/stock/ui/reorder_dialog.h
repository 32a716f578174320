#pragma once

#include "velmora_restaurant/stock/domain/reorder_plan.h"
#include "velmora_restaurant/stock/ui/ledger_dialog.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class StockController;

// The supplier order the platform suggests from the stock: what to buy now, grouped by preferred
// supplier, each line with why, what is left and how much to order, and each group's estimated
// cost. Each group's order text can be copied, to paste into a message to its supplier. The plan
// loads once, when the dialog opens; a failed load leaves the error's sentence and Close.
class ReorderDialog : public LedgerDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(ReorderDialog)

public:
    static constexpr const char* testKey = "reorder-dialog";
    static constexpr int width = 520;

    ReorderDialog(StockController& controller, QString language, QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    // The plan shown; none before the answer and after a failure.
    const std::optional<ReorderPlan>& plan() const { return m_plan; }

private:
    QCoro::Task<> load();
    void showPlan();
    QWidget* groupCard(int number, const ReorderGroup& group, QWidget* parent);
    void copy(int number);

    QPointer<StockController> m_controller;
    std::optional<ReorderPlan> m_plan;
    bool m_loading{true};
};

// Shows the reorder dialog over `parent` and completes when it closes.
QCoro::Task<> showReorderDialog(QWidget* parent, StockController* controller, QString language);

} // namespace velmora
