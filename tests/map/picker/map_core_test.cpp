/*
 * Checks the parts of the map picker that need neither a page nor a network: reading a place from
 * JSON, converting between coordinates, world pixels and tiles, choosing texts by language,
 * settling the address to return, and testing whether a point lies within the bounds. Nearly all
 * of it is table-driven, with a data method filling the rows and the method of the same name
 * running once for each. The tests share no state, so they can run in any order.
 */
#include "velmora_map/domain/geo_place.h"
#include "velmora_map/domain/place_rules.h"
#include "velmora_map/domain/web_mercator.h"
#include "velmora_map/l10n/map_picker_strings.h"

#include "tests/support/text_table_check.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <optional>

using namespace velmora;

// Lets the optional types serve as columns of the data tables, where values are stored and fetched
// by their metatype.
Q_DECLARE_METATYPE(std::optional<GeoPlace>)
Q_DECLARE_METATYPE(std::optional<QString>)

class MapCoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placeFromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<GeoPlace>>("expected");
        const auto place = [](double lat, double lng, const char* text) {
            return std::optional<GeoPlace>(GeoPlace{lat, lng, QString::fromUtf8(text)});
        };
        QTest::newRow("place") << QByteArray(R"({"lat": 36.1898, "lng": 5.4108, "text": "Sétif"})")
                               << place(36.1898, 5.4108, "Sétif");
        // Whole JSON numbers are accepted for coordinates; a fraction is not required.
        QTest::newRow("whole numbers") << QByteArray(R"({"lat": 36, "lng": 5, "text": "x y"})") << place(36, 5, "x y");
        QTest::newRow("extra members") << QByteArray(R"({"lat": 1, "lng": 2, "text": "a", "id": 4})")
                                       << place(1, 2, "a");
        // An empty text refuses the whole place, just as a missing one does, so a place that was
        // read has something to show.
        QTest::newRow("empty text") << QByteArray(R"({"lat": 1, "lng": 2, "text": ""})") << std::optional<GeoPlace>();
        QTest::newRow("no text") << QByteArray(R"({"lat": 1, "lng": 2})") << std::optional<GeoPlace>();
        QTest::newRow("text not a text") << QByteArray(R"({"lat": 1, "lng": 2, "text": 7})")
                                         << std::optional<GeoPlace>();
        // A number written as a text is not converted: "36.1" refuses the place instead of giving
        // 36.1.
        QTest::newRow("lat as text") << QByteArray(R"({"lat": "36.1", "lng": 2, "text": "a"})")
                                     << std::optional<GeoPlace>();
        QTest::newRow("lng null") << QByteArray(R"({"lat": 1, "lng": null, "text": "a"})") << std::optional<GeoPlace>();
        QTest::newRow("array") << QByteArray(R"([1, 2, "a"])") << std::optional<GeoPlace>();
    }
    void placeFromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<GeoPlace>, expected);
        const QJsonDocument document = QJsonDocument::fromJson(json);
        // Asking an array document for its object would give an empty object, so without this
        // choice the array row would test {} instead of an array.
        const QJsonValue value = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        QCOMPARE(GeoPlace::tryFromJson(value), expected);
        QCOMPARE(GeoPlace::tryFromJson(QJsonValue()), std::optional<GeoPlace>());
    }

    // World pixels and tiles of known points, checked against the published tile grid.
    void projection_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPointF>("world");
        QTest::addColumn<QPoint>("tile");
        // At zoom 5 the world is 32 tiles of 256 pixels, 8192 in all. Latitude 0 and longitude 0
        // fall in the middle, at 4096, and 4096 / 256 gives tile 16.
        QTest::newRow("origin z5") << 0.0 << 0.0 << 5 << QPointF(4096, 4096) << QPoint(16, 16);
        QTest::newRow("north-west corner") << 85.051128779806592 << -180.0 << 5 << QPointF(0, 0) << QPoint(0, 0);
        QTest::newRow("beyond the pole clamps") << 89.9 << 0.0 << 5 << QPointF(4096, 0) << QPoint(16, 0);
        // Pixel 8192 divided by 256 would be row 32, one past the end, so the row is held at 31.
        QTest::newRow("south pole clamps to last row") << -90.0 << 0.0 << 5 << QPointF(4096, 8192) << QPoint(16, 31);
        // The antimeridian belongs to the west edge: 180 is treated as -180 and gives x 0, not
        // 8192.
        QTest::newRow("180 east wraps to west") << 0.0 << 180.0 << 5 << QPointF(0, 4096) << QPoint(0, 16);
        // 190 is the same meridian as -170, which lies 10 degrees east of the left edge: 10 / 360
        // * 8192 is about 227.6 pixels, still in column 0.
        QTest::newRow("longitude past 180 wraps")
            << 0.0 << 190.0 << 5 << QPointF(10.0 / 360 * 8192, 4096) << QPoint(0, 16);
        QTest::newRow("Sétif z13") << 36.1898 << 5.4108 << 13 << QPointF(1080096.2, 822153.3) << QPoint(4219, 3211);
        // Four zoom levels deeper, each pixel coordinate is 16 times the one in the row above:
        // 1080096.2 becomes about 17281539.
        QTest::newRow("Sétif z17") << 36.1898 << 5.4108 << 17 << QPointF(17281539.1, 13154453.2)
                                   << QPoint(67506, 51384);
        // A negative longitude lands left of the middle of the world, which is 33554432 at zoom
        // 18.
        QTest::newRow("Oran z18 west of Greenwich")
            << 35.6987 << -0.6349 << 18 << QPointF(33436078.1, 26421986.4) << QPoint(130609, 103210);
    }
    void projection()
    {
        QFETCH(double, lat);
        QFETCH(double, lng);
        QFETCH(int, zoom);
        QFETCH(QPointF, world);
        QFETCH(QPoint, tile);
        const QPointF actual = WebMercator::toWorld({lat, lng}, zoom);
        // The expected pixels are rounded to a tenth at best, so a difference below one pixel
        // passes. The message prints the actual point, which a bare failed condition would not
        // show.
        QVERIFY2(std::abs(actual.x() - world.x()) < 1.0 && std::abs(actual.y() - world.y()) < 1.0,
                 qPrintable(QStringLiteral("%1, %2").arg(actual.x(), 0, 'f', 1).arg(actual.y(), 0, 'f', 1)));
        QCOMPARE(WebMercator::tileAt(actual, zoom), tile);

        // Back from pixels: the same point, within a fraction of a pixel (clamped and wrapped).
        const LatLng back = WebMercator::fromWorld(actual, zoom);
        // The round trip is compared in pixels and not in degrees, because a clamped or wrapped
        // input does not come back as it went in: 190 returns as -170, and 89.9 as the maximum
        // latitude.
        const QPointF again = WebMercator::toWorld(back, zoom);
        QVERIFY(std::abs(again.x() - actual.x()) < 1e-3 && std::abs(again.y() - actual.y()) < 1e-3);
        // The range is half open, so each meridian has a single value: -180 can be returned, 180
        // cannot.
        QVERIFY(back.longitude >= -180.0 && back.longitude < 180.0);
        QVERIFY(std::abs(back.latitude) <= WebMercator::maxLatitude);
    }

    void zoomAndTileLimits_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("clamped");
        // Zooms outside 5 to 18 are pulled to the nearest end, and the limits themselves are kept.
        QTest::newRow("below") << 2 << 5;
        QTest::newRow("lowest") << 5 << 5;
        QTest::newRow("inside") << 13 << 13;
        QTest::newRow("highest") << 18 << 18;
        QTest::newRow("above") << 21 << 18;
    }
    void zoomAndTileLimits()
    {
        QFETCH(int, zoom);
        QFETCH(int, clamped);
        QCOMPARE(WebMercator::clampZoom(zoom), clamped);
        const int count = WebMercator::tileCount(clamped);
        // Columns run round the globe: one step left of column 0 is the last column, and one step
        // past the last is column 0. At zoom 5 that means -1 gives 31 and 32 gives 0.
        QCOMPARE(WebMercator::wrapTileX(-1, clamped), count - 1);
        QCOMPARE(WebMercator::wrapTileX(count, clamped), 0);
        // The two axes differ outside the world: x wraps to the last column, while y stops at row
        // 0 because nothing lies beyond the pole.
        QCOMPARE(WebMercator::tileAt(QPointF(-1, -1), clamped), QPoint(count - 1, 0));
        QCOMPARE(WebMercator::worldSize(clamped), 256.0 * count);
    }

    void stringsChooseTheLanguage()
    {
        test::verifyTextTable(MapPickerStrings::table());
        const QStringList keys{"searchHint",     "searchEmpty", "searchUnavailable", "myLocation", "locationFailed",
                               "outsideAlgeria", "confirm",     "pinText",           "credit",     "streetLabel",
                               "addressLabel",   "addressHint", "editAddress",       "resolving",  "pinFirst"};
        // Two checks are needed per key. An unknown key reads as itself, so a missing entry would
        // still add a distinct text to the set; only the lookup in the table reveals it.
        for (const char* code : {"ar", "fr", "en"}) {
            QSet<QString> seen;
            for (const QString& key : keys) {
                QVERIFY2(findText(MapPickerStrings::table(), key), qPrintable(key));
                seen.insert(MapPickerStrings::of(QString::fromLatin1(code))._t(key));
            }
            // The set drops repeats, so its size falls below the 15 keys as soon as two of them
            // share a text in this language.
            QCOMPARE(seen.size(), keys.size()); // no key left on another's text
        }
        QCOMPARE(MapPickerStrings::of(u"en")._t(u"confirm"), QStringLiteral("Confirm location"));
        QCOMPARE(MapPickerStrings::of(u"fr")._t(u"credit"), QStringLiteral("© contributeurs OpenStreetMap"));
        QCOMPARE(MapPickerStrings::of(u"ar")._t(u"pinText"), QStringLiteral("موقع محدد على الخريطة"));
        QCOMPARE(MapPickerStrings::of(u"fr")._t(u"resolving"), QStringLiteral("Lecture du nom de la rue…"));
        // Any other language is Arabic; an unknown key reads as itself.
        QCOMPARE(MapPickerStrings::of(u"de")._t(u"confirm"), QStringLiteral("تأكيد الموقع"));
        // The fallback replaces the language itself: the code reported is the one in use, not the
        // one asked for.
        QCOMPARE(MapPickerStrings::of(u"de").languageCode(), QStringLiteral("ar"));
        QCOMPARE(MapPickerStrings::of(u"en")._t(u"nope"), QStringLiteral("nope"));
    }

    void confirmedAddress_data()
    {
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<std::optional<QString>>("resolved");
        QTest::addColumn<QString>("expected");
        const std::optional<QString> none;
        const QString street = QStringLiteral("Rue Larbi Ben M'hidi, Constantine");
        // Surrounding spaces are trimmed before the address is returned.
        QTest::newRow("looked up") << none << std::optional<QString>(" " + street + " ") << street;
        QTest::newRow("typed wins") << std::optional<QString>("  12 Rue Didouche ") << std::optional<QString>(street)
                                    << QStringLiteral("12 Rue Didouche");
        // The length is taken after trimming: " ab " counts as 2 and is passed over, while 3 in
        // the next row is enough.
        QTest::newRow("typed 2 falls back to looked up")
            << std::optional<QString>(" ab ") << std::optional<QString>(street) << street;
        QTest::newRow("typed 3 kept") << std::optional<QString>("abc") << std::optional<QString>(street)
                                      << QStringLiteral("abc");
        // The looked-up address has to meet the same minimum as the typed one. When both fail, the
        // fallback text passed by the caller is used.
        QTest::newRow("both short give pinText")
            << std::optional<QString>("ab") << std::optional<QString>("xy") << QStringLiteral("PIN");
        QTest::newRow("nothing looked up") << none << none << QStringLiteral("PIN");
        QTest::newRow("typed empty, none looked up") << std::optional<QString>("") << none << QStringLiteral("PIN");
        QTest::newRow("301 cut to 300") << std::optional<QString>(QString(301, u'a')) << none << QString(300, u'a');
        // The limit does not count bytes: this letter takes two bytes in UTF-8 but one UTF-16
        // unit, so 300 of them fit.
        QTest::newRow("300 kept") << none << std::optional<QString>(QString(300, u'ب')) << QString(300, u'ب');
        // Lengths are UTF-16 code units: a character outside the BMP counts twice.
        QTest::newRow("a surrogate pair counts as two")
            << std::optional<QString>(QString::fromUtf8("🍕") + "a") << none << QString::fromUtf8("🍕") + "a";
    }
    void confirmedAddress()
    {
        QFETCH(std::optional<QString>, typed);
        QFETCH(std::optional<QString>, resolved);
        QFETCH(QString, expected);
        // PIN is a marker that none of the inputs contains, so a result of PIN can only come from
        // the fallback argument.
        QCOMPARE(PlaceRules::confirmedAddress(typed, resolved, QStringLiteral("PIN")), expected);
    }

    void algeriaBounds_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::addColumn<bool>("inside");
        QTest::newRow("Sétif") << 36.1898 << 5.4108 << true;
        // The bounds form a box from 18.9 to 37.2 in latitude and from -8.7 to 12.0 in longitude,
        // edges included. The accepted rows sit exactly on an edge, and the rows named "past" lie
        // 0.01 degrees beyond one, so a changed limit or a strict comparison fails here.
        QTest::newRow("north edge") << 37.2 << 5.0 << true;
        QTest::newRow("west edge") << 30.0 << -8.7 << true;
        QTest::newRow("south-east corner") << 18.9 << 12.0 << true;
        QTest::newRow("past north") << 37.21 << 5.0 << false;
        QTest::newRow("past west") << 30.0 << -8.71 << false;
        QTest::newRow("past south") << 18.89 << 5.0 << false;
        QTest::newRow("past east") << 30.0 << 12.01 << false;
        QTest::newRow("Marseille") << 43.2965 << 5.3698 << false;
    }
    void algeriaBounds()
    {
        QFETCH(double, lat);
        QFETCH(double, lng);
        QFETCH(bool, inside);
        QCOMPARE(PlaceRules::insideAlgeria(lat, lng), inside);
    }
};

QTEST_GUILESS_MAIN(MapCoreTest)
#include "map_core_test.moc"
