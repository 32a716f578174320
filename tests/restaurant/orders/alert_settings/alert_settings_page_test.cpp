/*
 * Drives the real alert settings page with clicks and checks what reaches the preferences and the
 * sound. SettingsRig builds a fresh chain for each test: in-memory preferences, AlertPrefs, a
 * platform made of fakes, the AlertController on top and the page over that. A press travels down
 * this chain, and the tests read the result back from the prefs, the raw stored values, the
 * recorded tones and the texts on the page. Some results arrive through the event loop, so those
 * checks retry instead of looking once.
 */
#include "tests/support/drain_events.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/platform/alert_sound.h"
#include "velmora_foundation/core/platform/browser_notifier.h"
#include "velmora_foundation/core/platform/screen_wake_lock.h"
#include "velmora_foundation/ui/swap_guard.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/time_picker_dialog.h"
#include "velmora_restaurant/orders/data/alert_memory.h"
#include "velmora_restaurant/orders/data/alert_platform.h"
#include "velmora_restaurant/orders/data/alert_prefs.h"
#include "velmora_restaurant/orders/state/alert_controller.h"
#include "velmora_restaurant/orders/ui/alert_settings_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimeEdit>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Forgets what it is told and answers false; it is here because the platform cannot be built
// without a memory.
class NoMemory final : public AlertMemory
{
public:
    bool contains(const QString&) const override { return false; }
    bool isMuted(const QString&) const override { return false; }
    void markNotified(const QString&) override {}
    void mute(const QString&) override {}
};

// The sound of the alerts, recording what it plays and which file rings for new orders.
class RecordingSound final : public AlertSound
{
public:
    bool play(AlertTone tone, double volume) override
    {
        // A refused tone is not recorded, so played lists only the tones that were accepted.
        if (failPlay)
            return false;
        played.append({tone, volume});
        return true;
    }
    QCoro::Task<bool> heard() override { co_return !silent; }
    void stop() override {}
    // Fails under either flag and records nothing, so enabling the sound leaves played as it was.
    QCoro::Task<bool> unlock() override { co_return !failPlay && !silent; }
    void setNewOrderTone(NewOrderTone tone) override { newOrderTone = tone; }

    // Refuses a tone at once, whereas silent lets play() succeed and is noticed only through
    // heard().
    bool failPlay = false;
    bool silent = false; // tones start, but no sound comes out (a dead or missing output)
    NewOrderTone newOrderTone{NewOrderTone::classic};
    QList<QPair<AlertTone, double>> played;
};

// Permission is already granted and nothing is left to request, so notifications stay out of what
// these tests look at.
class QuietNotifier final : public BrowserNotifier
{
public:
    QString permission() const override { return QStringLiteral("granted"); }
    bool canRequestPermission() const override { return false; }
    QString requestPermission() override { return QStringLiteral("granted"); }
    void show(const QString&, const QString&) override {}
};

class NoWakeLock final : public ScreenWakeLock
{
public:
    void enable() override {}
    void disable() override {}
};

// The members stand in order of use: each one refers to those above it, so they must be built in
// this order. sound points into the platform, which owns the object, and is valid only while the
// platform lives.
struct SettingsRig
{
    ThemedScreen themed;
    NoMemory memory;
    MemoryPreferences preferences;
    AlertPrefs prefs{preferences};
    RecordingSound* sound{nullptr};
    std::unique_ptr<AlertPlatform> platform;
    std::unique_ptr<AlertController> alerts;
    std::unique_ptr<AlertSettingsPage> page;

    explicit SettingsRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light)
        : themed{code, brightness}
    {
        auto recording = std::make_unique<RecordingSound>();
        // Has to be taken before the move below empties the unique_ptr.
        sound = recording.get();
        platform = std::make_unique<AlertPlatform>(std::move(recording), std::make_unique<QuietNotifier>(),
                                                   std::make_unique<NoWakeLock>(), memory);
        alerts = std::make_unique<AlertController>(*platform, prefs);
        page = std::make_unique<AlertSettingsPage>(*alerts, &themed.locale);
        page->resize(760, 1000);
        // Without being shown the page would report its children as not visible, and the
        // visibility checks would mean nothing.
        page->show();
    }
    ~SettingsRig()
    {
        // The users go first: the page refers to the controller, and the controller to the
        // platform and the prefs.
        page.reset();
        alerts.reset();
    }

    // Buttons are the usual case, so a call without a type looks for a QPushButton.
    template <class W = QPushButton> W* w(const QString& key) const { return find<W>(page.get(), key); }
    // Once seen, as a hand does: a button whose action just changed ignores presses a moment.
    void click(const QString& key) const
    {
        // A failed check here leaves only this helper; the test is marked as failed, but the
        // calling test function goes on.
        QTRY_VERIFY(!SwapGuard::isPaused(w(key)));
        QTest::mouseClick(w(key), Qt::LeftButton);
    }

    // Opens the time picker of `key`, types `time` and confirms, or cancels when `time` is empty.
    void pick(const QString& key, const QString& time) const
    {
        click(key);
        TimePickerDialog* dialog = nullptr;
        // The assignment is part of the condition, so it runs again at each retry and dialog ends
        // up as the one that was found.
        QTRY_VERIFY((dialog = openDialog<TimePickerDialog>(TimePickerDialog::key)));
        auto* edit = find<QTimeEdit>(dialog, TimePickerDialog::editKey);
        QCOMPARE(edit->displayFormat(), QStringLiteral("HH:mm"));
        if (time.isEmpty()) {
            QTest::mouseClick(find<QPushButton>(dialog, TimePickerDialog::cancelKey), Qt::LeftButton);
        } else {
            edit->setTime(QTime::fromString(time, QStringLiteral("HH:mm")));
            QTest::mouseClick(find<QPushButton>(dialog, TimePickerDialog::okKey), Qt::LeftButton);
        }
        // Waits until the dialog is gone, otherwise a following pick() could find the old one.
        QTRY_VERIFY(!openDialog<TimePickerDialog>(TimePickerDialog::key));
    }
};

} // namespace

// Each test makes its own SettingsRig, so it starts from the default preferences and an empty list
// of played tones.
class AlertSettingsPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Loaded once, before any page is laid out, so that text widths and the saved screens come
    // from these fonts.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void volumeSliderHasFivePositionsAndRingsAtIt()
    {
        SettingsRig t;
        auto* slider = t.w<QSlider>(AlertSettingsPage::volumeKey);
        // Both ends of the range can be chosen, hence the added one.
        QCOMPARE(slider->maximum() - slider->minimum() + 1, 5);
        // The two escapes are Unicode isolate marks, which keep the number together in
        // right-to-left text. They are part of the label, so the expected texts must carry them.
        QCOMPARE(textIn(t.page.get(), AlertSettingsPage::volumeValueKey), QStringLiteral("\u2066100%\u2069"));
        slider->setValue(0);
        QCOMPARE(t.prefs.volume(), 0.2);
        QCOMPARE(t.preferences.values.value(AlertPrefs::volumeKey).toDouble(), 0.2);
        QCOMPARE(textIn(t.page.get(), AlertSettingsPage::volumeValueKey), QStringLiteral("\u206620%\u2069"));
        slider->setValue(2);
        // The positions rise by 0.2, so position 0 gives 0.2 and position 2 gives 0.6. 0.6 has no
        // exact double and a sum such as 3 * 0.2 can be off in the last digit, hence the
        // tolerance.
        QVERIFY(qAbs(t.prefs.volume() - 0.6) < 1e-9);

        QCOMPARE(t.w(AlertSettingsPage::testKey)->text(), QStringLiteral("Test sound"));
        t.click(AlertSettingsPage::testKey);
        // Just one tone, although the slider moved twice: setting the volume alone makes no sound.
        QCOMPARE(t.sound->played.size(), 1);
        QCOMPARE(t.sound->played.first().first, AlertTone::newOrder);
        QVERIFY(qAbs(t.sound->played.first().second - 0.6) < 1e-9);
    }

    // A click sets the volume and leaves the slider with the focus; the wheel turned then scrolls
    // the page and leaves the volume as clicked.
    void theWheelLeavesAClickedVolume()
    {
        SettingsRig t;
        // A height of 300 makes the content longer than the view, so that there is something to
        // scroll.
        t.page->resize(760, 300);
        t.page->activateWindow();
        // A widget gets the keyboard focus only in an active window, and the focus is what this
        // test depends on.
        QVERIFY(QTest::qWaitForWindowActive(t.page.get()));
        QScrollBar* bar = t.page->findChild<QScrollArea*>()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        auto* slider = t.w<QSlider>(AlertSettingsPage::volumeKey);
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, slider->height() / 2));
        QTRY_VERIFY(slider->hasFocus());
        // Read after the click, so the test does not depend on which position the middle of the
        // slider stands for.
        const double clicked = t.prefs.volume();
        for (int notch = 0; notch < 3; ++notch)
            turnWheel(slider);
        QCOMPARE(t.prefs.volume(), clicked);
        // Shows that the wheel really reached the page; an ignored wheel would leave the volume
        // alone too.
        QVERIFY(bar->value() > 0);
    }

    // After a failed playback sound is off: the page says no sound could be played, the button
    // offers to enable it, and enabling it turns the button back into the test, without leaving
    // the page. A tone chosen meanwhile is stored and not played.
    void enableSoundFromThePage_data()
    {
        // The two rows take different routes to the same state: refused makes play() return false,
        // the other lets it succeed and has heard() answer false.
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("no sound came out") << false;
    }

    void enableSoundFromThePage()
    {
        QFETCH(bool, refused);
        SettingsRig t;
        const auto* soundOff = t.w<QLabel>(AlertSettingsPage::soundOffKey);
        QVERIFY(soundOff->isHidden());
        t.sound->failPlay = refused;
        t.sound->silent = !refused;
        t.click(AlertSettingsPage::testKey);
        // Retried because a silent output is known only when the heard() task has finished.
        QTRY_VERIFY(!t.alerts->soundEnabled());
        QCOMPARE(t.w(AlertSettingsPage::testKey)->text(), QStringLiteral("Enable sound alerts"));
        QVERIFY(soundOff->isVisible());
        QCOMPARE(
            soundOff->text(),
            QStringLiteral("No sound could be played on this device: check the speakers, then enable sound alerts."));
        // In the silent row the test tone was accepted and recorded; without this the check for an
        // empty list below would fail.
        t.sound->played.clear();

        t.click(QStringLiteral("alerts-tone-horn"));
        QCOMPARE(t.prefs.newOrderTone(), NewOrderTone::horn);
        QVERIFY(t.sound->played.isEmpty());

        // The output works again, but sound stays off until the button is pressed; the same button
        // now enables sound instead of testing it.
        t.sound->failPlay = false;
        t.sound->silent = false;
        t.click(AlertSettingsPage::testKey);
        QTRY_VERIFY(t.alerts->soundEnabled());
        QTRY_COMPARE(t.w(AlertSettingsPage::testKey)->text(), QStringLiteral("Test sound"));
        QVERIFY(soundOff->isHidden());
    }

    void toneAndRepeatChipsChangeTheRinging()
    {
        SettingsRig t;
        QVERIFY(t.w("alerts-tone-classic")->isChecked());
        // One click has to change four places: the prefs, the stored text, the tone the sound
        // object rings with, and the checked chip.
        t.click(QStringLiteral("alerts-tone-marimba"));
        QCOMPARE(t.prefs.newOrderTone(), NewOrderTone::marimba);
        QCOMPARE(t.preferences.values.value(AlertPrefs::toneKey).toString(), QStringLiteral("marimba"));
        QCOMPARE(t.sound->newOrderTone, NewOrderTone::marimba);
        QCOMPARE(t.sound->played.size(), 1); // the preview
        QVERIFY(t.w("alerts-tone-marimba")->isChecked());
        QVERIFY(!t.w("alerts-tone-classic")->isChecked());

        // At the start 12 is the only checked one of the four choices.
        for (int seconds : {6, 12, 20, 30})
            QCOMPARE(t.w("alerts-repeat-" + QString::number(seconds))->isChecked(), seconds == 12);
        QCOMPARE(t.w("alerts-repeat-20")->text(), QStringLiteral("\u206620\u2069 s"));
        t.click(QStringLiteral("alerts-repeat-20"));
        QCOMPARE(t.prefs.repeatSeconds(), 20);
        // The repeat time is stored as a number, whereas the tone above is stored by its name.
        QCOMPARE(t.preferences.values.value(AlertPrefs::repeatKey).toInt(), 20);
        QVERIFY(t.w("alerts-repeat-20")->isChecked());
        QVERIFY(!t.w("alerts-repeat-12")->isChecked());
    }

    // The seconds of each repeat chip take the Arabic form of their count.
    void repeatChipsCountTheirSeconds()
    {
        SettingsRig t(QStringLiteral("ar"));
        // Arabic uses the plural after 3 to 10 and the singular after 11 to 99, so 6 and 12 need
        // different words.
        QCOMPARE(t.w("alerts-repeat-6")->text(), QStringLiteral("\u20666\u2069 ثوانٍ"));
        QCOMPARE(t.w("alerts-repeat-12")->text(), QStringLiteral("\u206612\u2069 ثانية"));
        // The language changes while the page is open: its texts must follow without building a
        // new page.
        t.themed.locale.set(QStringLiteral("fr"));
        QTRY_COMPARE(t.w("alerts-repeat-6")->text(), QStringLiteral("\u20666\u2069 s"));
    }

    void quietHours()
    {
        SettingsRig t;
        // The time buttons and the warning belong to the enabled state, so neither may show before
        // the switch is on.
        QVERIFY(!visibleIn(t.page.get(), AlertSettingsPage::quietFromKey));
        QVERIFY(!visibleIn(t.page.get(), AlertSettingsPage::quietWarningKey));
        t.w<QCheckBox>(AlertSettingsPage::quietKey)->click();
        QVERIFY(t.prefs.quietEnabled());
        QVERIFY(visibleIn(t.page.get(), AlertSettingsPage::quietWarningKey));
        // The defaults run over midnight, from 23:00 to 07:00 the next morning.
        QCOMPARE(t.w(AlertSettingsPage::quietFromKey)->text(), QStringLiteral("From \u206623:00\u2069"));
        QCOMPARE(t.w(AlertSettingsPage::quietToKey)->text(), QStringLiteral("To \u206607:00\u2069"));

        t.pick(AlertSettingsPage::quietFromKey, QStringLiteral("14:30"));
        QTRY_COMPARE(t.prefs.quietFrom(), QStringLiteral("14:30"));
        // Changing one bound must leave the other as it was.
        QCOMPARE(t.prefs.quietTo(), QStringLiteral("07:00"));
        QCOMPARE(t.preferences.values.value(AlertPrefs::quietFromKey).toString(), QStringLiteral("14:30"));
        QCOMPARE(t.w(AlertSettingsPage::quietFromKey)->text(), QStringLiteral("From \u206614:30\u2069"));

        // An empty time makes pick() press cancel.
        t.pick(AlertSettingsPage::quietToKey, QString());
        // Checks that a cancelled pick stores nothing once the closing has run.
        drainPostedEvents();
        QCOMPARE(t.prefs.quietTo(), QStringLiteral("07:00"));
        // The same time for both bounds is stored as chosen.
        t.pick(AlertSettingsPage::quietToKey, QStringLiteral("14:30"));
        QTRY_COMPARE(t.prefs.quietTo(), QStringLiteral("14:30"));
    }

    // The quiet-hours switch stands beside its title, on the reading side, however wide the page:
    // a tap on the title switches it too.
    void quietSwitchSitsByItsTitle_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::newRow("en") << "en"
                            << "Quiet hours";
        // No title is given for Arabic, so for this row the test asks only that the label has some
        // text.
        QTest::newRow("ar") << "ar"
                            << "";
    }
    void quietSwitchSitsByItsTitle()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        SettingsRig t{code};
        // On a page this wide, a layout that stretches the row would push switch and title far
        // apart.
        t.page->resize(1366, 900);
        auto* box = t.w<QCheckBox>(AlertSettingsPage::quietKey);
        auto* label = t.w<QLabel>(QString::fromLatin1(AlertSettingsPage::quietKey) + "-text");
        QVERIFY(box && label);
        if (!title.isEmpty())
            QCOMPARE(label->text(), title);
        QVERIFY(!label->text().isEmpty());
        QTRY_VERIFY(box->isVisible() && label->isVisible());
        // Both rectangles are brought into the page's coordinates, since positions relative to
        // different parents cannot be compared.
        const QRect boxRect(box->mapTo(t.page.get(), QPoint()), box->size());
        const QRect labelRect(label->mapTo(t.page.get(), QPoint()), label->size());
        // In Arabic the switch stands to the right of its title, so the gap is measured the other
        // way round. QRect::right() is left + width - 1: a box at 10 with width 20 ends at 29, and
        // a label at 36 gives a gap of 7.
        const int gap = code == "ar" ? boxRect.left() - labelRect.right() : labelRect.left() - boxRect.right();
        // A negative gap means that the two overlap or stand in the wrong order.
        QVERIFY2(gap >= 0 && gap <= 24, qPrintable(QString::number(gap)));
        // Side by side, on one line.
        QVERIFY(boxRect.top() < labelRect.bottom() && labelRect.top() < boxRect.bottom());

        // mouseClick delivers straight to the widget it is given. The press goes to the title's
        // parent at the centre of the title, so the switch has to react without being hit itself.
        QTest::mouseClick(label->parentWidget(), Qt::LeftButton, {},
                          label->parentWidget()->mapFrom(t.page.get(), labelRect.center()));
        QVERIFY(t.prefs.quietEnabled());
        QVERIFY(box->isChecked());
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        SettingsRig t{code, brightness};
        // Turned on so that the saved picture also contains the time buttons and the warning.
        t.prefs.setQuietEnabled(true);
        QCOMPARE(t.page->layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // The row's tag is part of the name, so the pictures of different languages and
        // brightnesses do not overwrite each other.
        QVERIFY(
            saveScreen(t.page.get(), QStringLiteral("alert_settings_") + QString::fromLatin1(QTest::currentDataTag())));
    }
};

// Real widgets need a full QApplication, so the variant without a GUI would not do here.
QTEST_MAIN(AlertSettingsPageTest)
#include "alert_settings_page_test.moc"
