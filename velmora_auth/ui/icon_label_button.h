#pragma once

#include <QPushButton>

namespace velmora {

// A push button whose icon and label are drawn together in its middle, the icon before the label
// in the reading direction (to its right in Arabic). The face (background, border, radius) is the
// style sheet's; only the content is placed here, because the style sheet puts a right-to-left
// icon and label apart from each other.
class IconLabelButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(IconLabelButton)

public:
    explicit IconLabelButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velmora
