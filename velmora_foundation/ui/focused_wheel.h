#pragma once

class QWidget;

namespace velmora {

// The wheel rule of controls that change their value on it (drop-downs, spin boxes, sliders): such a
// control takes the wheel only while it has the keyboard focus, which a click or Tab gives it and the
// wheel never does. Otherwise the wheel goes on to its parents as if the control were not there, so
// a form in a scroll area scrolls on, instead of changing the value the pointer passes over.
//
// Nor does a focused control take the turns of a wheel that is already scrolling the form: a
// drop-down just chosen from keeps the focus, and scrolling the form on would change that choice
// the moment it slides under the pointer. Turns less than `gestureGapMs` apart are one movement of
// the wheel; the control takes the wheel again when a new movement starts over it, or once the user
// gives it the focus again.
class FocusedWheel
{
public:
    FocusedWheel() = delete;

    static constexpr int gestureGapMs = 500;

    // Gives `control` the rule and a focus policy the wheel does not reach (StrongFocus).
    static void install(QWidget* control);
};

} // namespace velmora
