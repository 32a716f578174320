/*
 * Turns a text into a QR matrix and paints it from a cached image. encode() runs when the text
 * changes and marks the cache stale; paintEvent() rebuilds the image only if the text, size,
 * colours or pixel ratio differ from the last drawing, and otherwise just copies it. An empty text
 * or a failed encoding leaves no matrix, and the widget then shows plain background.
 */
#include "velmora_auth/ui/reverse_qr_view.h"

#include "velmora_auth/domain/auth_log_tag.h"
#include "velmora_foundation/core/images/qr_error.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDebug>
#include <QPainter>

namespace velmora {

namespace {

// Presents the view to assistive technology as a graphic. Returning null for other classes leaves
// them to Qt's remaining factories.
QAccessibleInterface* reverseQrAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(ReverseQrView::staticMetaObject.className()) && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

ReverseQrView::ReverseQrView(const QString& text, QWidget* parent) : QWidget{parent}, m_text{text}
{
    // A static local is initialised once, so the factory is installed with the first view and not
    // again for later ones.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(reverseQrAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Qt no longer clears the background, so paintEvent() must cover the whole widget; the filled
    // image does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    encode();
}

ReverseQrView::~ReverseQrView() = default;

void ReverseQrView::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    encode();
    update();
}

std::optional<int> ReverseQrView::moduleCount() const
{
    if (!m_matrix)
        return std::nullopt;
    return int(m_matrix->size());
}

void ReverseQrView::encode()
{
    // Old matrix and drawing are invalidated first, so a text that can't be encoded doesn't leave
    // the previous code on screen.
    m_stale = true;
    m_matrix.reset();
    if (m_text.isEmpty())
        return;
    try {
        m_matrix = qrMatrix(m_text);
    } catch (const QrError& error) {
        qDebug().noquote() << kAuthLogTag << "QR code not drawn:" << error.what();
    }
}

void ReverseQrView::paintEvent(QPaintEvent*)
{
    // Dark modules on a light ground in both themes: many phone scanners cannot read an inverted
    // code, and the dark theme's surface and text colours would invert it.
    const VmColors& colors = vm(this);
    const bool darkTheme = colors.surface.lightness() < colors.text.lightness();
    const QColor background = darkTheme ? colors.text : colors.surface;
    const QColor foreground = darkTheme ? colors.surface : colors.text;
    const qreal ratio = devicePixelRatioF();
    if (m_stale || background != m_drawnBackground || foreground != m_drawnForeground || size() != m_drawnSize ||
        m_drawing.devicePixelRatio() != ratio) {
        m_stale = false;
        m_drawnBackground = background;
        m_drawnForeground = foreground;
        m_drawnSize = size();
        ++m_renders;
        // The image is sized in device pixels: 200 wide at ratio 1.5 gives 300.
        m_drawing = QImage(qRound(width() * ratio), qRound(height() * ratio), QImage::Format_RGB32);
        m_drawing.fill(background);
        if (m_matrix && !m_matrix->isEmpty()) {
            // Module edges are rounded to whole device pixels so neighbouring modules meet exactly.
            QPainter painter(&m_drawing);
            const qsizetype n = m_matrix->size();
            // The 4 extra modules leave a margin of two on each side. For n = 21 and 200 device
            // pixels, side is 8, the code runs from edge(0) = 16 to edge(21) = 184, and 16 remain
            // at both ends.
            const qreal side = qreal(qMin(width(), height())) * ratio / qreal(n + 4);
            const auto edge = [side](qsizetype i) { return qRound((i + 2) * side); };
            for (qsizetype r = 0; r < n; ++r) {
                const QList<bool>& row = m_matrix->at(r);
                for (qsizetype c = 0; c < row.size(); ++c) {
                    // QRect's corner points are inclusive, so the far corner is one pixel before
                    // the next module's edge.
                    if (row.at(c))
                        painter.fillRect(QRect(QPoint(edge(c), edge(r)), QPoint(edge(c + 1) - 1, edge(r + 1) - 1)),
                                         foreground);
                }
            }
        }
        // Set after painting, so the modules above are placed in raw device pixels while
        // drawImage() below uses the logical size.
        m_drawing.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_drawing);
}

} // namespace velmora
