// The stand-in's restaurant settings through the program's own API class: the public category
// catalogue and the delivery settings kept per restaurant.
#include "tests/support/async_test.h"
#include "tests/support/standin_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_restaurant/shop/data/location_api.h"
#include "velmora_restaurant/shop/data/shop_api.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {
const QString kAlgiers = QStringLiteral("org_dar_el_bahdja"); // on the map
const QString kOran = QStringLiteral("org_saveurs_oran");     // not on the map yet
} // namespace

// Each test builds its own StandinRig and wraps the rig's client in a ShopApi. A call goes through
// start, then VM_AWAIT, and only then are its error or value read.
class StandinSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // signIn is left out on purpose: the call has to succeed without a session.
    void theCatalogueNeedsNoSession()
    {
        StandinRig rig;
        ShopApi api(rig.client);
        auto loading = start(api.categories());
        VM_AWAIT(loading);
        // Must come before the next line, which dereferences the value.
        QVERIFY(!loading->error);
        const QList<RestaurantCategory> catalogue = *loading->value;
        QVERIFY(catalogue.size() >= 5);
        for (const RestaurantCategory& category : catalogue) {
            QVERIFY(!category.id.isEmpty());
            for (const char* language : {"ar", "fr", "en"})
                QVERIFY(!category.name.pick(QString::fromLatin1(language)).isEmpty());
        }
    }

    // Sends the same settings before and after the restaurant gets its place, so the place alone
    // decides between refusal and success.
    void deliveryNeedsTheRestaurantOnTheMap()
    {
        StandinRig rig;
        QVERIFY(rig.signIn());
        ShopApi api(rig.client);
        auto reading = start(api.deliverySettings(kOran));
        VM_AWAIT(reading);
        // Starting from none shows that the mode read at the end comes from the save.
        QCOMPARE(reading->value->mode, DeliveryMode::none);

        DeliverySettings velmora{DeliveryMode::velmora, std::nullopt, HandoverMode::byNumber, 12.0, true};
        auto refused = start(api.setDeliverySettings(kOran, velmora));
        VM_AWAIT(refused);
        QCOMPARE(refused->errorAs<ApiException>()->code(), QStringLiteral("LOCATION_REQUIRED"));

        // Latitude comes first, then longitude, which is negative because Oran lies west of
        // Greenwich.
        auto placing = start(api.location().set(kOran, GeoPlace{35.6971, -0.6308, "Boulevard de la Soummam, Oran"}));
        VM_AWAIT(placing);
        QVERIFY(!placing->error);
        auto saving = start(api.setDeliverySettings(kOran, velmora));
        VM_AWAIT(saving);
        QVERIFY(!saving->error);
        auto again = start(api.deliverySettings(kOran));
        VM_AWAIT(again);
        QCOMPARE(again->value->mode, DeliveryMode::velmora);
        QCOMPARE(again->value->handoverMode, HandoverMode::byNumber);
        QCOMPARE(again->value->maxDistanceKm, std::optional(12.0));
        // The other restaurant keeps its own.
        auto algiers = start(api.deliverySettings(kAlgiers));
        VM_AWAIT(algiers);
        // Oran now has mode velmora, so own with its fixed fee here shows the save did not spill
        // over.
        QCOMPARE(algiers->value->mode, DeliveryMode::own);
        QCOMPARE(algiers->value->ownPricing, std::optional(OwnPricing::fixedFee(25050)));
    }
};

QTEST_GUILESS_MAIN(StandinSettingsTest)
#include "standin_settings_test.moc"
