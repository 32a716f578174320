// The all-restaurants report: the totals over the restaurants with figures, the notice when some
// are missing, one card and bar per restaurant in the list's order, the chips, and the pictures in
// Arabic and French, light and dark.
#include "tests/restaurant/finance/screens/screens_rig.h"
#include "tests/support/screens.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_restaurant/finance/state/aggregate_controller.h"
#include "velmora_restaurant/finance/ui/aggregate_host.h"

#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// The {org} part matches any restaurant id, so one handler answers for all three and reads the id
// from the request's parameters.
const QString kSalesRoute = QStringLiteral("/organizations/{org}/reports/sales");

// The Arabic name is the main one, and the Latin name serves as both the French and the English
// translation.
RestaurantRef restaurant(const QString& id, const QString& arabic, const QString& latin)
{
    return RestaurantRef{id, arabic, {{QStringLiteral("fr"), latin}, {QStringLiteral("en"), latin}}, {"OWNER"}};
}

// Carries only the sales and the order count. No average is sent, so the average on the page has
// to be worked out from these two.
QJsonObject totals(qint64 salesMinor, int orders)
{
    return QJsonObject{{"totals", QJsonObject{{"salesMinor", salesMinor}, {"ordersCount", orders}}}};
}

// The host is a member of the derived rig, so it is destroyed before the base that holds the
// server and the API it uses.
struct AggregateRig : ScreensRig
{
    std::unique_ptr<AggregateHost> host;

    using ScreensRig::ScreensRig;

    // Three restaurants; the second one's report fails.
    AggregateHost& open(QSize size = {1366, 768})
    {
        // The route is set before the host is made, so its first load already meets these answers.
        server.on("GET", kSalesRoute, [](const RecordedRequest& r) {
            const QString org = r.params.value("org");
            if (org == u"r2")
                return FakeResponse::error(500, "INTERNAL");
            // Both restaurants average 150000 an order (18450000 / 123 and 6150000 / 41), and so
            // does their sum, 24600000 / 164.
            return FakeResponse::json(org == u"r1" ? totals(18450000, 123) : totals(6150000, 41));
        });
        // The host takes over the controller; tests reach it through host.controller().
        host =
            std::make_unique<AggregateHost>(std::make_unique<AggregateController>(
                                                api,
                                                QList<RestaurantRef>{restaurant("r1", "دار البهجة", "Dar El Bahdja"),
                                                                     restaurant("r2", "نكهات وهران", "Saveurs d'Oran"),
                                                                     restaurant("r3", "مطعم الياسمين", "Le Jasmin")},
                                                clock),
                                            themed.locale);
        host->resize(size);
        host->show();
        return *host;
    }
    // Reads the share of the full bar that the widget publishes as a property, from 0 to 1. Call
    // open() first, since the bar is looked up in the host.
    double fraction(const QString& id) const
    {
        return find(host.get(), "agg-bar-" + id)->property("fraction").toDouble();
    }
};

} // namespace

// Each test opens the page on the same three restaurants, then either reads its texts and bars,
// makes every report fail, or saves its pictures.
class AggregatePageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void oneRestaurantUnavailable()
    {
        AggregateRig t{QStringLiteral("en")};
        AggregateHost& host = t.open();
        QCOMPARE(host.title(), QStringLiteral("All restaurants reports"));
        // The figures arrive asynchronously, so the test waits for the last card before it reads
        // any text.
        QTRY_VERIFY(visibleIn(&host, "agg-row-r3"));
        // The totals leave r2 out: 18450000 + 6150000 in sales and 123 + 41 orders. Its card shows
        // a dash instead of a zero.
        QCOMPARE(textIn(&host, "agg-total-sales"), money(u"en", 24600000));
        QCOMPARE(textIn(&host, "agg-total-orders"), ltrIsolate(QString("164")));
        QCOMPARE(textIn(&host, "agg-avg"), money(u"en", 150000));
        QVERIFY(visibleIn(&host, "agg-partial"));
        QCOMPARE(textIn(&host, "agg-sales-r2"), QStringLiteral("—"));
        QCOMPARE(textIn(&host, "agg-detail-r2"), QStringLiteral("Figures unavailable"));
        QCOMPARE(textIn(&host, "agg-detail-r1"), "Orders: " + ltrIsolate(QString("123")));
        QCOMPARE(textIn(&host, "agg-name-r3"), QStringLiteral("Le Jasmin"));
        // Bars are measured against the restaurant with the highest sales: r1 is full, r3 is a
        // third of it, and the one without figures is empty.
        QCOMPARE(t.fraction("r1"), 1.0);
        QCOMPARE(t.fraction("r2"), 0.0);
        QCOMPARE(t.fraction("r3"), 6150000.0 / 18450000.0);
        // The cards in the list's order.
        const auto top = [&host](const char* id) {
            return find(&host, QStringLiteral("agg-row-") + id)->mapTo(&host, QPoint()).y();
        };
        QVERIFY(top("r1") < top("r2") && top("r2") < top("r3"));
        QVERIFY(find<QAbstractButton>(&host, "agg-range-today")->isChecked());

        click(&host, "agg-range-month");
        // Three requests from opening and three from the new range make six. They can be counted
        // before their answers are taken in, hence the second wait.
        QTRY_COMPARE(t.server.requests().size(), 6);
        QTRY_VERIFY(!host.controller().loading());
        QVERIFY(find<QAbstractButton>(&host, "agg-range-month")->isChecked());
        // 31 January to 1 March 2025 with both ends counted is 30 days (1 + 28 + 1), so the month
        // chip means the last 30 days and not a calendar month.
        QVERIFY(t.server.requests().last().query.toString().startsWith("from=2025-01-31&to=2025-03-01"));
    }

    void allUnavailable()
    {
        AggregateRig t{QStringLiteral("en")};
        AggregateHost& host = t.open();
        // Replaces the route after the page is open, and the reload then fetches all three again
        // with failures.
        t.server.on("GET", kSalesRoute, FakeResponse::error(503, "DOWN"));
        host.controller().reload();
        QTRY_COMPARE(textIn(&host, "agg-total-sales"), money(u"en", 0));
        QCOMPARE(textIn(&host, "agg-total-orders"), ltrIsolate(QString("0")));
        // No orders were counted, so the average has no value and shows a dash, while the sales
        // and the order count show 0.
        QCOMPARE(textIn(&host, "agg-avg"), QStringLiteral("—"));
        QVERIFY(visibleIn(&host, "agg-partial"));
        // With no highest sales to measure against, the bars stay empty.
        for (const char* id : {"r1", "r2", "r3"})
            QCOMPARE(t.fraction(id), 0.0);
    }

    void screens_data() { addScreenRows(); }
    // Takes each language and brightness at the usual window size and again at 900 x 700, waiting
    // for the last card so that no picture shows a page still loading.
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        AggregateRig t{code, brightness};
        AggregateHost& host = t.open();
        QTRY_VERIFY(visibleIn(&host, "agg-row-r3"));
        const QString suffix = code + (brightness == VmBrightness::dark ? "-dark" : "-light");
        QVERIFY(saveScreen(&host, "all-restaurants-" + suffix));
        host.resize(900, 700);
        QVERIFY(saveScreen(&host, "all-restaurants-900-" + suffix));
    }
};

QTEST_MAIN(AggregatePageTest)
#include "aggregate_page_test.moc"
