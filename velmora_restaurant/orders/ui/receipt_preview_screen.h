#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/orders/domain/order.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace velmora {

class LocaleController;
class OrdersController;
class PaperWidthRow;
class ReceiptPaper;
class ReceiptPrefs;

// The receipt of one order as it will print: the paper width choice, the paper itself, a hint for
// hand-over to the driver and the print button. It holds the order it was opened with and follows
// the receipt settings and the language.
class ReceiptPreviewScreen : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(ReceiptPreviewScreen)

public:
    static constexpr const char* widthKey = "receipt-width";
    static constexpr const char* hintKey = "receipt-hint";
    static constexpr const char* printKey = "receipt-print";

    // `orders`, `prefs` and `locale` must outlive the screen or be destroyed first.
    ReceiptPreviewScreen(Order order, QString restaurantName, OrdersController* orders, ReceiptPrefs* prefs,
                         LocaleController* locale, QWidget* parent = nullptr);

    ReceiptPaper* paper() const { return m_paper; }

private:
    void rebuild();
    QString language() const;
    QCoro::Task<> print();

    Order m_order;
    QString m_restaurantName;
    QPointer<OrdersController> m_orders;
    QPointer<ReceiptPrefs> m_prefs;
    QPointer<LocaleController> m_locale;
    PaperWidthRow* m_width;
    ReceiptPaper* m_paper;
    QLabel* m_hint;
    QPushButton* m_print;
    QLabel* m_printIcon;
    QLabel* m_printText;
};

} // namespace velmora
