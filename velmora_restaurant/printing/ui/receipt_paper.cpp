#include "velmora_restaurant/printing/ui/receipt_paper.h"

#include "velmora_restaurant/printing/domain/receipt.h"
#include "velmora_restaurant/printing/domain/ticket_doc.h"
#include "velmora_restaurant/printing/domain/ticket_render.h"
#include "velmora_restaurant/printing/domain/ticket_too_long.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace velmora {

namespace {

constexpr int kShadow = 6;

} // namespace

ReceiptPaper::ReceiptPaper(QWidget* parent) : QWidget{parent}
{
    setObjectName(QString::fromLatin1(testKey));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ReceiptPaper::setReceipt(const ReceiptData& data, const QString& languageCode, int widthMm)
{
    m_widthMm = widthMm;
    try {
        const std::optional<TicketDoc> doc = parseTicketHtml(receipt::receiptHtml(data, languageCode, widthMm));
        m_ticket = doc ? TicketRender::renderTicketImage(*doc, std::nullopt) : QImage();
    } catch (const TicketTooLong&) {
        // Too long for paper: the preview shows a blank strip, and printing it says why.
        m_ticket = QImage();
    }
    setAccessibleName(QLatin1Char('#') + data.number);
    updateGeometry();
    update();
}

QSize ReceiptPaper::sizeHint() const
{
    const double ticketHeight = m_ticket.isNull() ? 0 : m_ticket.height() / TicketRender::deviceRatio;
    return {int(std::ceil(paperWidth())) + 2 * kShadow, int(std::ceil(ticketHeight)) + 2 * margin + 2 * kShadow};
}

void ReceiptPaper::paintEvent(QPaintEvent*)
{
    QPainter painter{this};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF paper{double(kShadow), double(kShadow) - 2, paperWidth(), height() - 2.0 * kShadow};
    // A soft shadow: a few widening translucent outlines under the strip.
    for (int i = kShadow; i > 0; --i) {
        QColor shade{0, 0, 0, 10};
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(paper.adjusted(-i, -i + 2, i, i + 2), i, i);
    }
    painter.setBrush(Qt::white);
    painter.setPen(QPen{QColor(0xD0, 0xD0, 0xD0), 1});
    painter.drawRect(paper);
    if (m_ticket.isNull())
        return;
    const double width = m_ticket.width() / TicketRender::deviceRatio;
    const double height = m_ticket.height() / TicketRender::deviceRatio;
    const QRectF target{paper.left() + (paper.width() - width) / 2, paper.top() + margin, width, height};
    painter.drawImage(target, m_ticket);
}

} // namespace velmora
