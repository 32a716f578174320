#pragma once

#include <QString>
#include <QStringView>

#include <functional>

class QWidget;

namespace velmora {

// The offer request of a restaurant on the free plan, lent to the restaurant's settings page by the
// plans, which stand above the shop.
struct OfferRequestLink
{
    // What opens the offer request over `from`; none while the restaurant may not ask for one.
    std::function<std::function<void()>(QWidget* from)> action;
    // The offer request card's title and note in a language code.
    std::function<QString(QStringView lang)> title;
    std::function<QString(QStringView lang)> note;
};

} // namespace velmora
