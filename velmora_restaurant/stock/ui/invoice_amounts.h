#pragma once

#include <QString>
#include <QWidget>

namespace velmora {

// The three amounts of an invoice side by side: the total, what was paid and what remains (green
// once nothing remains, red while a debt does). The amounts are keyed "inv-total", "inv-paid" and
// "inv-remaining".
class InvoiceAmounts : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(InvoiceAmounts)

public:
    InvoiceAmounts(qint64 totalMinor, qint64 paidMinor, qint64 remainingMinor, const QString& language,
                   QWidget* parent = nullptr);
};

} // namespace velmora
