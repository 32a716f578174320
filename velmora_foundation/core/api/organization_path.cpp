/*
 * Joins an encoded id and an unencoded resource into one path; an id of "." or ".." throws
 * JsonReadError.
 */
#include "velmora_foundation/core/api/organization_path.h"

#include "velmora_foundation/core/api/path_segment.h"

namespace velmora {

QString organizationPath(const QString& organizationId, QStringView resource)
{
    QString path = QStringLiteral("/organizations/") + pathSegment(organizationId) + QLatin1Char('/');
    path += resource;
    return path;
}

} // namespace velmora
