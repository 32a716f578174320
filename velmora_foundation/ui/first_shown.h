#pragma once

#include <functional>

class QWidget;

namespace velmora {

// Runs `action` once, when `widget` is first shown (its first show event): a page or card that loads
// what it shows asks for it only once it is on screen.
void whenFirstShown(QWidget* widget, std::function<void()> action);

} // namespace velmora
