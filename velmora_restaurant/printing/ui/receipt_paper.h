#pragma once

#include "velmora_restaurant/printing/domain/receipt_data.h"

#include <QImage>
#include <QString>
#include <QWidget>

namespace velmora {

// The receipt on screen as it will come out of the printer: the device-built ticket document laid
// out and reduced to black and white by the ticket renderer, on a white strip as wide as the paper
// (3.78 logical pixels per millimetre) with a light border, a soft shadow and 15 pixels of margin.
class ReceiptPaper : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ReceiptPaper)

public:
    static constexpr const char* testKey = "receipt-paper";
    static constexpr double pxPerMm = 3.78;
    static constexpr int margin = 15;

    explicit ReceiptPaper(QWidget* parent = nullptr);

    // Draws `data` in `languageCode` on paper of `widthMm` (80 or 58).
    void setReceipt(const ReceiptData& data, const QString& languageCode, int widthMm);

    int widthMm() const { return m_widthMm; }
    // The width of the strip in logical pixels: 302.4 for 80 mm, 219.24 for 58 mm.
    double paperWidth() const { return m_widthMm * pxPerMm; }
    // The printed ticket, at the printer's resolution.
    const QImage& ticket() const { return m_ticket; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_ticket;
    int m_widthMm{80};
};

} // namespace velmora
