#pragma once

#include "velmora_foundation/core/images/image_error.h"
#include "velmora_foundation/core/images/uploaded_image.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class ApiClient;
class ApiException;

// The restaurant's images on the platform: menu item photos, the cover and the logo. An image is
// uploaded as a file first; records then refer to it by the id the platform gave it. Stateless.
// Every call fails with the ApiException of the client; an upload answer that is not an image
// record fails with ApiFormatError.
class ImagesApi
{
public:
    // The kinds of image the callers upload.
    static constexpr const char* kindItem = "ITEM";   // a menu item photo
    static constexpr const char* kindCover = "COVER"; // the restaurant's cover
    static constexpr const char* kindLogo = "LOGO";   // the restaurant's logo

    // `client` must outlive the API.
    explicit ImagesApi(ApiClient& client);

    // POST /organizations/{restaurantId}/images?kind={kind}, the file in the part "file". One
    // attempt bounded by the client's upload timeout, repeated once after a token refresh.
    QCoro::Task<UploadedImage> upload(QString restaurantId, QByteArray bytes, QString filename, QString kind);
    // PUT /organizations/{restaurantId}/images/cover {"imageId": id, or null to remove the cover}.
    QCoro::Task<> setCover(QString restaurantId, std::optional<QString> imageId);
    // PUT /organizations/{restaurantId}/images/logo {"imageId": id, or null to remove the logo}.
    QCoro::Task<> setLogo(QString restaurantId, std::optional<QString> imageId);

private:
    QCoro::Task<> assign(QString restaurantId, QString which, std::optional<QString> imageId);

    ApiClient& m_client;
};

// The ImageError for a failed image call, first match wins: no answer (status 0) is `network`;
// the codes "UNSUPPORTED_FILE", "FILE_TOO_LARGE" or "PAYLOAD_TOO_LARGE", and "TOO_MANY_IMAGES" give
// `unsupported`, `tooLarge` and `tooMany`; then 403 or 404 is `forbidden`; anything else `generic`.
// Callers map a failure that is not an ApiException to `generic`.
ImageError mapImageError(const ApiException& error);

} // namespace velmora
