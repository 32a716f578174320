// The Sales chip: progress before the first answer, the report dimmed while it reloads, the bar
// chart left to right in every language, the error card with or without a retry, the exports of
// the report on screen, and the pictures of the page in Arabic and French, light and dark.
#include "tests/restaurant/finance/screens/ink_span.h"
#include "tests/restaurant/finance/screens/screens_rig.h"
#include "tests/support/drain_events.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/date_range_dialog.h"
#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/withdrawn_veil.h"
#include "velmora_restaurant/finance/domain/sales_exports.h"
#include "velmora_restaurant/finance/state/reports_controller.h"
#include "velmora_restaurant/finance/ui/reports_page.h"
#include "velmora_restaurant/finance/ui/sales_bars.h"
#include "velmora_restaurant/finance/ui/sales_export.h"
#include "velmora_restaurant/finance/ui/sales_report_body.h"
#include "velmora_restaurant/finance/ui/sales_reports_page.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// The braces hold a placeholder, so an answer set on this route serves the rig's restaurant r1.
// Requests are counted by their real path, as loads() does.
const QString kSalesRoute = QStringLiteral("/organizations/{org}/reports/sales");

// One entry of the answer's periods. The order kinds add up to the orders: the default 3 gives 1
// delivery, 2 pickup and 0 at table.
QJsonObject period(const QString& start, qint64 salesMinor, int orders = 3)
{
    return QJsonObject{{"start", start},      {"ordersCount", orders},      {"salesMinor", salesMinor},
                       {"deliveryOrders", 1}, {"pickupOrders", orders - 1}, {"tableOrders", 0}};
}

// One entry of the answer's top items. The id is built from the French name, so items need
// different French names to have different ids.
QJsonObject topItem(const QString& fr, const QString& ar, int quantity, qint64 totalMinor)
{
    return QJsonObject{{"itemId", "i-" + fr},
                       {"name", QJsonObject{{"fr", fr}, {"ar", ar}, {"en", fr}}},
                       {"quantity", quantity},
                       {"totalMinor", totalMinor}};
}

// A week of days, or twelve weeks, as the platform answers.
QJsonObject salesAnswer(const QString& group = QStringLiteral("day"), int count = 7)
{
    QJsonArray periods;
    // 2024-12-09 is a Monday, and the last of twelve weeks from there starts on 2025-02-24. Seven
    // days from 2025-02-23 end on 2025-03-01, the rig's today.
    const QDate first = group == u"week" ? QDate(2024, 12, 9) : QDate(2025, 2, 23);
    qint64 total = 0;
    int orders = 0;
    for (int i = 0; i < count; ++i) {
        // Stepping by 5 modulo 7 gives the factors 0, 5, 3, 1, 6, 4, 2, so the days of a week all
        // differ and do not simply rise. The lowest is 1200000 at i = 0, the highest 3300000 at i
        // = 4.
        const qint64 sales = 1200000 + 350000 * ((i * 5) % 7);
        total += sales;
        orders += 20 + i;
        periods.append(period(first.addDays(group == u"week" ? 7 * i : i).toString(Qt::ISODate), sales, 20 + i));
    }
    // The totals are summed from the periods, and count has to be at least 1 because the average
    // divides by the orders. A week has 20 + 21 + ... + 26 = 161 orders and an average of 15750000
    // / 161 = 97826, the rest dropped. The end date stays 2025-03-01 whatever the count.
    return QJsonObject{{"from", first.toString(Qt::ISODate)},
                       {"to", "2025-03-01"},
                       {"group", group},
                       {"periods", periods},
                       {"totals", QJsonObject{{"ordersCount", orders},
                                              {"salesMinor", total},
                                              {"avgOrderMinor", total / orders},
                                              {"rejectedCount", 2},
                                              {"cancelledCount", 1}}},
                       {"topItems", QJsonArray{topItem("Couscous à la viande", "كسكس باللحم", 42, 3780000),
                                               topItem("Chorba frik", "شوربة فريك", 35, 1400000),
                                               topItem("<b>Bourek</b>", "بوراك", 30, 900000)}}};
}

// The sales page and its controller over the fake platform, language, theme and clock of
// ScreensRig. A test sets the server's answer first and then calls open(), since the page sends
// its request as it opens. The helpers then find the page's widgets by their keys.
struct SalesPageRig : ScreensRig
{
    ReportsController reports{api, "r1", clock};
    std::unique_ptr<SalesReportsPage> page;

    using ScreensRig::ScreensRig;
    ~SalesPageRig()
    {
        // The page was given a reference to the controller, so it goes first and the controller is
        // disposed after it. The dialog and notice hooks are static: left alone, they could carry
        // an answer or a text into the next test.
        page.reset();
        reports.dispose();
        FileDialogs::resetTestHooks();
        Notice::resetTestHooks();
    }

    SalesReportsPage& open(QSize size = {1366, 768})
    {
        page = std::make_unique<SalesReportsPage>(reports, QStringLiteral("Dar El Bahdja"), &themed.locale, clock);
        page->resize(size);
        page->show();
        return *page;
    }
    int loads() const { return server.count("GET", "/organizations/r1/reports/sales"); }
    QWidget* body() const { return find<SalesReportBody>(page.get(), "reports-body"); }
    bool dimmed() const { return WithdrawnVeil::isWithdrawn(body()); }
    // Bar i of the chart as assistive technology finds it: its label and its place on screen.
    QAccessibleInterface* bar(int i) const
    {
        // The bars are painted, not widgets, so they are reached as the accessible children of
        // their row. The result is null while the row is missing or when i is past the last bar,
        // so a test can wait for a bar and can also check that one is absent.
        QWidget* row = find(page.get(), "reports-bars-row");
        QAccessibleInterface* chart = row ? QAccessible::queryAccessibleInterface(row) : nullptr;
        return chart && i < chart->childCount() ? chart->child(i) : nullptr;
    }
};

} // namespace

// Each test makes its own rig, so answers, clock and request counts start afresh. Answers land
// through the event loop: after a click, a test waits with QTRY for a widget or a count that
// belongs to the new state before it checks the rest.
class SalesPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test: the measured ink and the saved pictures depend on the
    // glyphs of these fonts.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // 2,000 days with one day sent twice, and 2,000 top items: the figures, the chart and the first
    // rows show at once, only a few batches of rows are made, the repeated day has one row and one
    // bar, and scrolling to the end brings more rows.
    void aLongReportIsMadeAsScrolled()
    {
        SalesPageRig t;
        QJsonObject answer = salesAnswer(QStringLiteral("day"), 2000);
        QJsonArray periods = answer["periods"].toArray();
        // The list now has 2001 entries for 2000 days, the first day standing at 0 and again at 1.
        periods.insert(1, periods.at(0));
        answer["periods"] = periods;
        QJsonArray items;
        for (int i = 0; i < 2000; ++i)
            items.append(topItem(QString("Plat %1").arg(i), "طبق", 2000 - i, 1000));
        answer["topItems"] = items;
        t.server.on("GET", kSalesRoute, FakeResponse::json(answer));
        SalesReportsPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "reports-row-0"));
        drainPostedEvents();
        QVERIFY(visibleIn(&page, "reports-total-sales"));
        QVERIFY(visibleIn(&page, "reports-top-0"));
        // Row 1 has to be the second day. If the repeated entry had a row of its own, 23/02/2025
        // would stand here again.
        QCOMPARE(textIn(&page, "reports-row-1"), ltrIsolate(QString("24/02/2025")));
        QVERIFY(t.bar(1999) && !t.bar(2000));
        // The bars are painted by their row: no widget per day.
        QVERIFY(find(&page, "reports-bars")->findChildren<QWidget*>().size() < 10);
        const auto made = [&page] { return madeIn(&page, "reports-row-\\d+") + madeIn(&page, "reports-top-\\d+"); };
        QVERIFY2(made() <= 4 * LazyRows::batch, qPrintable(QString::number(made())));
        auto* scroll = page.findChild<QScrollArea*>();
        // The count is taken before the jump to the end, as new rows may be made as soon as the
        // scroll bar moves.
        const int before = made();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTRY_VERIFY(made() > before);
    }

    // Before the first answer: the choices and progress, no export; the answer brings the report;
    // a reload keeps it, veiled, with its exports.
    void progressThenReportThenDimmedReload()
    {
        SalesPageRig t;
        // Held answers let the test look at the page between a request and its answer, for the
        // first load and for the reload.
        t.server.holdAll("GET", kSalesRoute);
        SalesReportsPage& page = t.open();
        QTRY_COMPARE(t.server.pending().size(), 1);
        for (const char* key : {"reports-preset-today", "reports-preset-week", "reports-preset-month",
                                "reports-preset-weeks12", "reports-preset-custom", "reports-group", "reports-loading"})
            QVERIFY2(visibleIn(&page, key), key);
        QVERIFY(find<QAbstractButton>(&page, "reports-preset-week")->isChecked());
        QVERIFY(find<QAbstractButton>(&page, "reports-group-day")->isChecked());
        QVERIFY(!visibleIn(&page, "reports-export"));
        QVERIFY(!visibleIn(&page, "reports-export-pdf"));

        t.server.pending().at(0)->respond(FakeResponse::json(salesAnswer()));
        QTRY_VERIFY(visibleIn(&page, "reports-total-sales"));
        QVERIFY(!visibleIn(&page, "reports-loading"));
        QVERIFY(visibleIn(&page, "reports-export"));
        QCOMPARE(textIn(&page, "reports-total-orders"), ltrIsolate(QString("161")));
        QCOMPARE(textIn(&page, "reports-rejected"), "Rejected: " + ltrIsolate(QString("2")));
        QCOMPARE(textIn(&page, "reports-row-0"), ltrIsolate(QString("23/02/2025")));
        QCOMPARE(textIn(&page, "reports-periods-title"), QStringLiteral("By day"));
        QCOMPARE(find<ElidedText>(&page, "reports-top-2")->text(), QStringLiteral("<b>Bourek</b>"));
        QVERIFY(!t.dimmed());

        click(&page, "reports-preset-today");
        // The first request stays in the list after its answer, so the reload makes 2 and is found
        // at index 1.
        QTRY_COMPARE(t.server.pending().size(), 2);
        QVERIFY(t.dimmed());
        QVERIFY(visibleIn(&page, "reports-export"));
        QVERIFY(find<QAbstractButton>(&page, "reports-preset-today")->isChecked());
        t.server.pending().at(1)->respond(FakeResponse::json(salesAnswer("day", 1)));
        QTRY_VERIFY(!t.dimmed());
        // One day: its date at both ends of the axis.
        QCOMPARE(textIn(&page, "reports-axis-first"), ltrIsolate(QString("23/02/2025")));
        // The answer still gives 2025-03-01 as its end, so this date comes from the last period
        // and not from the range of the report.
        QCOMPARE(textIn(&page, "reports-axis-last"), ltrIsolate(QString("23/02/2025")));
        QVERIFY(!visibleIn(&page, "reports-axis-note"));
    }

    // Every bar at least 2 high, the best one 120; weeks name their heading and Monday.
    void barsAndWeeks()
    {
        SalesPageRig t;
        QJsonObject answer = salesAnswer("week", 12);
        QJsonArray zero;
        for (int i = 0; i < 3; ++i)
            zero.append(period(QStringLiteral("2025-01-0%1").arg(i + 1), 0, 0));
        // This answer has no totals and no top items, which is not an error: the average and the
        // list of items each show a dash.
        t.server.on("GET", kSalesRoute, FakeResponse::json(QJsonObject{{"group", "day"}, {"periods", zero}}));
        SalesReportsPage& page = t.open();
        QTRY_VERIFY(t.bar(2));
        settleLayouts(&page);
        // With sales of 0 throughout, the best day is 0 as well and gives no scale to divide by.
        // The bars still get the least height.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(t.bar(i)->rect().height(), SalesBars::minBarHeight);
        // The accessible name is the date, a colon and the amount. Date and number are isolated
        // left to right, and a no-break space keeps the currency beside its number.
        QCOMPARE(t.bar(0)->text(QAccessible::Name),
                 ltrIsolate(QString("01/01/2025")) + ": " + ltrIsolate(QString("0")) + QChar::Nbsp + "DA");
        QCOMPARE(textIn(&page, "reports-avg"), QStringLiteral("—"));
        QCOMPARE(textIn(&page, "reports-top-none"), QStringLiteral("—"));

        t.server.on("GET", kSalesRoute, FakeResponse::json(answer));
        click(&page, "reports-preset-weeks12");
        // The total was already visible with the first report, so the test waits for the note,
        // which a report by day does not show.
        QTRY_VERIFY(visibleIn(&page, "reports-axis-note"));
        QVERIFY(find<QAbstractButton>(&page, "reports-group-week")->isChecked());
        QCOMPARE(textIn(&page, "reports-periods-title"), QStringLiteral("By week"));
        QCOMPARE(textIn(&page, "reports-axis-note"), QStringLiteral("Weeks start on Monday"));
        settleLayouts(&page);
        // Heights are relative to the best period, so the tallest bar fills the chart. Bars 4 and
        // 11 share that place here: 4 * 5 and 11 * 5 both leave 6 modulo 7.
        int tallest = 0;
        for (int i = 0; i < 12; ++i)
            tallest = std::max(tallest, t.bar(i)->rect().height());
        QCOMPARE(tallest, SalesBars::chartHeight);
        QCOMPARE(SalesBars::barHeight(-500, 1000), SalesBars::minBarHeight);
        // Half of the best sales is half of the chart: 120 * 500 / 1000 = 60.
        QCOMPARE(SalesBars::barHeight(500, 1000), 60);
    }

    // Arabic lays the rows right to left and the chart still left to right; the orders figure, a
    // count alone, sits on the right as its caption does.
    void arabicChartRunsLeftToRight()
    {
        SalesPageRig t{QStringLiteral("ar")};
        t.server.on("GET", kSalesRoute, FakeResponse::json(salesAnswer()));
        SalesReportsPage& page = t.open();
        QTRY_VERIFY(t.bar(1));
        settleLayouts(&page);
        QVERIFY(t.bar(0)->rect().x() < t.bar(1)->rect().x());
        // Each widget's own x is relative to its parent, so both are mapped to the page before
        // they are compared. The date has to stand right of its sales.
        QVERIFY(find(&page, "reports-row-0")->mapTo(&page, QPoint()).x() >
                find(&page, "reports-row-sales-0")->mapTo(&page, QPoint()).x());
        QCOMPARE(textIn(&page, "reports-periods-title"), QStringLiteral("بالأيام"));
        // The side is judged by the pixels drawn, because a label's box can fill its column
        // whichever side the digits sit on.
        const QImage picture = page.grab().toImage();
        const QWidget* orders = find(&page, "reports-total-orders");
        const std::optional<std::pair<int, int>> ink = inkOf(picture, &page, orders);
        QVERIFY(ink);
        QVERIFY(areaIn(&page, orders).right() - ink->second <= kInkBearing);
    }

    void errorCards_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("retry");
        QTest::newRow("forbidden") << 403 << "Reports are for the owner and manager only." << false;
        QTest::newRow("server") << 500 << "Could not load the report." << true;
        // A period the platform refuses, told in its words: asking again would be refused again.
        QTest::newRow("period refused") << 400 << "A report covers at most 366 days" << false;
    }
    void errorCards()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(bool, retry);
        SalesPageRig t;
        // The platform's own message is the expected text for 400 alone. The other rows send
        // "refused", so they pass only if the card shows the page's sentence in place of the
        // platform's.
        t.server.on("GET", kSalesRoute,
                    FakeResponse::error(status, "NOPE", status == 400 ? text : QStringLiteral("refused")));
        SalesReportsPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "reports-error"));
        QCOMPARE(textIn(&page, "reports-error"), text);
        QCOMPARE(visibleIn(&page, "reports-retry"), retry);
        QVERIFY(!visibleIn(&page, "reports-export"));
        if (!retry)
            return;
        QCOMPARE(textIn(&page, "reports-retry"), QStringLiteral("Try again"));
        t.server.on("GET", kSalesRoute, FakeResponse::json(salesAnswer()));
        click(&page, "reports-retry");
        QTRY_VERIFY(visibleIn(&page, "reports-total-sales"));
        // The failed load and the retry make 2. A page that had also asked again by itself would
        // have made more.
        QCOMPARE(t.loads(), 2);
        QVERIFY(!visibleIn(&page, "reports-error"));
    }

    // The CSV of the report on screen, saved where the user chose; a cancelled save says nothing.
    void csvExport()
    {
        SalesPageRig t;
        t.server.on("GET", kSalesRoute, FakeResponse::json(salesAnswer()));
        SalesReportsPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "reports-export"));
        QCOMPARE(textIn(&page, "reports-export"), QStringLiteral("Export CSV"));
        QTemporaryDir folder;
        const QString path = folder.filePath("sales.csv");
        FileDialogs::setNextFileName(path);
        click(&page, "reports-export");
        // The save may still be running after the click, so the notice is waited for before the
        // file is read.
        QTRY_COMPARE(Notice::lastText(), QStringLiteral("File downloaded."));
        QCOMPARE(FileDialogs::lastRequest()->suggestedName, QStringLiteral("velmora-sales-2025-02-23_2025-03-01.csv"));
        const SalesReport shown = *t.reports.report();
        QCOMPARE(readAll(path), salesCsv(shown, sales_export::labels("en", "day"), "en"));

        // The text of the first save would otherwise still be there, and the check that a
        // cancelled save says nothing would fail.
        Notice::resetTestHooks();
        FileDialogs::setNextCancel();
        click(&page, "reports-export");
        // A test's answer ends the save at once: a cancelled one has said nothing.
        QVERIFY(!FileDialogs::hasNextAnswer());
        QCOMPARE(Notice::lastText(), QString());
        click(&page, "reports-export");
        QTRY_COMPARE(Notice::lastText(),
                     QStringLiteral("Printing and download are available in the web version only for now."));
    }

    // The picker offers 1 January three years back to today in Algiers, starts on the range shown,
    // and holds no span of its own: the range chosen, years long, is asked for by day, shown on its
    // chip.
    void customRangeFromThePicker()
    {
        SalesPageRig t;
        // Algiers is an hour ahead of UTC, so 23:30 on the 15th is 00:30 on the 16th there, the
        // last day the picker offers. The clock is set before open(), as the first range is
        // counted from it.
        t.clock.set(QDateTime(QDate(2026, 1, 15), QTime(23, 30), Qt::UTC));
        t.server.on("GET", kSalesRoute, FakeResponse::json(salesAnswer()));
        SalesReportsPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "reports-total-sales"));
        click(&page, "reports-preset-custom");
        QTRY_VERIFY(openDialog<DateRangeDialog>());
        DateRangeDialog* picker = openDialog<DateRangeDialog>();
        QCOMPARE(picker->calendar()->minimumDate(), QDate(2023, 1, 1));
        QCOMPARE(picker->calendar()->maximumDate(), QDate(2026, 1, 16));
        // The week shown is seven days with both ends included, the 10th to the 16th.
        QCOMPARE(picker->range(), std::optional<DateRange>(DateRange{QDate(2026, 1, 10), QDate(2026, 1, 16)}));
        picker->tap(QDate(2023, 1, 1));
        picker->tap(QDate(2025, 12, 31));
        QTest::mouseClick(picker->findChild<QPushButton*>(DateRangeDialog::okKey), Qt::LeftButton);
        QTRY_COMPARE(t.loads(), 2);
        // The range covers 365 + 366 + 365 = 1096 days and goes out whole in one request, still
        // grouped by day.
        QCOMPARE(t.server.requests().last().query.toString(), QString("from=2023-01-01&to=2025-12-31&group=day"));
        QCOMPARE(find<QAbstractButton>(&page, "reports-preset-custom")->text(),
                 ltrIsolate(QString("01/01/2023")) + QString::fromUtf8(" \u2192 ") + ltrIsolate(QString("31/12/2025")));
        QVERIFY(find<QAbstractButton>(&page, "reports-preset-custom")->isChecked());
    }

    // The Reports page's Sales chip is this page, loading as it opens.
    void salesChipOfTheReportsPage()
    {
        // The rig's own page stays unmade here. The Reports page is declared after the rig whose
        // controllers it uses, so it is destroyed before them.
        SalesPageRig t;
        t.server.on("GET", kSalesRoute, FakeResponse::json(salesAnswer()));
        t.server.on("GET", "/organizations/{org}/finance/summary", FakeResponse::json(QJsonObject{}));
        ReportsPage reports(t.reports, t.finance, QStringLiteral("Dar El Bahdja"), &t.themed.locale, t.clock);
        reports.resize(1366, 768);
        reports.show();
        click(&reports, "reports-tab-sales");
        QCOMPARE(reports.shownTab(), ReportsPage::Tab::sales);
        QTRY_VERIFY(visibleIn(&reports, "reports-total-sales"));
        // One request so far: building the Reports page and opening the chip do not each send one.
        QCOMPARE(t.loads(), 1);
        click(&reports, "reports-tab-overview");
        click(&reports, "reports-tab-sales");
        QTRY_COMPARE(t.loads(), 2);
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString suffix = code + (brightness == VmBrightness::dark ? "-dark" : "-light");
        SalesPageRig t{code, brightness};
        t.server.on("GET", kSalesRoute, FakeResponse::json(salesAnswer()));
        SalesReportsPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "reports-total-sales"));
        QVERIFY(saveScreen(&page, "sales-days-" + suffix));
        t.server.on("GET", kSalesRoute, FakeResponse::json(salesAnswer("week", 12)));
        click(&page, "reports-preset-weeks12");
        // The total is still visible from the report by day, so waiting for it would end at once
        // and the picture could show the old report.
        QTRY_VERIFY(visibleIn(&page, "reports-axis-note"));
        QVERIFY(saveScreen(&page, "sales-weeks-" + suffix));
        t.page->resize(900, 700);
        QVERIFY(saveScreen(&page, "sales-weeks-900-" + suffix));
        t.page->resize(1366, 768);
        t.server.on("GET", kSalesRoute, FakeResponse::json(QJsonObject{{"group", "day"}}));
        click(&page, "reports-preset-today");
        QTRY_VERIFY(visibleIn(&page, "reports-empty"));
        QVERIFY(saveScreen(&page, "sales-empty-" + suffix));
        t.server.on("GET", kSalesRoute, FakeResponse::error(500, "INTERNAL"));
        click(&page, "reports-preset-month");
        QTRY_VERIFY(visibleIn(&page, "reports-error"));
        QVERIFY(saveScreen(&page, "sales-error-" + suffix));

        // The printable page as a document renders it offscreen.
        const SalesReport report = SalesReport::fromJson(salesAnswer());
        const QString unit = code == u"ar" ? QStringLiteral("دج") : QStringLiteral("DA");
        QTextDocument printable;
        printable.setHtml(salesReportHtml(
            report, [&unit](qint64 minor) { return QString::number(minor / 100) + u' ' + unit; },
            sales_export::labels(code, report.group), code, report.from + " → " + report.to, "Dar El Bahdja",
            code == u"ar" ? QStringLiteral("تقرير المبيعات") : QStringLiteral("Rapport des ventes")));
        // The width is set before the height is read, because the height depends on where the
        // lines wrap.
        printable.setTextWidth(794);
        // The cast drops the fraction of the height, so 1 is added to keep the last pixels of the
        // text.
        QImage sheet(794, int(printable.size().height()) + 1, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so the sheet is filled before anything is drawn on
        // it.
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        printable.drawContents(&painter);
        painter.end();
        // Nothing of the theme goes into the sheet, and its file name has no brightness: a dark
        // row would write the same picture over the light one.
        if (brightness == VmBrightness::light)
            QVERIFY(saveScreen(sheet, "sales-printable-" + code));
    }
};

// This main creates the QApplication that widgets need. The moc output is included below it
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(SalesPageTest)
#include "sales_page_test.moc"
