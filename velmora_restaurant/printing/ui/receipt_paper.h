#pragma once

#include "velmora_restaurant/printing/domain/receipt_data.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace velmora {

class PaperText;

// The receipt on screen: a white strip as wide as the paper (3.78 logical pixels per millimetre)
// with a light border, a soft shadow and 15 pixels of margin, holding the receipt's parts as
// controls of their own (number, collect value, hand-over QR and code by key) in black, in the
// screen's own sizes. A receipt longer than any paper still shows whole: the page scrolls.
class ReceiptPaper : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ReceiptPaper)

public:
    static constexpr const char* testKey = "receipt-paper";
    static constexpr const char* numberKey = "receipt-number";
    static constexpr const char* collectKey = "receipt-collect";
    static constexpr const char* qrKey = "receipt-qr";
    static constexpr const char* codeKey = "receipt-code";
    static constexpr double pxPerMm = 3.78;
    static constexpr int margin = 15;
    // The column of the quantities, at the start of each line.
    static constexpr int quantityWidth = 26;

    explicit ReceiptPaper(QWidget* parent = nullptr);

    // Shows `data` in `languageCode` on paper of `widthMm` (80 or 58).
    void setReceipt(const ReceiptData& data, const QString& languageCode, int widthMm);

    int widthMm() const { return m_widthMm; }
    // The width of the strip in logical pixels: 302.4 for 80 mm, 219.24 for 58 mm.
    double paperWidth() const { return m_widthMm * pxPerMm; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The parts of the receipt, made again for each receipt.
    QPointer<QWidget> m_content;
    QVBoxLayout* m_column;
    int m_widthMm{80};
};

} // namespace velmora
