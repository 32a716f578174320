#pragma once

#include <QScrollArea>

namespace velmora {

// A vertical scroll of one content whose scroll bar (keyed "visible-scrollbar") is always shown,
// so a long statement says at once that it goes on; the content keeps 12 pixels free at the end of
// the line, beside the bar, in both directions of writing.
class VisibleScroll : public QScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY(VisibleScroll)

public:
    static constexpr int endRoom = 12;

    // Takes `content`.
    explicit VisibleScroll(QWidget* content, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void keepRoom();
};

} // namespace velmora
