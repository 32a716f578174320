// The Reports page and the finance figure controls: the tab chips (Expenses left out for a user
// who may not see profit), the custom range picker on the Algiers calendar, the period chips, the
// figure grid's columns and the change badge's meaning.
#include "tests/restaurant/finance/screens/screens_rig.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/date_range_dialog.h"
#include "velmora_restaurant/finance/state/reports_controller.h"
#include "velmora_restaurant/finance/ui/change_badge.h"
#include "velmora_restaurant/finance/ui/kpi_grid.h"
#include "velmora_restaurant/finance/ui/report_numbers.h"
#include "velmora_restaurant/finance/ui/reports_page.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// The {org} placeholder stands in the route pattern itself, so the summary request can be held
// without spelling out an organization id.
const QString kSummaryRoute = QStringLiteral("/organizations/{org}/finance/summary");

// Declaration order matters here: members are destroyed in reverse, so the page goes before the
// reports controller it was built on, and both go before the base rig that supplies the api,
// clock, theme and locale.
struct PageRig : ScreensRig
{
    ReportsController reports{api, "r1", clock};
    std::unique_ptr<ReportsPage> page;

    using ScreensRig::ScreensRig;

    // A second call builds a new page before the old one is deleted, and leaves a reference
    // returned earlier dangling. The controllers are kept, so whatever state they hold carries
    // over.
    ReportsPage& open()
    {
        page = std::make_unique<ReportsPage>(reports, finance, QStringLiteral("Dar El Bahdja"), &themed.locale, clock);
        page->resize(1366, 768);
        page->show();
        return *page;
    }
    // Mid-January 2026, the expenses tab with its range picker open; none when it does not open.
    DateRangeDialog* openRangePicker()
    {
        // Algiers runs one hour ahead of UTC, so 23:30 on 15 January is already 00:30 on the 16th
        // there. A page that took the UTC day would offer the wrong last date. The clock is set
        // before open() so the page starts on that day.
        clock.set(QDateTime(QDate(2026, 1, 15), QTime(23, 30), Qt::UTC));
        ReportsPage& shown = open();
        click(&shown, "reports-tab-expenses");
        // Waiting for the first list load here lets callers count the load caused by their chosen
        // range as number 2. A null return reports failure because QVERIFY leaves with a plain
        // return, which a function returning a value cannot use.
        if (!QTest::qWaitFor([this] { return listLoads() == 1; }))
            return nullptr;
        click(&shown, "fin-preset-custom");
        if (!QTest::qWaitFor([] { return openDialog<DateRangeDialog>() != nullptr; }))
            return nullptr;
        return openDialog<DateRangeDialog>();
    }
    // Takes the part of the key after "reports-tab-", such as "overview". The button is
    // dereferenced unchecked, so open() must have run first.
    bool chipChecked(const QString& name) const
    {
        return find<QPushButton>(page.get(), "reports-tab-" + name)->isChecked();
    }
};

} // namespace

class ReportsPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // The Expenses chip shows until a summary says this user may not see costs; then the page
    // falls back to the Overview when Expenses was chosen.
    void expensesChipFollowsTheRightToSeeProfit()
    {
        PageRig t;
        // The hold must be in place before the page opens and asks for its summary; otherwise the
        // answer could arrive before the undecided state is checked.
        t.server.holdAll("GET", kSummaryRoute);
        ReportsPage& page = t.open();
        QVERIFY(t.chipChecked("overview"));
        QCOMPARE(page.shownTab(), ReportsPage::Tab::overview);
        QTRY_COMPARE(t.server.pending().size(), 1);
        for (const char* name : {"overview", "sales", "expenses", "customers", "analytics"})
            QVERIFY2(visibleIn(&page, QStringLiteral("reports-tab-") + name), name);

        click(&page, "reports-tab-expenses");
        QCOMPARE(page.shownTab(), ReportsPage::Tab::expenses);
        QTRY_VERIFY(visibleIn(&page, "fin-expenses-empty"));

        // The refusal arrives while Expenses is the chosen tab, so one answer exercises both the
        // vanishing chip and the fallback.
        t.server.pending().first()->respond(FakeResponse::json(QJsonObject{{"canSeeProfit", false}}));
        QTRY_VERIFY(!visibleIn(&page, "reports-tab-expenses"));
        // Checked without waiting: by the time the Expenses chip is seen hidden, the selection
        // must already have moved to the Overview.
        QVERIFY(t.chipChecked("overview"));
        QCOMPARE(page.shownTab(), ReportsPage::Tab::overview);
        QTRY_VERIFY(visibleIn(&page, "reports-body-overview"));
        QTRY_VERIFY(visibleIn(&page, "fin-owner-only"));
    }

    // A theme switched while the page is open repaints what the page coloured itself.
    void themeSwitchRecoloursThePage()
    {
        PageRig t;
        ReportsPage& page = t.open();
        click(&page, "reports-tab-expenses");
        QTRY_VERIFY(visibleIn(&page, "fin-expenses-empty"));
        // Looks the label up afresh on each call, so the colour read is the current one even if
        // the page replaced the label.
        const auto ink = [&page](const QString& key) {
            return find<QLabel>(&page, key)->palette().color(QPalette::WindowText);
        };
        const QColor lightTitle = ink("reports-title");
        const QColor lightEmpty = ink("fin-expenses-empty");
        t.themed.theme.forceBrightness(VmBrightness::dark);
        QTRY_VERIFY(ink("reports-title") != lightTitle);
        QTRY_VERIFY(ink("fin-expenses-empty") != lightEmpty);
    }

    // In January 2026 the picker offers 1 January 2023 to today, any span between; the chosen range
    // becomes the custom period, shown on its chip, and is what the list asks for.
    void customRangeComesFromThePicker()
    {
        PageRig t;
        DateRangeDialog* picker = t.openRangePicker();
        QVERIFY(picker);
        ReportsPage& page = *t.page;
        QCOMPARE(picker->calendar()->minimumDate(), QDate(2023, 1, 1));
        QCOMPARE(picker->calendar()->maximumDate(), QDate(2026, 1, 16));
        // Before any tap the picker holds the seven days ending today, counting both ends: 10 to
        // 16 January.
        QCOMPARE(picker->range(), std::optional<DateRange>(DateRange{QDate(2026, 1, 10), QDate(2026, 1, 16)}));
        QCOMPARE(textIn(picker, DateRangeDialog::helpKey),
                 QStringLiteral("Choose the first day, then the last day of the period."));
        // The first tap starts a new range and the second closes it. This one covers 1106 days,
        // showing that a span of over three years is accepted.
        picker->tap(QDate(2023, 1, 1));
        picker->tap(QDate(2026, 1, 10));
        QCOMPARE(picker->range(), std::optional<DateRange>(DateRange{QDate(2023, 1, 1), QDate(2026, 1, 10)}));
        QTest::mouseClick(picker->findChild<QPushButton*>(DateRangeDialog::okKey), Qt::LeftButton);
        QTRY_COMPARE(t.listLoads(), 2);
        // Both chosen days go into the query as they are, in ISO form, while the chip writes the
        // same dates day first.
        QCOMPARE(t.lastListQuery(), QString("from=2023-01-01&to=2026-01-10"));
        QCOMPARE(textIn(&page, "fin-preset-custom"),
                 ltrIsolate(QString("01/01/2023")) + QString::fromUtf8(" \u2192 ") + ltrIsolate(QString("10/01/2026")));
        QVERIFY(find<QPushButton>(&page, "fin-preset-custom")->isChecked());
    }

    // A chosen range reads from its first day to its last the way the line reads: in Arabic the
    // arrow points left, towards the last day, not back at the first.
    void aChosenRangeReadsInItsDirection_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("arrow");
        QTest::newRow("ar") << QStringLiteral("ar") << QString::fromUtf8("\u2190");
        QTest::newRow("fr") << QStringLiteral("fr") << QString::fromUtf8("\u2192");
    }
    void aChosenRangeReadsInItsDirection()
    {
        QFETCH(QString, code);
        QFETCH(QString, arrow);
        PageRig t(code);
        DateRangeDialog* picker = t.openRangePicker();
        QVERIFY(picker);
        ReportsPage& page = *t.page;
        picker->tap(QDate(2026, 1, 5));
        picker->tap(QDate(2026, 1, 10));
        QTest::mouseClick(picker->findChild<QPushButton*>(DateRangeDialog::okKey), Qt::LeftButton);
        QTRY_COMPARE(t.listLoads(), 2);
        // The first day comes first in the string for both languages; only the arrow character
        // differs. The isolates keep each date's digits and slashes in order inside a
        // right-to-left line.
        QCOMPARE(textIn(&page, "fin-preset-custom"),
                 ltrIsolate(QString("05/01/2026")) + u' ' + arrow + u' ' + ltrIsolate(QString("10/01/2026")));
    }

    // Pressing the chip that is already chosen must still ask for the list again, and must not
    // uncheck it.
    void sameChipAgainReloads()
    {
        PageRig t;
        ReportsPage& page = t.open();
        click(&page, "reports-tab-expenses");
        QTRY_COMPARE(t.listLoads(), 1);
        QVERIFY(find<QPushButton>(&page, "fin-preset-week")->isChecked());
        click(&page, "fin-preset-week");
        QTRY_COMPARE(t.listLoads(), 2);
        QVERIFY(find<QPushButton>(&page, "fin-preset-week")->isChecked());
        click(&page, "fin-preset-today");
        QTRY_COMPARE(t.listLoads(), 3);
        // A single day is sent as a range whose two ends are equal.
        QCOMPARE(t.lastListQuery(), QString("from=2025-03-01&to=2025-03-01"));
        QVERIFY(!find<QPushButton>(&page, "fin-preset-week")->isChecked());
    }

    // The rows sit on both sides of the steps at 520 and 760. A tile gets the width left after the
    // 8-pixel gaps, divided by the columns and rounded down: 760 gives (760 - 24) / 4 = 184, and
    // 759 gives 743 / 3 = 247.
    void gridColumnsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("tile");
        QTest::newRow("759") << 759 << 3 << (759 - 16) / 3;
        QTest::newRow("760") << 760 << 4 << 184;
        QTest::newRow("520") << 520 << 3 << (520 - 16) / 3;
        QTest::newRow("519") << 519 << 2 << (519 - 8) / 2;
    }
    void gridColumnsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, tile);
        QCOMPARE(KpiGrid::columnsFor(width), columns);
        QCOMPARE(KpiGrid::tileWidth(width), tile);
        // Five tiles in two columns take three lines.
        QList<QWidget*> tiles;
        for (int i = 0; i < 5; ++i) {
            auto* made = new QWidget;
            made->setFixedHeight(50);
            tiles.append(made);
        }
        KpiGrid grid(tiles);
        // The height depends on the width, so it is asked for at that width before resizing.
        grid.resize(width, grid.heightForWidth(width));
        grid.show();
        // Division rounded up: five tiles take 8 / 4 = 2 lines in four columns and 7 / 3 = 2 in
        // three. With 50-pixel tiles and 8-pixel gaps, two lines are 108 high and three are 166.
        const int lines = (5 + columns - 1) / columns;
        QCOMPARE(grid.heightForWidth(width), lines * 50 + (lines - 1) * 8);
        // The last tile shares its line with fewer tiles than there are columns, yet must keep the
        // common width and not stretch.
        QCOMPARE(tiles.last()->width(), tile);
    }

    // The change counts hundredths of a percent, so 523 reads as 5,2%. The text carries no sign;
    // the arrow alone gives the direction, and the colour says whether that direction is welcome.
    void badgeShowsDirectionAndMeaning_data()
    {
        QTest::addColumn<qint64>("change");
        QTest::addColumn<bool>("upIsGood");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meaning");
        QTest::newRow("sales up") << qint64(523) << true << int(IconName::arrowUp) << "5,2%"
                                  << "good";
        QTest::newRow("cost up") << qint64(523) << false << int(IconName::arrowUp) << "5,2%"
                                 << "bad";
        QTest::newRow("sales down") << qint64(-523) << true << int(IconName::arrowDown) << "5,2%"
                                    << "bad";
        QTest::newRow("cost down") << qint64(-523) << false << int(IconName::arrowDown) << "5,2%"
                                   << "good";
        QTest::newRow("no change") << qint64(0) << false << int(IconName::dash) << "0%"
                                   << "none";
        // Direction and meaning come from the raw value, not the rounded text: -4 is 0.04 percent,
        // which prints as 0% but still points down and counts as bad.
        QTest::newRow("a hair down") << qint64(-4) << true << int(IconName::arrowDown) << "0%"
                                     << "bad";
    }
    void badgeShowsDirectionAndMeaning()
    {
        QFETCH(qint64, change);
        QFETCH(bool, upIsGood);
        QFETCH(int, icon);
        QFETCH(QString, text);
        QFETCH(QString, meaning);
        for (const VmBrightness brightness : {VmBrightness::light, VmBrightness::dark}) {
            // The badge is handed no theme, so the themed screen must exist before it for the
            // colour to follow the brightness.
            ThemedScreen themed("en", brightness);
            ChangeBadge badge(change, upIsGood, "en");
            QCOMPARE(int(badge.icon()), icon);
            QCOMPARE(badge.text(), ltrIsolate(text));
            const bool light = brightness == VmBrightness::light;
            const QColor expected = meaning == u"good"  ? QColor(light ? 0xFF0B6E4F : 0xFF4ADE9A)
                                    : meaning == u"bad" ? QColor(light ? 0xFFB3261E : 0xFFFF8A80)
                                                        : QColor(light ? 0xFF4C5B85 : 0xFFA9B6DA);
            QCOMPARE(badge.color(), expected);
        }
    }

    void numKeepsDigitsInOrder()
    {
        QCOMPARE(num(987), QString::fromUtf8("\u2066987\u2069"));
        // A negative number also gets a left-to-right mark before its minus, inside the isolate,
        // so the sign stays in front of the digits.
        QCOMPARE(num(-5), QString::fromUtf8("\u2066\u200E-5\u2069"));
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        PageRig t(code, brightness);
        // The expense is listed before the page opens, so the first load already returns it.
        t.items = {listedExpense("e1", "RENT", 150000, 1, true)};
        ReportsPage& page = t.open();
        click(&page, "reports-tab-expenses");
        QTRY_VERIFY(visibleIn(&page, "fin-expense-e1"));
        // The row's tag goes into the picture's name, so one language and brightness does not
        // overwrite another.
        QVERIFY(saveScreen(&page, QStringLiteral("finance-reports-page-%1").arg(QTest::currentDataTag())));
    }
};

QTEST_MAIN(ReportsPageTest)
#include "reports_page_test.moc"
