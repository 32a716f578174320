#pragma once

class QWidget;

namespace velmora {

// The wheel rule of controls that change their value on it (drop-downs, spin boxes, sliders): such a
// control takes the wheel only while it has the keyboard focus, which a click or Tab gives it and the
// wheel never does. Otherwise the wheel goes on to its parents as if the control were not there, so
// a form in a scroll area scrolls on, instead of changing the value the pointer passes over.
class FocusedWheel
{
public:
    FocusedWheel() = delete;

    // Gives `control` the rule and a focus policy the wheel does not reach (StrongFocus).
    static void install(QWidget* control);
};

} // namespace velmora
