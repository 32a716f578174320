#pragma once

#include "velmora_restaurant/stock/domain/material_fields.h"
#include "velmora_restaurant/stock/domain/stock_material.h"
#include "velmora_restaurant/stock/ui/scan_barcode.h"
#include "velmora_restaurant/stock/ui/stock_form_dialog.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velmora {

class QtyController;
class QtyInput;

// The one dialog that adds a material, or edits or hides an existing one. A new material gets its
// kind, its unit (grams, millilitres or pieces for raw materials, pieces for every other kind) and
// optionally what is on hand with the price of one purchase unit; afterwards only its name, pack,
// minimum, barcode and supplier change. Save checks what was typed and sends nothing when a field
// does not read ("Invalid value"); a refusal by the platform leaves everything typed in place.
class MaterialForm : public StockFormDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(MaterialForm)

public:
    static constexpr const char* testKey = "material-form";

    // `existing` makes it an edit; a new material starts with `initialKind` and `initialBarcode`
    // (a code no material has). Without `scan` the barcode field has no camera button.
    MaterialForm(StockController& controller, QString language, std::optional<StockMaterial> existing,
                 StockKind initialKind, std::optional<QString> initialBarcode, ScanBarcode scan,
                 QWidget* parent = nullptr);

    // A code sent by a reader while the focus was in another field: the barcode field takes it, as
    // it takes the camera's.
    void onScan(const QString& code) override;

protected:
    void save() override;

private:
    // The control of a field a check refused.
    QWidget* fieldOf(MaterialField field) const;
    void setKind(StockKind kind);
    void setUnit(const QString& unit);
    void fillUnits();
    void hideMaterial();
    QCoro::Task<> scanBarcode();

    std::optional<StockMaterial> m_existing;
    ScanBarcode m_scan;
    StockKind m_kind;
    QString m_unit;
    std::optional<QString> m_supplier;
    QtyController* m_minimum{nullptr};
    QtyController* m_opening{nullptr};
    QComboBox* m_kindBox{nullptr};
    QComboBox* m_unitBox{nullptr};
    QLineEdit* m_name{nullptr};
    QLineEdit* m_barcode{nullptr};
    QLineEdit* m_purchaseUnit{nullptr};
    QLineEdit* m_factor{nullptr};
    QLineEdit* m_price{nullptr};
    QtyInput* m_minimumInput{nullptr};
    QtyInput* m_openingInput{nullptr};
};

// Shows the material form over `parent` and completes when it closes.
QCoro::Task<> showMaterialForm(QWidget* parent, StockController* controller, QString language,
                               std::optional<StockMaterial> existing, StockKind initialKind,
                               std::optional<QString> initialBarcode, ScanBarcode scan);

} // namespace velmora
