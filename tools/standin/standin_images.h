#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::standin {

// The restaurant pictures of the stand-in: uploads kept in memory, the cover and logo choices, and
// the pictures served back under "/v1/media/{id}".
class StandinImages
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    // The most pictures of one kind ("ITEM", "COVER", "LOGO") a restaurant may upload; the next is
    // refused with TOO_MANY_IMAGES.
    static constexpr int maxPerKind = 40;

    void install(test::FakePlatform& platform, UserOf userOf);
    // The address of the restaurant's logo (or cover), or null without one.
    QJsonValue pictureUrl(const QString& organizationId, bool logo) const;

private:
    struct Image
    {
        QByteArray bytes;
        QByteArray contentType;
        QString kind;
    };
    QHash<QString, Image> m_images;                // id -> picture
    QHash<QString, QString> m_covers, m_logos;     // restaurant id -> image id
    QHash<QString, QHash<QString, int>> m_uploads; // restaurant id -> kind -> pictures uploaded
    int m_next = 1;
};

// The "file" part of a multipart/form-data body: its file name, content and type; empty when the
// body has none.
struct MultipartFile
{
    QString filename;
    QByteArray bytes;
};
MultipartFile multipartFile(const QByteArray& contentType, const QByteArray& body);

// One part of a multipart/form-data body: its name, its file name (files only) and its content.
struct MultipartPart
{
    QString name;
    std::optional<QString> filename;
    QByteArray bytes;
};
// Every part of the body, in order; empty when the body cannot be read as parts.
QList<MultipartPart> multipartParts(const QByteArray& contentType, const QByteArray& body);

} // namespace velmora::standin
