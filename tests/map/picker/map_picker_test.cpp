/*
 * Drives the map picker page with made-up mouse, wheel and key events and checks which place it
 * confirms. Most tests go through PickerRig: open() builds a controller on the rig's fake lookup,
 * hands it to a MapPickerPage and shows that page, and the gesture and reading helpers then work
 * on it, so open() has to come first. One test calls pickLocation() instead, with a Navigator and
 * without one. Gestures take effect at once, while lookup answers and tiles come through the event
 * loop, which is why the checks on those wait with the QTRY macros.
 */
#include "tests/map/picker/fake_geo_lookup.h"
#include "tests/support/async_test.h"
#include "tests/support/drain_events.h"
#include "tests/support/fake_platform.h"
#include "tests/support/screens.h"
#include "tools/standin/standin_map.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/toolkit_language.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_map/l10n/map_picker_strings.h"
#include "velmora_map/ui/map_clamped_label.h"
#include "velmora_map/ui/map_picker.h"
#include "velmora_map/ui/map_picker_page.h"
#include "velmora_map/ui/map_stage.h"
#include "velmora_map/ui/tile_map_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// Confirmed places are compared with these as whole GeoPlace values, not just by their text.
const GeoPlace kMapPickerGrandePoste{36.7724, 3.0587, QStringLiteral("Boulevard Mohamed Khemisti, Alger-Centre")};
const GeoPlace kMapPickerFrontDeMer{35.6987, -0.6349, QStringLiteral("Front de Mer, Oran")};
const char* kUserAgent = "dz.velmora.restaurant";

// The initialiser goes by position, so its order must follow the fields of MapPickerColors;
// surfaceHigh fills two of them in a row.
MapPickerColors colorsOf(const VmColors& c)
{
    return MapPickerColors{c.accent, c.onAccent, c.surfaceHigh, c.surfaceHigh, c.surface, c.textMuted, c.error};
}

// Expected texts come from the picker's own string table, so a check shows which key is displayed
// in which language, not how the text is worded.
QString mapPickerText(const char* language, const char* key)
{
    return MapPickerStrings::of(QString::fromLatin1(language))._t(QString::fromLatin1(key));
}

// The picker page over a fake lookup service, with its tiles drawn by the stand-in's tile code and
// served by the fake platform, in one language and brightness.
struct PickerRig
{
    // The order of these members matters. They are destroyed in reverse, so the page, declared
    // last, goes before the lookup its controller works on, the tile folder and the server.
    // toolkit and theme take the address of locale, which therefore has to stand above them.
    FakePlatform server;
    FakeGeoLookup lookup;
    // A new folder for each rig, so a tile kept by an earlier test cannot take the place of a
    // request.
    QTemporaryDir cache;
    LocaleController locale;
    ToolkitLanguage toolkit{&locale};
    VmThemeContext theme{&locale, [] { return false; }};
    std::unique_ptr<MapPickerPage> page;

    explicit PickerRig(const QString& language = "en", VmBrightness brightness = VmBrightness::light) : locale{language}
    {
        theme.forceBrightness(brightness);
        // The last part of the path arrives as a file name: chopped(4) takes ".png" off, so
        // "51120.png" becomes row 51120.
        server.on("GET", "/map-tiles/{z}/{x}/{file}", [](const RecordedRequest& r) {
            const QString file = r.params.value("file");
            return FakeResponse::raw(200,
                                     standin::StandinMap::tilePng(r.params.value("z").toInt(),
                                                                  r.params.value("x").toInt(), file.chopped(4).toInt()),
                                     "image/png");
        });
    }

    MapPickerConfig config() const
    {
        // {z}, {x} and {y} stay literal here, as the map fills them in for each tile. The two
        // numbers are where the map is centred when open() gets no start place.
        return MapPickerConfig{server.baseUrl() + "/map-tiles/{z}/{x}/{y}.png", QString::fromLatin1(kUserAgent),
                               36.1898, 5.4108};
    }

    // `delay` is the pause between a drag and its lookup. 40 ms keeps the waits short; a test that
    // needs several drags to fall into one pause passes more. Opening again replaces the page.
    MapPickerPage& open(std::optional<GeoPlace> start = std::nullopt, std::chrono::milliseconds delay = 40ms)
    {
        const QString title = locale.locale() == "ar"   ? QStringLiteral("موقع المطعم")
                              : locale.locale() == "fr" ? QStringLiteral("Emplacement du restaurant")
                                                        : QStringLiteral("Restaurant location");
        const MapPickerConfig picker = config();
        // The page takes over the controller, but the lookup stays the rig's own, so the calls
        // show up in lookup.reverses and lookup.searches.
        auto controller = std::make_unique<MapPickerController>(
            lookup, start, LatLng{picker.defaultLatitude, picker.defaultLongitude}, locale.locale());
        page = std::make_unique<MapPickerPage>(std::move(controller), picker, colorsOf(theme.theme().colors()), title,
                                               cache.path());
        page->setResolveDelay(delay);
        // A fixed size, because the saved screens and pixel distances such as the 600-pixel drag
        // depend on it.
        page->resize(430, 860);
        page->show();
        return *page;
    }

    // A missing key gives null, after a warning that names it. shown() counts that as hidden;
    // street(), confirmEnabled() and click() need the widget to exist.
    template <class T = QWidget> T* find(const QString& key) const
    {
        auto* widget = page->findChild<T*>(key);
        if (!widget)
            qWarning() << "no widget" << key;
        return widget;
    }
    TileMapView* map() const { return page->mapView(); }
    QString street() const { return find<MapClampedLabel>("map-street")->text(); }
    // isVisible() is false while a parent is hidden, so this has a meaning only once open() has
    // shown the page.
    bool shown(const QString& key) const { return find(key) && find(key)->isVisible(); }
    bool confirmEnabled() const { return find<QPushButton>("map-confirm")->isEnabled(); }
    // Text left over in a hidden label counts as no message.
    QString message() const { return shown("map-message") ? find<QLabel>("map-message")->text() : QString(); }

    // sendEvent() goes straight to the map, whatever lies on top of it, and its handlers have run
    // on return. `buttons` is what is held down after the event: a release is caused by the left
    // button but passes NoButton.
    void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) const
    {
        QMouseEvent event(type, QPointF(at), QPointF(map()->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(map(), &event);
    }
    // Drags the map by `by` pixels.
    void drag(QPoint by) const
    {
        // Two moves make a path instead of one jump: QPoint(40, 0) gives a press in the middle,
        // moves to 20 and 40 pixels right of it, and a release at 40.
        const QPoint from = map()->rect().center();
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, from + by / 2, Qt::LeftButton);
        send(QEvent::MouseMove, from + by, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    }
    void tap(QPoint at) const
    {
        // There is no move between press and release, which is what sets a tap apart from a drag.
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    void search(const QString& query) const
    {
        QLineEdit* field = find<QLineEdit>("map-search");
        field->setFocus();
        field->setText(query); // typed as a whole: key clicks know only ASCII
        // Return starts the search; setText() alone changes the field without searching.
        QTest::keyClick(field, Qt::Key_Return);
    }
    // QAbstractButton covers push buttons and tool buttons alike. A disabled button ignores the
    // click, which lets a test show that nothing happens.
    void click(const QString& key) const { QTest::mouseClick(find<QAbstractButton>(key), Qt::LeftButton); }
};

} // namespace

// Each test slot builds its own PickerRig, so one can run alone or in another order. What they
// share, the fonts and the temporary cache home, is set up in initTestCase().
class MapPickerTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cacheHome;

private Q_SLOTS:
    void initTestCase()
    {
        // Loaded before the first widget exists, so that text is measured with these fonts from
        // the start.
        VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR));
        // pickLocation keeps its tiles under the user's cache location: a temporary one here.
        QVERIFY(m_cacheHome.isValid());
        // This has to be set before the cache location is asked for; the pickLocation test checks
        // at its end that the default tile folder lies under it. encodeName() gives the path in
        // the file system's own encoding.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cacheHome.path()));
    }

    // A start place counts as already chosen: its text is shown and it can be confirmed at once,
    // with no lookup made for it.
    void startPlaceConfirmsUnchanged()
    {
        PickerRig r;
        MapPickerPage& page = r.open(kMapPickerGrandePoste);
        QSignalSpy confirmed(&page, &MapPickerPage::confirmed);
        QCOMPARE(r.street(), kMapPickerGrandePoste.text);
        QVERIFY(r.confirmEnabled());
        QVERIFY(r.shown("map-edit-address"));
        // 17 with a start place, against 13 without one.
        QCOMPARE(r.map()->zoom(), 17);
        // 1e-6 degrees of latitude is about 11 centimetres on the ground.
        QVERIFY(qAbs(r.map()->center().latitude - kMapPickerGrandePoste.latitude) < 1e-6);
        // The pin sits over the middle of the map, raised so that its tip marks it.
        const QRect pin = r.find("map-pin")->geometry();
        QCOMPARE(pin.size(), QSize(48, 48));
        // With the map at its parent's origin, its width and height can be set against the pin's
        // geometry directly.
        QCOMPARE(r.map()->pos(), QPoint(0, 0));
        QCOMPARE(pin.left() + 24, r.map()->width() / 2);
        // The pin's middle lies 22 pixels above the map's, so its 48-pixel box reaches from 46
        // pixels above to 2 below.
        QCOMPARE(pin.top() + 24, r.map()->height() / 2 - 22);
        // Without this a press on the pin would not reach the map beneath it, just where a user is
        // likely to start a drag.
        QVERIFY(r.find("map-pin")->testAttribute(Qt::WA_TransparentForMouseEvents));

        r.click("map-confirm");
        QCOMPARE(confirmed.size(), 1);
        QCOMPARE(confirmed.at(0).at(0).value<GeoPlace>(), kMapPickerGrandePoste);
        QVERIFY(r.lookup.reverses.isEmpty());
    }

    // The configured centre is where the map opens, not a choice: a gesture has to place the pin
    // before anything can be confirmed.
    void withoutStartPlaceTheMapMustBeMovedFirst()
    {
        PickerRig r;
        // Long enough for the three drags below to fall into one pause, and for the "resolving"
        // text to be read before an answer replaces it.
        r.open(std::nullopt, 300ms);
        QCOMPARE(r.map()->zoom(), 13);
        QVERIFY(qAbs(r.map()->center().latitude - 36.1898) < 1e-6);
        QVERIFY(qAbs(r.map()->center().longitude - 5.4108) < 1e-6);
        QCOMPARE(r.street(), mapPickerText("en", "pinFirst"));
        QVERIFY(!r.confirmEnabled());
        QVERIFY(!r.shown("map-edit-address"));
        r.click("map-confirm");
        QVERIFY(!r.message().size());

        // Three drags in a row: one lookup, for where the map finally stopped.
        r.drag(QPoint(40, 0));
        r.drag(QPoint(0, 30));
        r.drag(QPoint(-10, 10));
        QVERIFY(r.page->placed());
        QCOMPARE(r.street(), mapPickerText("en", "resolving"));
        QVERIFY(!r.confirmEnabled());
        QTRY_COMPARE(r.lookup.reverses.size(), 1);
        const auto call = r.lookup.reverses.at(0);
        QCOMPARE(call->language, QStringLiteral("en"));
        const LatLng stopped = r.map()->center();
        // The lookup asks for the very centre the map reports, not a rounded one.
        QCOMPARE(call->latitude, stopped.latitude);
        QCOMPARE(call->longitude, stopped.longitude);
        // The drags add up to 30 pixels right and 40 down. The map follows the hand, so ground
        // from the west and north comes to the middle: longitude falls and latitude rises.
        QVERIFY(stopped.latitude > 36.1898 && stopped.longitude < 5.4108); // dragged down and right
        // The test sets no answer, so this street is the one FakeGeoLookup gives by itself.
        QTRY_COMPARE(r.street(), QStringLiteral("Boulevard du 8 Mai 1945, Sétif"));
        QVERIFY(r.confirmEnabled());
    }

    void theWheelZoomsWithinTheLimits()
    {
        PickerRig r;
        r.open();
        // Qt reports one notch of an ordinary wheel as 120. The pixel delta is left empty, so the
        // map has to go by the angle.
        const auto wheel = [&](int notches) {
            const QPoint at = r.map()->rect().center() + QPoint(60, 0);
            QWheelEvent event(QPointF(at), QPointF(r.map()->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(r.map(), &event);
        };
        const double before = r.map()->center().longitude;
        wheel(2);
        QCOMPARE(r.map()->zoom(), 15);
        // Zooming in towards a point east of the centre moves the centre east; it is a gesture.
        QVERIFY(r.map()->center().longitude > before);
        QVERIFY(r.page->placed());
        QTRY_COMPARE(r.lookup.reverses.size(), 1);
        // From 15, nine notches would lead to 24, but zooming stops at 18. From there, thirty
        // notches back would lead to -12 and stop at 5.
        wheel(9);
        QCOMPARE(r.map()->zoom(), 18);
        wheel(-30);
        QCOMPARE(r.map()->zoom(), 5);
    }

    void tapLooksUpAtOnceAndNothingFoundShowsThePinText()
    {
        PickerRig r;
        // Held lookups are recorded in reverses and stay open until answerReverse() is called with
        // their index, so the test decides the order in which answers arrive.
        r.lookup.holdReverse = true;
        r.open(kMapPickerGrandePoste);
        r.drag(QPoint(30, 30));
        QTRY_COMPARE(r.lookup.reverses.size(), 1);
        // A tap looks up at once, at the tapped point.
        r.tap(r.map()->rect().center() + QPoint(50, 0));
        // The drag's lookup, number 0, is still open: a tap does not wait for it to end.
        QTRY_COMPARE(r.lookup.reverses.size(), 2);
        QVERIFY(r.lookup.reverses.at(1)->longitude > r.lookup.reverses.at(0)->longitude);
        QCOMPARE(r.map()->zoom(), 17);

        // Number 1 is answered before number 0. The coordinates can be 0, 0 because the test looks
        // at the text alone.
        r.lookup.answerReverse(1, GeoPlace{0, 0, "Rue Larbi Ben M'hidi"});
        QTRY_COMPARE(r.street(), QStringLiteral("Rue Larbi Ben M'hidi"));
        QVERIFY(r.confirmEnabled());
        // The first lookup ends late; that it is dropped is the controller's to show.
        r.lookup.answerReverse(0, GeoPlace{0, 0, "Stale street"});

        // Nothing found: the line says the pin was placed, and that is what confirming returns.
        r.drag(QPoint(5, 5));
        QTRY_COMPARE(r.lookup.reverses.size(), 3);
        // An answer without a place does not block the picker: the click below still confirms.
        r.lookup.answerReverse(2, std::nullopt);
        QTRY_COMPARE(r.street(), mapPickerText("en", "pinText"));
        QSignalSpy confirmed(r.page.get(), &MapPickerPage::confirmed);
        r.click("map-confirm");
        QCOMPARE(confirmed.size(), 1);
        QCOMPARE(confirmed.at(0).at(0).value<GeoPlace>().text, mapPickerText("en", "pinText"));
    }

    // Follows a search from refused queries to a chosen result. Both kinds of lookup are held, so
    // that one drag's lookup and two searches overlap.
    void searchFindsAndChoosesAPlace()
    {
        PickerRig r("fr");
        r.lookup.holdReverse = true;
        r.lookup.holdSearch = true;
        r.open();
        // Fewer than three characters, blanks aside, search nothing.
        r.search("Or");
        // Six characters, but two once trimmed. The button then tries the same text and is refused
        // as well.
        r.search("  Or  ");
        r.click("map-search-go");
        QCOMPARE(r.lookup.searches.size(), 0);

        r.drag(QPoint(20, 0));
        QTRY_COMPARE(r.lookup.reverses.size(), 1); // still in flight when a result is chosen
        r.search(" Ora ");
        // No wait is needed, as the search reaches the lookup while Return is being handled. " Ora
        // " is trimmed to three characters, just enough.
        QCOMPARE(r.lookup.searches.size(), 1);
        QCOMPARE(r.lookup.searches.at(0)->query, QStringLiteral("Ora"));
        QCOMPARE(r.lookup.searches.at(0)->language, QStringLiteral("fr"));
        QVERIFY(!r.find<QToolButton>("map-search-go")->isEnabled());
        // The field's key searches again even while a search runs.
        r.search("Oran");
        QCOMPARE(r.lookup.searches.size(), 2);

        // The older of two open searches is answered. Its results are listed and the button is
        // enabled again, although search 1 is still open.
        r.lookup.answerSearch(0, QList<GeoPlace>{kMapPickerGrandePoste, kMapPickerFrontDeMer});
        QTRY_VERIFY(r.shown("map-result-1"));
        QVERIFY(r.shown("map-result-0"));
        QVERIFY(!r.shown("map-empty"));
        QVERIFY(r.find<QToolButton>("map-search-go")->isEnabled());
        QVERIFY(r.find("map-results")->height() <= 180);

        r.click("map-result-1");
        QCOMPARE(r.street(), kMapPickerFrontDeMer.text);
        // Choosing a result settles the address, so confirming does not wait for the drag's
        // lookup, which is still open.
        QVERIFY(r.confirmEnabled());
        QVERIFY(!r.shown("map-result-0"));
        QVERIFY(!r.shown("map-empty"));
        QVERIFY(qAbs(r.map()->center().latitude - kMapPickerFrontDeMer.latitude) < 1e-6);
        QCOMPARE(r.map()->zoom(), 17);
        // The lookup from before the choice ends late; that it is dropped is the controller's to show.
        r.lookup.answerReverse(0, GeoPlace{0, 0, "Sétif"});

        QSignalSpy confirmed(r.page.get(), &MapPickerPage::confirmed);
        r.click("map-confirm");
        QCOMPARE(confirmed.at(0).at(0).value<GeoPlace>(), kMapPickerFrontDeMer);

        // The second search answers after the choice, as answers come.
        r.lookup.answerSearch(1, QList<GeoPlace>{});
        QTRY_VERIFY(r.shown("map-empty"));
        QCOMPARE(r.find<QLabel>("map-empty")->text(), mapPickerText("fr", "searchEmpty"));
    }

    // An empty list is a search that worked and found nothing, nullopt one that failed. The page
    // tells them apart: the first shows map-empty, the second a message.
    void failedSearchSaysSoAndKeepsThePinUsable()
    {
        PickerRig r("ar");
        r.open(kMapPickerGrandePoste);
        r.lookup.searchAnswer = QList<GeoPlace>{};
        r.search("وهران");
        QTRY_VERIFY(r.shown("map-empty"));
        QVERIFY(!r.shown("map-message"));

        r.lookup.searchAnswer = std::nullopt;
        r.search("وهران");
        QTRY_COMPARE(r.message(), mapPickerText("ar", "searchUnavailable"));
        // A failure after a successful empty search shows both.
        QVERIFY(r.shown("map-empty"));
        QVERIFY(!r.shown("map-result-0"));
        QVERIFY(r.find<QToolButton>("map-search-go")->isEnabled());
        // The failed search leaves the start place as it was, so it can still be confirmed.
        QVERIFY(r.confirmEnabled());

        // A new search clears the message.
        r.lookup.searchAnswer = QList<GeoPlace>{kMapPickerFrontDeMer};
        r.search("وهران");
        QTRY_VERIFY(r.shown("map-result-0"));
        QVERIFY(!r.shown("map-message"));
    }

    void myLocationIsNeverKnown()
    {
        PickerRig r("fr");
        r.open();
        // The picker gets no position here, so the button ends in a message, and the attempt must
        // not count as placing the pin.
        r.click("map-locate");
        QTRY_COMPARE(r.message(), mapPickerText("fr", "locationFailed"));
        QVERIFY(!r.page->placed());
        QCOMPARE(r.find<QToolButton>("map-locate")->toolTip(), mapPickerText("fr", "myLocation"));
    }

    // Confirming takes the typed text if it has at least three characters once trimmed, else the
    // looked-up address by the same rule, else the pin text. Below, " ab " has two, so the Sétif
    // address is returned; once a lookup has changed that to "xy", also two, the pin text is.
    void editedAddressRules()
    {
        PickerRig r;
        r.lookup.holdReverse = true;
        r.open(GeoPlace{36.1898, 5.4108, QStringLiteral("  Cité 1000 Logements, Sétif  ")});
        QVERIFY(!r.page->findChild<QLineEdit*>("map-address")->isVisible());
        r.click("map-edit-address");
        auto* field = r.find<QLineEdit>("map-address");
        QVERIFY(field->isVisible());
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(field->text(), QStringLiteral("Cité 1000 Logements, Sétif"));
        QCOMPARE(field->maxLength(), 300);
        QCOMPARE(field->placeholderText(), mapPickerText("en", "addressHint"));

        QSignalSpy confirmed(r.page.get(), &MapPickerPage::confirmed);
        // The field opens filled with the trimmed start text, so it is emptied first or the typed
        // text would join it.
        field->clear();
        QTest::keyClicks(field, "  12 Rue Didouche Mourad, face a la poste ");
        r.click("map-confirm");
        // takeFirst() removes the entry, so the next confirmation is again the first in the spy.
        QCOMPARE(confirmed.takeFirst().at(0).value<GeoPlace>().text,
                 QStringLiteral("12 Rue Didouche Mourad, face a la poste"));

        // Two characters fall back to the looked-up address...
        field->setText(" ab ");
        r.click("map-confirm");
        QCOMPARE(confirmed.takeFirst().at(0).value<GeoPlace>().text, QStringLiteral("Cité 1000 Logements, Sétif"));

        // ...a later lookup changes the looked-up address, never the field...
        r.drag(QPoint(10, 0));
        QTRY_COMPARE(r.lookup.reverses.size(), 1);
        // Even with an address typed in, confirming waits until the new position has been looked
        // up.
        QVERIFY(!r.confirmEnabled());
        r.lookup.answerReverse(0, GeoPlace{0, 0, "xy"});
        QTRY_VERIFY(r.confirmEnabled());
        QCOMPARE(field->text(), QStringLiteral(" ab "));
        QVERIFY(field->isVisible());
        // ...and with that also shorter than three, the pin mapPickerText is returned.
        r.click("map-confirm");
        QCOMPARE(confirmed.takeFirst().at(0).value<GeoPlace>().text, mapPickerText("en", "pinText"));

        // The field takes no more than 300 characters.
        field->clear();
        QTest::keyClicks(field, QString(301, u'a'));
        QCOMPARE(field->text().size(), 300);
    }

    void aPlaceOutsideAlgeriaShowsWhyItStays()
    {
        PickerRig r("fr");
        // Longitude 5.0 lies between Oran and Sétif, which other tests confirm, so it is the
        // latitude, 37.21, that puts this place outside. The button stays usable and the click
        // gives the reason.
        r.open(GeoPlace{37.21, 5.0, QStringLiteral("Quelque part")});
        QSignalSpy confirmed(r.page.get(), &MapPickerPage::confirmed);
        r.click("map-confirm");
        QCOMPARE(confirmed.size(), 0);
        QCOMPARE(r.message(), mapPickerText("fr", "outsideAlgeria"));
    }

    void tilesComeWithoutSignInAndWithTheUserAgent()
    {
        PickerRig r;
        r.open(kMapPickerGrandePoste);
        QTRY_VERIFY(r.server.requests().size() >= 4);
        // Once nothing is pending, the copy of the requests taken below covers the whole view.
        QTRY_COMPARE(r.map()->pendingTiles(), 0);
        const auto requests = r.server.requests();
        for (const RecordedRequest& request : requests) {
            QVERIFY2(request.path.startsWith("/map-tiles/17/"), qPrintable(request.path));
            QVERIFY(request.header("authorization").isEmpty());
            QCOMPARE(request.header("user-agent"), QByteArray(kUserAgent));
        }
        // The tile under the pin is among them.
        QVERIFY(r.server.count("GET", "/map-tiles/17/66649/51120.png") == 1);
        // Kept on disk in the folder it was given.
        QVERIFY(!QDir(r.cache.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

        // Tiles still on their way when the page goes away are dropped without harm.
        r.server.holdAll("GET", "/map-tiles/{z}/{x}/{file}");
        // Further than the page is wide, so the map needs tiles it has not loaded yet.
        r.drag(QPoint(600, 0));
        QTRY_VERIFY(!r.server.pending().isEmpty());
        QVERIFY(r.map()->pendingTiles() > 0);
        // The page has to go while its requests are open; if they were answered first, no late
        // answer would be left to try.
        r.page.reset();
        for (const auto& held : r.server.pending())
            held->respond(FakeResponse::raw(200, standin::StandinMap::tilePng(5, 0, 0), "image/png"));
        // The answers must find nothing to touch: the page's connections close with it, and what
        // they left on the event loop runs.
        QTRY_VERIFY(r.server.pending().isEmpty());
        drainPostedEvents();
    }

    void pickLocationReturnsTheConfirmedPlaceOrNone()
    {
        // The rig lends its lookup and tile server; its own page stays unopened, as pickLocation()
        // makes one.
        PickerRig r("fr");
        auto* base = new QWidget;
        // A widget keeps the locale it was made with: the caller's language counts, not it.
        base->setLocale(QLocale(QLocale::Arabic));
        Navigator navigator(base);
        navigator.resize(430, 860);
        navigator.show();

        // start() runs pickLocation() up to the point where it waits for the user. The test then
        // clicks, and VM_AWAIT lets the call finish.
        auto picked = start(pickLocation(base, colorsOf(VmColors::light()), r.config(), r.lookup, kMapPickerFrontDeMer,
                                         QStringLiteral("Restaurant location"), QStringLiteral("fr")));
        // The base widget does not count towards the depth: 1 is the picker, 0 after it has
        // closed.
        QCOMPARE(navigator.depth(), 1);
        auto* page = qobject_cast<MapPickerPage*>(navigator.top());
        QVERIFY(page);
        QCOMPARE(page->findChild<QLabel*>("map-title")->text(), QStringLiteral("Restaurant location"));
        // The screen's language picks the texts.
        QCOMPARE(page->findChild<QPushButton*>("map-confirm")->text(), mapPickerText("fr", "confirm"));
        QCOMPARE(page->layoutDirection(), Qt::LeftToRight);
        QTest::mouseClick(page->findChild<QPushButton*>("map-confirm"), Qt::LeftButton);
        VM_AWAIT(picked);
        // The outer value belongs to the finished call, the inner one is the place, which is empty
        // when the user left without confirming.
        QCOMPARE(picked->value->value(), kMapPickerFrontDeMer);
        QCOMPARE(navigator.depth(), 0);

        // Back leaves with nothing.
        auto left = start(pickLocation(base, colorsOf(VmColors::light()), r.config(), r.lookup, std::nullopt,
                                       QStringLiteral("Restaurant location"), QStringLiteral("fr")));
        QTest::mouseClick(navigator.top()->findChild<QToolButton*>("map-back"), Qt::LeftButton);
        VM_AWAIT(left);
        QCOMPARE(*left->value, std::nullopt);

        // Without a navigator the page is a window of its own; closing it leaves with nothing.
        QWidget alone;
        auto closed = start(pickLocation(&alone, colorsOf(VmColors::light()), r.config(), r.lookup, std::nullopt,
                                         QStringLiteral("Restaurant location"), QStringLiteral("fr")));
        MapPickerPage* window = nullptr;
        // There is no navigator to ask, so the page is looked for among the application's windows.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<MapPickerPage*>(top))
                window = candidate;
        }
        QVERIFY(window && window->isVisible());
        window->close();
        VM_AWAIT(closed);
        QCOMPARE(*closed->value, std::nullopt);
        QVERIFY(TileMapView::defaultCacheFolder().startsWith(m_cacheHome.path()));
    }

    // The rows carry the language and brightness, and each row's tag goes into the names of its
    // saved pictures.
    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        PickerRig r(code, brightness);
        // The middle result is much longer than its neighbours, so the pictures also show how a
        // row copes with a long address.
        r.lookup.searchAnswer = QList<GeoPlace>{
            {36.1898, 5.4108,
             code == "ar" ? QStringLiteral("عين الفوارة، سطيف") : QStringLiteral("Aïn El Fouara, Sétif")},
            {36.1986, 5.3620,
             code == "ar" ? QStringLiteral("جامعة فرحات عباس، الباز، سطيف، طريق الباز، بالقرب من المدخل الرئيسي")
                          : QStringLiteral("Université Ferhat Abbas, El Bez, Sétif, route d'El Bez, près de l'entrée "
                                           "principale du campus")},
            {36.1528, 5.6903,
             code == "ar" ? QStringLiteral("وسط مدينة العلمة") : QStringLiteral("Centre-ville, El Eulma")},
        };
        const QString street =
            code == "ar" ? QStringLiteral("شارع 8 ماي 1945، سطيف") : QStringLiteral("Boulevard du 8 Mai 1945, Sétif");
        r.open(GeoPlace{36.1898, 5.4108, street});
        // Before anything is typed, the search's hint reads whole.
        const QStringList cut = cutTexts(r.page.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        r.search(code == "ar" ? QStringLiteral("سطيف") : QStringLiteral("Sétif"));
        QTRY_VERIFY(r.shown("map-result-2"));
        // Tiles load in their own time; a picture taken before this could have gaps in the map.
        QTRY_COMPARE(r.map()->pendingTiles(), 0);
        QVERIFY(saveScreen(r.page.get(), QStringLiteral("map_picker_%1").arg(QTest::currentDataTag())));

        // Choosing, editing and a failed locate, one after the other, bring the address field and
        // the message into one picture.
        r.click("map-result-0");
        r.click("map-edit-address");
        r.click("map-locate");
        QTRY_VERIFY(r.shown("map-message"));
        QVERIFY(saveScreen(r.page.get(), QStringLiteral("map_picker_editing_%1").arg(QTest::currentDataTag())));
    }
};

// Widgets need the QApplication that this main() creates. The .moc include belongs here because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(MapPickerTest)
#include "map_picker_test.moc"
