#pragma once

#include "velmora_restaurant/stock/ui/frame_source.h"

#include <QMediaCaptureSession>
#include <QPointer>
#include <QVideoSink>

#include <memory>

class QCamera;
class QVideoFrame;
class QVideoWidget;

namespace velmora {

// The computer's default camera through Qt Multimedia: its picture in a video widget that covers its
// room, and its frames as images on request. No camera, or one that fails, reports unavailable.
class CameraFrameSource : public FrameSource
{
    Q_OBJECT
    Q_DISABLE_COPY(CameraFrameSource)

public:
    explicit CameraFrameSource(QObject* parent = nullptr);
    // Stops the camera.
    ~CameraFrameSource() override;

    void start() override;
    void stop() override;
    void want() override;
    QWidget* makeView(QWidget* parent) override;

private:
    void onFrame(const QVideoFrame& frame);
    void onError();

    QMediaCaptureSession m_session;
    // The frames' way out while no picture is shown.
    QVideoSink m_sink;
    std::unique_ptr<QCamera> m_camera;
    QPointer<QVideoWidget> m_view;
    bool m_wanted{false};
    bool m_failed{false};
};

} // namespace velmora
