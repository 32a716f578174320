/*
 * Runs the print service against a fake platform server and checks which requests it sends, which
 * jobs reach the print queue and what each call answers. Data flows from a prepared server answer
 * through the real client and ticket API into the service, which builds the document and queues
 * it. The fake printer holds its copy meanwhile, so the jobs can be read back. Most tests share
 * one fixture, whose teardown order matters because the service, the queue and the printer refer
 * to one another. The last test builds the same parts by hand to end the queue while an answer is
 * still open.
 */
#include "tests/restaurant/printing/print_queue/fake_printer.h"
#include "tests/restaurant/printing/tickets/ticket_data.h"
#include "tests/support/async_test.h"
#include "tests/support/drain_events.h"
#include "tests/support/platform_rig.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_restaurant/printing/data/ticket_data_api.h"
#include "velmora_restaurant/printing/domain/ticket_doc.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/printing/state/print_service.h"

#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;
using namespace std::chrono_literals;

namespace {

// The id appears in both constants: the service is given kOrg, while the fake server's routes are
// registered under kOrgPath. Change one without the other and the requests no longer meet their
// routes.
const QString kOrg = QStringLiteral("org-7");
const QString kOrgPath = QStringLiteral("/organizations/org-7");

// Short retry delays keep the refused reads in failures() quick, while two seconds still leave a
// local answer ample time.
ApiClient::Timing fastTiming()
{
    ApiClient::Timing timing;
    timing.requestTimeout = 2s;
    timing.readRetryDelays = {10ms, 10ms};
    return timing;
}

// The service over the real client and the fake platform, with a queue whose printer holds every
// copy, so the queued jobs stay readable.
struct Rig
{
    // Members are built in declaration order and each takes references to earlier ones: the API
    // needs the client, the queue needs the printer, the service needs both. Keep that order when
    // adding members.
    PlatformRig platform{fastTiming()};
    TicketDataApi api{platform.client};
    FakePrinter printer;
    std::unique_ptr<PrintQueue> queue = std::make_unique<PrintQueue>(printer.printer(), printer.pause());
    // The service reads language and width through lambdas rather than receiving copies, so a test
    // can change these fields between two calls.
    QString language = QStringLiteral("fr");
    int width = 80;
    std::unique_ptr<PrintService> service;

    explicit Rig(const QString& base = QStringLiteral("http://127.0.0.1:4000/v1"))
    {
        // The hold must be set before the first job is queued, or that job could print and leave
        // the queue before a test reads it.
        printer.hold = true;
        platform.signIn();
        // The lambdas capture this, so they stay valid only while the Rig stays where it is. Its
        // own destructor and the unique_ptr members keep it from being copied or moved.
        service =
            std::make_unique<PrintService>(api, kOrg, queue.get(),
                                           PrintService::Sources{[this] { return language; }, [this] { return width; },
                                                                 [] { return QStringLiteral("Dar El Bahdja"); }},
                                           base);
    }

    // The copy held in the printer ends after its queue is gone, as when the home closes.
    ~Rig()
    {
        // The service holds the pointer taken from queue.get(), so it goes before the queue. The
        // printer is released only after both, so the held copy returns with no queue left to
        // start another.
        service.reset();
        queue.reset();
        printer.release();
        // Lets the session write of signIn() and the released copy finish.
        if (!QTest::qWaitFor([this] { return printer.waiting == 0; }))
            qWarning("a released copy was still printing when the test ended");
        // Members are destroyed only after this body, so the remaining events run while the
        // platform and the printer still exist.
        drainPostedEvents();
    }

    // The job whose copy the printer is holding still counts as pending, so the first job queued
    // is first in this list.
    QList<PrintJob> jobs() const { return queue->pending(); }
};

} // namespace

// Qt Test calls each slot by name and runs a slot ending in _data first to supply the rows for its
// namesake. Each test builds its own fixture, so no jobs or routes carry over.
class PrintServiceTest : public QObject
{
    Q_OBJECT

private slots:
    // The kitchen ticket of an order, or of one round: the query only when a round is given, the
    // copies the platform asks for, the document in the language in force.
    void kitchenTicketQueuedWithItsCopies()
    {
        Rig rig;
        // The route is registered without a query, so the same answer serves both the call with a
        // round and the call without one.
        rig.platform.server.on("GET", kOrgPath + "/receipts/orders/o1/kitchen-ticket",
                               FakeResponse::json(kitchenTicketData()));
        auto first = start(rig.service->printKitchen("o1", 3));
        VM_AWAIT(first);
        // True means the document was queued, not that paper came out: the printer is still
        // holding the copy here.
        QCOMPARE(*first->value, true);
        auto second = start(rig.service->printKitchen("o1"));
        VM_AWAIT(second);
        const auto requests = rig.platform.server.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].query.query(), QString("round=3"));
        QCOMPARE(requests[1].query.query(), QString());
        QCOMPARE(requests[0].header("authorization"), QByteArray("Bearer access-1"));
        QCOMPARE(rig.jobs().size(), 2);
        QCOMPARE(rig.jobs().first().copies, 2);
        QVERIFY(rig.jobs().first().html.contains("Bon de cuisine · Ajout"));
    }

    void receiptLayoutAndCopies_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<qint64>("copies");
        QTest::addColumn<QString>("mark");
        QJsonObject sale = saleReceiptData();
        QJsonObject print = sale.value("print").toObject();
        // toObject() gives a copy, so the edited print object takes effect only once it is
        // inserted back into sale.
        print.remove("copies");
        sale.insert("print", print);
        QTest::newRow("sale, copies missing") << sale << qint64(1) << "Caissier";
        // A fractional count is cut, not rounded: 2.9 gives 2 copies, where rounding would give 3.
        print.insert("copies", 2.9);
        sale.insert("print", print);
        QTest::newRow("sale, copies truncated") << sale << qint64(2) << "Caissier";
        // This stores a JSON null under kind. The print object from the row before stays in place,
        // so two copies are still expected.
        sale.insert("kind", QJsonValue());
        QTest::newRow("no kind is a sale") << sale << qint64(2) << "Caissier";
        QTest::newRow("delivery") << deliveryReceiptData() << qint64(2) << "À encaisser à la livraison";
    }

    // The mark is a text found in only the expected layout's row, so it shows which of the two
    // layouts the service chose from the data.
    void receiptLayoutAndCopies()
    {
        QFETCH(QJsonObject, data);
        QFETCH(qint64, copies);
        QFETCH(QString, mark);
        Rig rig;
        rig.platform.server.on("GET", kOrgPath + "/receipts/orders/o1", FakeResponse::json(data));
        auto done = start(rig.service->printReceipt("o1"));
        VM_AWAIT(done);
        QCOMPARE(*done->value, true);
        QCOMPARE(rig.platform.server.requests().first().query.query(), QString());
        QCOMPARE(rig.jobs().size(), 1);
        QCOMPARE(rig.jobs().first().copies, copies);
        QVERIFY(rig.jobs().first().html.contains(mark));
    }

    // Only the request is checked: the flag travels as reprint=1, while receiptLayoutAndCopies()
    // shows that a call without it sends no query.
    void reprintAsksForTheMark()
    {
        Rig rig;
        rig.platform.server.on("GET", kOrgPath + "/receipts/orders/o1", FakeResponse::json(saleReceiptData()));
        auto done = start(rig.service->printReceipt("o1", true));
        VM_AWAIT(done);
        QCOMPARE(rig.platform.server.requests().first().query.query(), QString("reprint=1"));
    }

    // The Z report: one copy, the date only when given, the restaurant's name on top.
    void zReportOfADay()
    {
        Rig rig;
        rig.platform.server.on("GET", kOrgPath + "/pos/z-report", FakeResponse::json(zReportData()));
        // Each call is awaited before the next starts, which fixes the request order that the
        // indexes below rely on.
        auto today = start(rig.service->printZ());
        VM_AWAIT(today);
        auto day = start(rig.service->printZ(QStringLiteral("2026-12-13")));
        VM_AWAIT(day);
        const auto requests = rig.platform.server.requests();
        QCOMPARE(requests[0].query.query(), QString());
        QCOMPARE(requests[1].query.query(), QString("date=2026-12-13"));
        QCOMPARE(rig.jobs().size(), 2);
        QCOMPARE(rig.jobs().first().copies, 1);
        QVERIFY(rig.jobs().first().html.contains("<div class=\"name\">Dar El Bahdja</div>"));
    }

    // Language and paper width are read when the answer arrives.
    void languageAndWidthInForceAtTheAnswer()
    {
        Rig rig;
        rig.platform.server.on("GET", kOrgPath + "/pos/z-report", FakeResponse::json(zReportData()));
        auto first = start(rig.service->printZ());
        VM_AWAIT(first);
        // The first document is already queued as finished html, so these changes can show only in
        // the second one. Parsing both jobs back gives 80 mm left to right, then 58 mm right to
        // left.
        rig.width = 58;
        rig.language = QStringLiteral("ar");
        auto second = start(rig.service->printZ());
        VM_AWAIT(second);
        const std::optional<TicketDoc> wide = parseTicketHtml(rig.jobs()[0].html);
        const std::optional<TicketDoc> narrow = parseTicketHtml(rig.jobs()[1].html);
        QCOMPARE(wide->widthMm, 80);
        QVERIFY(!wide->rtl);
        QCOMPARE(narrow->widthMm, 58);
        QVERIFY(narrow->rtl);
    }

    // A refusal or no answer: false and nothing queued. Data of the wrong shape is not a refusal:
    // the call fails with the reader's error.
    void failures()
    {
        Rig rig;
        rig.platform.server.on("GET", kOrgPath + "/receipts/orders/gone", FakeResponse::json(404, QJsonObject{}));
        // An array in place of the object fails earlier than a bad field: it ends in
        // ApiFormatError, while the missing print object and the text count below end in
        // JsonReadError.
        rig.platform.server.on("GET", kOrgPath + "/receipts/orders/list", FakeResponse::json(QJsonArray{}));
        QJsonObject noPrint = saleReceiptData();
        noPrint.remove("print");
        rig.platform.server.on("GET", kOrgPath + "/receipts/orders/broken", FakeResponse::json(noPrint));
        QJsonObject textCopies = kitchenTicketData();
        // A count given as text is not converted: "2" is an error, unlike the number 2.9 in the
        // receipt rows.
        textCopies.insert("copies", "2");
        rig.platform.server.on("GET", kOrgPath + "/receipts/orders/o1/kitchen-ticket", FakeResponse::json(textCopies));

        auto refused = start(rig.service->printReceipt("gone"));
        VM_AWAIT(refused);
        QCOMPARE(*refused->value, false);
        auto list = start(rig.service->printReceipt("list"));
        VM_AWAIT(list);
        QVERIFY(list->errorAs<ApiFormatError>());
        auto broken = start(rig.service->printReceipt("broken"));
        VM_AWAIT(broken);
        QVERIFY(broken->errorAs<JsonReadError>());
        auto copies = start(rig.service->printKitchen("o1"));
        VM_AWAIT(copies);
        QVERIFY(copies->errorAs<JsonReadError>());
        // A 503 ends in the same false as the 404 above, so callers cannot tell the two apart by
        // the result.
        rig.platform.server.on("GET", kOrgPath + "/pos/z-report", FakeResponse::json(503, QJsonObject{}));
        auto unreachable = start(rig.service->printZ());
        VM_AWAIT(unreachable);
        QCOMPARE(*unreachable->value, false);
        // Checked once at the end, this covers all five calls above, since they share one queue.
        QVERIFY(rig.jobs().isEmpty());
    }

    // An order's kitchen ticket and receipt come out in that order however their answers travel:
    // the receipt is asked for once the ticket is queued, and still prints when the ticket fails.
    void documentsInTurn_data()
    {
        QTest::addColumn<FakeResponse>("ticket");
        QTest::addColumn<int>("ticketJobs");
        QTest::newRow("ticket queued") << FakeResponse::json(kitchenTicketData()) << 1;
        QTest::newRow("ticket refused") << FakeResponse::json(404, QJsonObject{}) << 0;
        // Here the ticket's answer arrives but cannot be read. That error must not stop the
        // receipt, so one job is still expected.
        QTest::newRow("ticket unreadable") << FakeResponse::json(QJsonObject{{"copies", "2"}}) << 0;
    }
    void documentsInTurn()
    {
        QFETCH(FakeResponse, ticket);
        QFETCH(int, ticketJobs);
        Rig rig;
        const QString kitchen = kOrgPath + "/receipts/orders/o1/kitchen-ticket";
        // Holding the ticket's answer lets the test decide when and how it ends.
        rig.platform.server.holdAll("GET", kitchen);
        rig.platform.server.on("GET", kOrgPath + "/receipts/orders/o1", FakeResponse::json(saleReceiptData()));
        // The call gives nothing to await, so the test follows its progress by polling the server
        // and the queue.
        rig.service->printInTurnLater("o1", true, true);
        QTRY_COMPARE(rig.platform.server.pending().size(), 1);
        rig.platform.server.pending().first()->respond(ticket);
        // The receipt always adds one job: 1 + 1 = 2 when the ticket is queued, 0 + 1 = 1 when it
        // fails.
        QTRY_COMPARE(rig.jobs().size(), ticketJobs + 1);
        QCOMPARE(rig.platform.server.count("GET", kOrgPath + "/receipts/orders/o1"), 1);
        // When the ticket failed, the first and last job are the same receipt, so neither may
        // contain the ticket's title.
        QCOMPARE(rig.jobs().first().html.contains("Bon de cuisine"), ticketJobs == 1);
        QVERIFY(!rig.jobs().last().html.contains("Bon de cuisine"));
    }

    // Zero copies reach the queue, which ignores them: the call still answers true.
    void zeroCopiesPrintNothing()
    {
        Rig rig;
        QJsonObject data = kitchenTicketData();
        data.insert("copies", 0);
        rig.platform.server.on("GET", kOrgPath + "/receipts/orders/o1/kitchen-ticket", FakeResponse::json(data));
        auto done = start(rig.service->printKitchen("o1"));
        VM_AWAIT(done);
        QCOMPARE(*done->value, true);
        QVERIFY(rig.jobs().isEmpty());
    }

    void logoAddress_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QJsonValue>("logo");
        QTest::addColumn<QString>("expected");
        // The address starts from the base's origin, not its whole path: /v1 is dropped, so
        // /media/l.png lands directly under port 4000.
        QTest::newRow("slash path on the origin")
            << "http://127.0.0.1:4000/v1" << QJsonValue("/media/l.png") << "http://127.0.0.1:4000/media/l.png";
        QTest::newRow("path gets its slash")
            << "https://api.velmora.dz/v1" << QJsonValue("media/l.png") << "https://api.velmora.dz/media/l.png";
        QTest::newRow("absolute kept") << "https://api.velmora.dz/v1" << QJsonValue("https://cdn.dz/l.png")
                                       << "https://cdn.dz/l.png";
        QTest::newRow("no base") << "" << QJsonValue("/media/l.png") << "";
        QTest::newRow("no logo") << "https://api.velmora.dz/v1" << QJsonValue() << "";
    }

    void logoAddress()
    {
        QFETCH(QString, base);
        QFETCH(QJsonValue, logo);
        QFETCH(QString, expected);
        Rig rig{base};
        QJsonObject restaurant{{"name", "Dar"}};
        // A null logo stands for an absent key, so the "no logo" row tests a restaurant object
        // holding just its name.
        if (!logo.isNull())
            restaurant.insert("logo", logo);
        const std::optional<QString> url = rig.service->logo(QJsonObject{{"restaurant", restaurant}});
        // value_or() treats a missing address and an empty one alike, so the rows expecting ""
        // accept either.
        QCOMPARE(url.value_or(QString()), expected);
    }

    // The home goes while the data is on its way: nothing is queued into a gone queue.
    void queueGoneBeforeTheAnswer()
    {
        PlatformRig platform{fastTiming()};
        platform.signIn();
        TicketDataApi api{platform.client};
        FakePrinter printer;
        auto queue = std::make_unique<PrintQueue>(printer.printer(), printer.pause());
        PrintService service{
            api, kOrg, queue.get(),
            PrintService::Sources{[] { return QStringLiteral("fr"); }, [] { return 80; }, [] { return QString(); }},
            QString()};
        platform.server.holdAll("GET", kOrgPath + "/pos/z-report");
        auto done = start(service.printZ());
        // The request must have reached the server before the queue goes, or the test would not
        // cover the time between question and answer.
        QTRY_COMPARE(platform.server.pending().size(), 1);
        queue.reset();
        platform.server.pending().first()->respond(FakeResponse::json(zReportData()));
        VM_AWAIT(done);
        // A vanished queue is reported as false, like a refusal, rather than as an error. The
        // service outlives the queue here, so it must notice the loss before using its pointer.
        QCOMPARE(*done->value, false);
        QVERIFY(printer.log.isEmpty());
    }
};

// This main runs without a GUI application, which suffices because documents are checked as html
// and parsed fields, never painted. The .moc include is needed because the Q_OBJECT class is
// defined in this .cpp.
QTEST_GUILESS_MAIN(PrintServiceTest)
#include "print_service_test.moc"
