// The delivery settings: the record and its JSON, the typed maximum distance, and what the page's
// controller reads and sends against the fake platform.
#include "tests/support/async_test.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/shop/data/shop_api.h"
#include "velmora_restaurant/shop/domain/delivery_settings.h"
#include "velmora_restaurant/shop/state/delivery_settings_controller.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <functional>

using namespace velmora;
using namespace velmora::test;

namespace {

using Problem = DeliverySettingsController::Problem;
using Edit = std::function<void(DeliverySettingsController&)>;

// Text parsing and JSON reading are tested by direct calls; the other tests work through a
// DeliveryRig, whose constructor signs in and registers the answers to GET and PUT. The order
// there is load, edit, save, because the load fills the form that the edits change. A test that
// needs another answer registers it on the rig's server before the load or save it is meant for.
// Results are checked from two sides: the problem and form held by the controller, and the PUT
// requests recorded by the server. Each run of a rig test builds its own rig, so nothing carries
// over between data rows.
const QString kPath = QStringLiteral("/organizations/{id}/delivery-settings");

// Malformed text ends the whole run through qFatal, so a typo in a fixture cannot pass as an empty
// object. Valid JSON that is not an object still gives an empty one.
QJsonObject parsedJson(const char* text)
{
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(QByteArray(text), &error).object();
    if (error.error != QJsonParseError::NoError)
        qFatal("bad fixture %s", text);
    return object;
}

// Delays of 5 ms keep repeated reads quick. The 3 s limit for one request lies below the 8 s waits
// in the rig, so a single request can time out before the wait gives up.
ApiClient::Timing fastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = std::chrono::seconds(3);
    timing.readRetryDelays = {std::chrono::milliseconds(5), std::chrono::milliseconds(5)};
    return timing;
}

// The controller of restaurant r-1 over the fake platform, which answers `stored` and takes every
// write.
struct DeliveryRig : PlatformRig
{
    // Declaration order matters here: the API is built over the client of the base, and the
    // controller over the API. Destruction runs the other way round, so the controller goes before
    // what it uses.
    ShopApi api{client};
    DeliverySettingsController controller{api, "r-1"};

    // Only registers answers and reads no settings, so a test can still put another answer on the
    // same route before it calls load().
    explicit DeliveryRig(const QJsonObject& stored) : PlatformRig(fastTiming())
    {
        signIn();
        server.on("GET", kPath, FakeResponse::json(stored));
        // Sends the request's own body back, so a save gets an answer in the shape of a settings
        // record. An answer of another shape would count as a failed save.
        server.on("PUT", kPath, [](const RecordedRequest& r) { return FakeResponse::json(r.object()); });
    }

    // True means that loading has ended, not that it worked: a failed read also gives true, and
    // problem() tells the two apart. False means that 8 s went by.
    bool load()
    {
        controller.load();
        return QTest::qWaitFor([this] { return !controller.loading(); }, 8000);
    }

    // Saves; true once the save was either refused locally or answered.
    bool save()
    {
        // The spy must exist before save() is called, or a signal sent during the call would be
        // lost. After a local refusal saving() is already false, so the wait ends at once without
        // any signal.
        QSignalSpy saved(&controller, &DeliverySettingsController::saved);
        controller.save();
        return QTest::qWaitFor([&] { return !saved.isEmpty() || !controller.saving(); }, 8000);
    }

    // Recorded requests are looked up by the real path with r-1, while answers are registered
    // under kPath with its {id} placeholder.
    QList<RecordedRequest> writes() const { return server.requests("PUT", "/organizations/r-1/delivery-settings"); }
};

} // namespace

// Test data columns are stored as QVariant, so addColumn and QFETCH need these types declared as
// metatypes. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(velmora::DeliverySettingsController::Problem)
Q_DECLARE_METATYPE(velmora::MaxDistance)

class DeliverySettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void theMaximumDistanceIsRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<MaxDistance>("expected");
        // A refused text and an empty one both hold no number; the second member tells them apart,
        // false here and true in the first row.
        const MaxDistance invalid{std::nullopt, false};
        QTest::newRow("empty: the platform's limit") << "  " << MaxDistance{std::nullopt, true};
        QTest::newRow("comma and blanks") << " 7,5 " << MaxDistance{7.5, true};
        QTest::newRow("Arabic digits and separator") << QString::fromUtf8("٧٫٥") << MaxDistance{7.5, true};
        QTest::newRow("the smallest") << QString::fromUtf8("٠٫١") << MaxDistance{0.1, true};
        // The upper bound is included: 100.0 passes and 100.5 below does not.
        QTest::newRow("the largest") << "100.0" << MaxDistance{100.0, true};
        QTest::newRow("zero") << "0.0" << invalid;
        QTest::newRow("two decimals") << "0.05" << invalid;
        QTest::newRow("over 100") << "100.5" << invalid;
        QTest::newRow("four digits") << "1000" << invalid;
        QTest::newRow("a lone point") << "7." << invalid;
        QTest::newRow("a leading point") << ".5" << invalid;
        QTest::newRow("with its unit") << "5 km" << invalid;
        // This is the Persian form of the digit five, a different code point from the Arabic
        // digits accepted above.
        QTest::newRow("other digits") << QString::fromUtf8("۵") << invalid;
    }
    void theMaximumDistanceIsRead()
    {
        QFETCH(QString, text);
        QFETCH(MaxDistance, expected);
        QCOMPARE(parseMaxDistanceKm(text), expected);
    }

    void theRecordIsRead()
    {
        // The 2050.9 per kilometre becomes 2050: the fraction is dropped, not rounded. The
        // feeMinor belongs to the fixed price, so beside DISTANCE it leaves no trace in the
        // pricing.
        const DeliverySettings own = DeliverySettings::fromJson(
            parsedJson(R"({"mode": "OWN", "ownPricing": {"type": "DISTANCE", "baseMinor": 15000, "perKmMinor": 2050.9,
                     "feeMinor": 99}, "handoverMode": "BY_NUMBER", "maxDistanceKm": 12.5, "location": null})"));
        QCOMPARE(own.mode, DeliveryMode::own);
        QCOMPARE(own.ownPricing, std::optional(OwnPricing::byDistance(15000, 2050)));
        QCOMPARE(own.handoverMode, HandoverMode::byNumber);
        QCOMPARE(own.maxDistanceKm, std::optional(12.5));
        QVERIFY(!own.includeDistance);

        // Unknown or missing values take their defaults.
        const DeliverySettings odd = DeliverySettings::fromJson(
            parsedJson(R"({"mode": "DRONES", "ownPricing": {"type": "PER_ITEM"}, "maxDistanceKm": null})"));
        QCOMPARE(odd.mode, DeliveryMode::none);
        // An unknown pricing type drops the pricing as a whole and does not fail the read.
        QVERIFY(!odd.ownPricing);
        QCOMPARE(odd.handoverMode, HandoverMode::receiptCode);
        QVERIFY(!odd.maxDistanceKm);

        // A value of the wrong JSON type is treated more strictly than an unknown word: a number
        // written as text makes the read throw.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, DeliverySettings::fromJson(parsedJson(R"({"maxDistanceKm": "7"})")));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, DeliverySettings::fromJson(parsedJson(
                                                    R"({"ownPricing": {"type": "FIXED", "feeMinor": "5"}})")));
    }

    // What Save sends for the settings read and the user's changes, or the problem that stops it.
    void theBodySent_data()
    {
        QTest::addColumn<QByteArray>("stored");
        // The edit is a function run on the loaded controller, so each row can make its own series
        // of setter calls.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QByteArray>("body"); // empty: nothing sent
        QTest::addColumn<Problem>("problem");
        const QByteArray none = R"({"mode": "NONE"})";
        const QByteArray fixed250 = R"({"mode": "OWN", "ownPricing": {"type": "FIXED", "feeMinor": 250},
                                        "maxDistanceKm": 10})";
        // The mode goes back to NONE last. The body then has neither pricing nor a distance key,
        // and the unreadable distance does not stop the save, since this mode does not send it.
        QTest::newRow("no delivery: no distance, no pricing") << none << Edit([](DeliverySettingsController& c) {
            c.setMode(DeliveryMode::own);
            c.setPricingType(OwnPricingType::free);
            c.setMaxKm("not a distance");
            c.setMode(DeliveryMode::none);
        }) << QByteArray(R"({"mode": "NONE", "handoverMode": "RECEIPT_CODE"})")
                                                              << Problem::none;
        // The fixed price chosen under OWN has no fee, yet it does not block the save once the
        // mode is VELMORA. The empty distance is sent as an explicit null, whereas the NONE body
        // leaves the key out.
        QTest::newRow("platform drivers, the platform's limit") << none << Edit([](DeliverySettingsController& c) {
            c.setMode(DeliveryMode::own);
            c.setPricingType(OwnPricingType::fixed);
            c.setMode(DeliveryMode::velmora);
            c.setHandover(HandoverMode::byNumber);
        }) << QByteArray(R"({"mode": "VELMORA", "handoverMode": "BY_NUMBER", "maxDistanceKm": null})")
                                                                << Problem::none;
        // 250 minor units become the text 2,50 in the form and must return as 250, so opening and
        // saving the page does not alter an amount.
        QTest::newRow("a stored fee of 2,50 DA left as it was")
            << fixed250 << Edit([](DeliverySettingsController&) {})
            << QByteArray(R"({"mode": "OWN", "ownPricing": {"type": "FIXED", "feeMinor": 250},
                              "handoverMode": "RECEIPT_CODE", "maxDistanceKm": 10})")
            << Problem::none;
        // The largest fee accepted: 1000000 x 100 = 100000000 minor units. One dinar more is
        // refused in the loop below.
        QTest::newRow("a fee of a million dinars")
            << fixed250 << Edit([](DeliverySettingsController& c) { c.setFee("1000000"); })
            << QByteArray(R"({"mode": "OWN", "ownPricing": {"type": "FIXED", "feeMinor": 100000000},
                              "handoverMode": "RECEIPT_CODE", "maxDistanceKm": 10})")
            << Problem::none;
        // Both amounts are turned into minor units, 150 into 15000 and 20,50 into 2050, while the
        // distance stays in kilometres as 7.5.
        QTest::newRow("by distance, with centimes and a typed distance")
            << none << Edit([](DeliverySettingsController& c) {
                   c.setMode(DeliveryMode::own);
                   c.setPricingType(OwnPricingType::distance);
                   c.setBase("150");
                   c.setPerKm("20,50");
                   c.setMaxKm(" 7,5 ");
               })
            << QByteArray(R"({"mode": "OWN", "ownPricing": {"type": "DISTANCE", "baseMinor": 15000,
                              "perKmMinor": 2050}, "handoverMode": "RECEIPT_CODE", "maxDistanceKm": 7.5})")
            << Problem::none;
        // One dinar over the limit, a negative fee, no fee although the price is fixed, and three
        // decimals. The stored settings are valid, so the fee alone stops the save.
        for (const char* fee : {"1000001", "-5", "", "2,505"}) {
            // The pointer is captured by value because the edit runs long after this loop has
            // ended; the string literal it points to lives as long as the program.
            QTest::addRow("fee \"%s\"", fee)
                << fixed250 << Edit([fee](DeliverySettingsController& c) { c.setFee(fee); }) << QByteArray()
                << Problem::amount;
        }
        // Switching to OWN does not choose a pricing type by itself, so the save stops until the
        // user picks one.
        QTest::newRow("own drivers without a price")
            << none << Edit([](DeliverySettingsController& c) { c.setMode(DeliveryMode::own); }) << QByteArray()
            << Problem::pricing;
        QTest::newRow("a distance out of range")
            << fixed250 << Edit([](DeliverySettingsController& c) { c.setMaxKm("100.5"); }) << QByteArray()
            << Problem::maxDistance;
    }
    void theBodySent()
    {
        QFETCH(QByteArray, stored);
        QFETCH(Edit, edit);
        QFETCH(QByteArray, body);
        QFETCH(Problem, problem);
        DeliveryRig rig(QJsonDocument::fromJson(stored).object());
        QVERIFY(rig.load());
        edit(rig.controller);
        QVERIFY(rig.save());
        QCOMPARE(rig.controller.problem(), problem);
        // An empty body marks a row that is stopped locally: the server must then have seen no PUT
        // at all.
        if (body.isEmpty()) {
            QVERIFY(rig.writes().isEmpty());
        } else {
            QCOMPARE(rig.writes().size(), 1);
            // Both sides are compared as JSON objects, so the order of keys is free, but a missing
            // or extra key fails.
            QCOMPARE(rig.writes().first().object(), QJsonDocument::fromJson(body).object());
        }
    }

    void theFormShowsWhatWasRead()
    {
        DeliveryRig rig(parsedJson(R"({"mode": "OWN", "ownPricing": {"type": "FIXED", "feeMinor": 250},
                                 "handoverMode": "BY_NUMBER", "maxDistanceKm": 10.0})"));
        QVERIFY(rig.load());
        const DeliverySettingsController::Form& form = rig.controller.form();
        QCOMPARE(form.mode, DeliveryMode::own);
        QCOMPARE(form.pricingType, std::optional(OwnPricingType::fixed));
        QCOMPARE(form.handover, HandoverMode::byNumber);
        // Amounts are shown with a comma and two decimals, while a whole distance such as 10.0
        // loses its decimals. The base price stays empty because it belongs to pricing by
        // distance.
        QCOMPARE(form.fee, QStringLiteral("2,50"));
        QCOMPARE(form.maxKm, QStringLiteral("10"));
        QVERIFY(form.base.isEmpty());
    }

    void choosingAModeOrPriceClearsTheProblemTheHandoverDoesNot()
    {
        // OWN without any pricing is a state the controller can read but refuses to save, which
        // gives the first problem.
        DeliveryRig rig(parsedJson(R"({"mode": "OWN"})"));
        QVERIFY(rig.load());
        QVERIFY(rig.save());
        QCOMPARE(rig.controller.problem(), Problem::pricing);
        rig.controller.setHandover(HandoverMode::byNumber);
        QCOMPARE(rig.controller.problem(), Problem::pricing);
        rig.controller.setPricingType(OwnPricingType::fixed);
        QCOMPARE(rig.controller.problem(), Problem::none);
        // The type is now chosen but no fee was typed, so this save is refused for the amount and
        // no longer for the pricing.
        QVERIFY(rig.save());
        QCOMPARE(rig.controller.problem(), Problem::amount);
        rig.controller.setMode(DeliveryMode::velmora);
        QCOMPARE(rig.controller.problem(), Problem::none);
    }

    void refusalsOfTheServer_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<Problem>("problem");
        // This refusal has a problem of its own because the user can cure it by setting the
        // location; the other rows share the general one.
        QTest::newRow("no location") << FakeResponse::error(409, "LOCATION_REQUIRED") << Problem::location;
        QTest::newRow("another refusal") << FakeResponse::error(400, "VALIDATION_ERROR") << Problem::save;
        QTest::newRow("no answer") << FakeResponse::closeMidway() << Problem::save;
        // The request itself succeeds here, but an array cannot be read as settings, so the save
        // still counts as failed.
        QTest::newRow("an answer of another shape") << FakeResponse::json(QJsonArray{}) << Problem::save;
    }
    void refusalsOfTheServer()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(Problem, problem);
        DeliveryRig rig(parsedJson(R"({"mode": "NONE"})"));
        // Takes the place of the echoing answer that the rig's constructor registered.
        rig.server.on("PUT", kPath, answer);
        QVERIFY(rig.load());
        rig.controller.setMode(DeliveryMode::velmora);
        rig.controller.setMaxKm("12");
        QVERIFY(rig.save());
        QCOMPARE(rig.controller.problem(), problem);
        QVERIFY(!rig.controller.saving());
        // The entries stay for another try.
        QCOMPARE(rig.controller.form().maxKm, QStringLiteral("12"));
        // Setting the location clears only the problem it solves: Problem::location becomes none,
        // while Problem::save stays.
        rig.controller.locationSet();
        QCOMPARE(rig.controller.problem(), problem == Problem::location ? Problem::none : problem);
    }

    void aFailedReadKeepsTheDefaultsUntilRetried()
    {
        DeliveryRig rig(parsedJson("{}"));
        // Replaces the answer given to the constructor, so the first load fails and the form keeps
        // its defaults.
        rig.server.on("GET", kPath, FakeResponse::error(500, "HTTP_500"));
        QVERIFY(rig.load());
        QCOMPARE(rig.controller.problem(), Problem::load);
        QCOMPARE(rig.controller.form().mode, DeliveryMode::none);
        // The same controller can load again: a read that works clears the load problem and fills
        // the form.
        rig.server.on("GET", kPath, FakeResponse::json(parsedJson(R"({"mode": "VELMORA"})")));
        QVERIFY(rig.load());
        QCOMPARE(rig.controller.problem(), Problem::none);
        QCOMPARE(rig.controller.form().mode, DeliveryMode::velmora);
    }
};

// A core application without a GUI is enough here. The moc file is included below because a class
// with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(DeliverySettingsTest)
#include "delivery_settings_test.moc"
