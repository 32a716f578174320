#pragma once

#include "velmora_foundation/ui/notice.h"

#include <QString>

class QWidget;

namespace velmora {

// How long the snack bar stays.
inline constexpr int kTopSnackMs = 2500;

// The bar of the counter, the kitchen and the table board for a short result ("Sent", a refused request): it replaces
// any bar shown in the window of `context` and sits near the top of the window, clear of the cart's buttons at its
// foot; a window too low for that shows it at the bottom. Keyed "pos-snack" (its text
// "pos-snack-text").
void showTopSnack(QWidget* context, const QString& text);

// Where and how long the bar shows: for a screen that places it elsewhere (Notice::Placement::area).
Notice::Placement topSnackPlacement();

// The bar's distance from the bottom of a window `windowHeight` high.
int topSnackBottomMargin(int windowHeight);

} // namespace velmora
