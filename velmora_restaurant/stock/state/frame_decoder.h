#pragma once

#include "velmora_restaurant/stock/domain/barcode_reading.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace velmora {

// Reads the camera's frames for a code, off the UI thread, one frame at a time: a frame offered while
// another is being read is dropped (a camera gives frames faster than they can be read, and reading
// stale ones would only queue up work), and once a frame held a code every later frame is dropped,
// so one decoder yields at most one code.
class FrameDecoder : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(FrameDecoder)

public:
    // `reader` reads each frame; without one no frame holds a code.
    explicit FrameDecoder(BarcodeReader reader, QObject* parent = nullptr);
    ~FrameDecoder() override;

    // Starts reading `frame` and gives true, unless a frame is being read or a code was found.
    bool offer(QImage frame);
    // A frame is being read.
    bool busy() const { return m_busy; }
    // A code was found: nothing more is read.
    bool done() const { return m_done; }

signals:
    // The code of the first frame that held one (the first the reader met there).
    void detected(QString code);
    // A frame held no code: the next one is welcome.
    void idle();

private:
    QCoro::Task<> read(QImage frame);

    BarcodeReader m_reader;
    bool m_busy{false};
    bool m_done{false};
};

} // namespace velmora
