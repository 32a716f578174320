#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace velmora {

// The transient bar ("snack bar") at the bottom of a window: a short confirmation or error that
// needs no answer, with at most one action. A new notice replaces the one shown in that window.
class Notice
{
public:
    struct Action
    {
        QString label;
        std::function<void()> run;
        // The bar then stays until its action is used, it is closed (a close button keyed `key` +
        // "-close") or a newer notice replaces it.
        bool stays{false};
    };

    // How long a notice stays, unless a newer one replaces it.
    static constexpr int kShownMs = 4000;

    // Shows `text` in the window of `anchor`. `key` names the bar for tests (its objectName); the
    // action button is keyed `key` + "-action".
    static void show(QWidget* anchor, const QString& text, const QString& key = {},
                     std::optional<Action> action = std::nullopt);

    // Test hooks: the last notice asked for, whatever window it went to.
    static QString lastText();
    static QString lastKey();
    static void resetTestHooks();
};

} // namespace velmora
