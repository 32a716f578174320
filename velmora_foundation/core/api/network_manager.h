#pragma once

class QNetworkAccessManager;
class QObject;

namespace velmora {

// How far a network manager of the program follows a redirect.
enum class Redirects {
    // None at all: a redirect is the answer. Requests that carry the session's token use this, so
    // no answer can lead the token anywhere else.
    never,
    // Only to the same scheme, host and port; another origin, or http after https, ends the
    // exchange with an error.
    sameOrigin,
};

// A new network manager owned by `parent`, with the program's redirect rule. Every manager of the
// program is made here, so none follows Qt's default (any host, headers kept).
QNetworkAccessManager* makeNetworkManager(Redirects redirects, QObject* parent);

} // namespace velmora
