#pragma once

#include <QRect>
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

    // Where a bar sits in its window and how long it stays, for screens whose notices must not
    // cover their own controls at the foot of the window.
    struct Placement
    {
        int shownMs{kShownMs};
        // Between the bar and the window's sides.
        int sideMargin{16};
        int maxWidth{560};
        // Between the bar and the window's bottom edge, from the window's height; 16 when empty.
        std::function<int(int windowHeight)> bottomMargin;
        // The part of the window the bar lies over, in the window's coordinates, where it covers
        // nothing a finger may press: the bar is centred across it, its foot on the part's foot
        // (`bottomMargin` is then not used). Asked again as the window changes; an empty part, or
        // none: the whole window.
        std::function<QRect(const QWidget* window)> area;
    };

    // Shows `text` in the window of `anchor`. `key` names the bar for tests (its objectName); the
    // action button is keyed `key` + "-action".
    static void show(QWidget* anchor, const QString& text, const QString& key = {},
                     std::optional<Action> action = std::nullopt);
    // The same, placed and timed as `placement` says.
    static void show(QWidget* anchor, const QString& text, const QString& key, const Placement& placement);

    // Test hooks: the last notice asked for, whatever window it went to.
    static QString lastText();
    static QString lastKey();
    static void resetTestHooks();

private:
    static void show(QWidget* anchor, const QString& text, const QString& key, std::optional<Action> action,
                     const Placement& placement);
};

} // namespace velmora
