#pragma once

#include "velmora_restaurant/stock/domain/payables.h"
#include "velmora_restaurant/stock/domain/purchase_row.h"
#include "velmora_restaurant/stock/domain/stock_codes.h"
#include "velmora_restaurant/stock/domain/supplier.h"
#include "velmora_restaurant/stock/ui/scan_barcode.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QVBoxLayout;

namespace velmora {

class LocaleController;
class StockController;

// The purchases section of the stock hub: record an invoice, add a supplier, what is owed to the
// suppliers, the suppliers, and the recent purchases (a purchase opens its detail). Everything
// comes from the controller, which the hub asked to load the section; the view keeps nothing and
// draws again only when what it shows changed. A first load that failed shows its error with Retry.
class PurchasesView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PurchasesView)

public:
    // The controller and the locale outlive the view; `scan` is the camera of the purchase dialog.
    PurchasesView(StockController& controller, LocaleController& locale, ScanBarcode scan = {},
                  QWidget* parent = nullptr);

    void rebuild();

private:
    struct Shown
    {
        QList<Supplier> suppliers;
        QList<PurchaseRow> purchases;
        Payables payables;
        bool failed{false};
        StockError error{StockError::none};
        QString language;
        bool dark{false};
        bool operator==(const Shown&) const = default;
    };

    void build(QVBoxLayout* column, const Shown& shown);
    void addSuppliers(QVBoxLayout* column, const QList<Supplier>& suppliers);
    void addPurchases(QVBoxLayout* column, const QList<PurchaseRow>& purchases);
    QWidget* purchaseRow(const PurchaseRow& purchase, int index, const QString& language, QWidget* rows);
    void openPurchase();
    void openSupplier();
    QCoro::Task<> openDetail(QString purchaseId);

    QPointer<StockController> m_controller;
    LocaleController& m_locale;
    ScanBarcode m_scan;
    QVBoxLayout* m_holder{nullptr};
    QPointer<QWidget> m_content;
    std::optional<Shown> m_shown;
};

} // namespace velmora
