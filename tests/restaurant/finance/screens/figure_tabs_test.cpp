// The Analytics and Customers & points tabs: what each shows on fixed answers (lists as sent,
// absent rates and names, a manager without profit), their CSV to the byte with outside texts
// guarded, their states against the fake platform, and their pictures.
#include "tests/restaurant/finance/screens/figures_rig.h"
#include "tests/support/figure_sign_side.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/platform/file_dialogs.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_restaurant/finance/domain/report_exports.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/ui/analytics_body.h"
#include "velmora_restaurant/finance/ui/analytics_tab.h"
#include "velmora_restaurant/finance/ui/chart_geometry.h"
#include "velmora_restaurant/finance/ui/customers_body.h"
#include "velmora_restaurant/finance/ui/customers_tab.h"
#include "velmora_restaurant/finance/ui/donut_chart.h"
#include "velmora_restaurant/finance/ui/figure_blocks.h"
#include "velmora_restaurant/finance/ui/figure_text.h"
#include "velmora_restaurant/finance/ui/heatmap.h"
#include "velmora_restaurant/finance/ui/item_rank_row.h"
#include "velmora_restaurant/finance/ui/kpi_tile.h"
#include "velmora_restaurant/finance/ui/legend_row.h"
#include "velmora_restaurant/finance/ui/report_numbers.h"
#include "velmora_restaurant/finance/ui/rp_row.h"
#include "velmora_restaurant/finance/ui/simple_bars.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// A tab's content built for one answer, laid out at 1366 wide.
template <class Body, class Report> struct FigureShown
{
    // Members are built in the order they are declared, so the theme and language are in place
    // before the body is made, and they outlive it.
    ThemedScreen themed;
    std::unique_ptr<Body> body;

    // Builds the body directly from a report, with no tab, controller or platform. The function
    // that would supply the export document returns an empty one, so exports are tested elsewhere,
    // through the tabs.
    FigureShown(const Report& report, const QString& code, VmBrightness brightness = VmBrightness::light)
        : themed{code, brightness}, body{std::make_unique<Body>(
                                        report, code, [] { return ReportDoc{}; }, nullptr)}
    {
        body->resize(1366, 2400);
        body->show();
    }
    bool has(const QString& key) const { return visibleIn(body.get(), key); }
    // Reads what a key shows, or an empty string when it is not visible. An item row is asked for
    // its content, because it holds its name there instead of in a label.
    QString text(const QString& key) const
    {
        if (!has(key))
            return {};
        if (const auto* row = body->template findChild<ItemRankRow*>(key))
            return row->content().name;
        return textIn(body.get(), key);
    }
    // Finds a tile by the key of its value and returns the whole figure, so that the hint can be
    // checked too. If no tile has the key, a default Figure comes back.
    KpiTile::Figure figure(const QString& valueKey) const
    {
        for (const KpiTile* tile : body->template findChildren<KpiTile*>()) {
            if (tile->figure().valueKey == valueKey)
                return tile->figure();
        }
        return {};
    }
    // Searches the visible labels, then the profit line of the visible item rows, which is not a
    // label. Pass a text that is not empty: every string contains the empty one, so any visible
    // label would match.
    bool shows(const QString& text) const
    {
        for (const QLabel* label : body->template findChildren<QLabel*>()) {
            if (label->isVisibleTo(body.get()) && label->text().contains(text))
                return true;
        }
        for (const ItemRankRow* row : body->template findChildren<ItemRankRow*>()) {
            if (row->isVisibleTo(body.get()) && row->content().profit.value_or(QString()).contains(text))
                return true;
        }
        return false;
    }
};

using AnalyticsShown = FigureShown<AnalyticsBody, Analytics>;
using CustomersShown = FigureShown<CustomersBody, CustomersReport>;

// Takes language and name pairs in the order the platform would send them, which matters when the
// wanted language is missing. The profit stays unset, which is not the same as a profit of zero.
Analytics::ItemStat itemNamed(QList<std::pair<QString, QString>> names, int quantity, qint64 salesMinor)
{
    Analytics::ItemStat item;
    item.names = std::move(names);
    item.quantity = quantity;
    item.salesMinor = salesMinor;
    return item;
}

// One sale of 1500.50 DA at 9 on a Saturday.
Analytics oneSaleDay()
{
    Analytics a;
    // A period of one day starts and ends on the same date, and the CSV heading writes both.
    a.from = a.to = "2025-03-01";
    a.canSeeProfit = true;
    a.topItems = {itemNamed({{"en", "<b>x</b>"}}, 2, 150050)};
    // The category is left without a name on purpose: it must be written as a dash, not as an
    // empty cell.
    Analytics::CategoryStat category;
    category.quantity = 2;
    category.salesMinor = 150050;
    category.profitMinor = 90000;
    a.categories = {category};
    a.hours[9] = 3;
    // Weekdays are counted from Monday at 0, so 5 is Saturday, and the matrix takes the weekday
    // first and the hour second.
    a.weekdays[5] = 3;
    a.matrix[5][9] = 3;
    a.rates.placedCount = 4;
    a.rates.rejectedCount = 1;
    // Rates are in hundredths of a percent: 1 rejected of 4 placed is 2500, which is written 25%.
    // The cancellation rate stays unset, so its absent form can be tested on the same report.
    a.rates.rejectionBp = 2500;
    return a;
}

// The counts agree with each other: 2 + 1 = 3 sign-ups, and 2 returning + 3 new = 5 buyers. The
// returning rate is left unset although it could be worked out, so tests can check that it is
// shown as absent.
CustomersReport twoCustomers()
{
    CustomersReport c;
    c.from = c.to = "2025-03-01";
    c.signupsTotal = 3;
    c.signupsViaInviteQr = 2;
    c.signupsOther = 1;
    c.scans = 12;
    c.uniqueVisitors = 9;
    c.buyersTotal = 5;
    c.buyersReturning = 2;
    c.buyersNew = 3;
    // No name, only a phone: the screen and the CSV treat this case differently. The screen says
    // "Customer" and puts the phone on the line below, while the CSV writes the phone in the
    // name's place.
    CustomersReport::TopCustomer unnamed;
    unnamed.phone = "+213555123456";
    unnamed.ordersCount = 3;
    unnamed.salesMinor = 450000;
    unnamed.invitedByMe = true;
    // A name a spreadsheet would run as a formula. It also contains double quotes, so the CSV
    // needs both its formula guard and its quoting.
    CustomersReport::TopCustomer formula;
    formula.name = "=HYPERLINK(\"http://x\")";
    formula.ordersCount = 1;
    formula.salesMinor = 90000;
    c.topCustomers = {unnamed, formula};
    // Points are in hundredths like money: 150050 is 1500.50 points and 1500000 is 15,000.
    c.pointsEarnedMinor = 150050;
    c.pointsBalanceMinor = 1500000;
    return c;
}

} // namespace

// Most tests here build one tab's content straight from a fixed report. The later ones, on
// loading, width and pictures, go through the whole tab against the fake platform.
class FigureTabsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The tests on wrapping, ellipses and cut texts measure real glyphs, so the fonts must be
    // loaded before the first body is laid out.
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }
    // The saving test waits on the notice text and reads the last file request, both static, so
    // they must start empty.
    void init()
    {
        FileDialogs::resetTestHooks();
        Notice::resetTestHooks();
    }
    void cleanup() { FileDialogs::resetTestHooks(); }

    // No best sellers: the notice, the channels and every chart and rate, no item section.
    void analyticsWithoutItems()
    {
        // Starts from the full answer and removes only the best sellers and categories, so
        // whatever else disappears does so because of them.
        Analytics a = Analytics::fromJson(analyticsJson());
        a.topItems.clear();
        a.categories.clear();
        const AnalyticsShown shown(a, "en");
        QVERIFY(shown.has("fin-analytics-empty"));
        // Least sold is a list of its own and stays here, since only the best sellers were
        // cleared. It goes once its own list is empty, as the last check shows.
        for (const char* key : {"fin-an-channels", "fin-hours", "fin-weekdays", "fin-heatmap", "fin-rejection",
                                "fin-cancellation", "fin-placed", "fin-prep", "fin-least-0"})
            QVERIFY2(shown.has(key), key);
        QVERIFY(!shown.has("fin-top-0"));
        QVERIFY(!shown.has("fin-est-note"));
        a.leastSold.clear();
        QVERIFY(!AnalyticsShown(a, "en").has("fin-least-0"));
    }

    // A count sold is written one way for an item and for a category: "×" left of the digits, in an
    // Arabic line that goes on with the estimated profit too.
    void countsSoldReadOneWay()
    {
        // Arabic is the hard case: in a right-to-left line the sign could be drawn on the other
        // side of its digits though the string itself looks right.
        const AnalyticsShown shown(Analytics::fromJson(analyticsJson()), "ar");
        settleLayouts(shown.body.get());
        const ItemRankRow::Content& first = shown.body->findChild<ItemRankRow*>("fin-top-0")->content();
        QCOMPARE(first.quantity, timesCount(64));
        int categories = 0;
        // Item rows hold their counts in their content, so the labels with a "×" found here are
        // the lines of the other sections. Hidden labels and those without the sign are passed
        // over.
        for (QLabel* label : shown.body->findChildren<QLabel*>()) {
            const qsizetype times = label->text().indexOf(u'\u00D7');
            if (times < 0 || !label->isVisibleTo(shown.body.get()))
                continue;
            // Reads as a condition: if a label contains 105, it must begin with the count of 105
            // as the shared helper writes it. Labels with other counts pass this line and are
            // judged by the next.
            QVERIFY2(label->text().startsWith(timesCount(105)) || !label->text().contains(u"105"),
                     qPrintable(withoutMarks(label->text())));
            // Looks at where the sign is drawn, not at its place in the string, because
            // bidirectional layout can make the two differ.
            QVERIFY2(signDrawnBeforeDigits(label, times), qPrintable(withoutMarks(label->text())));
            ++categories;
        }
        // Without this the test would pass on a body where no label had a "×" at all.
        QVERIFY(categories >= 2);
    }

    void analyticsAsSent()
    {
        const AnalyticsShown shown(Analytics::fromJson(analyticsJson()), "en");
        QVERIFY(!shown.has("fin-analytics-empty"));
        QCOMPARE(shown.text("fin-top-0"), QString("Couscous royal"));
        QCOMPARE(shown.text("fin-top-2"), QString("Mint tea"));
        // Rank, count, sales and profit are read from the row's content, as ready-made texts.
        // Ranks start at 1 for row 0, and digits are isolated so that they read alike in both
        // directions.
        const ItemRankRow::Content& first = shown.body->findChild<ItemRankRow*>("fin-top-0")->content();
        QCOMPARE(first.rank, ltrIsolate(u"1"));
        QCOMPARE(first.quantity, ltrIsolate(u"×64"));
        QCOMPARE(first.sales, money(u"en", 8960000));
        // An item sent without a profit has no profit text at all, rather than a zero, which would
        // be a claim about it.
        QCOMPARE(shown.body->findChild<ItemRankRow*>("fin-top-2")->content().profit, std::nullopt);
        // The names start on one line, though "1" is narrower than "3".
        QCOMPARE(shown.body->findChild<ItemRankRow*>("fin-top-2")->nameRect().left(),
                 shown.body->findChild<ItemRankRow*>("fin-top-0")->nameRect().left());
        // 5100000 minor units are written by the same money helper as on the screen, so this
        // checks the wording and the figure together without repeating the format.
        QVERIFY(shown.shows("Est. profit " + money(u"en", 5100000)));
        QVERIFY(shown.has("fin-est-note"));
        QCOMPARE(shown.text("fin-prep"), ltrIsolate(u"14") + " min");
        // The hint gives the number of orders the average rests on, with its digits isolated from
        // the words around them.
        QCOMPARE(shown.figure("fin-prep").hint, "from " + ltrIsolate(u"120") + " order(s)");
        QCOMPARE(shown.figure("fin-placed").hint, "No response (timeout): " + ltrIsolate(u"2"));
        // Percentages on the screen have a decimal comma, even in English; the CSV test below has
        // the plain form without decimals.
        QCOMPARE(shown.text("fin-rejection"), QString("2,6%"));
        const auto* hours = shown.body->findChild<SimpleBars*>("fin-hours");
        QCOMPARE(hours->accessibleName(), QString("Peak hours: 31"));
        // Bars are numbered by hour, so 20 is the bar of 20:00, expected in the brand yellow.
        QCOMPARE(hours->barColor(20), charts::brandYellow);
        QCOMPARE(shown.body->findChild<DonutChart*>("fin-an-channels")->centerText(), QString("47,6%"));
        // The category without a name reads as a dash.
        QVERIFY(shown.shows("\u2014"));
    }

    // 2,000 best sellers, 2,000 least sold and 2,000 best customers: the first rows of each show,
    // and only a batch of each is made.
    void longItemListsAreMadeAsScrolled()
    {
        CustomersReport c = twoCustomers();
        // The other figures of the report are kept; only the list is replaced by 2,000 customers
        // in falling order of orders.
        c.topCustomers.clear();
        for (int i = 0; i < 2000; ++i) {
            CustomersReport::TopCustomer customer;
            customer.name = QString("Client %1").arg(i);
            customer.ordersCount = 2000 - i;
            c.topCustomers.append(customer);
        }
        const CustomersShown customers(c, "en");
        QTRY_VERIFY(customers.has("fin-top-customer-0"));
        QCOMPARE(customers.text("fin-top-customer-1"), QString("Client 1"));
        // The key is a pattern here, so every customer row made is counted, whether it is on the
        // screen or not. One more than a batch would mean rows were made before any scrolling.
        QCOMPARE(madeIn(customers.body.get(), "fin-top-customer-\\d+"), LazyRows::batch);

        Analytics a = Analytics::fromJson(analyticsJson());
        a.topItems.clear();
        for (int i = 0; i < 2000; ++i)
            a.topItems.append(itemNamed({{"en", QString("Dish %1").arg(i)}}, 2000 - i, 1000));
        // Both lists hold the same items, which is harmless because each section has its own key
        // prefix and is counted separately.
        a.leastSold = a.topItems;
        a.categories.clear();
        // Categories are made long as well, as they are a third list in the same body that must
        // not make all its rows at once.
        for (int i = 0; i < 2000; ++i) {
            Analytics::CategoryStat category;
            category.category = QString("Category %1").arg(i);
            a.categories.append(category);
        }
        const AnalyticsShown shown(a, "en");
        QTRY_VERIFY(shown.has("fin-top-0"));
        QVERIFY(shown.has("fin-least-0"));
        QCOMPARE(shown.text("fin-top-1"), QString("Dish 1"));
        QCOMPARE(madeIn(shown.body.get(), "fin-top-\\d+"), LazyRows::batch);
        QCOMPARE(madeIn(shown.body.get(), "fin-least-\\d+"), LazyRows::batch);
        QVERIFY(shown.shows("Category 0"));
        // This counts all the RpRow widgets in the body, whatever section they are in, so the
        // limit is looser than the exact batch expected of the item rows.
        QVERIFY(shown.body->findChildren<RpRow*>().size() < 2 * LazyRows::batch);
    }

    void analyticsEdges()
    {
        Analytics a = oneSaleDay();
        // The item below is given a profit all the same. A manager who may not see profit must not
        // be shown it even when the report carries the figure.
        a.canSeeProfit = false;
        a.topItems.first().profitMinor = 100;
        // Neither name is Arabic, so the Arabic screen falls back to the first one sent, "Thé".
        // The English document further down finds its own language and writes "Tea".
        a.topItems.append(itemNamed({{"fr", "Thé"}, {"en", "Tea"}}, 1, 100));
        // Every hour goes back to zero, and the chart's spoken name then ends in a dash instead of
        // a figure.
        a.hours = {};
        a.prepAvgMinutes.reset();
        const AnalyticsShown shown(a, "ar");
        // Outside names are drawn as they are, never as markup, and read out as they are.
        auto* name = shown.body->findChild<ItemRankRow*>("fin-top-0");
        QCOMPARE(name->nameLines(), QStringList{"<b>x</b>"});
        QCOMPARE(name->accessibleName(), QString("<b>x</b>"));
        QCOMPARE(name->content().profit, std::nullopt);
        QCOMPARE(shown.text("fin-top-1"), QString("Thé"));
        // The profit phrase is built with an empty amount and trimmed, which leaves its fixed
        // words. Searching for them finds a profit line whatever its figure.
        QVERIFY(!shown.shows(RpStrings::of(u"ar")(u"a_profit", {{"m", ""}}).trimmed()));
        QVERIFY(!shown.has("fin-est-note"));
        QVERIFY(shown.body->findChild<SimpleBars*>("fin-hours")->accessibleName().endsWith("\u2014"));
        // No order timed out, so the tile has no hint rather than one that says zero.
        QCOMPARE(shown.figure("fin-placed").hint, std::nullopt);
        // Without an average the tile shows a phrase in place of the minutes, and the hint about
        // the number of orders goes too. A missing rate is shown as a dash instead.
        QCOMPARE(shown.text("fin-prep"), RpStrings::of(u"ar")(u"a_prep_none"));
        QCOMPARE(shown.figure("fin-prep").hint, std::nullopt);
        QCOMPARE(shown.text("fin-cancellation"), QString("\u2014"));

        const ReportDoc doc = AnalyticsTab::doc("en", a, "Dar El Bahdja");
        // Without profit the whole column is dropped from the item and category tables, heading
        // included, so the file does not hint at a hidden figure. With profit allowed there is a
        // fifth item column, as in the CSV test below.
        QCOMPARE(doc.tables[0].headers, (QStringList{"Item", "Quantity", "Total sales", "Discounts given"}));
        QCOMPARE(doc.tables[2].headers, (QStringList{"Category", "Quantity", "Total sales"}));
        QCOMPARE(doc.tables[0].rows[1][0].text, QString("Tea"));
    }

    // A name or a legend label longer than two lines stops at the second with an ellipsis, at the
    // Reports page's narrowest width and at a counter's, in Arabic and in French.
    void longNamesStopAtTwoLines_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("name");
        // Each name is repeated five times, so that it overflows two lines even at the wider of
        // the two widths.
        const QString ar = QStringLiteral("كسكس ملكي بلحم الخروف والخضر الموسمية والحمص والزبيب مع صلصة الهريسة الحارة "
                                          "وخبز الدار المطهو في الفرن التقليدي ")
                               .repeated(5);
        const QString fr = QStringLiteral("Couscous royal à l’agneau, légumes de saison, pois chiches et raisins secs, "
                                          "sauce harissa maison et pain cuit au four traditionnel ")
                               .repeated(5);
        // Two widths by two languages give four rows, tagged such as "ar-900", so a failure names
        // its case.
        for (const int width : {900, 1366}) {
            QTest::addRow("ar-%d", width) << "ar" << width << ar;
            QTest::addRow("fr-%d", width) << "fr" << width << fr;
        }
    }
    void longNamesStopAtTwoLines()
    {
        QFETCH(QString, code);
        QFETCH(int, width);
        QFETCH(QString, name);
        const QChar ellipsis(0x2026);
        ThemedScreen themed{code};
        Analytics a = oneSaleDay();
        // The long name is stored under the language being shown, so no fallback is involved. The
        // short one beside it gives the height of a single line to compare with.
        a.topItems = {itemNamed({{code, name}}, 2, 150050), itemNamed({{code, "Thé"}}, 1, 100)};
        a.topItems.first().profitMinor = 90000;
        AnalyticsBody body(
            a, code, [] { return ReportDoc{}; }, nullptr);
        body.resize(width, 2400);
        body.show();
        // Names are broken into lines according to the row's final width, so the layout must
        // settle before the lines are read.
        settleLayouts(&body);

        const auto* row = body.findChild<ItemRankRow*>("fin-top-0");
        const QStringList lines = row->nameLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(ellipsis));
        // The row publishes whether its name was cut as a property, which must agree with the
        // lines it draws: true here, and false for the short name.
        QVERIFY(row->property("elided").toBool());
        // The row is laid out as tall as its two name lines and the profit line.
        QCOMPARE(row->height(), row->heightForWidth(row->width()));
        // Guards against a name that stops early because its column is too narrow, not because the
        // text is too long.
        QVERIFY(row->nameRect().width() > width / 2);
        // The name starts on the reading side, after the rank.
        if (code == u"ar")
            QVERIFY(row->nameRect().right() > row->width() * 3 / 4);
        else
            QVERIFY(row->nameRect().left() < row->width() / 4);
        // A short name beside it is whole.
        const auto* other = body.findChild<ItemRankRow*>("fin-top-1");
        QCOMPARE(other->nameLines(), QStringList{"Thé"});
        QVERIFY(!other->property("elided").toBool());
        // Both rectangles cover the name alone, so two lines must be exactly twice the height of
        // one, whatever the profit line adds to the row.
        QCOMPARE(row->nameRect().height(), 2 * other->nameRect().height());

        auto* legend = new LegendRow(VmColors::light().chartNavy, name, money(code, 150050), code);
        // The legend is tested inside a real card beside its chart, because the room left for its
        // label depends on what the chart takes.
        const std::unique_ptr<QWidget> card(
            figure_blocks::card(figure_blocks::chartWithLegend(new DonutChart(110, name), {legend})));
        card->resize(width, 400);
        card->show();
        settleLayouts(card.get());
        const ElidedText* label = legend->label();
        QVERIFY(label->isElided());
        // The label keeps room for both lines: it is as tall as two line spacings of its own font.
        QCOMPARE(label->height(), 2 * QFontMetrics(label->font()).lineSpacing());
    }

    // English and French are cut to three letters. Arabic day names start with the article, so
    // they are kept whole.
    void weekdayLabels_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("en") << "en" << QStringList{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        QTest::newRow("fr") << "fr" << QStringList{"Lun", "Mar", "Mer", "Jeu", "Ven", "Sam", "Dim"};
        // Three letters would be the article and one letter: Sunday and Wednesday alike.
        QTest::newRow("ar") << "ar"
                            << QStringList{"الاثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت", "الأحد"};
    }
    void weekdayLabels()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, labels);
        const RpStrings t = RpStrings::of(code);
        // Labels take the day from 1 for Monday to 7 for Sunday, while the list here, like the
        // report's weekday counts, starts at 0.
        for (int day = 1; day <= 7; ++day)
            QCOMPARE(figure_text::weekdayLabel(t, day), labels[day - 1]);
    }

    void analyticsCsvToTheByte()
    {
        // The byte order mark comes first so that spreadsheets read the file as UTF-8. Amounts
        // have a decimal point and no grouping, unlike on the screen. A table with no rows, such
        // as the least sold, keeps its title and headings; an unset profit is an empty cell, and
        // the space after "Est. profit" belongs to the heading.
        QString expected = QString::fromUtf8("\xEF\xBB\xBF") +
                           "Dar El Bahdja,Reports & finance · Analytics,2025-03-01 – 2025-03-01\n"
                           "\nBest sellers\nItem,Quantity,Total sales,Discounts given,Est. profit \n"
                           "<b>x</b>,2,1500.50,0.00,\n"
                           "\nLeast sold\nItem,Quantity,Total sales,Discounts given,Est. profit \n"
                           "\nCategories\nCategory,Quantity,Total sales,Est. profit \n\u2014,2,1500.50,900.00\n"
                           "\nPeak hours\nHour,Orders\n";
        // All 24 hours are written, zeros included and without a leading zero, so hour 9 gives
        // "9:00,3" and hour 10 gives "10:00,0".
        for (int hour = 0; hour < 24; ++hour)
            expected += QString("%1:00,%2\n").arg(hour).arg(hour == 9 ? 3 : 0);
        // Days run from Monday, so index 5 of the report lands on Saturday. Counts that were not
        // set are written as 0, but a missing rate or average is an empty cell, which keeps
        // "unknown" apart from "none".
        expected += "\nWeekdays\nDay,Orders\nMonday,0\nTuesday,0\nWednesday,0\nThursday,0\nFriday,0\nSaturday,3\n"
                    "Sunday,0\n"
                    "\nCancellations & rejections\nMetric,Value\nOrders placed,4\nRejected,1\nCancelled,0\n"
                    "No response (timeout),0\nRejection rate,25%\nCancellation rate,\nAverage prep time,\n";
        QCOMPARE(QString::fromUtf8(reportCsv(AnalyticsTab::doc("en", oneSaleDay(), "Dar El Bahdja"))), expected);
    }

    void customersAsSent()
    {
        const CustomersShown shown(CustomersReport::fromJson(customersJson()), "en");
        QVERIFY(shown.has("fin-signup-bars"));
        QCOMPARE(shown.text("fin-signups"), ltrIsolate(u"24"));
        QCOMPARE(shown.figure("fin-scans").hint, "Unique visitors: " + ltrIsolate(u"188"));
        // A customer without a name is called "Customer" on the screen; the next one shows that a
        // name that was sent is used as it is.
        QCOMPARE(shown.text("fin-top-customer-1"), QString("Customer"));
        QCOMPARE(shown.text("fin-top-customer-2"), QString("Karim Haddad"));
        // Points follow the screen's number format, with a decimal comma and two decimals when
        // there is a fraction.
        QCOMPARE(shown.text("fin-points-pending"), ltrIsolate(u"1500,50") + " pts");
        QCOMPARE(shown.figure("fin-points-invited").hint, ltrIsolate(u"7") + " order(s)");
        // In Arabic the words take the form of their figures.
        const CustomersShown arabic(CustomersReport::fromJson(customersJson()), "ar");
        // Seven orders take the Arabic plural, while the unit of points on the next line stays in
        // one form.
        QCOMPARE(arabic.figure("fin-points-invited").hint, ltrIsolate(u"7") + QString::fromUtf8(" طلبات"));
        QCOMPARE(arabic.text("fin-points-pending"), ltrIsolate(u"1500,50") + QString::fromUtf8(" نقطة"));
        const auto* donut = shown.body->findChild<DonutChart*>("fin-buyers-donut");
        QCOMPARE(donut->centerText(), QString("42,7%"));
        QCOMPARE(donut->accessibleName(), QString("Returning rate: 42,7%"));
    }

    // On the dark card the in-store and returning slices and their legends stand out 3:1.
    void chartColoursReadOnTheDarkCard()
    {
        const AnalyticsShown analytics(Analytics::fromJson(analyticsJson()), "en", VmBrightness::dark);
        const CustomersShown customers(CustomersReport::fromJson(customersJson()), "en", VmBrightness::dark);
        // The list's type is written out because the two bodies are different classes, and the
        // loop needs them as one common pointer type.
        for (const QWidget* body : std::initializer_list<const QWidget*>{analytics.body.get(), customers.body.get()}) {
            const QList<std::pair<QString, QColor>> colours = chartColours(body);
            // Four colours are expected in each body, so that the next line cannot pass on an
            // empty list of colours.
            QCOMPARE(colours.size(), 4);
            // Comparing with an empty list, rather than checking a flag, makes a failure name the
            // colours that are too faint.
            QCOMPARE(faintOnTheDarkCard(colours), QStringList());
        }
    }

    void customersEdges()
    {
        CustomersReport c = twoCustomers();
        const CustomersShown shown(c, "en");
        // This report has sign-up totals but sets no sign-ups by day, and the bars are left out
        // rather than drawn empty.
        QVERIFY(!shown.has("fin-signup-bars"));
        QCOMPARE(shown.text("fin-top-customer-0"), QString("Customer"));
        // The line is made of the parts that apply, joined by dots: the orders, then the phone,
        // isolated so that its plus stays on the left, then the invitation.
        QCOMPARE(shown.text("fin-top-customer-line-0"),
                 ltrIsolate(u"3") + " order(s) · " + ltrIsolate(u"+213555123456") + " · Invited by you");
        // A name comes from outside, so its label must be plain text; otherwise Qt could take
        // markup in it as formatting.
        QCOMPARE(shown.body->findChild<QLabel*>("fin-top-customer-1")->textFormat(), Qt::PlainText);
        QCOMPARE(shown.text("fin-points-earned"), ltrIsolate(u"1500,50") + " pts");
        // 1500000 is 15 000 points: five digits are grouped and zero decimals are dropped, while
        // 1500,50 above has four digits and no group.
        QCOMPARE(shown.text("fin-points-balance"), ltrIsolate(u"15\u202F000") + " pts");
        {
            // The points' unit is a unit: it reads the same after every figure.
            CustomersReport three = c;
            // 300 and 200 are 3 and 2 points, figures after which an Arabic noun would change its
            // form, as the word for orders does.
            three.pointsBalanceMinor = 300;
            three.pointsEarnedMinor = 200;
            const CustomersShown arabic(three, "ar");
            QCOMPARE(arabic.text("fin-points-balance"), ltrIsolate(u"3") + QString::fromUtf8(" نقطة"));
            QCOMPARE(arabic.text("fin-points-earned"), ltrIsolate(u"2") + QString::fromUtf8(" نقطة"));
        }
        const auto* donut = shown.body->findChild<DonutChart*>("fin-buyers-donut");
        // Two returning of five buyers would be 40%, but the rate was not sent. The donut shows a
        // dash instead of working one out, and the spoken name says the same.
        QCOMPARE(donut->centerText(), QString("\u2014"));
        QCOMPARE(donut->accessibleName(), QString("Returning rate: \u2014"));

        c.topCustomers.clear();
        // 4250 hundredths of a percent is 42,5%. The rate appears even with no customers listed,
        // because it does not depend on that list.
        c.returningBp = 4250;
        const CustomersShown empty(c, "en");
        QVERIFY(empty.has("fin-customers-empty"));
        QCOMPARE(empty.body->findChild<DonutChart*>("fin-buyers-donut")->centerText(), QString("42,5%"));
        // Table 2 is the top customers: it stays in the document with no rows, so the tables after
        // it keep their places.
        QCOMPARE(CustomersTab::doc("en", c, "x").tables[2].rows.size(), 0);
    }

    // The phone stands in for a missing name, and a name or phone that reads like a formula is
    // written so that a spreadsheet shows it.
    void customersCsvToTheByte()
    {
        // The guard is an apostrophe put before a text that starts with "+" or "=". The second
        // name also holds quotes, so the whole cell is quoted and each inner quote doubled. The
        // unset returning rate is an empty cell, while unset counts are 0.
        const QString expected = QString::fromUtf8("\xEF\xBB\xBF") +
                                 "Dar El Bahdja,Reports & finance · Customers & points,2025-03-01 – 2025-03-01\n"
                                 "\nNew sign-ups via QR\nMetric,Value\nNew sign-ups via QR,3\nInvite code,2\n"
                                 "Table QR,0\nOther attribution,1\nCode scans,12\nUnique visitors,9\n"
                                 "\nCustomers who ordered\nMetric,Value\nCustomers who ordered,5\nNew,3\nReturning,2\n"
                                 "Returning rate,\n"
                                 "\nTop customers\nCustomer,Orders,Total sales\n'+213555123456,3,4500.00\n"
                                 "\"'=HYPERLINK(\"\"http://x\"\")\",1,900.00\n"
                                 "\nPoints earned\nMetric,Value\nCredited points,1500.50\nPending points,0.00\n"
                                 "From QR customers,0.00\nCurrent points balance,15000.00\n";
        QCOMPARE(QString::fromUtf8(reportCsv(CustomersTab::doc("en", twoCustomers(), "Dar El Bahdja"))), expected);
    }

    // Against the fake platform: each tab loads its part when shown, fails with Retry, and saves
    // the CSV of what it shows under the answer's dates.
    void tabsLoadRetryAndSave()
    {
        QTemporaryDir dir;
        FiguresRig t;
        // The first load fails and the one started by Retry succeeds with the rig's usual answer.
        t.server.onSequence("GET", kAnalyticsPath,
                            {FakeResponse::error(500, "SERVER_ERROR"), FakeResponse::json(t.analytics)});
        std::unique_ptr<AnalyticsTab> analytics;
        AnalyticsTab& tab = t.show(analytics);
        QTRY_VERIFY_WITH_TIMEOUT(visibleIn(&tab, "fin-analytics-retry"), 15000);
        // Showing this tab asks for its own part of the reports; the summary belongs to another
        // and must not be fetched along with it.
        QCOMPARE(t.server.count("GET", "/organizations/r1/finance/summary"), 0);
        click(&tab, "fin-analytics-retry");
        QTRY_VERIFY(visibleIn(&tab, "fin-heatmap"));
        // Checked once the content is there, as the absence of a widget proves nothing while the
        // tab is still loading.
        QVERIFY(!visibleIn(&tab, "fin-compare"));
        FileDialogs::setNextFileName(dir.filePath("an.csv"));
        click(&tab, "fin-an-export-csv");
        QTRY_COMPARE(Notice::lastText(), QString("Exported."));
        // The expected file is built from the data the controller holds after Retry, so the saved
        // bytes must match what is on the screen, under the same venue name.
        QCOMPARE(readAll(dir.filePath("an.csv")),
                 reportCsv(AnalyticsTab::doc("en", *t.finance.analytics().data, "Dar El Bahdja")));
        QCOMPARE(FileDialogs::lastRequest()->suggestedName, QString("velmora-analytics-2025-02-23_2025-03-01.csv"));

        // Set before the second tab is shown, because showing it is what sends the request.
        t.server.on("GET", kCustomersPath, FakeResponse::error(403, "FORBIDDEN"));
        std::unique_ptr<CustomersTab> customers;
        CustomersTab& other = t.show(customers);
        QTRY_VERIFY(visibleIn(&other, "fin-customers-error"));
        QCOMPARE(textIn(&other, "fin-customers-error"), QString("You do not have access to this report."));
        QVERIFY(!visibleIn(&other, "fin-customers-retry"));
    }

    // At 900 points, the width the Reports page gives its tabs, no text of either tab is cut.
    void readableAt900()
    {
        FiguresRig t(QStringLiteral("fr"));
        std::unique_ptr<AnalyticsTab> analytics;
        AnalyticsTab& tab = t.show(analytics);
        // The tab is resized after it is shown, so the content has to be settled again below
        // before any text is measured.
        tab.resize(900, 700);
        QTRY_VERIFY(visibleIn(&tab, "fin-heatmap"));
        settleLayouts(&tab);
        // A failure lists the texts that were cut. French is used here, where labels tend to be
        // longer than in English.
        QCOMPARE(cutTexts(&tab), QStringList());
        std::unique_ptr<CustomersTab> customers;
        CustomersTab& other = t.show(customers);
        other.resize(900, 700);
        QTRY_VERIFY(visibleIn(&other, "fin-points-balance"));
        settleLayouts(&other);
        QCOMPARE(cutTexts(&other), QStringList());
    }

    void screens_data() { addScreenRows(); }
    // A fresh rig for each block keeps a changed answer, such as the empty report or the dropped
    // connection, from reaching the next picture.
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        {
            FiguresRig t(code, brightness);
            std::unique_ptr<AnalyticsTab> holder;
            AnalyticsTab& tab = t.show(holder);
            QTRY_VERIFY(visibleIn(&tab, "fin-heatmap"));
            QVERIFY(saveScreen(&tab, "finance-analytics-" + tag));
            // The first picture is the tab as it fits its window; this one grabs the scrolled
            // content itself, so the sections below the edge are seen too.
            QVERIFY(saveScreen(tab.content()->grab().toImage(), "finance-analytics-whole-" + tag));
        }
        {
            FiguresRig t(code, brightness);
            // Only the dates are sent. The missing lists and figures must read as empty, which
            // leads to the notice instead of a failed state.
            t.analytics = QJsonObject{{"from", "2025-03-01"}, {"to", "2025-03-01"}};
            std::unique_ptr<AnalyticsTab> holder;
            AnalyticsTab& tab = t.show(holder);
            QTRY_VERIFY(visibleIn(&tab, "fin-analytics-empty"));
            QVERIFY(saveScreen(&tab, "finance-analytics-empty-" + tag));
        }
        {
            FiguresRig t(code, brightness);
            std::unique_ptr<CustomersTab> holder;
            CustomersTab& tab = t.show(holder);
            QTRY_VERIFY(visibleIn(&tab, "fin-points-balance"));
            QVERIFY(saveScreen(&tab, "finance-customers-" + tag));
            QVERIFY(saveScreen(tab.content()->grab().toImage(), "finance-customers-whole-" + tag));
        }
        {
            FiguresRig t(code, brightness);
            // The connection drops in the middle of the answer, which must end in the failed state
            // with Retry and not in a half-filled tab.
            t.server.on("GET", kCustomersPath, FakeResponse::closeMidway());
            std::unique_ptr<CustomersTab> holder;
            CustomersTab& tab = t.show(holder);
            // Given fifteen seconds instead of the default five, like the other waits for a failed
            // load.
            QTRY_VERIFY_WITH_TIMEOUT(visibleIn(&tab, "fin-customers-retry"), 15000);
            QVERIFY(saveScreen(&tab, "finance-customers-error-" + tag));
        }
    }
};

QTEST_MAIN(FigureTabsTest)
#include "figure_tabs_test.moc"
