/*
 * Drives the opening hours page, with its week of days and its list of closures, through the same
 * dialogs a user meets. The rig loads a shop from a state kept by the fake platform, and its
 * helpers go through the time picker, the date range dialog and the reason dialog in the order the
 * page opens them. The week is edited on the page and sent by Save, which then closes it; a
 * closure is sent as soon as it is added or deleted, and the page stays. Several tests change the
 * platform's state in between, to check that a write keeps what another device did. Dialogs and
 * requests come through the event loop, so most steps wait for their effect before the next one.
 */
#include "tests/restaurant/shop/shop/shop_screens.h"
#include "tests/support/manual_clock.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/date_range_dialog.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_foundation/ui/time_picker_dialog.h"
#include "velmora_restaurant/shop/ui/closure_reason_dialog.h"
#include "velmora_restaurant/shop/ui/closures_section.h"
#include "velmora_restaurant/shop/ui/hours_page.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeEdit>
#include <QToolButton>

using namespace velmora;
using namespace velmora::test;

namespace {

// Weekdays count from 0 for Sunday to 6 for Saturday. Sunday to Thursday share one window, Friday
// (5) has its own, and Saturday is in none, so it is closed.
const char* kWeek = R"({"openingHours":[{"daily":{"from":"10:00","to":"22:00"},"weekdays":[0,1,2,3,4]},
    {"daily":{"from":"14:00","to":"23:30"},"weekdays":[5]}],
    "closures":[{"from":"2027-01-01","to":"2027-01-01"},{"from":"2027-03-20","to":"2027-03-22","reason":"Aïd"}]})";
const QString kHours = QStringLiteral("/organizations/r-1/operations/hours");
const QString kClosures = QStringLiteral("/organizations/r-1/operations/closures");

// The dates a closure card shows, or a note that there is no such card.
QString datesOf(const QWidget* page, const QString& key)
{
    const BidiText* dates = find<BidiText>(page, key);
    // Text in place of a missing card lets QTRY_COMPARE keep trying until the card is drawn, and
    // names the key if it never is.
    return dates ? dates->text() : QStringLiteral("<no %1>").arg(key);
}

// The hours page of a loaded shop, with a clock the test sets. A test changes the state the fake
// platform keeps as another device would.
struct HoursRig : ShopPageRig
{
    ManualClock clock;
    QPointer<HoursPage> page;

    explicit HoursRig(const QJsonObject& state = json(kWeek), const QString& code = QStringLiteral("en"),
                      VmBrightness brightness = VmBrightness::light)
        : ShopPageRig(state, code, brightness)
    {
        page = new HoursPage(rig.shop, themed.locale, clock);
        open(page, QSize(900, 1400));
    }

    // Looks for the common base class, as the keys belong to check boxes, push buttons and tool
    // buttons alike.
    QAbstractButton* button(const QString& key) const { return find<QAbstractButton>(page, key); }
    void tap(const QString& key) const
    {
        QAbstractButton* b = button(key);
        // A click on a hidden or disabled button would have no effect, and the test would fail
        // later for no visible reason. A failed check leaves only this helper; the test function
        // goes on with its next line.
        QVERIFY2(b && b->isVisibleTo(page) && b->isEnabled(), qPrintable(key));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Opens the picker of `key` and confirms `time`.
    void pick(const QString& key, QTime time) const
    {
        tap(key);
        TimePickerDialog* picker = nullptr;
        // The picker opens on the event loop, so the search is repeated until it is found. The
        // inner parentheses mark the assignment as intended.
        QTRY_VERIFY((picker = openDialog<TimePickerDialog>(TimePickerDialog::key)));
        find<QTimeEdit>(picker, TimePickerDialog::editKey)->setTime(time);
        // Taken before the click, because the picker may be deleted by it and the plain pointer
        // would then dangle.
        const QPointer<TimePickerDialog> answered(picker);
        QTest::mouseClick(find<QPushButton>(picker, TimePickerDialog::okKey), Qt::LeftButton);
        // The page lets the picker go once it has taken the time.
        QTRY_VERIFY(!answered);
    }
    // "Add a closure": picks `first` to `last` and answers the reason dialog (none: cancels it).
    void addClosure(QDate first, QDate last, const std::optional<QString>& reason) const
    {
        tap(ClosuresSection::addKey);
        DateRangeDialog* range = nullptr;
        QTRY_VERIFY((range = openDialog<DateRangeDialog>(DateRangeDialog::key)));
        // The first tap sets the start and the second the end; tapping the same date twice gives a
        // closure of one day.
        range->tap(first);
        range->tap(last);
        QTest::mouseClick(find<QPushButton>(range, DateRangeDialog::okKey), Qt::LeftButton);
        ClosureReasonDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = openDialog<ClosureReasonDialog>(ClosureReasonDialog::testKey)));
        // Typing starts only once the field has the focus, which it gets some time after the
        // dialog opens.
        QTRY_VERIFY(find<QLineEdit>(dialog, ClosureReasonDialog::fieldKey)->hasFocus());
        // No reason at all cancels the closure, whereas a blank string is typed and confirmed: a
        // closure without a reason.
        if (!reason) {
            QTest::mouseClick(find<QPushButton>(dialog, QStringLiteral("closure-cancel")), Qt::LeftButton);
            return;
        }
        QTest::keyClicks(find<QLineEdit>(dialog, ClosureReasonDialog::fieldKey), *reason);
        QTest::mouseClick(find<QPushButton>(dialog, ClosureReasonDialog::confirmKey), Qt::LeftButton);
    }
    QList<RecordedRequest> sent(const QString& path) const { return rig.server.requests("PUT", path); }
};

} // namespace

class HoursPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void showsTheWeekSaturdayFirst()
    {
        HoursRig t;
        QCOMPARE(t.page->title(), QStringLiteral("Weekly opening hours"));
        QCOMPARE(find<QToolButton>(t.page, TitledPage::backKey)->accessibleName(), QStringLiteral("Back"));
        // Starts below zero so that a first box at the very top of the page passes too.
        int lastTop = -1;
        for (const int day : {6, 0, 1, 2, 3, 4, 5}) {
            auto* box = find<QCheckBox>(t.page, "hours-day-" + QString::number(day));
            QVERIFY(box);
            // Each position is taken relative to the page, since a box's own y counts from its
            // parent and would not compare across rows.
            const int top = box->mapTo(t.page, QPoint()).y();
            QVERIFY2(top > lastTop, qPrintable(box->text()));
            lastTop = top;
        }
        QCOMPARE(textIn(t.page, "hours-day-6"), QStringLiteral("Saturday"));
        QVERIFY(!find<QCheckBox>(t.page, "hours-day-6")->isChecked());
        // A closed day shows neither its times nor the button for a second period.
        QVERIFY(!visibleIn(t.page, "hours-from-6") && !visibleIn(t.page, "hours-second-add-6"));
        // U+2066 and U+2069 wrap the time in a left-to-right isolate, which keeps its digits and
        // colon in order within Arabic text.
        QCOMPARE(textIn(t.page, "hours-from-5"), QStringLiteral("From \u206614:00\u2069"));
        QCOMPARE(textIn(t.page, "hours-to-5"), QStringLiteral("To \u206623:30\u2069"));
        QVERIFY(visibleIn(t.page, "hours-second-add-5"));
        QVERIFY(!visibleIn(t.page, HoursPage::invalidKey));
        // A closure that starts and ends on the same day shows one date; the next one shows both.
        QCOMPARE(datesOf(t.page, "closure-0"), QStringLiteral("\u206601/01/2027\u2069"));
        QCOMPARE(datesOf(t.page, "closure-1"), QStringLiteral("From \u206620/03/2027\u2069 to \u206622/03/2027\u2069"));
        QVERIFY(!visibleIn(t.page, ClosuresSection::emptyKey));
    }

    void editsAreSavedThenThePageCloses()
    {
        HoursRig t;
        // Opening a closed day gives it default times, 09:00 here and 23:00 as the saved body
        // shows.
        t.tap("hours-day-6");
        QCOMPARE(textIn(t.page, "hours-from-6"), QStringLiteral("From \u206609:00\u2069"));
        t.tap("hours-second-add-1");
        // A second period also comes with default times; only its start is changed below, so 23:00
        // is what gets saved.
        QCOMPARE(textIn(t.page, "hours-to2-1"), QStringLiteral("To \u206623:00\u2069"));
        t.pick("hours-from2-1", QTime(17, 30));
        // Sunday was open, so this click closes it.
        t.tap("hours-day-0");
        // Another device changes Wednesday; the poll that brings it leaves the page's week alone.
        t.held->insert("openingHours", json(R"({"w":[{"daily":{"from":"10:00","to":"22:00"},"weekdays":[0,1,2,4]},
            {"daily":{"from":"12:00","to":"15:00"},"weekdays":[3]},
            {"daily":{"from":"14:00","to":"23:30"},"weekdays":[5]}]})")
                                           .value("w"));
        auto polling = start(t.rig.shop.refresh());
        QTRY_VERIFY(polling->done);
        // The refreshed state has Wednesday from 12:00, yet the page still shows the 10:00 it was
        // drawn with: a poll must not overwrite a week being edited.
        QCOMPARE(textIn(t.page, "hours-from-3"), QStringLiteral("From \u206610:00\u2069"));
        // The save joins both sides day by day. Saturday, Monday and Sunday come from the page, so
        // Sunday drops out of [0,1,2,4] and leaves [1,2,4]; Wednesday takes the platform's 12:00
        // to 15:00. Days with equal times share one window, and Monday's second period becomes a
        // window of its own at the end.
        t.tap(HoursPage::saveKey);
        QVERIFY(!t.button(HoursPage::saveKey)->isEnabled());
        QTRY_COMPARE(t.sent(kHours).size(), 1);
        // The user's days go as made; Wednesday, left alone here, keeps its change.
        QCOMPARE(t.sent(kHours).first().object(),
                 json(R"({"openingHours":[{"daily":{"from":"09:00","to":"23:00"},"weekdays":[6]},
                          {"daily":{"from":"10:00","to":"22:00"},"weekdays":[1,2,4]},
                          {"daily":{"from":"12:00","to":"15:00"},"weekdays":[3]},
                          {"daily":{"from":"14:00","to":"23:30"},"weekdays":[5]},
                          {"daily":{"from":"17:30","to":"23:00"},"weekdays":[1]}]})"));
        QTRY_COMPARE(t.navigator.depth(), 0);
        QCOMPARE(Notice::lastText(), QStringLiteral("Opening hours saved."));
    }

    void equalOpeningAndClosingBlocksTheSave()
    {
        HoursRig t;
        t.tap("hours-second-add-2");
        // A second period starts at 18:00 by default, so closing it at 18:00 as well makes the two
        // times equal.
        t.pick("hours-to2-2", QTime(18, 0));
        t.tap(HoursPage::saveKey);
        // The refusal comes within the click itself, before any request is made.
        QVERIFY(visibleIn(t.page, HoursPage::invalidKey));
        QCOMPARE(textIn(t.page, HoursPage::invalidKey), QStringLiteral("Closing must differ from opening."));
        // Nothing went out: a save on its way would be under way until answered.
        QVERIFY(waitUntilIdle(t.rig.client));
        QCOMPARE(t.sent(kHours).size(), 0);
        // Removing the second period leaves the message; a confirmed time clears it.
        t.tap("hours-second-remove-2");
        QVERIFY(visibleIn(t.page, HoursPage::invalidKey));
        // The time belongs to another day than the one refused: confirming any valid time is
        // enough to clear the message.
        t.pick("hours-to-3", QTime(21, 0));
        QVERIFY(!visibleIn(t.page, HoursPage::invalidKey));
    }

    void aFailedSaveKeepsTheEdits()
    {
        HoursRig t;
        t.rig.server.on("PUT", "/organizations/{id}/operations/hours", FakeResponse::error(500, "BOOM"));
        // Thursday was open, so this closes it; the box must still be unticked after the failed
        // save.
        t.tap("hours-day-4");
        t.tap(HoursPage::saveKey);
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Could not do that. Try again."));
        QCOMPARE(t.navigator.depth(), 1);
        QVERIFY(t.button(HoursPage::saveKey)->isEnabled());
        QVERIFY(!find<QCheckBox>(t.page, "hours-day-4")->isChecked());
    }

    void anUnreadableTimeOpensItsPickerAtNine()
    {
        // Neither text is a time, as 25 is past the last hour. The page shows what it was given
        // and does not drop the day.
        HoursRig t{json(R"({"openingHours":[{"daily":{"from":"midi","to":"25:00"},"weekdays":[2]}]})")};
        QCOMPARE(textIn(t.page, "hours-from-2"), QStringLiteral("From \u2066midi\u2069"));
        for (const char* key : {"hours-from-2", "hours-to-2"}) {
            t.tap(key);
            TimePickerDialog* picker = nullptr;
            QTRY_VERIFY((picker = openDialog<TimePickerDialog>(TimePickerDialog::key)));
            // Both buttons fall back to 09:00, the closing time as well.
            QCOMPARE(picker->time(), QTime(9, 0));
            QTest::mouseClick(find<QPushButton>(picker, TimePickerDialog::cancelKey), Qt::LeftButton);
            // The next round looks a picker up by the same key, so this one has to be gone first
            // or it would be found again.
            QTRY_VERIFY(!openDialog<TimePickerDialog>(TimePickerDialog::key));
        }
        // Cancelling changes nothing: the 09:00 offered by the picker does not replace the
        // unreadable text.
        QCOMPARE(textIn(t.page, "hours-from-2"), QStringLiteral("From \u2066midi\u2069"));
    }

    void algiersTodayAt2330UtcIsTomorrow()
    {
        HoursRig t;
        // Algiers is one hour ahead of UTC all year, so this moment is already 00:30 on 29
        // February there. Taking the UTC date would offer the 28th as the first day.
        t.clock.set(QDateTime(QDate(2028, 2, 28), QTime(23, 30), Qt::UTC));
        t.tap(ClosuresSection::addKey);
        DateRangeDialog* range = nullptr;
        QTRY_VERIFY((range = openDialog<DateRangeDialog>(DateRangeDialog::key)));
        QCOMPARE(range->calendar()->minimumDate(), QDate(2028, 2, 29));
        // Two years on, 2030 has no 29 February. The expected last day is 1 March, not the 28
        // February that QDate::addYears would give.
        QCOMPARE(range->calendar()->maximumDate(), QDate(2030, 3, 1));
        // Nothing is picked in advance, so confirming takes a tap on a date first.
        QVERIFY(!range->range());
        QCOMPARE(textIn(range, DateRangeDialog::helpKey), QStringLiteral("Add a closure"));
        QTest::mouseClick(find<QPushButton>(range, DateRangeDialog::cancelKey), Qt::LeftButton);
        QTRY_VERIFY(!openDialog<DateRangeDialog>(DateRangeDialog::key));
        // The page takes the cancelled range on the event loop: the reason is not asked for then.
        drainPostedEvents();
        QVERIFY(!openDialog<ClosureReasonDialog>(ClosureReasonDialog::testKey));
    }

    void aClosureAddedElsewhereSurvivesAddingAnother()
    {
        HoursRig t;
        // Another device adds a closure after the page drew; no poll has brought it here yet.
        QJsonObject elsewhere = json(kWeek);
        QJsonArray closures = elsewhere.value("closures").toArray();
        // The array is a copy, so the added closure reaches the state only through the insert that
        // follows.
        closures.append(json(R"({"from":"2027-05-01","to":"2027-05-01","reason":"Fête du travail"})"));
        elsewhere.insert("closures", closures);
        *t.held = elsewhere;
        // The page still shows two closures, so the third can get into the body below only if the
        // save asks the platform for its current list.
        QVERIFY(!visibleIn(t.page, "closure-2"));

        // The spaces around the reason are trimmed before it is sent.
        t.addClosure(QDate(2027, 2, 1), QDate(2027, 2, 3), QStringLiteral("  Inventaire  "));
        QTRY_COMPARE(t.sent(kClosures).size(), 1);
        // The new closure goes to the end although it starts before the one in May: the list is
        // not sorted by date. That makes it the fourth card, closure-3.
        closures.append(json(R"({"from":"2027-02-01","to":"2027-02-03","reason":"Inventaire"})"));
        QCOMPARE(t.sent(kClosures).first().object(), (QJsonObject{{"closures", closures}}));
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Closure saved."));
        QTRY_COMPARE(datesOf(t.page, "closure-3"),
                     QStringLiteral("From \u206601/02/2027\u2069 to \u206603/02/2027\u2069"));
        // Unlike saving the hours, adding a closure leaves the page open.
        QCOMPARE(t.navigator.depth(), 1);
    }

    void aClosureWithoutReasonOrCancelled()
    {
        HoursRig t;
        t.addClosure(QDate(2027, 6, 1), QDate(2027, 6, 1), std::nullopt);
        // Nothing went out: a save on its way would be under way until answered.
        QVERIFY(waitUntilIdle(t.rig.client));
        QCOMPARE(t.sent(kClosures).size(), 0);
        // A reason of spaces counts as none: the closure is still sent, but without a "reason"
        // key.
        t.addClosure(QDate(2027, 6, 1), QDate(2027, 6, 1), QStringLiteral("   "));
        QTRY_COMPARE(t.sent(kClosures).size(), 1);
        QCOMPARE(t.sent(kClosures).first().object().value("closures").toArray().last(),
                 QJsonValue(json(R"({"from":"2027-06-01","to":"2027-06-01"})")));
    }

    void deletingOneOfTwoEqualClosuresKeepsTheOther()
    {
        // Two closures with the same dates and no reason: removing by value would take both.
        HoursRig t{json(R"({"closures":[{"from":"2027-01-01","to":"2027-01-01"},
            {"from":"2027-01-01","to":"2027-01-01"}]})")};
        QCOMPARE(find<QToolButton>(t.page, "closure-delete-1")->toolTip(), QStringLiteral("Delete closure"));
        // While the write is on its way the closure buttons wait.
        t.rig.server.holdAll("PUT", "/organizations/{id}/operations/closures");
        t.tap("closure-delete-1");
        // Busy means the write has begun; the request may reach the fake platform later, so it is
        // waited for separately below.
        QTRY_VERIFY(t.rig.shop.busy());
        QVERIFY(!t.button(ClosuresSection::addKey)->isEnabled());
        QTRY_VERIFY(!t.button("closure-delete-0")->isEnabled());
        QTRY_COMPARE(t.rig.server.pending().size(), 1);
        *t.held = json(R"({"closures":[{"from":"2027-01-01","to":"2027-01-01"}]})");
        // The kept state is changed first, so that a load after this answer agrees with it.
        t.rig.server.pending().first()->respond(FakeResponse::json(*t.held));
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Closure deleted."));
        QCOMPARE(t.sent(kClosures).first().object(), json(R"({"closures":[{"from":"2027-01-01","to":"2027-01-01"}]})"));
        // The remaining card moves up to closure-0, so the key of the second position disappears.
        QTRY_VERIFY(!visibleIn(t.page, "closure-1"));
        QVERIFY(t.button(ClosuresSection::addKey)->isEnabled());
    }

    void noClosuresAndNoState()
    {
        Themed themed{QStringLiteral("fr")};
        // Nothing is loaded or bound here, so the page has to stand without any state.
        ShopRig rig;
        HoursPage page(rig.shop, themed.locale);
        page.resize(800, 1200);
        page.show();
        QCOMPARE(page.title(), QStringLiteral("Horaires hebdomadaires"));
        QVERIFY(visibleIn(&page, ClosuresSection::emptyKey));
        QCOMPARE(textIn(&page, ClosuresSection::emptyKey), QStringLiteral("Aucune fermeture ajoutée."));
        // With no state the week has no open day and therefore yields no windows at all.
        QCOMPARE(page.hours().toWindows(), QJsonArray());
        // Without a bound restaurant a save is refused like any failed one.
        QTest::mouseClick(find<QPushButton>(&page, HoursPage::saveKey), Qt::LeftButton);
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("Action impossible. Réessayez."));
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        HoursRig t{json(kWeek), code, brightness};
        // Gives Monday a second period, so the picture also shows a day with two rows of times.
        t.tap("hours-second-add-1");
        t.navigator.resize(1366, 768);
        QCOMPARE(t.page->layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // The layout settles on the event loop after the change.
        static_cast<void>(QTest::qWaitFor([&] { return cutTexts(&t.navigator).isEmpty(); }, 2000));
        QVERIFY(saveScreen(&t.navigator, QStringLiteral("hours_") + QString::fromLatin1(QTest::currentDataTag())));
        // The foot of the page: the closures.
        QScrollBar* bar = t.page->findChild<QScrollArea*>()->verticalScrollBar();
        // Done only after the layout has settled: the bar's maximum grows with the content, and an
        // earlier value could stop short of the closures.
        bar->setValue(bar->maximum());
        QVERIFY(
            saveScreen(&t.navigator, QStringLiteral("hours_closures_") + QString::fromLatin1(QTest::currentDataTag())));
    }
};

QTEST_MAIN(HoursPageTest)
#include "hours_page_test.moc"
