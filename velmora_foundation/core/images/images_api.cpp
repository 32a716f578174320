/*
 * Sends the image calls through ApiClient and sorts their failures into ImageError values. An
 * upload yields a record whose id can then be passed to setCover or setLogo; both go through
 * assign and differ only in the last path segment. Exceptions leave these calls uncaught, and
 * mapImageError is for whoever catches them.
 */
#include "velmora_foundation/core/images/images_api.h"

#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/form_query.h"
#include "velmora_foundation/core/api/organization_path.h"

#include <QJsonObject>
#include <QJsonValue>

namespace velmora {

ImagesApi::ImagesApi(ApiClient& client) : m_client{client} {}

QCoro::Task<UploadedImage> ImagesApi::upload(QString restaurantId, QByteArray bytes, QString filename, QString kind)
{
    // The kinds are fixed upper-case words, which encoding leaves as they are; encoding keeps any
    // other text from adding members to the query.
    const QString path = withFormQuery(organizationPath(restaurantId, u"images"), {{QStringLiteral("kind"), kind}});
    auto call = m_client.uploadFile(path, std::move(bytes), std::move(filename));
    const QJsonObject answer = co_await std::move(call);
    const std::optional<UploadedImage> image = UploadedImage::fromJson(answer);
    // An answer without both texts ends here as an exception, so a returned image has an id and a
    // url, though either may be empty.
    if (!image)
        throw ApiFormatError("the upload answer is not an image record with a text \"id\" and \"url\"");
    co_return *image;
}

QCoro::Task<> ImagesApi::setCover(QString restaurantId, std::optional<QString> imageId)
{
    // Not a coroutine itself: it hands back the task of assign, whose by-value parameters keep the
    // strings alive while the request runs.
    return assign(std::move(restaurantId), QStringLiteral("cover"), std::move(imageId));
}

QCoro::Task<> ImagesApi::setLogo(QString restaurantId, std::optional<QString> imageId)
{
    return assign(std::move(restaurantId), QStringLiteral("logo"), std::move(imageId));
}

QCoro::Task<> ImagesApi::assign(QString restaurantId, QString which, std::optional<QString> imageId)
{
    // Removal sends an explicit JSON null, so "imageId" is in the body either way.
    const QJsonObject body{{QStringLiteral("imageId"), imageId ? QJsonValue(*imageId) : QJsonValue(QJsonValue::Null)}};
    // A PUT: the client sends it once, never again after a network failure. The answer says nothing.
    const QString resource = QStringLiteral("images/") + which;
    auto call = m_client.putJson(organizationPath(restaurantId, resource), body);
    co_await std::move(call);
}

ImageError mapImageError(const ApiException& error)
{
    if (error.status() == 0)
        return ImageError::network;
    const QString& code = error.code();
    if (code == QLatin1String("UNSUPPORTED_FILE"))
        return ImageError::unsupported;
    if (code == QLatin1String("FILE_TOO_LARGE") || code == QLatin1String("PAYLOAD_TOO_LARGE"))
        return ImageError::tooLarge;
    if (code == QLatin1String("TOO_MANY_IMAGES"))
        return ImageError::tooMany;
    // Tested after the codes, so a 403 carrying "TOO_MANY_IMAGES" gives tooMany, not forbidden.
    if (error.status() == 403 || error.status() == 404)
        return ImageError::forbidden;
    return ImageError::generic;
}

} // namespace velmora
