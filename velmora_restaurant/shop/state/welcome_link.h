#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace velmora {

// The customer invitations page with its welcome message, lent to the restaurant's settings page by
// the invitations, which stand above the shop.
struct WelcomeLink
{
    // Opens the page over `from`; `restaurantName` gives the restaurant's name in the interface language.
    std::function<void(QWidget* from, std::function<QString()> restaurantName)> open;
};

} // namespace velmora
