#include "velmora_foundation/core/api/path_segment.h"

#include "velmora_foundation/core/json/json_read_error.h"

#include <QUrl>

namespace velmora {

QString pathSegment(const QString& value)
{
    // "." and ".." would be dot segments however they were written: "%2E" is an unreserved
    // character, which URL handling decodes and then resolves, so ".." would climb out of its
    // path. No id of the platform can be one.
    if (value == QLatin1String(".") || value == QLatin1String(".."))
        throw JsonReadError(QStringLiteral("the id \"%1\" cannot name a resource").arg(value).toStdString());
    // Unreserved characters stay; everything else, "/" "?" "#" and "%" included, is encoded.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace velmora
