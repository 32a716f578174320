#include "velmora_foundation/ui/net_image.h"

#include "velmora_foundation/ui/image_fetch.h"

#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/images/image_url.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace velmora {

namespace {

// The picture at its own size when it fits `box`, else scaled down to fit; centred.
QRectF placedIn(const QRectF& box, const QSizeF& picture)
{
    QSizeF shown = picture;
    if (shown.width() > box.width() || shown.height() > box.height())
        shown.scale(box.size(), Qt::KeepAspectRatio);
    QRectF placed{QPointF{}, shown};
    placed.moveCenter(box.center());
    return placed;
}

} // namespace

NetImage::NetImage(const QString& url, qreal size, qreal radius, std::optional<qreal> width, QWidget* parent)
    : QWidget{parent}, m_url{url}, m_box{width.value_or(size), size}, m_radius{radius}
{
    setFixedSize(m_box.toSize());
    const int diameter = qBound(12, int(qMin(m_box.width(), m_box.height()) * 0.35), 24);
    m_spinner = new ProgressSpinner(diameter, 2, this);
    m_fetch = new ImageFetch(
        [this](const QImage& image) {
            m_image = image;
            setState(image.isNull() ? State::failed : State::loaded);
        },
        this);
    startLoading();
}

void NetImage::setUrl(const QString& url)
{
    if (url == m_url)
        return;
    m_url = url;
    startLoading();
}

QString NetImage::address() const
{
    return imageUrl(Env::apiUrl(), m_url);
}

QSize NetImage::sizeHint() const
{
    return m_box.toSize();
}

void NetImage::startLoading()
{
    m_image = QImage{};
    if (m_url.isEmpty()) {
        m_fetch->cancel();
        // No address, nothing to ask for.
        setState(State::failed);
        return;
    }
    const QString target = address();
    if (const std::optional<QImage> cached = m_fetch->fetch(target)) {
        m_image = *cached;
        setState(State::loaded);
        return;
    }
    setState(State::loading);
}

void NetImage::setState(State state)
{
    m_state = state;
    m_spinner->setVisible(state == State::loading);
    update();
}

void NetImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QRect spot{QPoint{}, m_spinner->size()};
    spot.moveCenter(rect().center());
    m_spinner->move(spot.topLeft());
}

void NetImage::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    QPainter painter{this};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box{QPointF{}, m_box};
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);
    painter.setClipPath(shape);

    switch (m_state) {
    case State::loaded:
        painter.drawImage(placedIn(box, m_image.size()), m_image);
        break;
    case State::loading:
        painter.fillRect(box, colors.surfaceLow);
        break;
    case State::failed: {
        painter.fillRect(box, colors.surfaceLow);
        const qreal side = qMin<qreal>(24, qMin(box.width(), box.height()) * 0.6);
        QRectF icon{0, 0, side, side};
        icon.moveCenter(box.center());
        Icons::paint(painter, IconName::image, icon, colors.textMuted);
        break;
    }
    }
}

} // namespace velmora
