/*
 * Drives the image upload and assignment calls over a real ApiClient against a fake server, then
 * checks the two helpers mapImageError and imageUrl without any network. A networked test builds a
 * fresh rig, registers the server's response, starts the call, and waits with VM_AWAIT before it
 * reads the outcome and the requests the server recorded. The response must be registered before
 * the call starts. Expected failures are turned into an ImageError by imageErrorOf, so those tests
 * compare what a screen would show rather than raw statuses.
 */
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "tests/support/settle.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/images/image_url.h"
#include "velmora_foundation/core/images/images_api.h"

#include <QJsonDocument>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Negative, so these two can share the int status column of the test data with real HTTP statuses
// and never collide with one.
constexpr int kImagesApiHold = -1;
constexpr int kImagesApiCloseMidway = -2;

// A held response ends when the client gives up on it, so the limits are cut to fractions of a
// second; with long ones the time-out tests would stall the run.
ApiClient::Timing imagesApiFastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 300ms;
    timing.uploadTimeout = 400ms;
    // Two delays are set for repeating reads, yet the POST and PUT tests below still expect a
    // single request when the network fails.
    timing.readRetryDelays = {50ms, 50ms};
    return timing;
}

// The images API over a real client against the fake platform, signed in.
struct ImagesApiRig : PlatformRig
{
    // The PlatformRig base is built before this member, so client already exists when the API is
    // bound to it.
    ImagesApi api{client};

    // Signing in here gives the requests their token: the tests look for "Bearer A1", which comes
    // from this first token.
    ImagesApiRig() : PlatformRig(imagesApiFastTiming()) { signIn(Tokens{"A1", "R1"}); }
};

// Turns a data row into a server response. The two negative values are tested first because their
// rows also carry an empty code and would otherwise be sent as statuses -1 and -2. After that, 413
// with "PAYLOAD_TOO_LARGE" gives an error body, and 413 with "" gives an empty one.
FakeResponse answer(int status, const QString& code)
{
    if (status == kImagesApiHold)
        return FakeResponse::hold();
    if (status == kImagesApiCloseMidway)
        return FakeResponse::closeMidway();
    // With no body there is no code from the server to go by, so the mapping has to rest on the
    // status.
    if (code.isEmpty())
        return FakeResponse::empty(status);
    return FakeResponse::error(status, code, QStringLiteral("refused"));
}

// The ImageError a failed call ends in, as a screen would map it.
template <class T> std::optional<ImageError> imageErrorOf(const std::shared_ptr<Outcome<T>>& outcome)
{
    // The word template is required because the type of outcome depends on T; without it the
    // compiler would read the < as a comparison.
    if (const auto api = outcome->template errorAs<ApiException>())
        return mapImageError(*api);
    return std::nullopt;
}

} // namespace

class ImagesApiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void uploadSendsTheFileAndReadsTheImage()
    {
        ImagesApiRig rig;
        rig.server.on(
            "POST", "/organizations/{id}/images",
            FakeResponse::json(201, QJsonObject{{"id", "img-9"}, {"url", "/media/img-9.webp"}, {"kind", "ITEM"}}));
        // The length is passed because the data holds a zero byte: read as a C string it would
        // stop after the 8 bytes before \0, and the remaining 8 would go untested.
        const QByteArray bytes("\x89PNG\r\n\x1a\n\0\1binary", 16);
        auto call = start(rig.api.upload("rest-7", bytes, "plat du jour.png", ImagesApi::kindItem));
        VM_AWAIT(call);
        QVERIFY2(!call->error, "the upload failed");
        // The url is expected just as the server sent it, still relative; making a full address of
        // it is the work of imageUrl, tested further down.
        QCOMPARE(*call->value, (UploadedImage{"img-9", "/media/img-9.webp"}));

        const auto sent = rig.server.requests("POST", "/organizations/rest-7/images");
        QCOMPARE(sent.size(), 1);
        // The kind travels in the query, apart from the multipart body that carries the file.
        QCOMPARE(sent[0].query.query(), "kind=ITEM");
        QCOMPARE(sent[0].header("Authorization"), "Bearer A1");
        // Just the start is compared, since the boundary text that follows is not fixed by the
        // test.
        QVERIFY(sent[0].header("Content-Type").startsWith("multipart/form-data; boundary="));
        QVERIFY(sent[0].body.contains("name=\"file\"; filename=\"plat du jour.png\""));
        // Finding the same bytes, zero byte included, shows that the file is sent raw and not as
        // base64 or cut short.
        QVERIFY(sent[0].body.contains(bytes));
    }

    void uploadKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("cover") << QString::fromLatin1(ImagesApi::kindCover);
        QTest::newRow("logo") << QString::fromLatin1(ImagesApi::kindLogo);
        // Whatever a caller passes stays inside the one query value.
        QTest::newRow("text with query characters") << "LOGO&x=1#y";
    }
    void uploadKinds()
    {
        QFETCH(QString, kind);
        ImagesApiRig rig;
        rig.server.on("POST", "/organizations/{id}/images",
                      FakeResponse::json(QJsonObject{{"id", "i"}, {"url", "https://cdn.example/i.png"}}));
        auto call = start(rig.api.upload("r1", "x", "a.png", kind));
        VM_AWAIT(call);
        QVERIFY(!call->error);
        const auto sent = rig.server.requests("POST", "/organizations/r1/images");
        QCOMPARE(sent.size(), 1);
        // The whole decoded list is compared, not just the value of kind. Unescaped, "LOGO&x=1#y"
        // would give kind=LOGO and a second pair x=1, while "#y" would be lost as a fragment.
        QCOMPARE(sent[0].query.queryItems(QUrl::FullyDecoded), (QList<QPair<QString, QString>>{{"kind", kind}}));
    }

    // The upload's answer must be an image record; anything else is a format error, not an
    // ApiException (the server answered, but not as agreed).
    void uploadAnswerShape_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("id, url and kind") << QByteArray(R"({"id":"1","url":"/u","kind":"LOGO"})") << true;
        QTest::newRow("no kind") << QByteArray(R"({"id":"1","url":"/u"})") << true;
        // A null kind counts as an absent one, whereas a null url, below, is refused.
        QTest::newRow("null kind") << QByteArray(R"({"id":"1","url":"/u","kind":null})") << true;
        // The reader checks that the texts are there and are texts, not that they hold anything.
        QTest::newRow("empty texts") << QByteArray(R"({"id":"","url":""})") << true;
        QTest::newRow("no id") << QByteArray(R"({"url":"/u"})") << false;
        // A number is not converted to text: 1 is refused where "1" passes.
        QTest::newRow("numeric id") << QByteArray(R"({"id":1,"url":"/u"})") << false;
        QTest::newRow("null url") << QByteArray(R"({"id":"1","url":null})") << false;
        // An optional field still has to be of the right type once it is present.
        QTest::newRow("kind not a text") << QByteArray(R"({"id":"1","url":"/u","kind":3})") << false;
        // The top level must be the object itself; a list is refused even though its one element
        // would pass.
        QTest::newRow("a list") << QByteArray(R"([{"id":"1","url":"/u"}])") << false;
    }
    void uploadAnswerShape()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        ImagesApiRig rig;
        rig.server.on("POST", "/organizations/{id}/images", FakeResponse::raw(200, body, "application/json"));
        auto call = start(rig.api.upload("r1", "x", "a.png", ImagesApi::kindItem));
        VM_AWAIT(call);
        QCOMPARE(!call->error, accepted);
        if (!accepted) {
            // The status was 200, so a bad body must not look like a refusal by the server; the
            // next check makes sure that it still ends in a standard exception.
            QVERIFY(!call->errorAs<ApiException>());
            QVERIFY(call->errorAs<std::exception>());
        }
    }

    // Failed uploads as the server or the network end them, and the error the screens show.
    void uploadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<ImageError>("expected");
        QTest::newRow("413 PAYLOAD_TOO_LARGE") << 413 << "PAYLOAD_TOO_LARGE" << ImageError::tooLarge;
        // The status 413 does not mean tooLarge by itself; the code decides, as the row above
        // shows with the same status.
        QTest::newRow("413 without a code") << 413 << "" << ImageError::generic;
        QTest::newRow("422 FILE_TOO_LARGE") << 422 << "FILE_TOO_LARGE" << ImageError::tooLarge;
        QTest::newRow("400 UNSUPPORTED_FILE") << 400 << "UNSUPPORTED_FILE" << ImageError::unsupported;
        QTest::newRow("404 TOO_MANY_IMAGES") << 404 << "TOO_MANY_IMAGES" << ImageError::tooMany;
        QTest::newRow("403 FORBIDDEN") << 403 << "FORBIDDEN" << ImageError::forbidden;
        // With no code to go by, 404 shows the same error as 403.
        QTest::newRow("404 without a code") << 404 << "" << ImageError::forbidden;
        QTest::newRow("500") << 500 << "INTERNAL" << ImageError::generic;
        // The server never answers here, so the call ends by the client's own time limit.
        QTest::newRow("time-out") << kImagesApiHold << "" << ImageError::network;
        QTest::newRow("connection closed") << kImagesApiCloseMidway << "" << ImageError::network;
    }
    void uploadFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(ImageError, expected);
        ImagesApiRig rig;
        rig.server.on("POST", "/organizations/{id}/images", answer(status, code));
        auto call = start(rig.api.upload("r1", "x", "a.png", ImagesApi::kindItem));
        VM_AWAIT(call);
        QCOMPARE(imageErrorOf(call), expected);
        // One attempt only, whatever went wrong.
        QCOMPARE(rig.server.count("POST", "/organizations/r1/images"), 1);
    }

    void assignCoverAndLogo_data()
    {
        QTest::addColumn<QString>("which");
        // An empty optional asks for removal and must arrive as an explicit JSON null, not as a
        // missing field.
        QTest::addColumn<std::optional<QString>>("imageId");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("set cover") << "cover" << std::optional<QString>("img-1")
                                   << QByteArray(R"({"imageId":"img-1"})");
        QTest::newRow("remove cover") << "cover" << std::optional<QString>() << QByteArray(R"({"imageId":null})");
        QTest::newRow("set logo") << "logo" << std::optional<QString>("img-2") << QByteArray(R"({"imageId":"img-2"})");
        QTest::newRow("remove logo") << "logo" << std::optional<QString>() << QByteArray(R"({"imageId":null})");
    }
    void assignCoverAndLogo()
    {
        QFETCH(QString, which);
        QFETCH(std::optional<QString>, imageId);
        QFETCH(QByteArray, body);
        ImagesApiRig rig;
        // The answer's body is ignored, whatever it holds.
        rig.server.on("PUT", "/organizations/{id}/images/{which}", FakeResponse::json(QJsonObject{{"ok", true}}));
        // The same word picks the method and, below, the path that is searched, so a setter that
        // wrote to the other path would leave no request to find.
        auto call =
            which == u"cover" ? start(rig.api.setCover("rest-7", imageId)) : start(rig.api.setLogo("rest-7", imageId));
        VM_AWAIT(call);
        QVERIFY(!call->error);
        const auto sent = rig.server.requests("PUT", "/organizations/rest-7/images/" + which);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].header("Authorization"), "Bearer A1");
        // Both sides are compared as parsed objects, so spacing in the sent JSON does not matter.
        QCOMPARE(sent[0].json(), QJsonDocument::fromJson(body).object());
    }

    void assignIsNotRepeatedAfterANetworkFailure()
    {
        ImagesApiRig rig;
        // Holding the response leaves the client unable to tell whether the assignment was carried
        // out, the case in which sending it again could apply it twice.
        rig.server.on("PUT", "/organizations/{id}/images/cover", FakeResponse::hold());
        auto call = start(rig.api.setCover("r1", QString("img-1")));
        VM_AWAIT(call);
        QCOMPARE(imageErrorOf(call), ImageError::network);
        QVERIFY(waitUntilIdle(rig.client)); // a wrong retry would still be under way
        QCOMPARE(rig.server.count("PUT", "/organizations/r1/images/cover"), 1);
    }

    void assignFailureMapsLikeUploads()
    {
        ImagesApiRig rig;
        // NOT_OWNER has no meaning of its own in the mapping, so the status 403 decides.
        rig.server.on("PUT", "/organizations/{id}/images/logo", FakeResponse::error(403, "NOT_OWNER"));
        auto call = start(rig.api.setLogo("r1", std::nullopt));
        VM_AWAIT(call);
        QCOMPARE(imageErrorOf(call), ImageError::forbidden);
    }

    // The mapping's order: no answer first, then the codes, then 403 and 404, else generic.
    void mapImageErrorOrder_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<ImageError>("expected");
        QTest::newRow("network") << 0 << "NETWORK" << ImageError::network;
        QTest::newRow("refresh unavailable") << 0 << "REFRESH_UNAVAILABLE" << ImageError::network;
        // The code alone would give tooMany, but status 0 stands for no answer and is looked at
        // first.
        QTest::newRow("status 0 beats a code") << 0 << "TOO_MANY_IMAGES" << ImageError::network;
        // A known code wins over the status: 403 alone would give forbidden.
        QTest::newRow("unsupported on 403") << 403 << "UNSUPPORTED_FILE" << ImageError::unsupported;
        QTest::newRow("file too large on 404") << 404 << "FILE_TOO_LARGE" << ImageError::tooLarge;
        QTest::newRow("payload too large") << 413 << "PAYLOAD_TOO_LARGE" << ImageError::tooLarge;
        QTest::newRow("too many on 404") << 404 << "TOO_MANY_IMAGES" << ImageError::tooMany;
        QTest::newRow("403 other code") << 403 << "PLAN_FEATURE_LOCKED" << ImageError::forbidden;
        // An unknown code falls through to the status, and 404 then gives forbidden.
        QTest::newRow("404 HTTP_404") << 404 << "HTTP_404" << ImageError::forbidden;
        // 413 is not among the statuses that decide by themselves, so an unknown code leaves it
        // generic.
        QTest::newRow("413 HTTP_413") << 413 << "HTTP_413" << ImageError::generic;
        QTest::newRow("401") << 401 << "UNAUTHORIZED" << ImageError::generic;
        // The comparison is case-sensitive, and 400 has no fallback of its own.
        QTest::newRow("codes match exactly") << 400 << "unsupported_file" << ImageError::generic;
        QTest::newRow("503") << 503 << "HTTP_503" << ImageError::generic;
    }
    void mapImageErrorOrder()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(ImageError, expected);
        QCOMPARE(mapImageError(ApiException(status, code)), expected);
    }

    void imageUrlCases_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // The base lends its scheme, host and port; its own path is replaced, so /v1 must not
        // appear in the result.
        QTest::newRow("path with slash drops /v1") << "http://localhost:4000/v1"
                                                   << "/media/a.png"
                                                   << "http://localhost:4000/media/a.png";
        QTest::newRow("path without slash") << "http://localhost:4000/v1"
                                            << "media/a.png"
                                            << "http://localhost:4000/media/a.png";
        QTest::newRow("https without port") << "https://api.velmora.dz/v1"
                                            << "/i/1.webp"
                                            << "https://api.velmora.dz/i/1.webp";
        // The whole base path goes, here both /api and /v2, while the port 8443 stays.
        QTest::newRow("deeper base path") << "https://api.velmora.dz:8443/api/v2"
                                          << "x.jpg"
                                          << "https://api.velmora.dz:8443/x.jpg";
        QTest::newRow("base without path") << "http://127.0.0.1:4000"
                                           << "/a.png"
                                           << "http://127.0.0.1:4000/a.png";
        // An address that is already complete is returned untouched, query included, and the base
        // plays no part.
        QTest::newRow("absolute https stays") << "http://localhost:4000/v1"
                                              << "https://cdn.example/a.png?s=2"
                                              << "https://cdn.example/a.png?s=2";
        QTest::newRow("absolute http stays") << "https://api.velmora.dz/v1"
                                             << "http://cdn.example/a.png"
                                             << "http://cdn.example/a.png";
        // The question mark must survive as a separator; escaped to %3F it would become part of
        // the file name.
        QTest::newRow("query kept in a path") << "http://localhost:4000/v1"
                                              << "/img?id=3"
                                              << "http://localhost:4000/img?id=3";
        // Just http and https count as complete addresses, so anything else is appended to the
        // host after a slash.
        QTest::newRow("other scheme is a path") << "http://localhost:4000/v1"
                                                << "ftp://x/a.png"
                                                << "http://localhost:4000/ftp://x/a.png";
        // An empty path gives the root of the host, not an empty text, so a caller cannot detect a
        // missing image from the result.
        QTest::newRow("empty path") << "http://localhost:4000/v1"
                                    << ""
                                    << "http://localhost:4000/";
    }
    void imageUrlCases()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(imageUrl(base, path), expected);
    }
};

QTEST_GUILESS_MAIN(ImagesApiTest)
#include "images_api_test.moc"
