#include "velmora_foundation/core/images/uploaded_image.h"

#include <QJsonValue>

namespace velmora {

std::optional<UploadedImage> UploadedImage::fromJson(const QJsonObject& json)
{
    const QJsonValue id = json.value(QLatin1String("id"));
    const QJsonValue url = json.value(QLatin1String("url"));
    const QJsonValue kind = json.value(QLatin1String("kind"));
    if (!id.isString() || !url.isString())
        return std::nullopt;
    // A null "kind" counts as absent: the server may write every member of the record.
    if (!kind.isUndefined() && !kind.isNull() && !kind.isString())
        return std::nullopt;
    return UploadedImage{id.toString(), url.toString()};
}

} // namespace velmora
