/*
 * Shows a remote picture, or a fallback widget standing in for it, and switches between them by
 * state. A new address goes through startLoading(), which ends in fallback, loaded or loading;
 * from loading, the ImageFetch callback later moves on to loaded or failed. setState() turns the
 * state into child visibility, a layout request and a repaint, so m_image has to be set before it
 * is called.
 */
#include "velmora_foundation/ui/net_photo.h"

#include "velmora_foundation/ui/image_fetch.h"

#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/images/image_url.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/progress_spinner.h"

#include <QPainter>

namespace velmora {

NetPhoto::NetPhoto(const std::optional<QString>& url, QWidget* fallback, QWidget* parent)
    : QWidget{parent}, m_url{url}, m_fallback{fallback}
{
    if (m_fallback)
        m_fallback->setParent(this);
    m_spinner = new ProgressSpinner(20, 2, this);
    m_fetch = new ImageFetch(
        [this](const QImage& image) {
            m_image = image;
            // A null image is how a failed load arrives here.
            setState(image.isNull() ? State::failed : State::loaded);
        },
        this);
    // Comes last: setState() uses m_spinner and startLoading() uses m_fetch, both without a null
    // check.
    startLoading();
}

void NetPhoto::setUrl(const std::optional<QString>& url)
{
    if (url == m_url)
        return;
    m_url = url;
    startLoading();
}

void NetPhoto::startLoading()
{
    m_image = QImage{};
    if (!m_url || m_url->isEmpty()) {
        // Without this, a request begun for the previous address could still answer and replace
        // the fallback.
        m_fetch->cancel();
        setState(State::fallback);
        return;
    }
    const QString target = imageUrl(Env::apiUrl(), *m_url);
    if (const std::optional<QImage> cached = m_fetch->fetch(target)) {
        m_image = *cached;
        setState(State::loaded);
        return;
    }
    setState(State::loading);
}

void NetPhoto::setState(State state)
{
    m_state = state;
    const bool showsFallback = state == State::fallback || state == State::failed;
    if (m_fallback)
        m_fallback->setVisible(showsFallback);
    m_spinner->setVisible(state == State::loading);
    place();
    // What is shown decides the size the parent should give.
    updateGeometry();
    update();
}

void NetPhoto::place()
{
    if (m_fallback)
        m_fallback->setGeometry(rect());
    QRect spot{QPoint{}, m_spinner->size()};
    spot.moveCenter(rect().center());
    m_spinner->move(spot.topLeft());
}

void NetPhoto::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

QSize NetPhoto::sizeHint() const
{
    if (m_state == State::loaded)
        return m_image.size();
    // While loading, the room of the fallback, so the layout does not jump when it comes back.
    return m_fallback ? m_fallback->sizeHint() : QSize{};
}

QSize NetPhoto::minimumSizeHint() const
{
    // Lets a layout squeeze the picture below its own size; paintEvent() scales it to the room
    // left.
    if (m_state == State::loaded)
        return QSize{0, 0};
    return m_fallback ? m_fallback->minimumSizeHint() : QSize{};
}

bool NetPhoto::hasHeightForWidth() const
{
    if (m_state == State::loaded)
        return !m_image.isNull();
    return m_fallback && m_fallback->hasHeightForWidth();
}

int NetPhoto::heightForWidth(int width) const
{
    if (m_state == State::loaded) {
        // Scaled down to the width given, never up.
        if (width >= m_image.width())
            return m_image.height();
        // An 800 by 600 picture at width 400 gets 600 * 400 / 800 = 300. The width is below the
        // picture's here, so for widths of 0 or more the divisor is not zero.
        return qRound(qreal(m_image.height()) * width / m_image.width());
    }
    return m_fallback ? m_fallback->heightForWidth(width) : -1;
}

void NetPhoto::paintEvent(QPaintEvent*)
{
    if (m_state != State::loading && m_state != State::loaded)
        return;
    QPainter painter{this};
    const QRectF area = rect();
    if (m_state == State::loading) {
        painter.fillRect(area, vm(this).surfaceLow);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSizeF shown = m_image.size();
    // An 800 by 600 picture in a 400 by 400 area becomes 400 by 300, with 50 free above and below.
    if (shown.width() > area.width() || shown.height() > area.height())
        shown.scale(area.size(), Qt::KeepAspectRatio);
    QRectF placed{QPointF{}, shown};
    placed.moveCenter(area.center());
    painter.drawImage(placed, m_image);
}

} // namespace velmora
