/*
 * Runs the Standin service within the test program and checks its map tiles and geocoding over
 * HTTP. init() starts a new service for each test and signs in to it; get() then sends requests
 * with that token, or without it, and returns the outcome as an Answer. Tiles are also compared
 * with what StandinMap draws when called directly.
 */
#include "tests/support/standin_rig.h"
#include "tools/standin/standin.h"
#include "tools/standin/standin_map.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

using namespace velmora;

class StandinMapTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<standin::Standin> m_standin;
    QNetworkAccessManager m_network;
    // Belongs to the service now running, so init() fetches a new one each time.
    QByteArray m_token;

    // Copied out of the reply, so it stays valid after the reply is deleted. The status is 0 when
    // no HTTP answer came.
    struct Answer
    {
        int status{0};
        QByteArray body;
        QByteArray contentType;
        // A body that is not a JSON object gives an empty one, so its fields read as undefined.
        QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    };

    // Blocks until the reply is finished, for ten seconds at most, while the event loop keeps
    // running.
    Answer get(const QString& path, const QUrlQuery& query = {}, bool signedIn = true)
    {
        QUrl url(m_standin->baseUrl() + path);
        url.setQuery(query);
        QNetworkRequest request(url);
        if (signedIn && !m_token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + m_token);
        std::unique_ptr<QNetworkReply> reply(m_network.get(request));
        QSignalSpy done(reply.get(), &QNetworkReply::finished);
        // A reply that had already finished would not signal again, and the wait would run its
        // full time.
        if (!reply->isFinished())
            done.wait(10000);
        return Answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                      reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
    }

    // The part of the image's pixels that have exactly this colour (land, sea).
    static double share(const QImage& image, const QColor& color)
    {
        // Just exact matches count, so blended pixels along edges are left out. Of the 65536
        // pixels in a tile, a share above 0.4 means at least 26215.
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == color;
        }
        return double(count) / (image.width() * image.height());
    }

    static QUrlQuery query(std::initializer_list<std::pair<QString, QString>> items)
    {
        QUrlQuery q;
        // addQueryItem() expects values that are already encoded: "Sétif" goes in as "S%C3%A9tif".
        for (const auto& [name, value] : items)
            q.addQueryItem(name, QString::fromUtf8(QUrl::toPercentEncoding(value)));
        return q;
    }

private Q_SLOTS:
    // Qt Test calls this before each test and each data row, so nothing carries over in the
    // service.
    void init()
    {
        m_standin = std::make_unique<standin::Standin>(0, nullptr, test::kTestPinIterations);
        m_token = test::staffSignIn(m_standin->baseUrl()).value("accessToken").toString().toUtf8();
        QVERIFY(!m_token.isEmpty());
    }
    void cleanup() { m_standin.reset(); }

    void tilesArePngsForEveryone()
    {
        const Answer tile = get("/map-tiles/13/4219/3211.png", {}, false);
        QCOMPARE(tile.status, 200);
        QCOMPARE(tile.contentType, QByteArray("image/png"));
        const QImage image = QImage::fromData(tile.body, "PNG");
        QCOMPARE(image.size(), QSize(256, 256));
        // The same tile every time; land over Sétif, sea north of Algiers.
        QCOMPARE(standin::StandinMap::tilePng(13, 4219, 3211), tile.body);
        QVERIFY(share(image, QColor(0xF2, 0xEF, 0xE9)) > 0.4);
        // Column 130 of the 256 at zoom 8 covers about 2.8 to 4.2 degrees east.
        QVERIFY(share(standin::StandinMap::drawTile(8, 130, 98), QColor(0xAA, 0xD3, 0xDF)) > 0.9);

        // One fault each: zoom 19, column 32 where zoom 5 ends at 31, a negative row, another file
        // type, and a zoom that is no number.
        for (const char* path : {"/map-tiles/19/0/0.png", "/map-tiles/5/32/0.png", "/map-tiles/5/0/-1.png",
                                 "/map-tiles/5/0/0.jpg", "/map-tiles/x/0/0.png"})
            QCOMPARE(get(path).status, 404);
    }

    // The queries are well formed, so the missing token is the reason for the refusal.
    void geocodingNeedsSignIn()
    {
        QCOMPARE(get("/geocode/search", query({{"q", "Sétif"}, {"lang", "fr"}}), false).status, 401);
        QCOMPARE(get("/geocode/reverse", query({{"lat", "36.19"}, {"lng", "5.41"}, {"lang", "fr"}}), false).status,
                 401);
    }

    // `lang` sets the language of the answer, not of the query: the last row asks in Arabic and
    // gets a French text.
    void searchFindsPlacesInEveryLanguage_data()
    {
        QTest::addColumn<QString>("q");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("first");
        QTest::newRow("French without accents") << "setif"
                                                << "fr"
                                                << "Aïn El Fouara, Sétif";
        QTest::newRow("Arabic") << "سطيف"
                                << "ar"
                                << "عين الفوارة، سطيف";
        QTest::newRow("English") << "grande poste"
                                 << "en"
                                 << "Grande Poste, Algiers";
        QTest::newRow("Arabic query, French answer") << "وهران"
                                                     << "fr"
                                                     << "Front de Mer, Oran";
    }
    void searchFindsPlacesInEveryLanguage()
    {
        QFETCH(QString, q);
        QFETCH(QString, lang);
        QFETCH(QString, first);
        const Answer answer = get("/geocode/search", query({{"q", q}, {"lang", lang}}));
        QCOMPARE(answer.status, 200);
        const QJsonArray results = answer.json().value("results").toArray();
        QVERIFY(!results.isEmpty());
        QCOMPARE(results.at(0).toObject().value("text").toString(), first);
        // Coordinates have to be JSON numbers; a number written as a string would fail here.
        QVERIFY(results.at(0).toObject().value("lat").isDouble());

        // Nothing found is an empty list; a missing field would be undefined and not equal to it.
        QCOMPARE(get("/geocode/search", query({{"q", "Marseille"}, {"lang", "fr"}})).json().value("results"),
                 QJsonValue(QJsonArray()));
        // A blank query is an error, unlike one that finds nothing.
        QCOMPARE(get("/geocode/search", query({{"q", " "}, {"lang", "fr"}})).status, 400);
    }

    void reverseReadsTheNearestStreet()
    {
        const Answer setif = get("/geocode/reverse", query({{"lat", "36.19"}, {"lng", "5.4"}, {"lang", "ar"}}));
        QCOMPARE(setif.status, 200);
        const QJsonObject result = setif.json().value("result").toObject();
        QCOMPARE(result.value("text").toString(), QStringLiteral("شارع 8 ماي 1945، سطيف"));
        // The answer carries the coordinates that were asked for.
        QCOMPARE(result.value("lat").toDouble(), 36.19);
        QCOMPARE(result.value("lng").toDouble(), 5.4);

        const QJsonObject oran =
            get("/geocode/reverse", query({{"lat", "35.70"}, {"lng", "-0.63"}, {"lang", "en"}})).json();
        QCOMPARE(oran.value("result").toObject().value("text").toString(), QStringLiteral("ALN Boulevard, Oran"));
        // The open sea has no street.
        QVERIFY(get("/geocode/reverse", query({{"lat", "38.5"}, {"lng", "5.0"}, {"lang", "fr"}}))
                    .json()
                    .value("result")
                    .isNull());
        QCOMPARE(get("/geocode/reverse", query({{"lat", "north"}, {"lng", "5.0"}})).status, 400);
        // 95 is a number, but latitudes end at 90.
        QCOMPARE(get("/geocode/reverse", query({{"lat", "95"}, {"lng", "5.0"}})).status, 400);
    }
};

QTEST_MAIN(StandinMapTest)
#include "standin_map_test.moc"
