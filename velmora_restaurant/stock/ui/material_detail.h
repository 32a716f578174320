#pragma once

#include "velmora_restaurant/stock/ui/scan_barcode.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace velmora {

class MovementLog;
class StockController;
struct StockMaterial;

// One material as the stock controller holds it now: quantity and level, barcode, pack and cost,
// what the user may do with it (record waste and count it with operating rights, edit it as a
// manager), and its movement log. It follows the controller and finds the material by id at each
// change: once the list no longer holds it (hidden from its edit form), the sheet closes; one never
// listed shows only an empty area.
class MaterialDetail : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(MaterialDetail)

public:
    static constexpr const char* testKey = "material-detail";
    static constexpr int maxWidth = 640;

    // `scan` goes to the material form's barcode field.
    MaterialDetail(StockController& controller, QString materialId, QString language, ScanBarcode scan,
                   QWidget* parent = nullptr);

    void rebuild();

private:
    void build(const StockMaterial& material, bool canOps, bool canManage, bool canCost);
    void launch(QCoro::Task<> dialog);

    QPointer<StockController> m_controller;
    QString m_materialId;
    QString m_language;
    ScanBarcode m_scan;
    QVBoxLayout* m_content{nullptr};
    QWidget* m_gone{nullptr};
    QWidget* m_shown{nullptr};
    MovementLog* m_log{nullptr};
    bool m_shownOnce{false};
};

// Shows a material's detail over `parent` and completes when it closes.
QCoro::Task<> showMaterialDetail(QWidget* parent, StockController* controller, QString language, QString materialId,
                                 ScanBarcode scan);
// The waste and single-count dialogs of a material, completing when they close.
QCoro::Task<> showWasteDialog(QWidget* parent, StockController* controller, QString language, StockMaterial material);
QCoro::Task<> showCountOneDialog(QWidget* parent, StockController* controller, QString language,
                                 StockMaterial material);

} // namespace velmora
