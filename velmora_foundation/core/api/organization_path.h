#pragma once

#include <QString>
#include <QStringView>

namespace velmora {

// "/organizations/{id}/{resource}": the path of one organization's resource, the id placed as a
// single encoded segment (see pathSegment). `resource` ("orders", "operations/rush") is the
// caller's own text and goes as it is.
QString organizationPath(const QString& organizationId, QStringView resource);

} // namespace velmora
