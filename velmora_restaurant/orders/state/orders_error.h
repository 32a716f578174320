#pragma once

namespace velmora {

// The error the order screens show, in the order of the order labels' texts.
enum class OrdersError {
    none,
    noRestaurant, // the user has no active restaurant
    load,         // the orders could not be read
    forbidden,    // the server refused an action (403)
    orderState,   // the order changed meanwhile (409)
    extendLimit,  // the preparation time reached its limit (409 "PREP_EXTENSION_LIMIT")
    network,      // no answer
    generic,      // anything else
};

} // namespace velmora
