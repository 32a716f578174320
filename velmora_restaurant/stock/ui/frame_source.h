#pragma once

#include <QImage>
#include <QObject>

class QWidget;

namespace velmora {

// Why the camera gives no picture: the user refused it, or there is none to use.
enum class ScanFailure { denied, unavailable };

// Where the scan page's frames come from: the camera, or in tests a feeder of images. Frames are
// handed out on request, one per want(), so a frame the reader has no time for is never even
// converted.
class FrameSource : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(FrameSource)

public:
    using QObject::QObject;

    // Begins: frames follow as they are wanted, or one failed().
    virtual void start() = 0;
    // Ends: nothing follows, and the camera is released.
    virtual void stop() = 0;
    // The next frame is welcome: one frame() follows when the source has one.
    virtual void want() = 0;
    // The live picture under `parent`, or nullptr when the source shows none.
    virtual QWidget* makeView(QWidget* parent)
    {
        Q_UNUSED(parent);
        return nullptr;
    }

signals:
    void frame(QImage image);
    void failed(ScanFailure failure);
};

} // namespace velmora
