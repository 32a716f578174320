#pragma once

namespace velmora {

// The wheel scrolls the form; it never changes a value. Over a drop-down (QComboBox, ChoiceBox), a
// slider or dial (QAbstractSlider, scroll bars aside) or a spin box (QAbstractSpinBox: numbers,
// dates, times) the wheel goes on to the control's parents as if the control were not there, so
// the scroll area around it scrolls, whether or not the control has the focus: a drop-down just
// chosen from keeps the focus, and the wheel that then scrolls on must not change, nor send, that
// choice, nor a volume just clicked. Such a control never takes the focus from the wheel either
// (a wheel-focus policy becomes StrongFocus), so turning the wheel over it leaves the keyboard where
// it was. An open drop-down list, and whatever else shows in a popup window, still takes the wheel:
// the list scrolls itself.
//
// The rule holds for every control of the application at once, those made before and after it is
// installed; the theme in force installs it when the application starts (VmThemeContext).
class FormWheel
{
public:
    FormWheel() = delete;

    // Installs the rule for the whole application; again is harmless.
    static void install();
};

} // namespace velmora
