// The Overview tab: its figures, comparison lines, channel share, cost tile and daily table on
// fixed summaries, what a manager does not see, its export document, its states against the fake
// platform, and its pictures.
#include "tests/restaurant/finance/screens/figures_rig.h"
#include "tests/restaurant/finance/screens/ink_span.h"
#include "tests/support/figure_sign_side.h"
#include "tests/support/line_contrast.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/ui/chart_geometry.h"
#include "velmora_restaurant/finance/ui/donut_chart.h"
#include "velmora_restaurant/finance/ui/kpi_tile.h"
#include "velmora_restaurant/finance/ui/overview_body.h"
#include "velmora_restaurant/finance/ui/overview_tab.h"
#include "velmora_restaurant/finance/ui/section_view.h"

#include <QLabel>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

FinanceSummary ownerWeek()
{
    return FinanceSummary::fromJson(summaryJson(true, true));
}

// The Overview's content for `summary`, laid out at 1366 wide.
struct OverviewShown
{
    ThemedScreen themed;
    std::unique_ptr<OverviewBody> body;

    explicit OverviewShown(const FinanceSummary& summary, const QString& code = QStringLiteral("en"),
                           VmBrightness brightness = VmBrightness::light)
        : themed{code, brightness}, body{std::make_unique<OverviewBody>(
                                        summary, code, [] { return ReportDoc{}; }, nullptr)}
    {
        body->resize(1366, 2000);
        body->show();
    }
    bool has(const QString& key) const { return visibleIn(body.get(), key); }
    QString text(const QString& key) const { return has(key) ? textIn(body.get(), key) : QString(); }
    // The figure of the tile whose value is keyed `valueKey`.
    KpiTile::Figure figure(const QString& valueKey) const
    {
        for (const KpiTile* tile : body->findChildren<KpiTile*>()) {
            if (tile->figure().valueKey == valueKey)
                return tile->figure();
        }
        return {};
    }
};

QList<QString> column(const ReportDoc::Table& table, int index)
{
    QList<QString> cells;
    for (const QList<ReportDoc::Cell>& row : table.rows)
        cells.append(row.value(index).text);
    return cells;
}

} // namespace

class OverviewTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void ownerSeesEveryBlock()
    {
        const OverviewShown shown(ownerWeek());
        for (const char* key :
             {"fin-sales-tile", "fin-orders", "fin-avg", "fin-discounts", "fin-own-delivery", "fin-commission",
              "fin-fines-tile", "fin-cost", "fin-expenses", "fin-gross", "fin-net-tile", "fin-trend", "fin-trend-net",
              "fin-expense-donut", "fin-day-0", "fin-day-net-0"})
            QVERIFY2(shown.has(key), key);
        QVERIFY(!shown.has("fin-empty"));
        QVERIFY(!shown.has("fin-owner-only"));
        QCOMPARE(shown.figure("fin-commission").hint,
                 QString("6 order(s) with an estimated commission, not settled yet.").replace("6", ltrIsolate(u"6")));
        QCOMPARE(shown.figure("fin-commission").upIsGood, false);
        // A bare "63,9%" after a colon reads "%63,9" in an Arabic line: the rate is kept left to right.
        QCOMPARE(OverviewShown(ownerWeek(), QStringLiteral("ar")).figure("fin-gross").hint,
                 QString::fromUtf8("الهامش الإجمالي: ") + ltrIsolate(u"63,9%"));
        // The count takes its language's plural: two penalties in Arabic are a dual.
        QCOMPARE(OverviewShown(ownerWeek(), QStringLiteral("ar")).figure("fin-fines").hint,
                 QString::fromUtf8("منفصلة عن العمولة · ") + ltrIsolate(u"2") +
                     QString::fromUtf8(" غرامتان غير معفاتين"));
        QCOMPARE(OverviewShown(ownerWeek(), QStringLiteral("fr")).figure("fin-fines").hint,
                 "Hors commission · " + ltrIsolate(u"2") + " non annulées");
        QCOMPARE(*shown.figure("fin-sales").change, 1364);
        // The latest day first; its net is negative on the day before the latest but one.
        QCOMPARE(shown.text("fin-day-0"), ltrIsolate(u"2025-03-01"));
        QCOMPARE(shown.text("fin-day-5"), ltrIsolate(u"2025-02-24"));
        QCOMPARE(shown.body->findChild<QLabel*>("fin-day-net-5")->palette().color(QPalette::WindowText),
                 vm(nullptr).error);
    }

    // A manager: no cost, expenses, breakdown or profit, the owner-only note, no net anywhere.
    void managerSeesNoProfit()
    {
        const FinanceSummary summary = FinanceSummary::fromJson(summaryJson(false, true));
        const OverviewShown shown(summary);
        for (const char* key : {"fin-cost", "fin-expenses", "fin-expense-donut", "fin-gross", "fin-net-tile",
                                "fin-trend-net", "fin-day-net-0"})
            QVERIFY2(!shown.has(key), key);
        QVERIFY(shown.has("fin-owner-only"));
        QVERIFY(shown.has("fin-commission"));

        const ReportDoc doc = OverviewTab::doc("en", summary, "Dar El Bahdja");
        QCOMPARE(doc.tables.size(), 3);
        QCOMPARE(doc.tables[0].rows.size(), 8);
        QCOMPARE(doc.tables[2].headers, (QStringList{"Day", "Orders", "Total sales", "Platform commission"}));
    }

    void emptyNotice_data()
    {
        QTest::addColumn<int>("orders");
        QTest::addColumn<std::optional<qint64>>("expenses");
        QTest::addColumn<bool>("notice");
        QTest::newRow("nothing at all") << 0 << std::optional<qint64>() << true;
        QTest::newRow("zero expenses") << 0 << std::optional<qint64>(0) << true;
        QTest::newRow("expenses only") << 0 << std::optional<qint64>(5000) << false;
        QTest::newRow("orders") << 3 << std::optional<qint64>() << false;
    }
    void emptyNotice()
    {
        QFETCH(int, orders);
        QFETCH(std::optional<qint64>, expenses);
        QFETCH(bool, notice);
        FinanceSummary summary;
        summary.from = summary.to = "2025-03-01";
        summary.current.ordersCount = orders;
        summary.current.expensesMinor = expenses;
        const OverviewShown shown(summary);
        QCOMPARE(shown.has("fin-empty"), notice);
        QCOMPARE(shown.text("fin-sales"), money(u"en", 0));
        QVERIFY(shown.has("fin-trend"));
        // No active day: no daily table.
        QVERIFY(!shown.has("fin-daily"));
    }

    // A count alone has no reading side of its own: on a tile it sits on the reading start like
    // its label (the right in Arabic), and in the daily table the day keeps the start side and the
    // amounts the end side.
    void figuresKeepTheReadingSide_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("ar") << "ar";
        QTest::newRow("fr") << "fr";
    }
    void figuresKeepTheReadingSide()
    {
        QFETCH(QString, code);
        const bool rightToLeft = code == u"ar";
        const OverviewShown shown(ownerWeek(), code);
        QWidget* body = shown.body.get();
        settleLayouts(body);
        const QImage picture = body->grab().toImage();
        // How far the ink of `widget` is from the start of `line`, and from its end.
        const auto fromStartAndEnd = [&](const QWidget* widget, const QRect& line) {
            const std::optional<std::pair<int, int>> ink = inkOf(picture, body, widget);
            if (!ink)
                return std::pair{-1, -1};
            const int fromLeft = ink->first - line.left();
            const int fromRight = line.right() - ink->second;
            return rightToLeft ? std::pair{fromRight, fromLeft} : std::pair{fromLeft, fromRight};
        };

        for (const char* key : {"fin-orders", "fin-sales"}) {
            const auto* value = body->findChild<QLabel*>(key);
            QVERIFY2(value, key);
            const QRect line = areaIn(body, value);
            const auto* label = value->parentWidget()->findChild<QLabel*>("kpi-label");
            QVERIFY2(fromStartAndEnd(value, line).first <= kInkBearing, key);
            QVERIFY2(fromStartAndEnd(label, line).first <= kInkBearing, key);
        }

        const QWidget* day = body->findChild<QWidget*>("fin-day-0");
        const QRect row = areaIn(body, day->parentWidget());
        QVERIFY(fromStartAndEnd(day, row).first <= kInkBearing);
        QVERIFY(fromStartAndEnd(body->findChild<QWidget*>("fin-day-sales-0"), row).second <= kInkBearing);
        QVERIFY(fromStartAndEnd(body->findChild<QWidget*>("fin-day-net-0"), row).second <= kInkBearing);
    }

    // Money, rates and counts on one screen part their decimals with the same mark, the one money has
    // in every language ("1605,60 دج", "13,6%").
    void oneDecimalMarkOnTheScreen_data() { readableAt900_data(); }
    void oneDecimalMarkOnTheScreen()
    {
        QFETCH(QString, code);
        const OverviewShown shown(ownerWeek(), code);
        QStringList texts{shown.body->findChild<DonutChart*>("fin-channels-donut")->centerText()};
        for (const QLabel* label : shown.body->findChildren<QLabel*>()) {
            if (label->isVisibleTo(shown.body.get()))
                texts.append(withoutMarks(label->text()));
        }
        static const QRegularExpression decimal(QStringLiteral("[0-9]([.,])[0-9]"));
        QSet<QString> marks;
        for (const QString& text : texts) {
            for (QRegularExpressionMatchIterator it = decimal.globalMatch(text); it.hasNext();)
                marks.insert(it.next().captured(1));
        }
        QCOMPARE(marks, QSet<QString>{QStringLiteral(",")});
    }

    // The comparison lines put a signed difference into a sentence: in Arabic as in French the sign
    // is drawn before the figures as a number reads, left of them, for a gain and a loss, an amount
    // and a count, whatever the words around it.
    void signedDifferencesReadAsNumbers_data() { readableAt900_data(); }
    void signedDifferencesReadAsNumbers()
    {
        QFETCH(QString, code);
        FinanceSummary summary = ownerWeek();
        // Sales up by a grouped amount, the average down by one with cents, the orders down by 14.
        summary.current.salesMinor = summary.previous->salesMinor + 4614000;
        summary.current.avgOrderMinor = *summary.previous->avgOrderMinor - 25352;
        summary.current.ordersCount = summary.previous->ordersCount - 14;
        summary.current.netMinor = -1686300;
        const OverviewShown shown(summary, code);
        settleLayouts(shown.body.get());
        int checked = 0;
        for (KpiTile* tile : shown.body->findChildren<KpiTile*>()) {
            auto* line = tile->findChild<QLabel*>("kpi-compare");
            if (!line || !line->isVisible())
                continue;
            static const QRegularExpression signedFigure(QStringLiteral("[-+][0-9]"));
            const qsizetype sign = line->text().indexOf(signedFigure);
            if (sign < 0)
                continue;
            QVERIFY2(signDrawnBeforeDigits(line, sign), qPrintable(withoutMarks(line->text())));
            ++checked;
        }
        QVERIFY(checked >= 3);
    }

    // On the dark card the net line, the in-store slice and every other chart colour of the tab
    // stand out 3:1; the light theme keeps the brand navy.
    void chartColoursReadOnTheDarkCard()
    {
        {
            const OverviewShown dark(ownerWeek(), QStringLiteral("en"), VmBrightness::dark);
            const QList<std::pair<QString, QColor>> colours = chartColours(dark.body.get());
            QVERIFY(colours.size() >= 8);
            QCOMPARE(faintOnTheDarkCard(colours), QStringList());
        }
        const OverviewShown light(ownerWeek());
        const QColor brandNavy(0x20, 0x3A, 0x7E);
        QCOMPARE(light.body->findChild<DonutChart*>("fin-channels-donut")->slices().first().color, brandNavy);
        QCOMPARE(light.body->findChild<TrendChart*>("fin-trend")->lineColor(), brandNavy);
    }

    // Where the net line crosses a sales bar, what lies beside it reads 3:1 against it in both
    // themes: the navy on the accent red does not (2.3:1 in light, 1.6:1 in dark).
    void netLineStandsOutOfTheBars_data()
    {
        QTest::addColumn<VmBrightness>("brightness");
        QTest::newRow("light") << VmBrightness::light;
        QTest::newRow("dark") << VmBrightness::dark;
    }
    void netLineStandsOutOfTheBars()
    {
        QFETCH(VmBrightness, brightness);
        const OverviewShown shown(ownerWeek(), QStringLiteral("ar"), brightness);
        QWidget* body = shown.body.get();
        settleLayouts(body);
        const auto* trend = body->findChild<TrendChart*>("fin-trend");
        const QImage picture = body->grab().toImage().copy(areaIn(body, trend));
        const LineCrossings crossings = lineCrossings(picture, trend->lineColor(), charts::accentRed);
        // The week's net lies inside its bars on most days.
        QVERIFY2(crossings.columns > 100, qPrintable(QString::number(crossings.columns)));
        QCOMPARE(crossings.faint, QStringList());
    }

    // Under the trend, the first and the last day of the period as the platform writes them, year
    // first, where the chart says it drew them: the first on the left, in Arabic too.
    void trendDaysReadYearFirst_data() { readableAt900_data(); }
    void trendDaysReadYearFirst()
    {
        QFETCH(QString, code);
        FiguresRig t(code);
        std::unique_ptr<OverviewTab> holder;
        OverviewTab& tab = t.show(holder);
        QTRY_VERIFY(visibleIn(&tab, "fin-trend"));
        settleLayouts(&tab);
        auto* trend = tab.findChild<TrendChart*>("fin-trend");
        const QList<DrawnText> runs = drawnTexts(trend);
        QStringList days;
        for (const QRectF& box : trend->labelRects()) {
            for (const DrawnText& run : runs) {
                if (run.box.intersects(box))
                    days << withoutMarks(run.text);
            }
        }
        QCOMPARE(days, (QStringList{"2025-02-23", "2025-03-01"}));
        const QStringList misread = misreadCharts(&tab);
        QVERIFY2(misread.isEmpty(), qPrintable(misread.join(u'\n')));
    }

    void onlineShare_data()
    {
        QTest::addColumn<qint64>("inStore");
        QTest::addColumn<qint64>("online");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("label");
        QTest::newRow("a quarter") << qint64(150000) << qint64(50000) << "25%"
                                   << "Online: 25%";
        QTest::newRow("a third") << qint64(2) << qint64(1) << "33,3%"
                                 << "Online: 33,3%";
        QTest::newRow("nothing sold") << qint64(0) << qint64(0) << "0%"
                                      << "Online: 0%";
        QTest::newRow("refunds beyond sales") << qint64(-500) << qint64(100) << ""
                                              << "Online: 0%";
    }
    void onlineShare()
    {
        QFETCH(qint64, inStore);
        QFETCH(qint64, online);
        QFETCH(QString, centre);
        QFETCH(QString, label);
        FinanceSummary summary = ownerWeek();
        summary.current.channels.inStore.salesMinor = inStore;
        summary.current.channels.online.salesMinor = online;
        const OverviewShown shown(summary);
        const auto* donut = shown.body->findChild<DonutChart*>("fin-channels-donut");
        QCOMPARE(donut->centerText(), centre);
        QCOMPARE(donut->accessibleName(), label);
    }

    void comparisonLine()
    {
        const RpStrings t = RpStrings::of(u"en");
        const QString withChange =
            "Previous " + money(u"en", 100000) + " · change " + ltrIsolate(u"+200") + QChar(QChar::Nbsp) + "DA";
        QCOMPARE(overviewCompareLine(t, true, 120000, 100000, 2000), withChange);
        QCOMPARE(overviewCompareLine(t, true, 120000, 100000, std::nullopt), withChange + " · No basis to compare");
        QCOMPARE(overviewCompareLine(t, true, 40, 50, -2000, false),
                 "Previous " + ltrIsolate(u"50") + " · change " + ltrIsolate(u"-10"));
        QCOMPARE(overviewCompareLine(t, true, 50, 50, 0, false),
                 "Previous " + ltrIsolate(u"50") + " · change " + ltrIsolate(u"0"));
        QCOMPARE(overviewCompareLine(RpStrings::of(u"ar"), true, 100000, 120000, -2000),
                 "السابقة " + money(u"ar", 120000) + " · الفرق " + money(u"ar", -20000));
        QCOMPARE(overviewCompareLine(t, false, 120000, 100000, 2000), std::nullopt);
        QCOMPARE(overviewCompareLine(t, true, std::nullopt, 100000, 2000), std::nullopt);
        QCOMPARE(overviewCompareLine(t, true, 100000, std::nullopt, 2000), std::nullopt);

        // On the tiles: the average absent now shows a dash and no line; net has no change: no basis.
        FinanceSummary summary = ownerWeek();
        summary.current.avgOrderMinor.reset();
        const OverviewShown shown(summary);
        QCOMPARE(shown.text("fin-avg"), QString("\u2014"));
        QCOMPARE(shown.figure("fin-avg").compareLine, std::nullopt);
        QVERIFY(shown.figure("fin-net").compareLine->endsWith(" · No basis to compare"));
        QVERIFY(shown.figure("fin-sales").compareLine->startsWith("Previous "));
        QVERIFY(!shown.figure("fin-sales").compareLine->contains("No basis"));
        // Without a previous period, no line at all.
        FinanceSummary alone = ownerWeek();
        alone.previous.reset();
        QCOMPARE(OverviewShown(alone).figure("fin-sales").compareLine, std::nullopt);
    }

    // 40 active days: 31 on screen, latest first; the export lists every day of the series.
    void dailyTableKeepsTheLatest31()
    {
        FinanceSummary summary = ownerWeek();
        summary.series.clear();
        for (int i = 0; i < 45; ++i) {
            FinanceSummary::SeriesDay day;
            day.day = QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate);
            day.ordersCount = i % 9 == 4 ? 0 : 3; // 5 days without orders
            day.salesMinor = 10000 * (i + 1);
            summary.series.append(day);
        }
        const OverviewShown shown(summary);
        QVERIFY(shown.has("fin-day-30"));
        QVERIFY(!shown.has("fin-day-31"));
        QCOMPARE(shown.text("fin-day-0"), ltrIsolate(u"2025-02-14"));
        QCOMPARE(shown.text("fin-day-sales-0"), money(u"en", 450000));
        const ReportDoc doc = OverviewTab::doc("en", summary, "Dar El Bahdja");
        QCOMPARE(doc.tables.last().rows.size(), 45);
    }

    void costTile_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<std::optional<qint64>>("minor");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("hint");
        QTest::newRow("not calculated") << "NONE" << std::optional<qint64>() << false << "Not calculated"
                                        << "Turn on inventory and enter recipes to calculate cost and profit.";
        QTest::newRow("estimate, partial")
            << "ESTIMATE" << std::optional<qint64>(500000) << true << money(u"en", 500000)
            << "Estimated from recipes. Some items have no recipe, so cost is understated.";
        QTest::newRow("actual") << "ACTUAL" << std::optional<qint64>(500000) << false << money(u"en", 500000)
                                << "From stock movements";
    }
    void costTile()
    {
        QFETCH(QString, status);
        QFETCH(std::optional<qint64>, minor);
        QFETCH(bool, partial);
        QFETCH(QString, value);
        QFETCH(QString, hint);
        FinanceSummary summary = ownerWeek();
        summary.current.cost = PeriodTotals::CostInfo{status, minor, partial};
        const OverviewShown shown(summary);
        const auto* tile = shown.body->findChild<KpiTile*>("fin-cost");
        QCOMPARE(tile->figure().value, value);
        QCOMPARE(tile->figure().hint, hint);
        QCOMPARE(tile->figure().valueColor.has_value(), !minor);
        // Without a cost there is no net line, and the export says so.
        QCOMPARE(shown.has("fin-trend-net"), minor.has_value());
        const ReportDoc doc = OverviewTab::doc("en", summary, "Dar El Bahdja");
        QCOMPARE(doc.tables[0].rows[8][0].text, QString("Cost of materials"));
        QCOMPARE(doc.tables[0].rows[8][1].text, minor ? QString("5000.00") : QString("Not calculated"));
    }

    // Restaurant delivery fees: no tile at 0, a row of 0.00 in the export all the same.
    void ownDeliveryAtZero()
    {
        FinanceSummary summary = ownerWeek();
        summary.current.ownDeliveryFeesMinor = 0;
        summary.current.ownDeliveryOrders = 0;
        const OverviewShown shown(summary);
        QVERIFY(!shown.has("fin-own-delivery"));
        const ReportDoc doc = OverviewTab::doc("en", summary, "Dar El Bahdja");
        QCOMPARE(doc.tables[0].rows[5][0].text, QString("Restaurant delivery fees"));
        QCOMPARE(doc.tables[0].rows[5][1].text, QString("0.00"));
    }

    void exportDocument()
    {
        const FinanceSummary summary = ownerWeek();
        const ReportDoc doc = OverviewTab::doc("en", summary, "Dar El Bahdja");
        QCOMPARE(doc.title, QString("Reports & finance"));
        QCOMPARE(doc.period, QString("2025-02-23 – 2025-03-01"));
        QCOMPARE(doc.tables.size(), 4);
        const ReportDoc::Table& figures = doc.tables[0];
        QCOMPARE(figures.headers, (QStringList{"Metric", "Value", "Previous period: 2025-02-16 – 2025-02-22", "%"}));
        QCOMPARE(
            column(figures, 0),
            (QList<QString>{"Total sales", "Orders", "Average order value", "Before discounts", "Discounts given",
                            "Restaurant delivery fees", "Platform commission", "Platform penalties",
                            "Cost of materials", "Manual expenses", "Gross profit", "Estimated net", "Net margin"}));
        QCOMPARE(column(figures, 1)[0], QString("384500.00"));
        QCOMPARE(column(figures, 2)[0], QString("338360.00"));
        QCOMPARE(column(figures, 3),
                 (QList<QString>{"13.6%", "12%", "1.4%", "", "", "", "13.6%", "-20%", "", "0%", "13.6%", "", ""}));
        QCOMPARE(column(figures, 1)[12], QString("46.9%"));
        QCOMPARE(column(doc.tables[1], 0),
                 (QList<QString>{"In-store", "Online", "Table", "Pickup", "Delivery", "Point of sale",
                                 "Of which: staff-entered table order", "Of which: customer QR order"}));
        QCOMPARE(column(doc.tables[2], 0), (QList<QString>{"Rent", "Salaries", "Electricity, water, gas"}));
        QCOMPARE(doc.tables[3].headers.size(), 7);
        QCOMPARE(doc.tables[3].rows[1][6].text, QString("-2500.00"));

        // A previous period without its dates: an empty header, the values all the same.
        FinanceSummary undated = summary;
        undated.previousPeriod.reset();
        const ReportDoc other = OverviewTab::doc("en", undated, "Dar El Bahdja");
        QCOMPARE(other.tables[0].headers[2], QString());
        QCOMPARE(column(other.tables[0], 2)[0], QString("338360.00"));
        // Without a previous period, every previous cell is empty.
        FinanceSummary alone = summary;
        alone.previous.reset();
        for (const QString& cell : column(OverviewTab::doc("en", alone, "x").tables[0], 2))
            QCOMPARE(cell, QString());
    }

    // Against the fake platform: the tab loads its summary when shown, shows the error with Retry,
    // and shows the figures once the retry succeeds.
    void loadsFailsAndRetries()
    {
        FiguresRig t;
        t.server.onSequence("GET", kSummaryPath,
                            {FakeResponse::error(500, "SERVER_ERROR"), FakeResponse::json(t.summary)});
        std::unique_ptr<OverviewTab> holder;
        OverviewTab& tab = t.show(holder);
        QTRY_VERIFY_WITH_TIMEOUT(visibleIn(&tab, "fin-summary-retry"), 15000);
        QCOMPARE(textIn(&tab, "fin-summary-error"), QString("Could not load the report. Check your connection."));
        click(&tab, "fin-summary-retry");
        QTRY_VERIFY(visibleIn(&tab, "fin-sales"));
        QVERIFY(visibleIn(&tab, "fin-compare"));
        QCOMPARE(tab.findChild<QLabel*>("fin-sales")->text(), money(u"en", 38450000));
        // A notification that changes nothing keeps the content as it is.
        QWidget* content = tab.content();
        emit t.finance.changed();
        QCOMPARE(tab.content(), content);
    }

    // At 900 points, the width the Reports page gives its tabs, no text is cut, in either language.
    void readableAt900_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("ar") << "ar";
        QTest::newRow("fr") << "fr";
    }
    void readableAt900()
    {
        QFETCH(QString, code);
        FiguresRig t(code);
        std::unique_ptr<OverviewTab> holder;
        OverviewTab& tab = t.show(holder);
        tab.resize(900, 700);
        QTRY_VERIFY(visibleIn(&tab, "fin-net-tile"));
        settleLayouts(&tab);
        QCOMPARE(cutTexts(&tab), QStringList());
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        {
            FiguresRig t(code, brightness);
            std::unique_ptr<OverviewTab> holder;
            OverviewTab& tab = t.show(holder);
            QTRY_VERIFY(visibleIn(&tab, "fin-net-tile"));
            QVERIFY(saveScreen(&tab, "finance-overview-owner-" + tag));
            QVERIFY(saveScreen(tab.content()->grab().toImage(), "finance-overview-owner-whole-" + tag));
        }
        {
            FiguresRig t(code, brightness);
            t.summary = summaryJson(false, false);
            std::unique_ptr<OverviewTab> holder;
            OverviewTab& tab = t.show(holder);
            QTRY_VERIFY(visibleIn(&tab, "fin-owner-only"));
            QVERIFY(saveScreen(&tab, "finance-overview-manager-" + tag));
        }
        {
            FiguresRig t(code, brightness);
            t.server.holdAll("GET", kSummaryPath);
            std::unique_ptr<OverviewTab> holder;
            OverviewTab& tab = t.show(holder);
            QTRY_COMPARE(t.server.pending().size(), 1);
            QVERIFY(saveScreen(&tab, "finance-overview-loading-" + tag));
        }
        {
            FiguresRig t(code, brightness);
            t.server.on("GET", kSummaryPath, FakeResponse::closeMidway());
            std::unique_ptr<OverviewTab> holder;
            OverviewTab& tab = t.show(holder);
            QTRY_VERIFY_WITH_TIMEOUT(visibleIn(&tab, "fin-summary-retry"), 15000);
            QVERIFY(saveScreen(&tab, "finance-overview-error-" + tag));
        }
    }
};

QTEST_MAIN(OverviewTabTest)
#include "overview_tab_test.moc"
