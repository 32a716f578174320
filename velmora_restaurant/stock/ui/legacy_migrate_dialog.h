#pragma once

#include "velmora_restaurant/stock/ui/stock_form_dialog.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace velmora {

// "Move old stock to the new one": what the move does, a warning to take a backup, and every item
// still counted the old way with its quantity (or sold out). "Move all" moves them all in one
// request; the dialog follows the controller, so the list and the busy state are always current. A
// refusal keeps it open with its reason; a move that went through closes it and says what moved.
class LegacyMigrateDialog : public StockFormDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(LegacyMigrateDialog)

public:
    static constexpr const char* testKey = "legacy-dialog";
    static constexpr const char* runKey = "legacy-run";

    LegacyMigrateDialog(StockController& controller, QString language, QWidget* parent = nullptr);

protected:
    void save() override;
    void follow() override;

private:
    void rebuildItems();
    QCoro::Task<> run();

    QWidget* m_soldOutNote{nullptr};
    QWidget* m_items{nullptr};
    bool m_running{false};
};

// Shows the move over `parent` until it is done or dismissed.
QCoro::Task<> showLegacyMigrate(QWidget* parent, StockController* controller, QString language);

} // namespace velmora
