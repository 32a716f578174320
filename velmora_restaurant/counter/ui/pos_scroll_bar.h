#pragma once

#include <QScrollBar>

namespace velmora {

// A scroll bar of the counter page that draws its picture once for each look it takes and then
// only copies it. The style draws a bar with long lines and gradient fills that Qt splits across
// its painting threads, and on a busy computer waiting for them made some keys of a search several
// times slower than the others, although the bar had not changed. While the pointer is on the bar
// or drags it, the style draws it as usual. A bar with nothing to scroll draws nothing: one that
// is always shown keeps its room, so the tiles beside it keep their width as results come and go.
class PosScrollBar : public QScrollBar
{
    Q_OBJECT
    Q_DISABLE_COPY(PosScrollBar)

public:
    explicit PosScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString pictureKey(const QStyleOptionSlider& option) const;

    // Which bar this is in the picture cache, and how many times its style or colours changed.
    quint64 m_serial;
    quint64 m_looks{0};
};

} // namespace velmora
