#pragma once

#include <QByteArray>
#include <QFile>
#include <QRect>
#include <QString>

#include <vector>

namespace velmora::bench {

// The frames of an X display as its user sees them: the screen Xvfb keeps in a file (`-fbdir`,
// an XWD image mapped in memory), read on request and compared with the frame read before. A frame
// whose only changes are small, apart from one another (a ticking age, timer or countdown, the
// pointer's shape), changed only a clock; any larger change (a widget shown, moved, resized or
// fading, an outline highlighted) changed the picture.
class FrameWatch
{
public:
    enum class Change { none, clock, picture };

    // A changed region no larger than this (in pixels, each way) is a clock's.
    static constexpr int clockWidth = 200;
    static constexpr int clockHeight = 48;

    // `screenFile`: Xvfb's screen file (`Xvfb_screen0` in its `-fbdir` folder).
    explicit FrameWatch(QString screenFile);
    ~FrameWatch();
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // Reads the screen as it is now and tells how it changed since the last read (the first read
    // changes nothing). False in `ok` when the screen cannot be read.
    Change next(bool* ok = nullptr);
    // Where the last read that changed the picture changed it (the bounds of its regions too large
    // for a clock).
    QRect lastPictureChange() const { return m_lastPicture; }

private:
    bool map();

    QString m_path;
    QFile m_file;
    const uchar* m_pixels{nullptr};
    int m_width{0};
    int m_height{0};
    int m_bytesPerLine{0};
    QByteArray m_previous;
    QRect m_lastPicture;
};

} // namespace velmora::bench
