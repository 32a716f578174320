#pragma once

#include <QString>

namespace velmora {

// Percent-encodes one path segment, so an id can never add segments, a query or a fragment to
// the path it is placed in ("a/b?c" becomes "a%2Fb%3Fc"). Throws JsonReadError for "." and "..",
// which would leave their path whatever their encoding: such an id is unreadable data.
QString pathSegment(const QString& value);

} // namespace velmora
