#include "velmora_foundation/core/api/path_segment.h"

#include <QUrl>

namespace velmora {

QString pathSegment(const QString& value)
{
    // Unreserved characters stay; everything else, "/" "?" "#" "%" and "." segments included, is encoded.
    QByteArray encoded = QUrl::toPercentEncoding(value);
    if (encoded == "." || encoded == "..")
        encoded.replace('.', "%2E");
    return QString::fromLatin1(encoded);
}

} // namespace velmora
