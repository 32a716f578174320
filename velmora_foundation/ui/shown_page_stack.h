#pragma once

#include <QStackedWidget>

namespace velmora {

// A stack of pages that asks for the room of the page it shows, never for that of the pages kept
// below it (the screens under an opened one, the home's other tabs): a tall page the user does not
// see makes no window grow. Its pages fill the room they are given.
class ShownPageStack : public QStackedWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ShownPageStack)

public:
    explicit ShownPageStack(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }
    int heightForWidth(int) const override { return -1; }
};

} // namespace velmora
