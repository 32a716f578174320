// The stand-in's ticket data must print through the real print service: every document of its live
// orders is fetched, built and queued, and unknown orders are refused as the platform does.
#include "tests/print_queue/fake_printer.h"
#include "tests/support/async_test.h"
#include "tests/support/memory_backend.h"
#include "tests/support/staff_sign_in.h"
#include "tools/standin/standin.h"
#include "velmora_restaurant/data/api_client.h"
#include "velmora_restaurant/data/orders_api.h"
#include "velmora_restaurant/data/persistent_token_store.h"
#include "velmora_restaurant/data/pos_api.h"
#include "velmora_restaurant/domain/ticket_doc.h"
#include "velmora_restaurant/state/print_queue.h"
#include "velmora_restaurant/state/print_service.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kRestaurant = QStringLiteral("org_dar_el_bahdja");

} // namespace

class StandinTicketsTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<standin::Standin> m_standin;
    std::shared_ptr<MemoryBackend> m_backend;
    std::unique_ptr<PersistentTokenStore> m_store;
    std::unique_ptr<ApiClient> m_client;

    void signIn()
    {
        const QJsonObject session = staffSignIn(m_standin->baseUrl());
        // Stops on a failed sign-in here, before empty tokens are written and show up later as
        // refused requests.
        QVERIFY(!session.value("accessToken").toString().isEmpty());
        m_store->write(Tokens{session.value("accessToken").toString(), session.value("refreshToken").toString()});
        // Runs the event loop for 20 ms, so that work left pending by the write gets a chance to
        // run before the first request.
        QTest::qWait(20);
    }

private slots:
    void init()
    {
        m_standin = std::make_unique<standin::Standin>(0);
        QVERIFY(m_standin->isListening());
        m_backend = std::make_shared<MemoryBackend>();
        m_store = std::make_unique<PersistentTokenStore>(m_backend);
        m_client = std::make_unique<ApiClient>(m_standin->baseUrl(), *m_store);
        signIn();
    }

    void cleanup()
    {
        m_client.reset();
        m_store.reset();
        m_standin.reset();
    }

    void everyDocumentOfTheLiveOrdersPrints()
    {
        OrdersApi orders{*m_client};
        auto live = start(orders.orders(kRestaurant));
        VM_AWAIT(live);
        QVERIFY(live->value && !live->value->isEmpty());

        PosApi api{*m_client};
        FakePrinter printer;
        // Held before the first job, which keeps the jobs in the pending list until they have been
        // checked.
        printer.hold = true;
        auto queue = std::make_unique<PrintQueue>(printer.printer(), printer.pause());
        PrintService service{api, kRestaurant, queue.get(),
                             PrintService::Sources{[] { return QStringLiteral("ar"); }, [] { return 80; },
                                                   [] { return QStringLiteral("دار البهجة"); }},
                             m_standin->baseUrl()};
        int expected = 0;
        for (const Order& order : *live->value) {
            auto kitchen = start(service.printKitchen(order.id, 2));
            VM_AWAIT(kitchen);
            QVERIFY2(kitchen->value.value_or(false), qPrintable(order.id));
            auto receipt = start(service.printReceipt(order.id, true));
            VM_AWAIT(receipt);
            QVERIFY2(receipt->value.value_or(false), qPrintable(order.id));
            // Two documents per order, and the Z after the loop adds one more: 3 orders would make
            // 7 jobs.
            expected += 2;
        }
        auto z = start(service.printZ());
        VM_AWAIT(z);
        QVERIFY(z->value.value_or(false));
        ++expected;
        QCOMPARE(queue->pending().size(), expected);
        for (const PrintJob& job : queue->pending()) {
            const std::optional<TicketDoc> doc = parseTicketHtml(job.html);
            // The language source "ar" must give a right-to-left document, and the width source
            // its 80 mm.
            QVERIFY(doc && doc->rtl && doc->widthMm == 80);
        }
        QVERIFY(queue->pending().first().html.contains(QStringLiteral("إضافة")));

        auto unknown = start(service.printReceipt("ord_none"));
        VM_AWAIT(unknown);
        // An unknown order ends in a plain false; an exception would leave the value empty and
        // fail this comparison.
        QCOMPARE(unknown->value, std::optional<bool>(false));
        auto badDay = start(service.printZ(QStringLiteral("14/12")));
        VM_AWAIT(badDay);
        QCOMPARE(badDay->value, std::optional<bool>(false));

        // The queue goes before the printer is released, so no further job can follow the held
        // one; the short wait then lets pending events run while the printer still exists.
        queue.reset();
        printer.release();
        QTest::qWait(20);
    }
};

QTEST_GUILESS_MAIN(StandinTicketsTest)
#include "standin_tickets_test.moc"
