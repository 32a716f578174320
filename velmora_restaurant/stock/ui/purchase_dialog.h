#pragma once

#include "velmora_restaurant/stock/domain/purchase_draft.h"
#include "velmora_restaurant/stock/domain/stock_material.h"
#include "velmora_restaurant/stock/ui/scan_barcode.h"
#include "velmora_restaurant/stock/ui/stock_form_dialog.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace velmora {

class BidiText;
class LocaleController;
class PurchaseLineEditor;
class ScanField;

// Records one purchase invoice: the supplier (or none), the day and the invoice number, a line per
// material bought (picked, or scanned by its barcode) with its quantity, unit and unit price, the
// total as it is typed, and what is paid now with the due date of the rest, which becomes a debt
// to the supplier. Save checks what was typed in order and sends nothing while a check fails.
class PurchaseDialog : public StockFormDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(PurchaseDialog)

public:
    static constexpr const char* testKey = "purchase-dialog";

    // `locale` outlives the dialog; `scan` is the camera of the barcode field.
    PurchaseDialog(StockController& controller, LocaleController& locale, ScanBarcode scan, QWidget* parent = nullptr);

    const PurchaseDraft& draft() const { return m_draft; }
    // A code read by the barcode field, or sent by a reader anywhere in the dialog.
    void onScan(const QString& code) override;

protected:
    void save() override;
    void follow() override;

private:
    QLineEdit* field(QVBoxLayout* into, const QString& caption, const char* key);
    void fillSuppliers();
    void rebuildLines();
    void showTotal();
    void lineChanged(int index, const PurchaseDraftLine& line);
    void removeLine(int index);
    // The control of the field a check refused.
    QWidget* fieldOf(const PurchaseRefusal& refused) const;

    PurchaseDraft m_draft;
    QList<StockMaterial> m_materials;
    QLabel* m_scanNote{nullptr};
    QComboBox* m_supplier{nullptr};
    QList<std::pair<QString, QString>> m_suppliersShown;
    QLineEdit* m_date{nullptr};
    QLineEdit* m_invoice{nullptr};
    QVBoxLayout* m_lines{nullptr};
    QList<QPointer<PurchaseLineEditor>> m_editors;
    BidiText* m_total{nullptr};
    QLineEdit* m_paid{nullptr};
    QLineEdit* m_due{nullptr};
};

QCoro::Task<> showPurchaseDialog(QWidget* parent, StockController* controller, LocaleController& locale,
                                 ScanBarcode scan);

} // namespace velmora
