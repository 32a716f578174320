#pragma once

#include <QWidget>

#include <functional>

namespace velmora {

// The keypad of the employee switch: 1 2 3 / 4 5 6 / 7 8 9 / _ 0 ⌫, laid out left to right in every
// language (a keypad reads as the number row of any keyboard). Its keys take no keyboard focus, so
// the physical keyboard types nothing through them. Always enabled: the page decides what a key
// does.
class PinKeypad : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PinKeypad)

public:
    static constexpr int keyHeight = 56;
    static constexpr const char* backKey = "pin-back";

    PinKeypad(std::function<void(const QString& digit)> onDigit, std::function<void()> onBack,
              QWidget* parent = nullptr);

    // The backspace key's colour and spoken name follow the theme and the language.
    void restyle(const QString& languageCode);
};

} // namespace velmora
