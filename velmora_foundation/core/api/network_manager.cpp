/*
 * Makes a network manager and sets the redirect policy the caller chose before handing it out, so
 * no request starts under Qt's default.
 */
#include "velmora_foundation/core/api/network_manager.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace velmora {

QNetworkAccessManager* makeNetworkManager(Redirects redirects, QObject* parent)
{
    auto* network = new QNetworkAccessManager(parent);
    network->setRedirectPolicy(redirects == Redirects::never ? QNetworkRequest::ManualRedirectPolicy
                                                             : QNetworkRequest::SameOriginRedirectPolicy);
    return network;
}

} // namespace velmora
