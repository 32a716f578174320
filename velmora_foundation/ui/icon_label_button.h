#pragma once

#include <QPushButton>
#include <QStyleOptionButton>

namespace velmora {

namespace icon_label_button {
// Draws the button's face from `option`, then its icon and label together in its middle.
void paint(QPushButton* button, QStyleOptionButton option);
// `size` (the style's size of the button) widened by what the gap drawn between the icon and the
// label takes beyond the style's own, so that a button given its size shows its whole label.
QSize withGap(const QPushButton* button, QSize size);
} // namespace icon_label_button

// A push button whose icon and label are drawn together in its middle, the icon before the label
// in the reading direction (to its right in Arabic). The face (background, border, radius) is the
// style sheet's, of the variant `Variant` (QPushButton: filled; VmOutlinedButton...); only the
// content is placed here, because the style sheet puts a right-to-left icon and label apart from
// each other. Its "elided" property says whether the label was last drawn cut short.
template <class Variant = QPushButton> class IconLabelButton : public Variant
{
public:
    explicit IconLabelButton(QWidget* parent = nullptr) : Variant{parent} {}

    // QPushButton's least size follows its size hint.
    QSize sizeHint() const override { return icon_label_button::withGap(this, Variant::sizeHint()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionButton option;
        this->initStyleOption(&option);
        icon_label_button::paint(this, option);
    }
};

} // namespace velmora
