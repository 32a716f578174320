/*
 * Hands out camera frames one at a time: the video sink reports frames as they arrive, but only
 * the first usable one after want() is converted and emitted. start() opens the default device,
 * stop() halts it and drops a pending request, and errors end in a single failed signal.
 */
#include "velmora_restaurant/stock/ui/camera_frame_source.h"

#include "velmora_restaurant/stock/domain/stock_log_tag.h"

#include <QCamera>
#include <QDebug>
#include <QMediaDevices>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoWidget>

namespace velmora {

CameraFrameSource::CameraFrameSource(QObject* parent) : FrameSource(parent)
{
    // This sink serves until makeView() gives the session a video widget, whose own sink is
    // connected to the same slot.
    m_session.setVideoSink(&m_sink);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &CameraFrameSource::onFrame);
}

CameraFrameSource::~CameraFrameSource()
{
    stop();
}

void CameraFrameSource::start()
{
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        // Told after the caller has finished connecting.
        QTimer::singleShot(0, this, &CameraFrameSource::onError);
        return;
    }
    m_camera = std::make_unique<QCamera>(device);
    connect(m_camera.get(), &QCamera::errorOccurred, this, &CameraFrameSource::onError);
    m_session.setCamera(m_camera.get());
    m_camera->start();
}

void CameraFrameSource::stop()
{
    m_wanted = false;
    if (m_camera)
        m_camera->stop();
}

void CameraFrameSource::want()
{
    m_wanted = true;
}

QWidget* CameraFrameSource::makeView(QWidget* parent)
{
    // Without a camera there is no picture to show (and no pipeline to build for it).
    if (QMediaDevices::defaultVideoInput().isNull())
        return nullptr;
    auto* view = new QVideoWidget(parent);
    // The picture covers the page; its edges are cut rather than bars added.
    view->setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
    m_view = view;
    m_session.setVideoOutput(view);
    connect(view->videoSink(), &QVideoSink::videoFrameChanged, this, &CameraFrameSource::onFrame);
    return view;
}

void CameraFrameSource::onFrame(const QVideoFrame& frame)
{
    // Converting a frame to an image is costly, so frames nobody asked for are left here.
    if (!m_wanted || !frame.isValid())
        return;
    QImage image = frame.toImage();
    if (image.isNull())
        return;
    // Cleared only once an image exists, so a frame that cannot be converted leaves the request
    // open for the next one. It is cleared before the signal, so that a receiver may call want()
    // at once.
    m_wanted = false;
    emit this->frame(std::move(image));
}

void CameraFrameSource::onError()
{
    // A camera may report several errors, but listeners are told once.
    if (m_failed)
        return;
    m_failed = true;
    if (m_camera)
        qDebug().noquote() << kStockLogTag << "camera:" << m_camera->errorString();
    stop();
    emit failed(ScanFailure::unavailable);
}

} // namespace velmora
