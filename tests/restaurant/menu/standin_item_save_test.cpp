#include "tests/restaurant/menu/menu_rig.h"
#include "tests/restaurant/menu/standin_menu_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/images/image_loader.h"
#include "velmora_foundation/core/images/image_url.h"
#include "velmora_foundation/core/images/images_api.h"
#include "velmora_restaurant/menu/data/menu_api.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kRestaurant = kStandinRestaurant;

struct StandinItemSaveRig : StandinMenuRig
{
    // The platform's refusal of `body`, or none when it was stored.
    std::optional<ApiException> refusal(const QJsonObject& body)
    {
        // Only the platform's own refusals become a value. Any other exception passes through and
        // fails the test.
        try {
            run(api.create(kRestaurant, body));
        } catch (const ApiException& e) {
            return e;
        }
        return std::nullopt;
    }
};

// Text that is not valid JSON gives an empty object rather than an error, so a slip in a literal
// shows up later as a refused body.
QJsonObject standinItemSaveParse(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// A body the platform takes: a combo with an option group, a discount and a window.
QJsonObject comboBody()
{
    // Counted from the real clock so the discount has not ended whenever the test runs; a fixed
    // date would one day be refused as over.
    const QString until = QDateTime::currentDateTimeUtc().addDays(3).toString(Qt::ISODateWithMs);
    // The daily window from 22:00 to 02:00 crosses midnight. There are two components because a
    // combo with just one is refused, and the single size has no name, which is allowed only while
    // it is alone.
    return standinItemSaveParse(QStringLiteral(R"({"category": "Formules", "name": {"ar": "وجبة", "fr": "Formule"},
        "itemType": "sandwich", "sizes": [{"id": "s1", "priceMinor": 90000}],
        "optionGroups": [{"id": "g1", "name": {"fr": "Boisson"}, "min": 1, "max": 1,
                          "options": [{"id": "o1", "name": {"fr": "Soda"}, "priceMinor": 0}]}],
        "categoryI18n": {"fr": "Formules", "en": null},
        "discount": {"percent": 20, "mode": "TIMED", "from": "2026-01-01T23:00:00.000Z", "until": "%1",
                     "windows": [{"daily": {"from": "22:00", "to": "02:00"}}]},
        "availability": [{"weekdays": [5, 6]}],
        "kind": "COMBO", "components": [{"name": {"ar": "سندويتش"}, "quantity": 1},
                                        {"name": {"ar": "مشروب"}, "quantity": 2}]})")
                                    .arg(until));
}

} // namespace

class StandinItemSaveTest : public QObject
{
    Q_OBJECT

private slots:
    // Creates an item, reads it back, replaces it with a smaller body and reads it again, then
    // tries the same replacement on an id that does not exist.
    void keepsACreatedItemAndItsEdits()
    {
        StandinItemSaveRig rig;
        QVERIFY(rig.signIn());
        // Inside the discount's evening window, Algiers time.
        const QTimeZone algiers("Africa/Algiers");
        // The date is taken in Algiers, not UTC: at 23:30 UTC it is already the next day there.
        // 23:00 lies between 22:00 and 02:00, so the discount applies.
        const QDateTime evening(QDateTime::currentDateTimeUtc().toTimeZone(algiers).date(), QTime(23, 0), algiers);
        // The lambda holds its own copy of the time, so the platform's clock stands still for the
        // whole test.
        rig.standin.setMenuClock([evening] { return evening.toUTC(); });
        const MenuItem created = rig.run(rig.api.create(kRestaurant, comboBody()));
        QVERIFY(created.id.startsWith("itm_"));
        QVERIFY(created.isCombo());
        QCOMPARE(created.components.size(), 2);
        QCOMPARE(created.categoryLabel(u"fr"), "Formules");
        // The full 20 percent, since the fixed clock is inside the daily window.
        QCOMPARE(created.discountPercentNow, 20);

        QList<MenuItem> items = rig.run(rig.api.items(kRestaurant));
        // A new item goes to the end of the menu.
        QCOMPARE(items.last().id, created.id);
        QCOMPARE(items.last().optionGroups.first().options.first().id, "o1");

        // A replacement drops what it no longer carries.
        QJsonObject edit = comboBody();
        for (const char* key : {"discount", "availability", "components", "categoryI18n"})
            edit.remove(key);
        // The kind changes together with the removed components, as a combo needs at least two.
        edit.insert("kind", "ITEM");
        // Sends the current place back, as the check below expects the item to be last still.
        edit.insert("position", created.position);
        const MenuItem updated = rig.run(rig.api.update(kRestaurant, created.id, edit));
        QVERIFY(!updated.isCombo() && !updated.discount && updated.availability.isEmpty());
        // The clock has not moved, so the zero comes from the dropped discount and not from a
        // closed window.
        QCOMPARE(updated.discountPercentNow, 0);
        // The section keeps its translation.
        QCOMPARE(updated.categoryLabel(u"fr"), "Formules");
        items = rig.run(rig.api.items(kRestaurant));
        // Comparing the whole item shows that the answer to the update is what was stored.
        QCOMPARE(items.last(), updated);

        try {
            rig.run(rig.api.update(kRestaurant, "itm_none", edit));
            // Reached only if the update returns normally, so a missing exception cannot pass
            // unnoticed.
            QFAIL("updated");
        } catch (const ApiException& e) {
            QCOMPARE(e.status(), 404);
        }
    }

    // Each row replaces one member of the valid body and gives the expected error code and the
    // path of the member blamed.
    void refusesWhatThePlatformRefuses_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("field");
        // QJsonDocument reads only an object or an array at the top level, so the text is wrapped
        // in an array and taken out again: "[]" is parsed as "[[]]", whose first element is the
        // empty array.
        const auto json = [](const char* text) {
            return QJsonValue(QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0));
        };
        // A lone space counts as no category.
        QTest::newRow("no category") << "category" << QJsonValue(" ") << "VALIDATION_ERROR"
                                     << "category";
        QTest::newRow("no Arabic name") << "name" << json(R"({"fr": "x"})") << "VALIDATION_ERROR"
                                        << "name.ar";
        QTest::newRow("long name") << "name" << QJsonValue(QJsonObject{{"ar", QString(121, u'x')}})
                                   << "VALIDATION_ERROR"
                                   << "name.ar";
        QTest::newRow("no size") << "sizes" << json("[]") << "VALIDATION_ERROR"
                                 << "sizes";
        // Zero is refused as the price of a size, though the valid body has an option priced at
        // zero.
        QTest::newRow("free size") << "sizes" << json(R"([{"id": "s1", "priceMinor": 0}])") << "VALIDATION_ERROR"
                                   << "sizes[0].priceMinor";
        // With a second size each needs a name. The first has one, so the error points at index 1.
        QTest::newRow("unnamed second size")
            << "sizes" << json(R"([{"id": "s1", "priceMinor": 5, "name": {"ar": "a"}}, {"id": "s2", "priceMinor": 5}])")
            << "VALIDATION_ERROR"
            << "sizes[1].name";
        QTest::newRow("group limits") << "optionGroups" << json(R"([{"id": "g", "name": {"ar": "g"}, "min": 2, "max": 1,
                                                   "options": [{"id": "o", "name": {"ar": "o"}, "priceMinor": 0}]}])")
                                      << "VALIDATION_ERROR"
                                      << "optionGroups[0].max";
        // The body stays a COMBO, so one component is too few.
        QTest::newRow("one component") << "components" << json(R"([{"name": {"ar": "a"}, "quantity": 1}])")
                                       << "VALIDATION_ERROR"
                                       << "components";
        QTest::newRow("discount 95") << "discount" << json(R"({"percent": 95, "mode": "PERMANENT"})")
                                     << "VALIDATION_ERROR"
                                     << "discount.percent";
        // The period is in order, from January to February 2020; it is refused because its end has
        // passed.
        QTest::newRow("discount over") << "discount"
                                       << json(R"({"percent": 5, "mode": "TIMED", "from": "2020-01-01T00:00:00.000Z",
                                                   "until": "2020-02-01T00:00:00.000Z"})")
                                       << "VALIDATION_ERROR"
                                       << "discount.until";
        // Equal times are refused, while a window whose end is earlier than its start is taken as
        // crossing midnight.
        QTest::newRow("same times") << "availability" << json(R"([{"daily": {"from": "10:00", "to": "10:00"}}])")
                                    << "VALIDATION_ERROR"
                                    << "availability[0].daily";
        QTest::newRow("unknown type") << "itemType" << QJsonValue("spaceship") << "VALIDATION_ERROR"
                                      << "itemType";
        QJsonArray photos;
        for (int i = 0; i < 11; ++i)
            photos.append(QStringLiteral("/v1/media/img_%1").arg(i));
        // This refusal has its own code, and the empty field tells the test not to check a path.
        QTest::newRow("eleven photos") << "images" << QJsonValue(photos) << "TOO_MANY_IMAGES"
                                       << "";
    }

    void refusesWhatThePlatformRefuses()
    {
        QFETCH(QString, member);
        QFETCH(QJsonValue, value);
        QFETCH(QString, code);
        QFETCH(QString, field);
        StandinItemSaveRig rig;
        QVERIFY(rig.signIn());
        QJsonObject body = comboBody();
        // Inserting under an existing key replaces its value; the rest of the body stays valid.
        body.insert(member, value);
        const std::optional<ApiException> refused = rig.refusal(body);
        QVERIFY(refused);
        QCOMPARE(refused->status(), 400);
        QCOMPARE(refused->code(), code);
        QVERIFY(!refused->message().isEmpty());
        if (!field.isEmpty())
            QCOMPARE(refused->details().value_or(QJsonObject{}).value("field").toString(), field);
        // The starting menu has 40 items, so an unchanged count shows that the refused body was
        // not stored.
        QCOMPARE(rig.standin.menuItems(kRestaurant).size(), 40);
    }

    // Follows a photo all the way round: encoded in memory, uploaded, named in a new item, then
    // loaded from the address that item carries.
    void servesAnUploadedPhoto()
    {
        StandinItemSaveRig rig;
        QVERIFY(rig.signIn());
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const UploadedImage uploaded =
            rig.run(rig.api.images().upload(kRestaurant, bytes, "dish.png", QString::fromLatin1(ImagesApi::kindItem)));
        QJsonObject body = comboBody();
        body.insert("images", QJsonArray{uploaded.url});
        const MenuItem created = rig.run(rig.api.create(kRestaurant, body));
        ImageLoader loader({});
        const QImage served = rig.run(loader.load(QUrl(imageUrl(rig.standin.baseUrl(), created.images.first()))));
        QVERIFY(!served.isNull());
        // The centre is worked out from the served size, not from 64, and a picture of one colour
        // has the same centre at any scale.
        QCOMPARE(QColor(served.pixel(served.width() / 2, served.height() / 2)), QColor(Qt::red));
    }
};

QTEST_MAIN(StandinItemSaveTest)
#include "standin_item_save_test.moc"
