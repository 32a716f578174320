#pragma once

#include <QJsonValue>

namespace velmora {

// What the server offers for sign-in. All false until the first load, and whenever it fails.
struct AuthMethods
{
    bool reverseSms{false};  // verification by an SMS that the user sends
    bool phoneChange{false}; // the sign-in phone may be changed
    bool emergency{false};   // emergency sign-in without verification is active
    bool isTest{false};      // the server is a test environment

    // Reads the answer of "/auth/methods"; anything but an object gives the all-false value.
    static AuthMethods fromJson(const QJsonValue& answer);

    bool operator==(const AuthMethods&) const = default;
};

} // namespace velmora
