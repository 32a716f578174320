/*
 * Shows a picture from an address, either in a fixed rounded box or at the picture's own size with
 * a fallback widget. startLoading takes a cached picture at once or launches load, and both end in
 * setState, which shows or hides the spinner and the fallback and asks for a new layout and paint.
 * A rest event swaps the full picture for a painted copy while the state stays loaded. Code that
 * sees the loaded state must therefore expect a null m_image, and sizes come from m_pictureSize.
 */
#include "velmora_foundation/ui/net_image.h"

#include "velmora_foundation/core/config/env.h"
#include "velmora_foundation/core/images/image_loader.h"
#include "velmora_foundation/core/images/image_url.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace velmora {

namespace {

// The picture at its own size when it fits `box`, else scaled down to fit; centred.
QRectF placedIn(const QRectF& box, const QSizeF& picture)
{
    // In a box of 100 by 100, a picture of 200 by 50 becomes 100 by 25, while one of 40 by 40
    // keeps its size.
    QSizeF shown = picture;
    if (shown.width() > box.width() || shown.height() > box.height())
        shown.scale(box.size(), Qt::KeepAspectRatio);
    QRectF placed{QPointF{}, shown};
    placed.moveCenter(box.center());
    return placed;
}

} // namespace

// `size` is the height, and also the width when none is given.
NetImage::NetImage(const QString& url, qreal size, qreal radius, std::optional<qreal> width, QWidget* parent)
    : NetImage{url, QSizeF{width.value_or(size), size}, radius, nullptr, parent}
{
}

NetImage::NetImage(const std::optional<QString>& url, QWidget* fallback, QWidget* parent)
    : NetImage{url.value_or(QString()), std::nullopt, 0, fallback, parent}
{
}

NetImage::NetImage(QString url, std::optional<QSizeF> box, qreal radius, QWidget* fallback, QWidget* parent)
    : QWidget{parent}, m_url{std::move(url)}, m_box{box}, m_radius{radius}, m_fallback{fallback}
{
    int diameter = 20;
    if (m_box) {
        setFixedSize(m_box->toSize());
        // About a third of the shorter side, within 12 to 24: a side of 50 gives 17, one of 100
        // gives 24 and one of 20 gives 12.
        diameter = qBound(12, int(qMin(m_box->width(), m_box->height()) * 0.35), 24);
    }
    // Reparenting takes ownership and also hides the widget; setState shows it again when it is
    // needed.
    if (m_fallback)
        m_fallback->setParent(this);
    m_spinner = new ProgressSpinner(diameter, 2, this);
    startLoading();
}

void NetImage::setUrl(const QString& url)
{
    // The same address is not asked for again, even if its last load failed.
    if (url == m_url)
        return;
    m_url = url;
    startLoading();
}

QString NetImage::address() const
{
    return imageUrl(Env::apiUrl(), m_url);
}

void NetImage::startLoading()
{
    m_image = QImage{};
    m_rested.clear();
    m_pictureSize = QSize{};
    // Each start takes a new number, and a load still running for an earlier address drops its
    // result when the numbers differ: begun as 1, it finds 2 after setUrl.
    const quint64 generation = ++m_generation;
    if (m_url.isEmpty()) {
        // No address, nothing to ask for.
        setState(m_box ? State::failed : State::fallback);
        return;
    }
    const QString target = address();
    // A picture already decoded shows at once, without a loading frame in between.
    if (const std::optional<QImage> cached = ImageLoader::shared()->cached(QUrl(target))) {
        m_image = *cached;
        // Set before setState, which asks for a new layout that reads this size.
        m_pictureSize = m_image.size();
        setState(State::loaded);
        return;
    }
    setState(State::loading);
    launchTask(load(target, generation), kImageLoaderTag, this);
}

// Both arguments are copies, as startLoading's own variables are gone when the picture arrives.
QCoro::Task<> NetImage::load(QString address, quint64 generation)
{
    QPointer<NetImage> self(this);
    auto loading = ImageLoader::shared()->load(QUrl(address));
    QImage image = co_await std::move(loading);
    // The widget may be destroyed during the wait, so self is tested before m_generation, a
    // member, is read.
    if (!self || generation != m_generation)
        co_return;
    m_image = image;
    m_pictureSize = image.size();
    m_rested.clear();
    setState(image.isNull() ? State::failed : State::loaded);
}

void NetImage::setState(State state)
{
    m_state = state;
    // Only the form without a box has a fallback; a box that failed paints its own icon in
    // paintEvent.
    if (m_fallback)
        m_fallback->setVisible(state == State::fallback || state == State::failed);
    m_spinner->setVisible(state == State::loading);
    place();
    // What is shown decides the size the parent should give.
    if (!m_box)
        updateGeometry();
    update();
}

void NetImage::place()
{
    if (m_fallback)
        m_fallback->setGeometry(rect());
    QRect spot{QPoint{}, m_spinner->size()};
    spot.moveCenter(rect().center());
    m_spinner->move(spot.topLeft());
}

// A reload after a rest keeps the current generation and leaves the state at loaded, so no spinner
// covers the resting copy.
void NetImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
    // Rested at another size: the picture itself is read again, what was painted standing meanwhile.
    if (m_image.isNull() && m_rested.needsReload(size()))
        launchTask(load(address(), m_generation), kImageLoaderTag, this);
}

bool NetImage::event(QEvent* event)
{
    if (event->type() == PageRest::type() && m_state == State::loaded && !m_image.isNull() && !size().isEmpty()) {
        // What is painted stays, at the widget's size; the picture at its full size goes.
        m_rested.rest(RestedPicture::paintedAt(this, [this](QPainter& painter) { paintPicture(painter); }),
                      QUrl(address()));
        // Dropped only after rest() above, whose painting still reads it. m_pictureSize stays, so
        // the layout does not move.
        m_image = QImage{};
    }
    return QWidget::event(event);
}

QSize NetImage::sizeHint() const
{
    if (m_box)
        return m_box->toSize();
    if (m_state == State::loaded)
        return m_pictureSize;
    // While loading, the room of the fallback, so the layout does not jump when it comes back.
    return m_fallback ? m_fallback->sizeHint() : QSize{};
}

QSize NetImage::minimumSizeHint() const
{
    if (m_box)
        return m_box->toSize();
    // Zero lets a layout squeeze the widget below the picture's size; placedIn then scales the
    // picture down.
    if (m_state == State::loaded)
        return QSize{0, 0};
    return m_fallback ? m_fallback->minimumSizeHint() : QSize{};
}

bool NetImage::hasHeightForWidth() const
{
    if (m_box)
        return false;
    if (m_state == State::loaded)
        return !m_pictureSize.isEmpty();
    return m_fallback && m_fallback->hasHeightForWidth();
}

int NetImage::heightForWidth(int width) const
{
    if (m_box)
        return -1;
    if (m_state == State::loaded) {
        // Scaled down to the width given, never up.
        if (width >= m_pictureSize.width())
            return m_pictureSize.height();
        // A picture of 400 by 300 gets a height of 150 at width 200, and 300 at width 500. The
        // divisor cannot be zero here, because it is greater than `width`.
        return qRound(qreal(m_pictureSize.height()) * width / m_pictureSize.width());
    }
    return m_fallback ? m_fallback->heightForWidth(width) : -1;
}

QRectF NetImage::box() const
{
    return m_box ? QRectF{QPointF{}, *m_box} : QRectF{rect()};
}

void NetImage::clipToBox(QPainter& painter) const
{
    if (!m_box)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(box(), m_radius, m_radius);
    painter.setClipPath(shape);
}

void NetImage::paintPicture(QPainter& painter) const
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    clipToBox(painter);
    painter.drawImage(placedIn(box(), m_image.size()), m_image);
}

void NetImage::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    // In the fallback and failed states the fallback widget does the drawing, so nothing is
    // painted behind it.
    if (!m_box && m_state != State::loading && m_state != State::loaded)
        return;
    QPainter painter{this};
    if (m_state == State::loaded) {
        if (!m_image.isNull()) {
            paintPicture(painter);
        } else {
            // Resting, or its picture on its way back after a resize.
            m_rested.paint(painter, rect());
        }
        return;
    }
    const QRectF box = this->box();
    clipToBox(painter);
    painter.fillRect(box, colors.surfaceLow);
    if (m_state == State::failed) {
        // At most 24, and at most 60% of the shorter side: a box with a side of 30 gets an icon of
        // 18.
        const qreal side = qMin<qreal>(24, qMin(box.width(), box.height()) * 0.6);
        QRectF icon{0, 0, side, side};
        icon.moveCenter(box.center());
        Icons::paint(painter, IconName::image, icon, colors.textMuted);
    }
}

} // namespace velmora
