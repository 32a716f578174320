#pragma once

#include <QPushButton>
#include <QStyleOptionButton>

namespace velmora {

namespace fit_button {
// What every FitButton shares, whatever its variant.
void setUp(QPushButton* button);
// The button's font, made smaller as far as `text` needs to fit its width (not below 7).
QFont fitted(const QPushButton* button, const QString& text);
// Tells screen checks whether the label is clipped even at its smallest ("elided" property).
void note(QPushButton* button);
void paint(QPushButton* button, QStyleOptionButton option);
} // namespace fit_button

// A push button whose label shrinks to fit its width instead of being cut: the accept, reject and
// hand-over buttons share narrow card columns. `Variant` is the style sheet's variant it is drawn
// as (QPushButton: filled; VmSuccessButton...): the class adds no class name of its own, so the
// variant's rules apply to it.
template <class Variant = QPushButton> class FitButton : public Variant
{
public:
    explicit FitButton(QWidget* parent = nullptr) : Variant(parent) { fit_button::setUp(this); }

    QSize minimumSizeHint() const override { return {48, Variant::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        Variant::resizeEvent(event);
        fit_button::note(this);
    }
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionButton option;
        this->initStyleOption(&option);
        fit_button::paint(this, option);
    }
};

} // namespace velmora
