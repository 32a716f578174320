// The stand-in's ticket data must print through the real print service: every document of its live
// orders is fetched, built and queued, and unknown orders are refused as the platform does.
#include "tests/restaurant/printing/print_queue/fake_printer.h"
#include "tests/support/async_test.h"
#include "tests/support/drain_events.h"
#include "tests/support/memory_backend.h"
#include "tests/support/standin_rig.h"
#include "tools/standin/standin.h"
#include "velmora_foundation/core/api/api_client.h"
#include "velmora_foundation/core/storage/persistent_token_store.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/printing/data/ticket_data_api.h"
#include "velmora_restaurant/printing/domain/ticket_doc.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/printing/state/print_service.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// The tests read the live orders, then ask a PrintService for tickets; it gets their data through
// TicketDataApi and puts the resulting HTML into a PrintQueue. The FakePrinter is held from the
// start, so jobs pile up in the queue and can be counted and parsed instead of vanishing as they
// print. At the end the queue is destroyed before the printer is released. The rig is made in init
// and dropped in cleanup, so settings saved by one test do not reach another.
const QString kRestaurant = QStringLiteral("org_dar_el_bahdja");

} // namespace

class StandinTicketsTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<StandinRig> m_rig;

    // A failing QVERIFY returns from this helper alone and not from its caller, so the call is
    // kept as the last step of init.
    void signIn()
    {
        QVERIFY(m_rig->signIn());
        // The session is in the store before the first request.
        auto stored = start(m_rig->store.flush());
        VM_AWAIT(stored);
    }

private slots:
    void init()
    {
        m_rig = std::make_unique<StandinRig>();
        QVERIFY(m_rig->standin.isListening());
        signIn();
    }

    void cleanup() { m_rig.reset(); }

    void everyDocumentOfTheLiveOrdersPrints()
    {
        OrdersApi orders{m_rig->client};
        auto live = start(orders.orders(kRestaurant));
        VM_AWAIT(live);
        QVERIFY(live->value && !live->value->isEmpty());

        TicketDataApi api{m_rig->client};
        FakePrinter printer;
        // Set before any job is queued; otherwise the first print could finish and leave the
        // pending list, and the counts below would be off.
        printer.hold = true;
        // Held by pointer so that it can be destroyed at a chosen moment, ahead of the printer.
        // The service gets the bare pointer and must not be asked to print after that.
        auto queue = std::make_unique<PrintQueue>(printer.printer(), printer.pause());
        // The sources give the language, the paper width and the restaurant's name. "ar" and 80
        // come back in the checks below as a right-to-left document 80 mm wide.
        PrintService service{api, kRestaurant, queue.get(),
                             PrintService::Sources{[] { return QStringLiteral("ar"); }, [] { return 80; },
                                                   [] { return QStringLiteral("دار البهجة"); }},
                             m_rig->standin.baseUrl()};
        int expected = 0;
        for (const Order& order : *live->value) {
            auto kitchen = start(service.printKitchen(order.id, 2));
            VM_AWAIT(kitchen);
            // A task that threw has no value, so value_or(false) fails the check for an exception
            // as well as for a plain false; the message names the order concerned.
            QVERIFY2(kitchen->value.value_or(false), qPrintable(order.id));
            auto receipt = start(service.printReceipt(order.id, true));
            VM_AWAIT(receipt);
            QVERIFY2(receipt->value.value_or(false), qPrintable(order.id));
            // One kitchen ticket and one receipt per order, with the Z added after the loop: 4
            // orders would give 9 jobs.
            expected += 2;
        }
        auto z = start(service.printZ());
        VM_AWAIT(z);
        QVERIFY(z->value.value_or(false));
        ++expected;
        QCOMPARE(queue->pending().size(), expected);
        for (const PrintJob& job : queue->pending()) {
            const std::optional<TicketDoc> doc = parseTicketHtml(job.html);
            QVERIFY(doc && doc->rtl && doc->widthMm == 80);
        }
        // The first job is the kitchen ticket of the first order, requested with 2 as second
        // argument; its text must hold the Arabic word for an addition.
        QVERIFY(queue->pending().first().html.contains(QStringLiteral("إضافة")));

        auto unknown = start(service.printReceipt("ord_none"));
        VM_AWAIT(unknown);
        // Compared with a filled optional on purpose: the service must answer false, whereas a
        // task that threw would leave the value empty and fail here.
        QCOMPARE(unknown->value, std::optional<bool>(false));
        auto badDay = start(service.printZ(QStringLiteral("14/12")));
        VM_AWAIT(badDay);
        QCOMPARE(badDay->value, std::optional<bool>(false));

        // With the queue gone first, the release ends the copy being printed and nothing is left
        // to hand the printer the remaining jobs.
        queue.reset();
        printer.release();
        // The copy that was printing ends before its printer goes.
        QTRY_COMPARE(printer.waiting, 0);
        drainPostedEvents();
    }

    // "Copies per print", the logo switch and the footer of the counter and kitchen settings make
    // the tickets: as many copies of each kind as set, the footer at the foot of the receipt.
    void ticketsFollowTheCountersSettings()
    {
        // The three numbers differ, so a ticket that took the copies of another kind would show
        // up.
        auto saved = start(
            m_rig->client.putJson(QStringLiteral("/organizations/%1/kitchen/settings").arg(kRestaurant),
                                  QJsonObject{{"copies", QJsonObject{{"sale", 3}, {"kitchen", 2}, {"delivery", 4}}},
                                              {"footer", "A demain au souk"}}));
        VM_AWAIT(saved);
        QVERIFY(saved->value);
        OrdersApi orders{m_rig->client};
        auto live = start(orders.orders(kRestaurant));
        VM_AWAIT(live);
        QVERIFY(live->value);
        // Both iterators point into the list held by live, which therefore has to stay alive and
        // unchanged until the last ticket is requested.
        const auto delivery = std::find_if(live->value->begin(), live->value->end(),
                                           [](const Order& order) { return order.type == OrderType::delivery; });
        const auto other = std::find_if(live->value->begin(), live->value->end(),
                                        [](const Order& order) { return order.type != OrderType::delivery; });
        QVERIFY(delivery != live->value->end() && other != live->value->end());

        TicketDataApi api{m_rig->client};
        FakePrinter printer;
        printer.hold = true;
        auto queue = std::make_unique<PrintQueue>(printer.printer(), printer.pause());
        PrintService service{api, kRestaurant, queue.get(),
                             PrintService::Sources{[] { return QStringLiteral("fr"); }, [] { return 80; },
                                                   [] { return QStringLiteral("Dar El Bahdja"); }},
                             m_rig->standin.baseUrl()};
        // No second argument here, and the calls are awaited one by one: the queue order is
        // kitchen, sale, delivery.
        auto kitchen = start(service.printKitchen(other->id));
        VM_AWAIT(kitchen);
        auto sale = start(service.printReceipt(other->id));
        VM_AWAIT(sale);
        auto carried = start(service.printReceipt(delivery->id));
        VM_AWAIT(carried);
        QVERIFY(kitchen->value.value_or(false) && sale->value.value_or(false) && carried->value.value_or(false));
        // The first job went to the printer at once; the queue keeps its copies all the same.
        QList<qint64> copies;
        for (const PrintJob& job : queue->pending())
            copies.append(job.copies);
        // Copies are a number on one job, not repeated jobs: three jobs with 2 for the kitchen, 3
        // for the sale and 4 for the delivery.
        QCOMPARE(copies, (QList<qint64>{2, 3, 4}));
        // Index 1 is the sale receipt, the second ticket requested.
        QVERIFY(queue->pending().at(1).html.contains(QStringLiteral("A demain au souk")));

        queue.reset();
        printer.release();
        QTRY_COMPARE(printer.waiting, 0);
        drainPostedEvents();
    }
};

QTEST_GUILESS_MAIN(StandinTicketsTest)
#include "standin_tickets_test.moc"
