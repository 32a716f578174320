// The finance charts: where the trend, ring, bar and heat-map drawings put their marks on a fixed
// size, as tables, and the drawings made again only when what they show changes.
#include "tests/restaurant/finance/screens/ink_span.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/chart_labels.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/finance/ui/chart_geometry.h"
#include "velmora_restaurant/finance/ui/donut_chart.h"
#include "velmora_restaurant/finance/ui/heatmap.h"
#include "velmora_restaurant/finance/ui/sales_bars.h"
#include "velmora_restaurant/finance/ui/simple_bars.h"
#include "velmora_restaurant/finance/ui/trend_chart.h"

#include <QtTest>

#include <numbers>

using namespace velmora;
using namespace velmora::test;

namespace {

using Rects = QList<QRectF>;
using Points = QList<QPointF>;
using OptionalNet = std::optional<charts::NetDays>;

// The expected positions in the trend tables are worked out for this size; changing it changes
// them all.
constexpr QSizeF kTrendSize{300, 160};

// Compares the four edges with a small tolerance, because values such as 146 / 3 have no exact
// binary form.
bool near(const QRectF& a, const QRectF& b)
{
    return std::abs(a.left() - b.left()) < 0.01 && std::abs(a.top() - b.top()) < 0.01 &&
           std::abs(a.right() - b.right()) < 0.01 && std::abs(a.bottom() - b.bottom()) < 0.01;
}

// One chart of each kind with texts in Arabic type, as the Analytics and Overview tabs fill them.
std::unique_ptr<QWidget> arabicChart(const QString& kind)
{
    const QString ar = QStringLiteral("ar");
    if (kind == u"trend") {
        // The middle day has no net value, so the picture also covers a line drawn across a gap.
        auto trend = std::make_unique<TrendChart>(QStringLiteral("trend"));
        trend->set({"2025-03-01", "2025-03-02", "2025-03-03"}, {500, 700, 300}, charts::NetDays{100, std::nullopt, -50},
                   QStringLiteral("7,00 DA"), ar);
        trend->resize(400, trend->sizeHint().height());
        return trend;
    }
    if (kind == u"sales bars") {
        // After the start, the order count and the sales come three counts by kind of order, which
        // add up to the order count: 3 = 1 + 1 + 1, 1 = 0 + 1 + 0, 2 = 1 + 0 + 1.
        const QList<SalesReport::Period> days{{QStringLiteral("2025-03-01"), 3, 4500, 1, 1, 1},
                                              {QStringLiteral("2025-03-02"), 1, 900, 0, 1, 0},
                                              {QStringLiteral("2025-03-03"), 2, 2000, 1, 0, 1}};
        auto bars = std::make_unique<SalesBars>(days, false, ar);
        bars->resize(400, bars->sizeHint().height());
        return bars;
    }
    if (kind == u"ring") {
        auto ring = std::make_unique<DonutChart>(110, QStringLiteral("ring"));
        // The text in the middle matches the red slice, 3 of 4.
        ring->set({{1, VmColors::light().chartNavy}, {3, charts::accentRed}}, QStringLiteral("75%"), ar);
        return ring;
    }
    if (kind == u"bars") {
        auto bars = std::make_unique<SimpleBars>(QStringLiteral("bars"));
        bars->set({3, 5, 5, 1}, {"9", "12", "18", "21"}, ar);
        bars->resize(300, bars->sizeHint().height());
        return bars;
    }
    // Every kind not named above ends here, so a misspelt kind gives a heat map and not an error.
    auto map = std::make_unique<Heatmap>(QStringLiteral("heat"));
    map->set({QList<int>(24, 1), QList<int>(24, 3)}, {"Mo", "Tu"}, ar);
    // 34 points for the label column and 12 for each of the 24 hours.
    map->resize(34 + 24 * 12, map->sizeHint().height());
    return map;
}

} // namespace

// Lets the test tables hold this type. The macro must stand at global scope, outside the unnamed
// namespace, and after the alias it names.
Q_DECLARE_METATYPE(OptionalNet)

class ChartsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    // 300 x 160: the plot is 146 high, the grid at 12, 85 and 158; a value v sits at
    // 158 - (v - lo) / range * 146.
    void trendGeometry_data()
    {
        // The sales become bars and the net a line, both on one scale. That scale always includes
        // 0, so the bars have a line to stand on.
        QTest::addColumn<QList<qint64>>("sales");
        QTest::addColumn<OptionalNet>("net");
        QTest::addColumn<Rects>("bars");
        QTest::addColumn<Points>("line");
        QTest::addColumn<bool>("dots");
        QTest::newRow("no day: grid and top label only")
            << QList<qint64>{} << OptionalNet{} << Rects{} << Points{} << false;
        // The slot is the full 300 points and the bar takes 0.62 of it, 186, centred: 150 - 93 =
        // 57 to 150 + 93 = 243.
        QTest::newRow("one day fills its slot at 0.62")
            << QList<qint64>{100} << OptionalNet{} << Rects{QRectF(QPointF(57, 12), QPointF(243, 158))} << Points{}
            << false;
        // Slots of 100 hold bars of 62 with 19 on each side. A bar of no height is given 2 points
        // below the line at 158, which ends exactly at the bottom edge, 160.
        QTest::newRow("all zero: 2-point slivers on the bottom line")
            << QList<qint64>{0, 0, 0} << OptionalNet{}
            << Rects{QRectF(19, 158, 62, 2), QRectF(119, 158, 62, 2), QRectF(219, 158, 62, 2)} << Points{} << false;
        // lo = -50, hi = 100: zero moves up to 158 - 50/150*146.
        QTest::newRow("negative net lifts the zero line")
            << QList<qint64>{100, -30} << OptionalNet{charts::NetDays{-50, 50}}
            << Rects{QRectF(QPointF(28.5, 12), QPointF(121.5, 158 - 146.0 / 3)),
                     QRectF(QPointF(178.5, 158 - 146.0 / 3), QPointF(271.5, 158 - 20 * 146.0 / 150))}
            << Points{QPointF(75, 158), QPointF(225, 158 - 100 * 146.0 / 150)} << true;
        // The missing middle day adds no point, so the line runs straight from the first day at x
        // 50 to the third at x 250. A missing value is not drawn as 0.
        QTest::newRow("absent net days are bridged")
            << QList<qint64>{10, 20, 30} << OptionalNet{charts::NetDays{30, std::nullopt, 0}}
            << Rects{QRectF(QPointF(19, 158 - 10 * 146.0 / 30), QPointF(81, 158)),
                     QRectF(QPointF(119, 158 - 20 * 146.0 / 30), QPointF(181, 158)),
                     QRectF(QPointF(219, 12), QPointF(281, 158))}
            << Points{QPointF(50, 12), QPointF(250, 158)} << true;
        // The second day has a bar but no net point. With every value 0 the range is 0 as well,
        // and the point must still land on the bottom line.
        QTest::newRow("net shorter than the days stops early")
            << QList<qint64>{0, 0} << OptionalNet{charts::NetDays{0}}
            << Rects{QRectF(28.5, 158, 93, 2), QRectF(178.5, 158, 93, 2)} << Points{QPointF(75, 158)} << true;
    }
    void trendGeometry()
    {
        QFETCH(QList<qint64>, sales);
        QFETCH(OptionalNet, net);
        QFETCH(Rects, bars);
        QFETCH(Points, line);
        QFETCH(bool, dots);
        const charts::TrendGeometry geometry = charts::trendGeometry(sales, net, kTrendSize);
        // The grid lines do not depend on the data: every row, even the one without days, has the
        // same three, the middle one halfway at 85.
        QCOMPARE(geometry.gridY, (QList<qreal>{12, 85, 158}));
        // The sizes are compared first, so the loops never index past the shorter list.
        QCOMPARE(geometry.bars.size(), bars.size());
        for (qsizetype i = 0; i < bars.size(); ++i)
            QVERIFY2(near(geometry.bars[i], bars[i]), qPrintable(QString::number(i)));
        QCOMPARE(geometry.line.size(), line.size());
        for (qsizetype i = 0; i < line.size(); ++i)
            QVERIFY(QLineF(geometry.line[i], line[i]).length() < 0.01);
        QCOMPARE(geometry.dots, dots);
    }

    // 31 days is the longest line with dots and 32 the first without them. The points are there in
    // both cases; only the flag changes.
    void trendDotsUnder32Days()
    {
        for (const int days : {31, 32}) {
            const charts::TrendGeometry geometry =
                charts::trendGeometry(QList<qint64>(days, 5), charts::NetDays(days, 1), kTrendSize);
            QCOMPARE(geometry.line.size(), days);
            QCOMPARE(geometry.dots, days < 32);
        }
    }

    // Angles are in radians and start at the top, -pi / 2. The expected arcs are flattened into
    // threes, and the first number of each is the slice's place in the input, counting those left
    // out.
    void donutArcs_data()
    {
        constexpr qreal pi = std::numbers::pi;
        QTest::addColumn<QList<qint64>>("values");
        QTest::addColumn<QList<qreal>>("arcs"); // slice, start, span, ...
        QTest::newRow("nothing above 0: plain track") << QList<qint64>{0, -5} << QList<qreal>{};
        // The slice keeps its index 1 although the zero before it draws nothing.
        QTest::newRow("one slice: gap of 0.02 at the top")
            << QList<qint64>{0, 7} << QList<qreal>{1, -pi / 2, 2 * pi - 0.02};
        // The total is 6, without the -4, so each slice gets pi less the gap. The second starts at
        // -pi / 2 + pi = pi / 2: the gap shortens the span and does not move the next start.
        QTest::newRow("halves, the negative left out")
            << QList<qint64>{3, -4, 3} << QList<qreal>{0, -pi / 2, pi - 0.02, 2, pi / 2, pi - 0.02};
        // Its true share is about 0.0000063 radians, which the gap would make negative, so the
        // span is held at 0.01. The next slice still starts at the true share, and so the two
        // overlap slightly.
        QTest::newRow("a sliver keeps 0.01")
            << QList<qint64>{1, 999999}
            << QList<qreal>{0, -pi / 2, 0.01, 1, -pi / 2 + 2 * pi * 1e-6, 2 * pi * 0.999999 - 0.02};
    }
    void donutArcs()
    {
        QFETCH(QList<qint64>, values);
        QFETCH(QList<qreal>, arcs);
        const QList<charts::DonutArc> made = charts::donutArcs(values);
        // Three numbers for each arc; this must hold before the loop reads the expected list by
        // threes.
        QCOMPARE(made.size() * 3, arcs.size());
        for (qsizetype i = 0; i < made.size(); ++i) {
            QCOMPARE(made[i].slice, int(arcs[3 * i]));
            QVERIFY(std::abs(made[i].start - arcs[3 * i + 1]) < 1e-9);
            QVERIFY(std::abs(made[i].span - arcs[3 * i + 2]) < 1e-9);
        }
        // An inset of 10 on every side leaves 90 of the 110 points.
        QCOMPARE(charts::donutOval(QSizeF(110, 110)), QRectF(10, 10, 90, 90));
    }

    // The highest value takes the full 110 points and the others their share: 3 of 5 gives 66. A
    // bar is never lower than 2, so 1 of 1000, which would be 0.11, is still visible. When all are
    // 0 there is no peak.
    void barHeightsAndPeaks_data()
    {
        QTest::addColumn<QList<qint64>>("values");
        QTest::addColumn<QList<qreal>>("heights");
        QTest::addColumn<QList<bool>>("peaks");
        QTest::newRow("all zero") << QList<qint64>{0, 0, 0} << QList<qreal>{2, 2, 2}
                                  << QList<bool>{false, false, false};
        QTest::newRow("ties for the peak")
            << QList<qint64>{3, 5, 5} << QList<qreal>{66, 110, 110} << QList<bool>{false, true, true};
        QTest::newRow("tiny keeps 2 points")
            << QList<qint64>{1, 1000} << QList<qreal>{2, 110} << QList<bool>{false, true};
    }
    // Checks the two functions first and then the widget with the same values, so that a failure
    // shows whether the numbers or the drawing are wrong.
    void barHeightsAndPeaks()
    {
        QFETCH(QList<qint64>, values);
        QFETCH(QList<qreal>, heights);
        QFETCH(QList<bool>, peaks);
        QCOMPARE(charts::barHeights(values), heights);
        QCOMPARE(charts::barPeaks(values), peaks);

        SimpleBars bars(QStringLiteral("bars"));
        bars.set(values, {}, QStringLiteral("en"));
        bars.resize(300, bars.sizeHint().height());
        const qreal slot = 300.0 / values.size();
        for (int i = 0; i < values.size(); ++i) {
            // Each bar leaves 1 point free on both sides of its slot and stands on the line at
            // 110. Three values give slots of 100 and bars of 98.
            QCOMPARE(bars.barRect(i), QRectF(i * slot + 1, 110 - heights[i], slot - 2, heights[i]));
            // Every bar that ties for the peak is yellow, not just the first.
            QCOMPARE(bars.barColor(i), peaks[i] ? charts::brandYellow : charts::accentRed);
        }
    }

    void heatColours_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // A count of 0 takes the empty colour even when the highest count is 0 as well, which avoids
    // dividing by it. Other counts move from the soft brand colour towards the accent red.
    void heatColours()
    {
        QFETCH(bool, dark);
        const VmColors& colors = dark ? VmColors::dark() : VmColors::light();
        QCOMPARE(charts::heatColor(0, 0, colors), colors.surfaceLow);
        QCOMPARE(charts::heatColor(0, 9, colors), colors.surfaceLow);
        QCOMPARE(charts::heatColor(9, 9, colors), charts::accentRed);
        // 1 of 2 is exactly halfway, so each channel is the mean of the two colours, rounded to
        // nearest.
        const QColor half = charts::heatColor(1, 2, colors);
        QCOMPARE(half.red(), int(std::lround((colors.brandSoft.red() + charts::accentRed.red()) / 2.0)));
        QCOMPARE(half.blue(), int(std::lround((colors.brandSoft.blue() + charts::accentRed.blue()) / 2.0)));
        QCOMPARE(charts::donutPalette(colors), (QList<QColor>{charts::accentRed, colors.chartNavy, charts::brandYellow,
                                                              colors.link, colors.success, colors.warning}));
    }

    // Rows, labels or hours that are missing show empty cells instead of reading past the data.
    void heatmapReadsOnlyWhatItHas()
    {
        ThemedScreen themed;
        Heatmap map(QStringLiteral("heat"));
        // The first row has only three hours, the second all 24, and the third a label but no
        // counts at all.
        map.set({{0, 4, 2}, QList<int>(24, 0)}, {"Mon", "Tue", "Wed"}, QStringLiteral("en"));
        map.resize(34 + 24 * 20, map.sizeHint().height());
        // The third label makes a third row although there are only two lists of counts.
        QCOMPARE(map.rows(), 3);
        QCOMPARE(map.count(0, 1), 4);
        QCOMPARE(map.count(0, 5), 0);
        QCOMPARE(map.count(2, 1), 0);
        // Both the row and the hour are out of range here, and the answer is still 0.
        QCOMPARE(map.count(7, 30), 0);
        // 4 is the highest count in the map, so its cell has the full accent colour.
        QCOMPARE(map.cellColor(0, 1), charts::accentRed);
        QCOMPARE(map.cellColor(2, 23), vm(nullptr).surfaceLow);
        // Hour 2 starts after the 34-point labels and two columns of 20. The half point on each
        // side leaves a cell of 19 in its column.
        QCOMPARE(map.cellRect(1, 2), QRectF(34 + 2 * 20 + 0.5, 17, 19, 16));
        map.set({}, {}, QStringLiteral("en"));
        QCOMPARE(map.rows(), 0);
        // Painting must also work with no rows at all.
        QVERIFY(!map.grab().isNull());
    }

    // A week of whole Arabic day names: the heat map's label column takes the widest, and the bars
    // ask for room for all seven side by side, so no name is cut to what another one starts with.
    void wholeDayNamesFitTheirCharts()
    {
        const ThemedScreen themed(QStringLiteral("ar"));
        const QStringList days{"الاثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت", "الأحد"};
        // Measures with the size and weight that the labels are expected to use, so the widest
        // name here can be held against the room the charts give.
        const QFontMetricsF metrics(WidgetStyle::sizedFont(QStringLiteral("ar"), 10, QFont::Normal));
        qreal widest = 0;
        for (const QString& day : days)
            widest = std::max(widest, metrics.horizontalAdvance(day));
        Heatmap map(QStringLiteral("heat"));
        map.set(QList<QList<int>>(7, QList<int>(24, 1)), days, QStringLiteral("ar"));
        map.resize(map.sizeHint());
        // Beyond the widest name at least 2 points stay free before the first cell.
        QVERIFY2(map.cellRect(0, 0).left() >= widest + 2, qPrintable(QString::number(map.cellRect(0, 0).left())));
        // Even at its narrowest the map keeps the whole label column and 4 points for each of the
        // 24 hours.
        QVERIFY(map.minimumSizeHint().width() >= widest + 24 * 4);

        SimpleBars bars(QStringLiteral("bars"));
        bars.set({1, 2, 3, 4, 5, 6, 7}, days, QStringLiteral("ar"));
        // The bars are set to the least width they ask for, the tightest case, and a seventh of
        // that must still hold the widest name.
        bars.resize(bars.minimumSizeHint().width(), bars.sizeHint().height());
        QVERIFY2(bars.width() / 7.0 >= widest, qPrintable(QString::number(bars.width())));
    }

    // A chart is a picture drawn left to right: in a right-to-left application (Arabic) it is the
    // very picture it is in a left-to-right one, its texts in their places.
    void chartsKeepTheirSidesRightToLeft_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"trend", "ring", "bars", "heat map"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void chartsKeepTheirSidesRightToLeft()
    {
        QFETCH(QString, kind);
        // The themed screen lives only inside this call, so each picture is drawn wholly under its
        // own application language. The chart's own texts are Arabic both times, so only the
        // application's direction can make a difference.
        const auto picture = [&kind](const QString& application) {
            const ThemedScreen themed(application);
            return arabicChart(kind)->grab().toImage();
        };
        QCOMPARE(picture(QStringLiteral("ar")), picture(QStringLiteral("en")));
    }

    // The shared screen check reads each chart's labels where they were painted: in an Arabic
    // application the first day, hour or bar label is still on the left of a chart drawn left to
    // right, the last on the right, every one inside it.
    void theScreenCheckFindsEveryChartReadingInOrder_data()
    {
        QTest::addColumn<QString>("kind");
        // The trend and the sales bars are given three days but report two labels, while the
        // simple bars report one for each of their four values.
        QTest::addColumn<int>("labels");
        QTest::newRow("trend") << "trend" << 2;
        QTest::newRow("bars") << "bars" << 4;
        QTest::newRow("heat map") << "heat map" << 4;
        QTest::newRow("sales bars") << "sales bars" << 2;
    }
    void theScreenCheckFindsEveryChartReadingInOrder()
    {
        QFETCH(QString, kind);
        QFETCH(int, labels);
        const ThemedScreen themed(QStringLiteral("ar"));
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        auto* layout = new QVBoxLayout(&window);
        // Declared after the window and so destroyed first. The chart then takes itself out of its
        // parent, and the window does not delete it a second time.
        std::unique_ptr<QWidget> chart = arabicChart(kind);
        layout->addWidget(chart.get());
        window.resize(chart->width() + 40, chart->height() + 40);
        // The label positions are those of the last painting, so the window has to be painted
        // before they are read.
        QVERIFY(!window.grab().isNull());
        // Gives access to the painted labels whatever the kind of chart; a chart without that
        // interface fails here.
        const auto* painted = dynamic_cast<const ChartLabels*>(chart.get());
        QVERIFY(painted);
        QCOMPARE(painted->labelRects().size(), labels);
        const QStringList faults = misreadCharts(&window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // In Arabic the trend's first day is written under its first bar, on the left, the last under
    // the last, and the scale's top value in the top left corner.
    void trendDaysUnderTheirBarsInArabic()
    {
        const ThemedScreen themed(QStringLiteral("ar"));
        constexpr int width = 700; // seven slots of 100
        // Draws the trend with a single day label, or none for -1, so the ink found in the area
        // can belong only to the text being looked for. The result holds its first and last
        // column, or nothing if the area is blank.
        const auto ink = [](int day, const QRect& area) {
            QStringList labels(7, QString());
            if (day >= 0)
                labels[day] = QDate(2025, 3, 1 + day).toString(QStringLiteral("yyyy-MM-dd"));
            TrendChart trend(QStringLiteral("trend"));
            trend.set(labels, {5, 7, 6, 9, 4, 8, 7}, std::nullopt, money(u"ar", 900), QStringLiteral("ar"));
            trend.resize(width, trend.sizeHint().height());
            return inkColumns(trend.grab().toImage(), area);
        };
        // The strip starts below the drawing, so bars and grid lines are not taken for label ink.
        const QRect days(0, TrendChart::drawingHeight + 1, width, 40);
        const auto first = ink(0, days);
        QVERIFY(first);
        // The first slot covers 0 to 99: the label must begin in it and end before the middle of
        // the chart.
        QVERIFY2(first->first < 100 && first->second < width / 2, qPrintable(QString::number(first->first)));
        const auto last = ink(6, days);
        QVERIFY(last);
        // The mirror case: the seventh slot starts at 600, and the last label must reach into it
        // without crossing the middle.
        QVERIFY2(last->second >= 600 && last->first > width / 2, qPrintable(QString::number(last->second)));
        // The top ten rows, with no day labels set, show where the scale's amount begins.
        const auto top = ink(-1, QRect(0, 0, width, 10));
        QVERIFY(top);
        QVERIFY2(top->first < 10 && top->second < width / 2, qPrintable(QString::number(top->first)));
    }

    // The scale's top value sits whole above the top grid line: no line crosses the amount, in
    // Arabic type (taller) or Latin.
    void trendTopLabelClearsTheGrid_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("ar") << "ar";
        QTest::newRow("fr") << "fr";
    }
    void trendTopLabelClearsTheGrid()
    {
        QFETCH(QString, code);
        const ThemedScreen themed(code);
        // The chart alone on a clear picture.
        TrendChart trend(QStringLiteral("trend"));
        trend.set({"2025-03-01", "2025-03-02"}, {8810000, 4000000}, charts::NetDays{3000000, 1000000},
                  money(code, 8810000), code);
        trend.resize(600, trend.sizeHint().height());
        QImage picture(trend.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        // Without the flag for the window background, the picture stays transparent wherever the
        // chart itself draws nothing. The alpha tests below rely on that.
        trend.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        // The top grid line: the first row drawn at the right edge, past the last bar and the label.
        int grid = -1;
        for (int y = 0; y < TrendChart::drawingHeight && grid < 0; ++y) {
            if (qAlpha(picture.pixel(picture.width() - 1, y)) > 0)
                grid = y;
        }
        // The line must have been found, and not in row 0, where no room would be left above it
        // for the label.
        QVERIFY(grid > 0);
        // Above it only the label is drawn: its ink ends a clear row before the line.
        int inkBottom = -1;
        for (int y = 0; y < grid; ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (qAlpha(picture.pixel(x, y)) > 0) {
                    inkBottom = y;
                    break;
                }
            }
        }
        // Without any ink the next check would pass although no label had been drawn.
        QVERIFY(inkBottom >= 0);
        // At least one empty row must lie between them: with the line in row 12, the ink may reach
        // row 10 but not 11.
        QVERIFY2(inkBottom + 1 < grid, qPrintable(QStringLiteral("ink to %1, grid at %2").arg(inkBottom).arg(grid)));
    }

    // The trend and the ring draw again only when what they show changes (or their size).
    void drawingsRepeatOnlyOnChange()
    {
        ThemedScreen themed;
        TrendChart trend(QStringLiteral("trend"));
        trend.resize(400, trend.sizeHint().height());
        trend.set({"2025-03-01", "2025-03-02"}, {5, 7}, charts::NetDays{1, std::nullopt}, "7 DA", "en");
        trend.grab();
        // Setting the size and the data before the first painting costs a single drawing.
        QCOMPARE(trend.drawings(), 1);
        // The same values passed as new lists: the chart has to compare contents to know that
        // nothing changed.
        trend.set({"2025-03-01", "2025-03-02"}, {5, 7}, charts::NetDays{1, std::nullopt}, "7 DA", "en");
        trend.grab();
        QCOMPARE(trend.drawings(), 1);
        trend.set({"2025-03-01", "2025-03-02"}, {5, 8}, charts::NetDays{1, std::nullopt}, "8 DA", "en");
        trend.grab();
        QCOMPARE(trend.drawings(), 2);
        // Only the width changes, but the bars' places depend on it, so the kept drawing no longer
        // fits.
        trend.resize(500, trend.height());
        trend.grab();
        QCOMPARE(trend.drawings(), 3);
        QCOMPARE(trend.accessibleName(), QString("trend"));
        // The direction is fixed on the widget itself, which keeps it from following a
        // right-to-left application.
        QCOMPARE(trend.layoutDirection(), Qt::LeftToRight);

        DonutChart ring(110, QStringLiteral("ring"));
        ring.set({{1, VmColors::light().chartNavy}, {3, charts::accentRed}}, "75%", "en");
        ring.grab();
        ring.set({{1, VmColors::light().chartNavy}, {3, charts::accentRed}}, "75%", "en");
        ring.grab();
        QCOMPARE(ring.drawings(), 1);
        // No data changes here. The theme alone must make the ring draw again, or it would keep
        // its light colours on a dark screen.
        themed.theme.forceBrightness(VmBrightness::dark);
        ring.grab();
        QCOMPARE(ring.drawings(), 2);
    }
};

QTEST_MAIN(ChartsTest)
#include "charts_test.moc"
