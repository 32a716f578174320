#pragma once

#include <QString>

namespace velmora {

// The absolute address of an image the platform refers to by `path`. An address that begins with
// "http://" or "https://" stays as it is; anything else is a path on the API server's host: the
// origin of `apiBase` (scheme, host and port, never its path, so a base ending in "/v1" serves
// images from the host's root), then "/" when the path does not start with one, then the path.
QString imageUrl(const QString& apiBase, const QString& path);

} // namespace velmora
