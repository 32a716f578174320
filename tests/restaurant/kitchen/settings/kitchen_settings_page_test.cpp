// The counter and kitchen settings page: what it shows to those who may edit and to those who
// may not, what typing and clicking send, the errors it shows, and how it looks in Arabic and
// French, light and dark.
#include "tests/restaurant/kitchen/settings/kitchen_settings_rig.h"
#include "tests/support/async_test.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/kitchen/ui/kitchen_settings_page.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

using Field = KitchenSettingsForm::Field;
using Page = KitchenSettingsPage;

// Holds one page together with what it is built from, so a test that declares its own PageRig
// starts from the stored values of KitchenSettingsRig. The base is built first, which means the
// session and the fake answers exist before any page does.
struct PageRig : KitchenSettingsRig
{
    ThemedScreen themed;
    MemoryPreferences preferences;
    PosPrintPrefs prefs{&preferences};
    QPointer<KitchenSettingsPage> page;

    // The default is English and light, and the tests that click by position all use it.
    explicit PageRig(const QString& code = "en", VmBrightness brightness = VmBrightness::light)
        : themed(code, brightness)
    {
        // Notice is read through static calls, so a text left by an earlier test could otherwise
        // satisfy a later wait for "Saved".
        Notice::resetTestHooks();
    }
    // This body runs before the members and the base are destroyed, so the page goes while the
    // controller, preferences and locale it was given still exist. QPointer turns null if the page
    // has already gone, and deleting null does nothing.
    ~PageRig() { delete page.data(); }

    // The page opened, with its fields once the settings are read.
    bool open(bool mayEdit = true)
    {
        // The capacity field stands for the whole form: once it is visible, the settings have been
        // read. If it does not appear within 8 seconds the result is false, so callers wrap this
        // in QVERIFY.
        page = make(mayEdit);
        page->resize(1366, 768);
        page->show();
        return QTest::qWaitFor([this] { return shown(Page::fieldKey(Field::capacity)); }, 8000);
    }

    KitchenSettingsPage* make(bool mayEdit)
    {
        // The page has no parent widget. The caller must put it in `page`, whose destructor call
        // then frees it.
        return new KitchenSettingsPage(std::make_unique<KitchenSettingsController>(api, "r-1", kitchen, mayEdit),
                                       kitchen, prefs, themed.locale);
    }

    template <class W = QWidget> W* at(const QString& key) const { return find<W>(page, key); }
    bool shown(const QString& key) const { return page && visibleIn(page, key); }
    void click(const QString& key) const
    {
        // A failed QVERIFY2 here marks the test as failed but returns only from this helper; the
        // test body runs on.
        auto* widget = at(key);
        QVERIFY2(widget, qPrintable(key));
        // A check box or radio button reacts only on its indicator and label. In a wide widget the
        // middle may be blank, so the click lands 8 pixels from the left edge, which suits
        // left-to-right layouts only.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    }
    void type(const QString& key, const QString& text) const
    {
        auto* field = at<QLineEdit>(key);
        QVERIFY2(field, qPrintable(key));
        // Real key events are sent instead of setText, so validators and edit signals act as they
        // do for a user. Selecting all and pressing Backspace first keeps the old value from
        // mixing with the new one.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    QString text(const QString& key) const
    {
        auto* field = at<QLineEdit>(key);
        // A missing field gives an empty string, so a comparison with the expected text fails
        // instead of crashing.
        return field ? field->text() : QString();
    }
};

} // namespace

class KitchenSettingsPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, because the fonts are needed by all the pages built
    // afterwards.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void typedValuesAreSavedAndStayAsTyped()
    {
        PageRig rig;
        QVERIFY(rig.open());
        // The rig stores 12550 minor units, shown as 125,50; the save below must send 12550 again.
        QCOMPARE(rig.text(Page::fieldKey(Field::discountAmount)), QStringLiteral("125,50"));
        QCOMPARE(rig.text(Page::footerKey), QStringLiteral("Merci"));
        QVERIFY(rig.shown(Page::notifyMovedKey));
        QVERIFY(!rig.shown(Page::managerOnlyKey));
        rig.type(Page::fieldKey(Field::capacity), "300");
        rig.type(Page::footerKey, " Merci beaucoup ");
        rig.click(Page::continuousKey);
        rig.click(Page::saveKey);
        // The save is asynchronous. Waiting for its notice comes before reading the recorded
        // requests, which might otherwise not have been sent yet.
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Saved"));
        QCOMPARE(Notice::lastKey(), QStringLiteral("pos-snack"));
        const QJsonObject body = rig.lastSettingsPut();
        // The typed 300 is sent as 200, while the field still reads 300 afterwards. The footer
        // likewise loses its outer spaces only in the body sent.
        QCOMPARE(body.value("kitchenCapacity").toInt(), 200);
        QCOMPARE(body.value("maxCashierDiscountAmountMinor").toInt(), 12550);
        QCOMPARE(body.value("footer").toString(), QStringLiteral("Merci beaucoup"));
        // The numbering choice travels in its own PUT, so it is looked up under another path than
        // the settings.
        QCOMPARE(rig.server.requests("PUT", PageRig::numberingOfR1).last().object().value("reset").toString(),
                 QStringLiteral("CONTINUOUS"));
        QCOMPARE(rig.text(Page::fieldKey(Field::capacity)), QStringLiteral("300"));
        QVERIFY(rig.at<QRadioButton>(Page::continuousKey)->isChecked());
        QVERIFY(rig.at<QPushButton>(Page::saveKey)->isEnabled());
    }

    // Print only prints every kitchen ticket: the switch for counter orders gives way to a note,
    // before anything is saved.
    void printOnlyReplacesTheKitchenSwitch()
    {
        PageRig rig;
        QVERIFY(rig.open());
        QVERIFY(rig.shown(Page::autoKitchenKey));
        QVERIFY(!rig.shown(Page::autoNoteKey));
        rig.click(Page::printOnlyKey);
        QVERIFY(rig.shown(Page::autoNoteKey));
        QVERIFY(!rig.shown(Page::autoKitchenKey));
        QVERIFY(rig.shown(Page::autoReceiptKey));
        QCOMPARE(rig.server.count("PUT", PageRig::settingsOfR1), 0);
    }

    // The kitchen's own staff see every value and keep the local switches, nothing more.
    void kitchenOnlyView()
    {
        PageRig rig;
        QVERIFY(rig.open(false));
        QVERIFY(rig.shown(Page::managerOnlyKey));
        QCOMPARE(textIn(rig.page, Page::managerOnlyKey), QStringLiteral("Settings are for managers and owners"));
        QVERIFY(!rig.shown(Page::saveKey));
        QVERIFY(!rig.shown(Page::notifyMovedKey));
        QCOMPARE(rig.text(Page::fieldKey(Field::warnMinutes)), QStringLiteral("9"));
        // Going through the form's own list of fields means a field added there is checked here
        // too.
        for (const KitchenSettingsForm::FieldSpec& spec : KitchenSettingsForm::fields())
            QVERIFY(!rig.at(Page::fieldKey(spec.field))->isEnabled());
        for (const char* key :
             {Page::footerKey, Page::logoKey, Page::groupKey, Page::printOnlyKey, Page::continuousKey})
            QVERIFY2(!rig.at(key)->isEnabled(), key);
        // The click falls on a disabled button, so the stored mode, KDS, must stay chosen.
        rig.click(Page::printOnlyKey);
        QVERIFY(rig.at<QRadioButton>(Page::kdsKey)->isChecked());
        // The station rows come from the kitchen controller's own read, which may end after the
        // settings are shown.
        QTRY_VERIFY(rig.shown("station-pick-chorba"));
        QVERIFY(!rig.at("station-pick-chorba")->isEnabled());

        // These two switches write to the local preferences, not to the platform. The loop at the
        // end proves it: GET is the only method recorded.
        rig.click(Page::autoReceiptKey);
        rig.click(Page::autoKitchenKey);
        QVERIFY(rig.prefs.autoReceipt());
        QVERIFY(rig.prefs.autoKitchen());
        QCOMPARE(rig.preferences.values.value(PosPrintPrefs::autoReceiptKey), QVariant(true));
        QCOMPARE(rig.preferences.values.value(PosPrintPrefs::autoKitchenKey), QVariant(true));
        QVERIFY(rig.at<QCheckBox>(Page::autoReceiptKey)->isChecked());
        for (const RecordedRequest& r : rig.server.requests())
            QCOMPARE(r.method, QByteArray("GET"));
    }

    // Each item's row shows its name in the interface language (else Arabic), its category and its
    // station; a refused change says so and falls back to the station the list holds.
    void stationRows()
    {
        PageRig rig("fr");
        QVERIFY(rig.open());
        QTRY_VERIFY(rig.shown("station-item-citronnade"));
        const auto shownIn = [&rig](const QString& key) {
            QStringList texts;
            for (const QLabel* label : rig.at(key)->findChildren<QLabel*>())
                texts << label->text();
            return texts;
        };
        // Only labels are collected, so the station, which is shown in a drop-down, is not among
        // the texts.
        QCOMPARE(shownIn("station-item-chorba"), (QStringList{"Chorba", "Soupes"}));
        auto* pick = rig.at<QComboBox>("station-pick-citronnade");
        QCOMPARE(pick->currentText(), QStringLiteral("Boissons"));
        QCOMPARE(pick->count(), 5);
        QVERIFY(pick->isEnabled());

        pick->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the test
        // emits it by hand.
        emit pick->activated(1);
        // Citronnade is the last item in the rig's list, hence last().
        QTRY_COMPARE(rig.kitchen.stationItems().last().station, QStringLiteral("COLD"));
        // The drop-down is looked up again on each try, so the check does not rest on the earlier
        // pointer.
        QTRY_COMPARE(rig.at<QComboBox>("station-pick-citronnade")->currentText(), QStringLiteral("Froid et salades"));

        // The new answer replaces the rig's handler, so the stored station stays COLD, and that is
        // the name the row must return to.
        rig.server.on("PUT", PageRig::stationsPath, FakeResponse::error(403, "FORBIDDEN"));
        pick = rig.at<QComboBox>("station-pick-citronnade");
        pick->setCurrentIndex(4);
        emit pick->activated(4);
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Vous n’avez pas ce droit"));
        QTRY_COMPARE(rig.at<QComboBox>("station-pick-citronnade")->currentText(), QStringLiteral("Froid et salades"));
    }

    // Scrolling the page with the wheel over a station's drop-down scrolls the page: the station
    // stays and nothing is sent, before any choice as after one (the drop-down keeps the focus).
    void theWheelScrollsPastAStation()
    {
        PageRig rig;
        QVERIFY(rig.open());
        QTRY_VERIFY(rig.shown("station-item-citronnade"));
        rig.page->activateWindow();
        // A widget can have the focus only in the active window, and the hasFocus check below
        // depends on it.
        QVERIFY(QTest::qWaitForWindowActive(rig.page));
        auto* pick = rig.at<QComboBox>("station-pick-citronnade");
        QScrollBar* bar = rig.page->findChild<QScrollArea*>()->verticalScrollBar();
        // Precondition: the page must be taller than its view, or the wheel would have nothing to
        // scroll.
        QVERIFY(bar->maximum() > 0);
        const QString stations = QStringLiteral("/organizations/r-1/kitchen/items/stations");
        const auto turnThrice = [&] {
            for (int notch = 0; notch < 3; ++notch) {
                const int before = bar->value();
                turnWheel(pick);
                // Each notch must move the page unless it is already at the bottom.
                QVERIFY(bar->value() > before || bar->value() == bar->maximum());
            }
        };

        turnThrice();
        QCOMPARE(pick->currentText(), QStringLiteral("Drinks"));
        // Back to the top, so that a position above 0 after the second round shows that those
        // turns scrolled.
        bar->setValue(0);
        chooseFromList(pick, 1);
        QTRY_COMPARE(rig.kitchen.stationItems().last().station, QStringLiteral("COLD"));
        QCOMPARE(rig.server.count("PUT", stations), 1);
        // `pick` is still the pointer taken before the change, so the page has to update this row
        // in place. A focused drop-down would normally take the wheel for itself, which makes this
        // the harder case.
        QVERIFY(pick->hasFocus());
        turnThrice();
        QVERIFY(bar->value() > 0);
        QCOMPARE(pick->currentText(), QStringLiteral("Cold & salads"));
        // Nothing more went out: the kitchen's next read finds the item where it was put.
        auto reading = start(rig.kitchen.refresh());
        VM_AWAIT(reading);
        QCOMPARE(rig.server.count("PUT", stations), 1);
        QCOMPARE(rig.kitchen.stationItems().last().station, QStringLiteral("COLD"));
    }

    // The kitchen display's polls leave an open drop-down as it is: the row the keyboard moved to
    // stays highlighted.
    void pollsKeepAnOpenStationList()
    {
        PageRig rig;
        QVERIFY(rig.open());
        QTRY_VERIFY(rig.shown("station-item-citronnade"));
        auto* pick = rig.at<QComboBox>("station-pick-citronnade");
        // Clearing and refilling a drop-down removes its rows, so this signal reveals a rebuild
        // even if the same entries come back.
        QSignalSpy reset(pick->model(), &QAbstractItemModel::rowsRemoved);
        pick->showPopup();
        QTRY_VERIFY(pick->view()->isVisible());
        // Moves the highlight without choosing, so the station itself is unchanged.
        pick->view()->setCurrentIndex(pick->model()->index(3, 0));
        for (int poll = 0; poll < 2; ++poll) {
            // The rig's controller does not poll, so two awaited refreshes play the polls.
            auto refreshing = start(rig.kitchen.refresh());
            VM_AWAIT(refreshing);
        }
        // Delivers events still queued by the refreshes, so a late rebuild would be caught by the
        // checks below.
        QCoreApplication::processEvents();
        QCOMPARE(reset.count(), 0);
        QVERIFY(pick->view()->isVisible());
        QCOMPARE(pick->view()->currentIndex().row(), 3);
        pick->hidePopup();
    }

    void saveErrorIsShownUnderTheFields()
    {
        PageRig rig;
        QVERIFY(rig.open());
        rig.server.on("PUT", PageRig::settingsPath, FakeResponse::error(400, "INVALID_SETTINGS"));
        rig.type(Page::fieldKey(Field::lateMinutes), "30");
        rig.click(Page::saveKey);
        QTRY_VERIFY(rig.shown(Page::errorKey));
        QCOMPARE(textIn(rig.page, Page::errorKey), QStringLiteral("Invalid data"));
        QVERIFY(rig.at<QPushButton>(Page::saveKey)->isEnabled());
        QCOMPARE(rig.text(Page::fieldKey(Field::lateMinutes)), QStringLiteral("30"));
        // An empty object is answer enough for the save to succeed. The second click sends the
        // value kept from the first try, and the old error must go.
        rig.server.on("PUT", PageRig::settingsPath, FakeResponse::json(QJsonObject{}));
        rig.click(Page::saveKey);
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Saved"));
        QVERIFY(!rig.shown(Page::errorKey));
    }

    void readFailureShowsTheReasonAlone()
    {
        PageRig rig;
        // The refusal is set before the page exists, so its first read meets it. open() would not
        // do here: it waits for a field that does not appear and would return false after 8
        // seconds.
        rig.server.on("GET", PageRig::settingsPath, FakeResponse::error(403, "FORBIDDEN"));
        rig.page = rig.make(true);
        rig.page->show();
        QTRY_VERIFY(rig.shown(Page::loadErrorKey));
        QCOMPARE(textIn(rig.page, Page::loadErrorKey), QStringLiteral("No connection to the server"));
        QVERIFY(!rig.shown(Page::saveKey));
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        // The row's tag ends the file name, and the read-only view adds "kitchen-" before it, so
        // the pictures of one row do not overwrite each other.
        const QString suffix = QString::fromLatin1(QTest::currentDataTag());
        for (const bool mayEdit : {true, false}) {
            PageRig rig(code, brightness);
            QVERIFY(rig.open(mayEdit));
            const QString name = QStringLiteral("kitchen-settings-") + (mayEdit ? "" : "kitchen-") + suffix;
            QVERIFY(saveScreen(rig.page, name));
            // The first picture shows the usual window; at 2000 pixels high, more of the page is
            // laid out in view for the second picture and the search for cut texts.
            rig.page->resize(1366, 2000);
            QVERIFY(saveScreen(rig.page, name + "-full"));
            QVERIFY2(cutTexts(rig.page).isEmpty(), qPrintable(cutTexts(rig.page).join('\n')));
        }
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(KitchenSettingsPageTest)
#include "kitchen_settings_page_test.moc"
