#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// An image the platform has stored: the id the restaurant's records refer to it by, and its address.
struct UploadedImage
{
    QString id;
    QString url; // absolute, or a path on the API server's host (see imageUrl())

    // Reads the answer of an upload: "id" and "url" are required texts, "kind" must be a text when
    // present (it is not kept). None when the answer is not like that.
    static std::optional<UploadedImage> fromJson(const QJsonObject& json);

    bool operator==(const UploadedImage&) const = default;
};

} // namespace velmora
