// The map picker's flow without its page, over the fake lookup service: the debounced address
// lookup and its stale answers, the search, the device position and the checks of a confirmed place.
#include "tests/map/picker/fake_geo_lookup.h"
#include "tests/support/drain_events.h"
#include "velmora_map/l10n/map_picker_strings.h"
#include "velmora_map/state/map_picker_controller.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

using Message = MapPickerController::Message;

const GeoPlace kGrandePoste{36.7724, 3.0587, QStringLiteral("Boulevard Mohamed Khemisti, Alger-Centre")};
const GeoPlace kFrontDeMer{35.6987, -0.6349, QStringLiteral("Front de Mer, Oran")};
// The centre handed to the controller for when no start place is given; it does not count as a
// placed pin.
const LatLng kSetif{36.1898, 5.4108};

// One test's surroundings: the fake service, the controller under test and a record of what it
// emitted. The lookup is declared before the controller, which uses it, so it is destroyed after
// it. The connected lambdas keep a pointer to this object, so it must stay where it is once open()
// has run.
struct Rig
{
    FakeGeoLookup lookup;
    std::unique_ptr<MapPickerController> controller;
    QList<std::pair<LatLng, int>> cameraMoves;
    QList<GeoPlace> confirmed;

    // The reference returned is valid until the controller is reset or open() is called again. The
    // short default delay keeps the tests quick while the pause before a lookup still takes place.
    MapPickerController& open(std::optional<GeoPlace> start = std::nullopt, const QString& language = "en",
                              std::chrono::milliseconds delay = 40ms)
    {
        controller = std::make_unique<MapPickerController>(lookup, start, kSetif, language);
        controller->setResolveDelay(delay);
        QObject::connect(controller.get(), &MapPickerController::cameraMoveRequested, [this](LatLng point, int zoom) {
            cameraMoves.append({point, zoom});
        });
        QObject::connect(controller.get(), &MapPickerController::confirmed,
                         [this](const GeoPlace& place) { confirmed.append(place); });
        return *controller;
    }
};

// Reads the texts in English, the default language of open(), so an expected text matches what the
// controller returns only in tests that keep that default.
QString text(const char* key)
{
    return MapPickerStrings::of(u"en")._t(QString::fromLatin1(key));
}

} // namespace

// A plain comparison right after a call states what must already hold when the call returns. The
// QTRY_ forms run the event loop until the condition holds or time runs out, and are used for
// whatever depends on the pause or on an answer.
class MapPickerControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void movesInARowLookUpOnceWhereTheMapStopped()
    {
        Rig rig;
        // The pause is longer than the default so that the three moves below fall well within it.
        MapPickerController& c = rig.open(std::nullopt, "fr", 150ms);
        QVERIFY(!c.placed() && !c.canConfirm());
        QCOMPARE(c.centre(), kSetif);
        // A move made by the page itself only records the centre.
        c.cameraMoved({36.2, 5.4}, false);
        // With the flag false no lookup is scheduled either, so the pin stays unplaced.
        QVERIFY(!c.placed() && !c.resolving());

        c.cameraMoved({36.21, 5.41}, true);
        c.cameraMoved({36.22, 5.42}, true);
        c.cameraMoved({36.23, 5.43}, true);
        // resolving() is true from the move onwards, during the pause and before the service has
        // been called, which is what holds confirmation back.
        QVERIFY(c.placed() && c.resolving() && !c.canConfirm());
        QTRY_COMPARE(rig.lookup.reverses.size(), 1);
        QCOMPARE(rig.lookup.reverses.at(0)->language, QStringLiteral("fr"));
        // Only the third position is asked for: each move restarts the pause, and the earlier two
        // never reach the service.
        QCOMPARE(rig.lookup.reverses.at(0)->latitude, 36.23);
        QCOMPARE(rig.lookup.reverses.at(0)->longitude, 5.43);
        QTRY_VERIFY(!c.resolving());
        QCOMPARE(c.resolvedAddress(), QStringLiteral("Boulevard du 8 Mai 1945, Sétif"));
        QVERIFY(c.canConfirm());
        // No other lookup follows. A move made now is looked up after the same pause, and a timer
        // started earlier for as long ends first: once this lookup is done, any other would have come.
        c.cameraMoved({36.3, 5.5}, true);
        // The move has already set resolving() again, so this waits for the new lookup and cannot
        // pass on the state left by the first.
        QTRY_VERIFY(!c.resolving());
        QCOMPARE(rig.lookup.reverses.size(), 2);
        QCOMPARE(rig.lookup.reverses.at(1)->latitude, 36.3);
    }

    void onlyTheLatestLookupIsApplied()
    {
        Rig rig;
        rig.lookup.holdReverse = true;
        MapPickerController& c = rig.open(kGrandePoste);
        // With answers held, this lookup stays unanswered while the next one starts, so the two
        // can be answered in reverse order.
        c.cameraMoved({36.78, 3.06}, true);
        QTRY_COMPARE(rig.lookup.reverses.size(), 1);
        // A tap moves the camera at the zoom given and looks up at once.
        c.moveTo({36.79, 3.07}, 15);
        // A single request shows that the reported move above was not sent back to the map as a
        // camera movement.
        QCOMPARE(rig.cameraMoves.size(), 1);
        QCOMPARE(rig.cameraMoves.at(0).second, 15);
        QTRY_COMPARE(rig.lookup.reverses.size(), 2);
        QCOMPARE(rig.lookup.reverses.at(1)->latitude, 36.79);

        // The newer call, at index 1, is answered first. Its coordinates are placeholders, since
        // only the address is compared.
        rig.lookup.answerReverse(1, GeoPlace{0, 0, "Rue Larbi Ben M'hidi"});
        QTRY_COMPARE(c.resolvedAddress(), QStringLiteral("Rue Larbi Ben M'hidi"));
        // Created only after the right answer has landed, so any signal it counts comes from the
        // stale one.
        QSignalSpy changed(&c, &MapPickerController::changed);
        rig.lookup.answerReverse(0, GeoPlace{0, 0, "Stale street"});
        // The stale answer must change nothing once it has been handed over.
        drainPostedEvents();
        QCOMPARE(c.resolvedAddress(), QStringLiteral("Rue Larbi Ben M'hidi"));
        QCOMPARE(changed.size(), 0);

        // Nothing found: no address, and confirming returns the pin text.
        c.cameraMoved({36.8, 3.08}, true);
        // Waiting for the call to be recorded is necessary before answering it: until the pause
        // ends there is no entry at index 2.
        QTRY_COMPARE(rig.lookup.reverses.size(), 3);
        rig.lookup.answerReverse(2, std::nullopt);
        QTRY_VERIFY(!c.resolving());
        QVERIFY(!c.resolvedAddress());
        c.confirm(std::nullopt);
        QCOMPARE(rig.confirmed.size(), 1);
        // The coordinates are those of the last move, 36.8 and 3.08; only the text falls back.
        QCOMPARE(rig.confirmed.at(0), (GeoPlace{36.8, 3.08, text("pinText")}));
    }

    void choosingAResultDropsTheLookupOnItsWay()
    {
        Rig rig;
        rig.lookup.holdReverse = true;
        rig.lookup.holdSearch = true;
        MapPickerController& c = rig.open();
        c.search(" Or ");
        // Trimmed, " Or " has two characters and is not sent. " Ora " below has three and goes out
        // without its spaces.
        QCOMPARE(rig.lookup.searches.size(), 0);
        c.cameraMoved({36.2, 5.5}, true);
        QTRY_COMPARE(rig.lookup.reverses.size(), 1);

        c.search(" Ora ");
        QVERIFY(c.searching());
        // Unlike an address lookup, a search has no pause: the call is recorded by the time
        // search() returns.
        QCOMPARE(rig.lookup.searches.at(0)->query, QStringLiteral("Ora"));
        c.search("Oran"); // a second search while one runs
        // The second search is sent as well, neither refused nor queued behind the first.
        QCOMPARE(rig.lookup.searches.size(), 2);
        rig.lookup.answerSearch(0, QList<GeoPlace>{kGrandePoste, kFrontDeMer});
        QTRY_COMPARE(c.results().size(), 2);
        // The first answer to arrive ends searching(), even with the second call still held.
        QVERIFY(c.searched() && !c.searching());

        c.choose(1);
        QVERIFY(c.results().isEmpty() && !c.searched());
        // The address comes from the chosen result itself, so confirmation is possible at once,
        // without a lookup.
        QCOMPARE(c.resolvedAddress(), kFrontDeMer.text);
        QVERIFY(c.canConfirm());
        QCOMPARE(rig.cameraMoves.last().first, (LatLng{kFrontDeMer.latitude, kFrontDeMer.longitude}));
        QCOMPARE(rig.cameraMoves.last().second, MapPickerController::placedZoom);
        // This answers the lookup started by the move before the search, which the choice has made
        // out of date.
        rig.lookup.answerReverse(0, GeoPlace{0, 0, "Sétif"});
        // The late lookup is dropped once it has been handed over, and no new one is pending.
        drainPostedEvents();
        QCOMPARE(c.resolvedAddress(), kFrontDeMer.text);
        QVERIFY(!c.resolving());
        QCOMPARE(rig.lookup.reverses.size(), 1);

        // Search answers are applied as they come: the second, empty one arrives after the choice.
        rig.lookup.answerSearch(1, QList<GeoPlace>{});
        QTRY_VERIFY(c.searched());
        QVERIFY(c.results().isEmpty());
        c.confirm(std::nullopt);
        // value(0) gives a default place when nothing was confirmed, so the comparison fails
        // cleanly where at(0) would stop the program.
        QCOMPARE(rig.confirmed.value(0), kFrontDeMer);
    }

    void aFailedSearchSaysSoUntilTheNextOne()
    {
        Rig rig;
        MapPickerController& c = rig.open(kGrandePoste);
        // A search that finds nothing still counts as done and is not a failure; the fake reports
        // failure only when its answer is none, by throwing.
        rig.lookup.searchAnswer = QList<GeoPlace>{};
        c.search("Oran");
        QTRY_VERIFY(c.searched());
        rig.lookup.searchAnswer = std::nullopt;
        c.search("Oran");
        // The message is awaited instead of searched(), which could still be true from the first
        // search and so would not prove that the second had ended.
        QTRY_COMPARE(c.message(), Message::searchUnavailable);
        QVERIFY(c.searched() && c.results().isEmpty() && !c.searching());
        // A failed search leaves the place the picker was opened on confirmable.
        QVERIFY(c.canConfirm());
        rig.lookup.searchAnswer = QList<GeoPlace>{kFrontDeMer};
        c.search("Oran");
        // The old message is gone by the time search() returns, whatever the new search finds.
        QCOMPARE(c.message(), Message::none);
        QTRY_COMPARE(c.results().size(), 1);
    }

    void theDevicePositionIsNeverKnown()
    {
        Rig rig;
        MapPickerController& c = rig.open();
        c.locate();
        // A failed attempt only leaves a message: no pin is placed and the map is not moved.
        QTRY_COMPARE(c.message(), Message::locationFailed);
        QVERIFY(!c.placed());
        QVERIFY(rig.cameraMoves.isEmpty());
    }

    void theConfirmedAddress_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("resolved");
        QTest::addColumn<QString>("returned");
        QTest::newRow("looked up") << false << ""
                                   << "  Cité 1000 Logements  "
                                   << "Cité 1000 Logements";
        QTest::newRow("typed") << true << " 12 Rue Didouche Mourad "
                               << "Cité 1000 Logements"
                               << "12 Rue Didouche Mourad";
        QTest::newRow("typed too short") << true << " ab "
                                         << "Cité 1000 Logements"
                                         << "Cité 1000 Logements";
        // Even when both texts are too short the place is confirmed, with the pin text as its
        // address.
        QTest::newRow("both too short") << true << "ab"
                                        << "xy" << text("pinText");
        // The typed text counts only after startEditing(); otherwise confirm() ignores it, long
        // enough or not.
        QTest::newRow("typed while not editing") << false << "12 Rue Didouche Mourad"
                                                 << "Cité 1000 Logements"
                                                 << "Cité 1000 Logements";
        QTest::newRow("cut to 300") << true << QString(301, u'a') << "" << QString(300, u'a');
    }
    void theConfirmedAddress()
    {
        QFETCH(bool, editing);
        QFETCH(QString, typed);
        QFETCH(QString, resolved);
        QFETCH(QString, returned);
        Rig rig;
        // The address enters as the text of the start place, so no lookup is needed and confirm()
        // can be called straight away.
        MapPickerController& c = rig.open(GeoPlace{36.1898, 5.4108, resolved});
        if (editing)
            c.startEditing();
        c.confirm(typed);
        QCOMPARE(rig.confirmed.size(), 1);
        QCOMPARE(rig.confirmed.at(0).text, returned);
    }

    void onlyPlacesInAlgeriaAreConfirmed_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("north edge") << 37.2 << 5.0 << true;
        QTest::newRow("west edge") << 30.0 << -8.7 << true;
        QTest::newRow("north of it") << 37.21 << 5.0 << false;
        QTest::newRow("west of it") << 30.0 << -8.71 << false;
    }
    void onlyPlacesInAlgeriaAreConfirmed()
    {
        QFETCH(double, lat);
        QFETCH(double, lng);
        QFETCH(bool, accepted);
        Rig rig;
        MapPickerController& c = rig.open(GeoPlace{lat, lng, QStringLiteral("Quelque part")});
        c.confirm(std::nullopt);
        // Opening on a place outside the bounds is allowed; the check comes at confirmation, which
        // then emits nothing and sets the message instead.
        QCOMPARE(rig.confirmed.size(), accepted ? 1 : 0);
        QCOMPARE(c.message(), accepted ? Message::none : Message::outsideAlgeria);
    }

    void nothingIsConfirmedWhileTheAddressIsLookedUp()
    {
        Rig rig;
        rig.lookup.holdReverse = true;
        MapPickerController& c = rig.open();
        // The two calls are refused for different reasons: here nothing has been placed, while
        // after the move a place exists but its address is still pending.
        c.confirm(std::nullopt);
        c.cameraMoved({36.2, 5.5}, true);
        c.confirm(std::nullopt);
        QVERIFY(rig.confirmed.isEmpty());
        // Gone while a lookup is held: its answer changes nothing.
        QTRY_COMPARE(rig.lookup.reverses.size(), 1);
        // From here c refers to a destroyed object and must not be used. The fake and its recorded
        // call live on in the rig, so the answer can still be given.
        rig.controller.reset();
        rig.lookup.answerReverse(0, kFrontDeMer);
        // The answer is handed over on the event loop: it must find nothing to touch.
        drainPostedEvents();
    }
};

QTEST_MAIN(MapPickerControllerTest)
#include "map_picker_controller_test.moc"
