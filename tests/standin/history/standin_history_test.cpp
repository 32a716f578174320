// The stand-in answers the history, complaint and account deletion calls as the platform does:
// pages of past orders under the filters, complaints only within 48 hours of completion, and a
// deletion that asks before points are lost.
#include "tests/support/async_test.h"
#include "tests/support/memory_backend.h"
#include "tests/support/standin_rig.h"
#include "tools/standin/standin.h"
#include "velmora_auth/data/auth_v2_api.h"
#include "velmora_auth/data/auth_v2_exception.h"
#include "velmora_auth/data/v2_transport.h"
#include "velmora_auth/domain/deletion_records.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/orders/state/history_controller.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {
const QString kRestaurant = QStringLiteral("org_dar_el_bahdja");
}

class StandinHistoryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinRig> m_rig;
    std::unique_ptr<OrdersApi> m_api;

    // A failed QVERIFY returns from this helper alone, not from its caller. init() therefore calls
    // it last, and Qt Test skips the test function once init() has recorded a failure.
    void signIn() { QVERIFY(m_rig->signIn()); }

private Q_SLOTS:
    void init()
    {
        m_rig = std::make_unique<StandinRig>();
        m_api = std::make_unique<OrdersApi>(m_rig->client);
        signIn();
    }
    void cleanup()
    {
        // The API was built on the rig's client, so it goes first.
        m_api.reset();
        m_rig.reset();
    }

    // load() and more() only start a request; the test waits until loading() or loadingMore()
    // turns false before it reads the results.
    void historyPagesAndFilters()
    {
        HistoryController history(*m_api, kRestaurant);
        history.load();
        QTRY_VERIFY_WITH_TIMEOUT(!history.loading(), 10000);
        QCOMPARE(history.error(), ShopError::none);
        QCOMPARE(history.orders().size(), 30);
        // More than 60 in total makes sure that the second page is a full one.
        QVERIFY(history.total() > 60);
        history.more();
        QTRY_VERIFY_WITH_TIMEOUT(!history.loadingMore(), 10000);
        QCOMPARE(history.orders().size(), 60);
        QSet<QString> ids;
        for (const Order& order : history.orders())
            ids.insert(order.id);
        // 60 different ids among 60 orders: the second page neither repeats nor overlaps the
        // first.
        QCOMPARE(ids.size(), 60);

        // The number is copied from the eighth order before the search replaces the list it came
        // from.
        const QString number = history.orders().at(7).number;
        history.search(number);
        QTRY_VERIFY_WITH_TIMEOUT(!history.loading(), 10000);
        QCOMPARE(history.total(), 1);
        QCOMPARE(history.orders().constFirst().number, number);

        // The search is cleared first; otherwise the cancelled orders would be looked for among
        // the single order of that number.
        history.clearFilters();
        history.toggleStatus(OrderStatus::cancelled);
        QTRY_VERIFY_WITH_TIMEOUT(!history.loading(), 10000);
        // Without at least one result the loop below would pass without checking anything.
        QVERIFY(history.total() >= 1);
        for (const Order& order : history.orders())
            QCOMPARE(order.status, OrderStatus::cancelled);
    }

    // Every history order is more than 48 hours old but yesterday's: the old ones are refused
    // with the window's code, a recent completed one is recorded once.
    void complaintsWithinTheWindow()
    {
        auto page =
            start(m_api->history(kRestaurant, std::nullopt, std::nullopt, std::nullopt, {OrderStatus::completed}, 0));
        VM_AWAIT(page);
        QVERIFY(page->value);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        std::optional<Order> recent;
        std::optional<Order> old;
        int offset = 0;
        QList<Order> completed = page->value->orders;
        // Goes through the completed orders page by page until it has one recent and one old
        // order, or the offset has passed the total.
        while (offset < page->value->total && (!recent || !old)) {
            for (const Order& order : completed) {
                // The limits of 40 and 50 hours keep clear of the 48-hour edge, so an order cannot
                // cross it while the test runs. One completed 45 hours ago is taken for neither.
                if (order.completedAt && order.completedAt->secsTo(now) < 40 * 3600 && !recent)
                    recent = order;
                if (order.completedAt && order.completedAt->secsTo(now) > 50 * 3600 && !old)
                    old = order;
            }
            // The step equals the page size of 30; a larger one would skip orders.
            offset += 30;
            auto next = start(m_api->history(kRestaurant, std::nullopt, std::nullopt, std::nullopt,
                                             {OrderStatus::completed}, offset));
            VM_AWAIT(next);
            // A page that fails counts as empty. The offset has already moved on, so the loop
            // still ends, and the check after it reports what was not found.
            completed = next->value ? next->value->orders : QList<Order>{};
        }
        QVERIFY(recent && old);

        auto closed = start(m_api->complainAboutCustomer(old->id, QStringLiteral("ABUSIVE")));
        VM_AWAIT(closed);
        QCOMPARE(closed->errorAs<ApiException>()->code(), QStringLiteral("COMPLAINT_WINDOW_CLOSED"));
        auto filed = start(m_api->complainAboutCustomer(recent->id, QStringLiteral("OTHER: Absent")));
        VM_AWAIT(filed);
        QVERIFY(!filed->failed());
        // Another reason than the first complaint's, which shows that the order itself is what may
        // be complained about once.
        auto again = start(m_api->complainAboutCustomer(recent->id, QStringLiteral("ABUSIVE")));
        VM_AWAIT(again);
        QCOMPARE(again->errorAs<ApiException>()->code(), QStringLiteral("COMPLAINT_EXISTS"));
    }

    // The demo owner holds points: the preview tells the loss; a confirmation without accepting
    // it is answered with the question and a ticket, which then deletes the account.
    void deletionAsksBeforePointsAreLost()
    {
        // The transport uses the rig's signed-in client, so the deletion calls concern the account
        // that init() signed in.
        AuthV2Api api{std::make_unique<V2Transport>(m_rig->client)};
        auto preview = start(api.deletionPreview());
        VM_AWAIT(preview);
        const DeletionPreviewInfo info = DeletionPreviewInfo::parse(*preview->value, QStringLiteral("+213555123456"));
        QVERIFY(info.hasPointsLoss());
        // The loss is given both in minor units and in points, 100 to 1: 12500 minor units are 125
        // points.
        QCOMPARE(info.forfeitPoints, info.forfeitPointsMinor / 100);

        auto unknown = start(api.deletionFinalize(QStringLiteral("loss-unknown")));
        VM_AWAIT(unknown);
        QCOMPARE(unknown->errorAs<AuthV2Exception>()->code(), QStringLiteral("TICKET_INVALID"));

        // Verified by the SMS the user sends, which "arrives" a few seconds after the start.
        m_rig->standin.setAuthModes(true, false);
        auto started = start(api.deletionStart());
        VM_AWAIT(started);
        QVERIFY(started->value);
        // The start may answer with different kinds of challenge; this test needs the one where
        // the user sends the SMS. The pointer looks into the outcome of deletionStart(), which has
        // to live until the last status call.
        const auto* reverse = std::get_if<ReverseChallenge>(&*started->value);
        QVERIFY(reverse);
        // Until it arrives the status is pending; the SMS is then let in without waiting for it.
        auto early = start(api.deletionStatus(*reverse, std::nullopt));
        VM_AWAIT(early);
        QVERIFY(early->value);
        QCOMPARE(early->value->value("status").toString(), QStringLiteral("PENDING"));
        // A pending answer parses to no outcome, which is how a caller tells "ask again" from a
        // result.
        QVERIFY(!parseDeletionOutcome(*early->value));
        m_rig->standin.setSmsArrivalSeconds(0);
        // The same challenge is asked about again; only the arrival time has changed since the
        // pending answer.
        auto status = start(api.deletionStatus(*reverse, std::nullopt));
        VM_AWAIT(status);
        QVERIFY(status->value);
        const QJsonObject answer = *status->value;
        const std::optional<DeletionOutcome> outcome = parseDeletionOutcome(answer);
        QVERIFY(outcome);
        QCOMPARE(outcome->result, DeletionResult::confirmPointsLoss);
        // The one answer is read twice, once for its result and once for the question with its
        // points and ticket. Those points must match what the preview announced.
        const std::optional<PointsLossQuestion> question = PointsLossQuestion::parse(answer);
        QVERIFY(question);
        QCOMPARE(question->points, info.forfeitPoints);

        auto finalize = start(api.deletionFinalize(question->ticket));
        VM_AWAIT(finalize);
        QVERIFY(finalize->value);
        QCOMPARE(parseDeletionOutcome(*finalize->value)->result, DeletionResult::deleted);
        // The ticket has been used and the account is gone, so a second try must fail; which code
        // it fails with is left open.
        auto afterwards = start(api.deletionFinalize(question->ticket));
        VM_AWAIT(afterwards);
        QVERIFY(afterwards->errorAs<AuthV2Exception>());
    }
};

QTEST_MAIN(StandinHistoryTest)
#include "standin_history_test.moc"
