#pragma once

#include "velmora_restaurant/menu/domain/stock_item.h"

#include <QString>
#include <QWidget>

namespace velmora {

// One item of the stock page: its name, a pill with its status and, when tracked, the quantity
// left; at the end "Track" for an item not tracked, or Restock and Waste. A click anywhere else on
// the row asks for the count dialog.
class StockRow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(StockRow)

public:
    StockRow(const StockItem& item, const QString& language, QWidget* parent = nullptr);

    // The status colour of a status in the active theme's colours of `widget`.
    static QColor statusColor(const QWidget* widget, StockStatus status);

signals:
    // The count dialog: from Track or a click on the row.
    void editRequested();
    void adjustRequested(bool waste);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace velmora
