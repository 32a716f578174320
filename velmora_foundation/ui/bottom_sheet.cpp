/*
 * A frameless dialog paints its own surface and keeps itself on the bottom edge of its window.
 * Showing the sheet and dragging its handle both end in place(), which turns the wanted share, or
 * the content's height, into a geometry. A drag overwrites that share, so from then on the height
 * no longer follows the content.
 */
#include "velmora_foundation/ui/bottom_sheet.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kRadius = 24;

// The short bar at the top that the sheet is dragged by.
class Handle : public QWidget
{
public:
    Handle()
    {
        setFixedHeight(22);
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(vm(this).outline);
        // The 36 by 4 bar is centred: 9 above it and 9 below fill the fixed 22.
        painter.drawRoundedRect(QRectF(width() / 2.0 - 18, 9, 36, 4), 2, 2);
    }
};

} // namespace

BottomSheet::BottomSheet(QWidget* context, const QString& languageCode, const QString& key,
                         std::optional<double> startShare, int maxWidth)
    : QDialog(context ? context->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      m_languageCode{languageCode}, m_window{context ? context->window() : nullptr}, m_share{startShare}, m_maxWidth{
                                                                                                              maxWidth}
{
    setObjectName(key + QStringLiteral("-sheet"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);
    setLayoutDirection(languageCode == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 16);
    column->setSpacing(8);
    m_handle = new Handle;
    m_handle->setObjectName(key + QStringLiteral("-handle"));
    // The sheet handles the drag itself, so the handle needs no mouse code of its own.
    m_handle->installEventFilter(this);
    column->addWidget(m_handle);
    m_body = new QVBoxLayout;
    m_body->setSpacing(8);
    column->addLayout(m_body, 1);
}

QRect BottomSheet::windowArea() const
{
    // In screen coordinates, as the sheet is a top-level window too. Once that window is destroyed
    // the guarded pointer is null and the screen's area is used.
    if (m_window)
        return m_window->geometry();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
}

void BottomSheet::place()
{
    const QRect area = windowArea();
    const int width = qMin(area.width(), m_maxWidth);
    const int tallest = int(area.height() * kMaxShare);
    // Rounded: a drag of so many pixels moves the edge by as many.
    const int wanted = m_share ? qRound(area.height() * *m_share) : sizeHint().height();
    // The lower limit gives way in a low window, so the two limits never cross: in one 150 high,
    // tallest is 142 and so is the sheet.
    const int height = qBound(qMin(kMinHeight, tallest), wanted, tallest);
    // QRect::bottom() is the last row inside the area, hence the 1 added to reach the edge.
    setGeometry(area.x() + (area.width() - width) / 2, area.bottom() + 1 - height, width, height);
}

void BottomSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One radius taller than the sheet, so the lower rounded corners fall outside the widget and
    // are clipped.
    QPainterPath shape;
    // Rounded at the top only: the bottom sits on the window's edge.
    shape.addRoundedRect(QRectF(0, 0, width(), height() + kRadius), kRadius, kRadius);
    painter.fillPath(shape, vm(this).surface);
}

void BottomSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Must follow the base class, which moves a dialog to its own default position when shown.
    place();
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_handle)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A global position, because the handle moves along with the sheet's top edge during the
        // drag.
        m_dragFrom = int(static_cast<QMouseEvent*>(event)->globalPosition().y());
        m_heightFrom = height();
        return true;
    case QEvent::MouseMove:
        if (m_dragFrom >= 0) {
            const QRect area = windowArea();
            // Moving up makes the sheet taller: pressed at 600 with a height of 300, it is 350
            // high at 550.
            const int height = m_heightFrom + m_dragFrom - int(static_cast<QMouseEvent*>(event)->globalPosition().y());
            m_share = qBound(double(kMinHeight) / area.height(), double(height) / area.height(), kMaxShare);
            place();
        }
        return true;
    case QEvent::MouseButtonRelease:
        m_dragFrom = -1;
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

} // namespace velmora
