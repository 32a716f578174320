#pragma once

class QAbstractButton;

namespace velmora {

// A button that takes the place of another, or whose action changes where it stands, ignores
// presses, and its keyboard activation, for half a second after it does: the second click of a
// double-click meant for the button before (Preview, Accept, Resume) lands on it, and would
// otherwise press it unseen. It looks as ever meanwhile; only the presses go nowhere, not to
// whatever lies under the button either.
class SwapGuard
{
public:
    SwapGuard() = delete;

    static constexpr int pauseMs = 500;

    // Gives `button` the rule for when it appears: each time it is shown in a place already on
    // screen (its parent shown), it pauses. Its first showing with its screen or dialog does not.
    static void install(QAbstractButton* button);
    // The button's action changed in place (its text now names another action): it pauses now.
    static void pause(QAbstractButton* button);
    // The button now stands for `action`, a number its owner gives each of the button's actions:
    // when that is not the one it stood for while shown, it pauses.
    static void standFor(QAbstractButton* button, int action);
    // Whether it ignores presses now.
    static bool isPaused(const QAbstractButton* button);
};

} // namespace velmora
