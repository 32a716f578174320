/*
 * Takes picture uploads, remembers which picture is a restaurant's cover or logo, and serves the
 * bytes back. An upload goes through the multipart parser, then a chain of checks, and is stored
 * under a new id; the cover and logo routes accept just ids stored that way, and pictureUrl turns
 * a choice into the address the media route answers. The route handlers hold a pointer to this
 * object, so it has to outlive the platform's use of them.
 */
#include "tools/standin/standin_images.h"

#include <QImage>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

namespace velmora::standin {

using test::FakeResponse;
using test::RecordedRequest;

namespace {

const QStringList kKinds{QStringLiteral("ITEM"), QStringLiteral("COVER"), QStringLiteral("LOGO")};

// The quoted value of `attribute` ("name", "filename") in a part's Content-Disposition.
std::optional<QString> dispositionValue(const QByteArray& head, const QByteArray& attribute)
{
    // The leading "; " keeps a search for name from matching inside filename: in `form-data;
    // name="file"; filename="a.png"` it finds "file" and not "a.png".
    const QByteArray opening = "; " + attribute + "=\"";
    const qsizetype at = head.indexOf(opening);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + opening.size();
    const qsizetype end = head.indexOf('"', start);
    if (end < 0)
        return std::nullopt;
    return QString::fromUtf8(head.mid(start, end - start));
}

} // namespace

QList<MultipartPart> multipartParts(const QByteArray& contentType, const QByteArray& body)
{
    // Yields no parts when the content type names no boundary; the value is otherwise taken from
    // the 9 characters of "boundary=" onwards, without its quotes if it has them.
    const int at = contentType.indexOf("boundary=");
    if (at < 0)
        return {};
    QByteArray boundary = contentType.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    QList<MultipartPart> parts;
    qsizetype from = body.indexOf(delimiter);
    // Each round starts on a delimiter and takes the part behind it. The closing delimiter has no
    // header block after it, so the missing blank line ends the loop. A part cut off before its
    // next delimiter is left out, while those before it are kept.
    while (from >= 0) {
        const qsizetype headStart = from + delimiter.size() + 2; // past CRLF
        const qsizetype headEnd = body.indexOf("\r\n\r\n", headStart);
        if (headEnd < 0)
            break;
        const qsizetype next = body.indexOf("\r\n" + delimiter, headEnd);
        if (next < 0)
            break;
        const QByteArray head = body.mid(headStart, headEnd - headStart);
        // The content starts after the 4 bytes of the blank line and stops before the CRLF that
        // belongs to the next delimiter, so binary data comes out without added bytes.
        parts.append({dispositionValue(head, "name").value_or(QString()), dispositionValue(head, "filename"),
                      body.mid(headEnd + 4, next - headEnd - 4)});
        // Steps over that CRLF to stand on the delimiter itself, as the first round did.
        from = next + 2;
    }
    return parts;
}

MultipartFile multipartFile(const QByteArray& contentType, const QByteArray& body)
{
    // The first part named "file" wins. Without one the bytes are empty, which the upload route
    // answers with 400.
    for (const MultipartPart& part : multipartParts(contentType, body)) {
        if (part.name == u"file")
            return {part.filename.value_or(QString()), part.bytes};
    }
    return {};
}

void StandinImages::install(test::FakePlatform& platform, UserOf userOf)
{
    platform.on("POST", "/organizations/{org}/images", [this, userOf](const RecordedRequest& r) {
        if (userOf(r.header("authorization")).isEmpty())
            return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
        const MultipartFile file = multipartFile(r.header("content-type"), r.body);
        if (file.bytes.isEmpty())
            return FakeResponse::error(400, "UNSUPPORTED_FILE", "No picture in the request");
        // Exactly 5242880 bytes still pass. The size is checked before decoding, so an oversized
        // body is never decoded.
        if (file.bytes.size() > 5 * 1024 * 1024)
            return FakeResponse::error(413, "FILE_TOO_LARGE", "Pictures are limited to 5 MB");
        const QImage picture = QImage::fromData(file.bytes);
        if (picture.isNull())
            return FakeResponse::error(400, "UNSUPPORTED_FILE", "Only JPEG, PNG and WebP pictures are accepted");
        const QString kind = r.query.queryItemValue("kind");
        // A missing kind reads as an empty string, which is not in the list, and is refused too.
        if (!kKinds.contains(kind))
            return FakeResponse::error(400, "VALIDATION_ERROR", "The kind is ITEM, COVER or LOGO");
        const QString org = r.params.value("org");
        // Counted per restaurant and kind: the 40th upload passes and the 41st is refused. The
        // count rises only after the last check, so refused uploads use up nothing.
        if (m_uploads[org].value(kind) >= maxPerKind)
            return FakeResponse::error(400, "TOO_MANY_IMAGES", "This restaurant holds the most pictures it may");
        m_uploads[org][kind] += 1;
        const QString id = QStringLiteral("img_%1").arg(m_next++);
        const QByteArray type = file.bytes.startsWith("\x89PNG") ? "image/png" : "image/jpeg";
        m_images.insert(id, Image{file.bytes, type, kind});
        QTextStream(stdout) << "standin: picture " << id << " (" << file.bytes.size() << " bytes, " << kind << ") for "
                            << r.params.value("org") << Qt::endl;
        QJsonObject answer{{"id", id}, {"url", "/v1/media/" + id}};
        if (!kind.isEmpty())
            answer.insert("kind", kind);
        return FakeResponse::json(201, answer);
    });
    for (const QString& which : {QStringLiteral("cover"), QStringLiteral("logo")}) {
        platform.on("PUT", "/organizations/{org}/images/" + which, [this, userOf, which](const RecordedRequest& r) {
            if (userOf(r.header("authorization")).isEmpty())
                return FakeResponse::error(401, "UNAUTHORIZED", "Sign in first");
            const QJsonValue imageId = r.object().value("imageId");
            auto& chosen = which == QLatin1String("cover") ? m_covers : m_logos;
            // Only an explicit null clears the choice. A body without imageId gives an undefined
            // value, which is not null, and ends in the 404 below with the choice unchanged.
            if (imageId.isNull()) {
                chosen.remove(r.params.value("org"));
            } else if (!m_images.contains(imageId.toString())) {
                return FakeResponse::error(404, "IMAGE_NOT_FOUND", "No such picture");
            } else {
                chosen.insert(r.params.value("org"), imageId.toString());
            }
            return FakeResponse::json(QJsonObject{{"ok", true}});
        });
    }
    platform.on("GET", "/media/{id}", [this](const RecordedRequest& r) {
        const auto found = m_images.constFind(r.params.value("id"));
        if (found == m_images.cend())
            return FakeResponse::error(404, "NOT_FOUND", "No such picture");
        return FakeResponse::raw(200, found->bytes, found->contentType);
    });
}

QJsonValue StandinImages::pictureUrl(const QString& organizationId, bool logo) const
{
    const auto& chosen = logo ? m_logos : m_covers;
    const auto found = chosen.constFind(organizationId);
    // A default QJsonValue is JSON null, the answer for a restaurant that has chosen nothing.
    return found == chosen.cend() ? QJsonValue() : QJsonValue("/v1/media/" + *found);
}

} // namespace velmora::standin
