/*
 * Drives the order history page with clicks and typing against a fake server, then checks both
 * what the page shows and which queries it sent. Each test builds its own PageRig, opens the page
 * through it and waits with QTRY checks, because answers arrive through the event loop. The fake
 * gives its current answer whatever the query asks, so a test swaps the answer before the click
 * that starts the next load, and filters are judged by the logged query rather than by the orders
 * listed.
 */
#include "tests/restaurant/orders/history/history_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/platform_rig.h"
#include "tests/support/screen_kit.h"
#include "tests/support/screens.h"
#include "tests/support/settle.h"
#include "velmora_foundation/ui/date_picker_dialog.h"
#include "velmora_foundation/ui/theme/vm_fonts.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/state/history_controller.h"
#include "velmora_restaurant/orders/ui/history_page.h"
#include "velmora_restaurant/orders/ui/history_tile.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// The pattern registers the answer on the fake server, while the concrete path below looks up the
// requests it logged. The org-1 there must match the id given to HistoryController, or the counts
// stay at zero.
const QString kHistoryPagePath = QStringLiteral("/organizations/{id}/orders-history");
const QString kHistoryPageLogPath = QStringLiteral("/organizations/org-1/orders-history");

ApiClient::Timing historyPageFastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.readRetryDelays = {};
    return timing;
}

// Member order matters: each member refers to ones declared above it, and the page comes last so
// that it is destroyed first, while the controller, the clock and the locale it was given still
// exist.
struct PageRig
{
    ThemedScreen themed;
    PlatformRig rig{historyPageFastTiming()};
    OrdersApi api{rig.client};
    HistoryController history{api, QStringLiteral("org-1")};
    ManualClock clock{QDateTime(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC)};
    QList<Order> opened;
    std::unique_ptr<HistoryPage> page;

    explicit PageRig(const QString& code = QStringLiteral("en"), VmBrightness brightness = VmBrightness::light,
                     const QJsonObject& answer = historyAnswer(31, 30))
        : themed{code, brightness}
    {
        rig.signIn();
        // The default answer holds 30 orders of 31, which leaves exactly one for a further page.
        // It is registered before open(), so the page's first load already finds it.
        rig.server.on("GET", kHistoryPagePath, FakeResponse::json(answer));
    }

    HistoryPage& open(std::chrono::milliseconds searchDelay = 60ms)
    {
        // Opening an order is recorded instead of showing a window, so a test can compare the very
        // order the page handed over.
        const auto openOrder = [this](QWidget*, const Order& order) { opened.append(order); };
        page = std::make_unique<HistoryPage>(history, openOrder, &themed.locale, searchDelay, &clock);
        page->resize(760, 900);
        page->show();
        return *page;
    }
    QPushButton* button(const QString& key) const { return find<QPushButton>(page.get(), key); }
    // Needs at least one logged request, since constLast() on an empty list is invalid; the tests
    // wait for a load before they call it.
    QUrlQuery lastQuery() const { return rig.server.requests("GET", kHistoryPageLogPath).constLast().query; }
    int requests() const { return rig.server.count("GET", kHistoryPageLogPath); }
};

} // namespace

// No state passes from one test to the next except the fonts loaded once at the start, so the
// tests can run alone or in any order.
class HistoryPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VmFonts::load(QStringLiteral(VELMORA_FONTS_DIR)); }

    void opensWithTheFirstPageAndPages()
    {
        PageRig t;
        HistoryPage& page = t.open();
        // Either sign of a started load will do: the loading indicator is showing, or the request
        // has already reached the server.
        QVERIFY(visibleIn(&page, HistoryPage::loadingKey) || t.requests() == 1);
        QTRY_VERIFY(visibleIn(&page, "history-order-h-30"));
        // The count is the total of matching orders, 31, and not the 30 loaded so far. The escapes
        // are the direction isolates placed around the number.
        QCOMPARE(textIn(&page, HistoryPage::countKey), QStringLiteral("\u206631\u2069 orders"));
        QVERIFY(!visibleIn(&page, HistoryPage::clearKey));
        // Order 4 of the fixture: number 1000 + 4, status index 4 % 3 = 1 for rejected, and pickup
        // because 4 is even.
        const auto* tile = find<HistoryTile>(&page, "history-order-h-4");
        QCOMPARE(tile->titleText(), QStringLiteral("Order #\u20661004\u2069"));
        QVERIFY2(tile->detailText().startsWith(QStringLiteral("Rejected · Pickup · \u2066")),
                 qPrintable(tile->detailText()));

        // The second page holds order 31 alone. It has to be in place before the click, or the
        // fake would serve the first 30 orders again.
        t.rig.server.on("GET", kHistoryPagePath, FakeResponse::json(historyAnswer(31, 1, 31)));
        // A button added to the list shows on the next turn of the event loop: clicked before, it
        // would not take the click.
        QTRY_VERIFY(visibleIn(&page, HistoryPage::moreKey));
        QTest::mouseClick(t.button(HistoryPage::moreKey), Qt::LeftButton);
        QTRY_VERIFY(visibleIn(&page, "history-order-h-31"));
        // The offset is the number of orders already loaded. With 31 of 31 present after this
        // load, the button for more is gone.
        QCOMPARE(t.lastQuery().queryItemValue("offset"), QStringLiteral("30"));
        QVERIFY(!t.button(HistoryPage::moreKey));

        // Tapping a tile opens that very order as a snapshot.
        QTest::mouseClick(find<HistoryTile>(&page, "history-order-h-31"), Qt::LeftButton);
        QCOMPARE(t.opened.size(), 1);
        QCOMPARE(t.opened.first().id, QStringLiteral("h-31"));
        QCOMPARE(t.opened.first().status, OrderStatus::rejected);
    }

    void typingSendsOneSearchAfterTheLastKey()
    {
        PageRig t;
        // The longer typing pause leaves room for all four keys and the check after them before
        // the search is due.
        HistoryPage& page = t.open(150ms);
        QTRY_VERIFY(!t.history.loading());
        // Taken once the first load has ended, so that later counts measure searches alone.
        const int before = t.requests();
        QTest::keyClicks(find<QLineEdit>(&page, HistoryPage::searchKey), QStringLiteral("1042"));
        // Checks that no key sent a search of its own: a search sent at a key would be under way now.
        // (The event loop is not turned here: on a busy machine the typing pause may already be over.)
        QCOMPARE(requestsUnderWay(t.rig.client), 0);
        QTRY_COMPARE(t.requests(), before + 1);
        QCOMPARE(t.lastQuery().queryItemValue("number"), QStringLiteral("1042"));

        // A search that is not a number sends no number, yet counts as a filter to clear. It is
        // sent a whole typing pause after the first, so a second search of the first text would
        // have come before it.
        QTest::keyClicks(find<QLineEdit>(&page, HistoryPage::searchKey), QStringLiteral("a"));
        // The field now reads "1042a". Both conditions are needed: the count shows that a second
        // request came, and the missing item shows that it is the one without a number.
        QTRY_VERIFY(t.requests() >= before + 2 && !t.lastQuery().hasQueryItem("number"));
        // The wait above accepts more than two requests; this exact count does not.
        QCOMPARE(t.requests(), before + 2);
        QTRY_VERIFY(visibleIn(&page, HistoryPage::clearKey));
        QTest::mouseClick(t.button(HistoryPage::clearKey), Qt::LeftButton);
        // The field must be empty as soon as the click returns, whereas the button may take some
        // turns of the event loop to go.
        QVERIFY(find<QLineEdit>(&page, HistoryPage::searchKey)->text().isEmpty());
        QTRY_VERIFY(!visibleIn(&page, HistoryPage::clearKey));
    }

    void chipsAndDaysFilter()
    {
        PageRig t;
        HistoryPage& page = t.open();
        QTRY_VERIFY(!t.history.loading());
        QTest::mouseClick(t.button("history-status-REJECTED"), Qt::LeftButton);
        QTest::mouseClick(t.button("history-status-CANCELLED"), Qt::LeftButton);
        QTRY_VERIFY(!t.history.loading());
        // CANCELLED comes first although it was clicked second, so the order of the clicks does
        // not show in the query. Full decoding lets the comparison hold even if the comma was sent
        // as %2C.
        QCOMPARE(t.lastQuery().queryItemValue("status", QUrl::FullyDecoded), QStringLiteral("CANCELLED,REJECTED"));
        QVERIFY(t.button("history-status-REJECTED")->isChecked());
        QVERIFY(!t.button("history-status-COMPLETED")->isChecked());

        // The "to" picker: the calendar runs from January 1 three years back to today.
        QTest::mouseClick(t.button(HistoryPage::toKey), Qt::LeftButton);
        DatePickerDialog* picker = nullptr;
        QTRY_VERIFY((picker = openDialog<DatePickerDialog>(DatePickerDialog::key)));
        // Today is the manual clock's December 14, 2026, so the range starts in 2026 - 3 = 2023
        // whatever the machine's date. With no day chosen yet, the picker starts on today.
        QCOMPARE(picker->calendar()->minimumDate(), QDate(2023, 1, 1));
        QCOMPARE(picker->calendar()->maximumDate(), QDate(2026, 12, 14));
        QCOMPARE(picker->date(), QDate(2026, 12, 14));
        picker->calendar()->setSelectedDate(QDate(2026, 11, 2));
        QTest::mouseClick(find<QPushButton>(picker, DatePickerDialog::okKey), Qt::LeftButton);
        // The same day has two forms: ISO in the query, and day/month/year inside direction
        // isolates on the button.
        QTRY_COMPARE(t.lastQuery().queryItemValue("to"), QStringLiteral("2026-11-02"));
        QTRY_COMPARE(textIn(&page, HistoryPage::toKey), QStringLiteral("\u206602/11/2026\u2069"));

        // Cancelling the "from" picker changes nothing.
        QVERIFY(waitUntilIdle(t.rig.client));
        // Counted only when the client is idle, so that a load started by the "to" date cannot be
        // mistaken for one caused by cancelling.
        const int before = t.requests();
        QTest::mouseClick(t.button(HistoryPage::fromKey), Qt::LeftButton);
        QTRY_VERIFY((picker = openDialog<DatePickerDialog>(DatePickerDialog::key)));
        QTest::mouseClick(find<QPushButton>(picker, DatePickerDialog::cancelKey), Qt::LeftButton);
        QTRY_VERIFY(!openDialog<DatePickerDialog>(DatePickerDialog::key));
        // Checks that nothing is sent once the closing has run.
        drainPostedEvents();
        QCOMPARE(requestsUnderWay(t.rig.client), 0);
        QCOMPARE(t.requests(), before);
        QCOMPARE(textIn(&page, HistoryPage::fromKey), QStringLiteral("From date"));
    }

    // A failed further page hides the orders already shown behind the error; a filter change
    // brings the list back.
    void failedMoreShowsTheErrorUntilTheNextLoad()
    {
        PageRig t;
        HistoryPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, HistoryPage::moreKey));
        // The failure is set up after the first page has arrived, so it hits the further page and
        // not the opening load.
        t.rig.server.on("GET", kHistoryPagePath, FakeResponse::error(500, "BOOM"));
        QTest::mouseClick(t.button(HistoryPage::moreKey), Qt::LeftButton);
        QTRY_VERIFY(visibleIn(&page, HistoryPage::errorKey));
        QCOMPARE(textIn(&page, HistoryPage::errorKey), QStringLiteral("Could not do that. Try again."));
        QVERIFY(!visibleIn(&page, "history-order-h-1"));
        QVERIFY(!visibleIn(&page, HistoryPage::countKey));

        // With a count of 0 the fixture returns an empty list and a total of 0. The chip click
        // starts a fresh load, which replaces the error with the message for no matches.
        t.rig.server.on("GET", kHistoryPagePath, FakeResponse::json(historyAnswer(0, 0)));
        QTest::mouseClick(t.button("history-status-COMPLETED"), Qt::LeftButton);
        QTRY_VERIFY(visibleIn(&page, HistoryPage::emptyKey));
        QCOMPARE(textIn(&page, HistoryPage::emptyKey), QStringLiteral("No matching orders."));
    }

    void screens_data() { addScreenRows(); }
    // Runs once for each language and brightness row. A status chip is clicked before the capture
    // so that the picture includes a selected filter, and the row's tag in the file name keeps the
    // pictures apart.
    void screens()
    {
        QFETCH(QString, code);
        QFETCH(VmBrightness, brightness);
        PageRig t{code, brightness};
        HistoryPage& page = t.open();
        QTRY_VERIFY(visibleIn(&page, "history-order-h-1"));
        t.rig.server.on("GET", kHistoryPagePath, FakeResponse::json(historyAnswer(31, 30)));
        QTest::mouseClick(t.button("history-status-COMPLETED"), Qt::LeftButton);
        QTRY_VERIFY(visibleIn(&page, "history-order-h-1"));
        QCOMPARE(page.layoutDirection(), code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        QCoreApplication::processEvents(); // the layout's pending requests, before the capture
        QVERIFY(saveScreen(&page, QStringLiteral("history_") + QString::fromLatin1(QTest::currentDataTag())));
    }
};

QTEST_MAIN(HistoryPageTest)
#include "history_page_test.moc"
