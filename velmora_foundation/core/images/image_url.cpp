/*
 * Completes image references by joining text, without any network request.
 */
#include "velmora_foundation/core/images/image_url.h"

#include <QUrl>

namespace velmora {

QString imageUrl(const QString& apiBase, const QString& path)
{
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://")))
        return path;
    const QString origin =
        QUrl(apiBase)
            .adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
            .toString();
    // A base ending in ":8080/v1" with the path "a.png" gives an address ending in ":8080/a.png".
    return path.startsWith(QLatin1Char('/')) ? origin + path : origin + QLatin1Char('/') + path;
}

} // namespace velmora
