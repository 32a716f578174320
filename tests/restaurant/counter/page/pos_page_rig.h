#pragma once

#include "tests/restaurant/counter/counter_rig.h"
#include "tests/restaurant/printing/print_queue/fake_printer.h"
#include "tests/restaurant/printing/tickets/ticket_data.h"
#include "tests/support/drain_events.h"
#include "tests/support/screen_kit.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_restaurant/counter/state/pos_sale_flow.h"
#include "velmora_restaurant/counter/ui/pos_page.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"
#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/printing/state/print_service.h"

#include <QApplication>
#include <QCursor>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace velmora::test {

// An item with two sizes: the modifier dialog asks which.
inline QJsonObject twoSizeItemJson()
{
    return menuItemJson(
        "pizza", "mains", "بيتزا",
        {{"sizes",
          QJsonArray{
              QJsonObject{{"id", "pizza-m"}, {"name", QJsonObject{{"fr", "Moyenne"}}}, {"priceMinor", 80000}},
              QJsonObject{{"id", "pizza-l"}, {"name", QJsonObject{{"fr", "Grande"}}}, {"priceMinor", 100000}}}}});
}

// How a test's counter page is made.
struct PageOptions
{
    QString language{QStringLiteral("en")};
    VmBrightness brightness{VmBrightness::light};
    bool canTakePayment{true};
    bool isManager{false};
    QSize size{1366, 768};
    // How long a send waits for the platform before the counter goes on.
    std::chrono::milliseconds answerWait{std::chrono::seconds(4)};
    // The file of the counter's operations, and the text it holds when the counter reads it (none
    // when empty).
    QueueFile queueFile{QueueFile::usual};
    QByteArray storedQueue{};
};

// The counter page over a real counter, the fake platform's counter, a print service whose queue
// prints into a log, and the language and theme of the test.
struct PageRig : CounterRig
{
    ThemedScreen screen;
    FakePrinter printer;
    std::unique_ptr<PrintQueue> queue = std::make_unique<PrintQueue>(printer.printer(), printer.pause());
    std::unique_ptr<PrintService> print;
    PosPrintPrefs prefs;
    std::unique_ptr<PosQueueFileStore> queueStore;
    std::unique_ptr<PosController> pos;
    std::unique_ptr<PosSaleFlow> sale;
    PosPage::Inputs inputs;
    QSize size;
    std::unique_ptr<PosPage> page;

    explicit PageRig(PageOptions options = PageOptions()) : screen(options.language, options.brightness)
    {
        Notice::resetTestHooks();
        menu = QJsonArray{
            menuItemJson("tea", "drinks", "شاي", {{"name", QJsonObject{{"ar", "شاي"}, {"fr", "Thé"}, {"en", "Tea"}}}}),
            twoSizeItemJson()};
        server.on("GET", "/organizations/{org}/receipts/orders/{id}/kitchen-ticket",
                  FakeResponse::json(kitchenTicketData()));
        server.on("GET", "/organizations/{org}/receipts/orders/{id}", FakeResponse::json(saleReceiptData()));
        print =
            std::make_unique<PrintService>(ticketData, QStringLiteral("r1"), queue.get(),
                                           PrintService::Sources{[] { return QStringLiteral("en"); }, [] { return 80; },
                                                                 [] { return QStringLiteral("Dar"); }},
                                           QStringLiteral("http://127.0.0.1:1/v1"));
        if (!options.storedQueue.isEmpty()) {
            QFile stored(storePath());
            if (!stored.open(QIODevice::WriteOnly) || stored.write(options.storedQueue) != options.storedQueue.size())
                qFatal("the stored operations could not be written");
        }
        queueStore = storeOf(options.queueFile);
        pos = counter(*queueStore, QStringLiteral("r1"),
                      {std::chrono::hours(1), std::chrono::hours(1), options.answerWait});
        auto started = run(pos->start());
        sale = std::make_unique<PosSaleFlow>(*pos, print.get(), &prefs);
        inputs.controller = pos.get();
        inputs.sale = sale.get();
        inputs.printService = print.get();
        inputs.printPrefs = &prefs;
        inputs.canTakePayment = options.canTakePayment;
        inputs.isManager = options.isManager;
        inputs.restaurantName = QStringLiteral("Dar");
        size = options.size;
        openPage();
    }

    // The page goes and another opens over the same counter, as when the home is made again.
    void reopen()
    {
        page.reset();
        openPage();
    }

    ~PageRig()
    {
        page.reset();
        sale.reset();
        pos.reset();
        print.reset();
        queue.reset();
        drainPostedEvents(); // what the page and the counter left to delete goes before the client
    }

    void openPage()
    {
        page = std::make_unique<PosPage>(inputs, &screen.locale);
        page->resize(size);
        // The pointer rests off the page as it opens, wherever an earlier test left it: over the
        // tiles it would hold the strips above them.
        QCursor::setPos(-100, -100);
        page->show();
        QApplication::setActiveWindow(page.get());
    }

    template <class W = QWidget> W* find(const QString& key) const { return test::find<W>(page.get(), key); }
    bool shown(const QString& key) const { return visibleIn(page.get(), key); }
    void click(const QString& key) const
    {
        auto* button = find<QAbstractButton>(key);
        QVERIFY2(button, qPrintable(key));
        QVERIFY2(button->isEnabled(), qPrintable(key));
        button->click();
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(page.get(), key, modifiers);
    }
    void tapTile(const QString& itemId) const
    {
        QWidget* tile = find(QStringLiteral("pos-tile-") + itemId);
        QVERIFY2(tile, qPrintable(itemId));
        QTest::mouseClick(tile, Qt::LeftButton);
    }
    // The platform's kitchen ticket asks for two copies.
    static constexpr int kitchenCopies = 2;

    // Copies sent to the printer.
    int printed() const
    {
        int copies = 0;
        for (const QString& entry : printer.log)
            copies += entry.startsWith(QStringLiteral("print ")) ? 1 : 0;
        return copies;
    }
    // Payments are taken in full.
    void payInFull()
    {
        server.on("POST", "/organizations/{org}/pos/orders/{id}/pay", [this](const RecordedRequest& request) {
            posted.append({request.params.value("org"), request.object().value("opKey").toString()});
            QJsonObject order = posOrderJson(request.params.value("id"), 100);
            order.insert("paid", true);
            order.insert("paidMinor", 45000);
            order.insert("dueMinor", 0);
            order.insert("status", "COMPLETED");
            return FakeResponse::json(order);
        });
    }
    // The receipts asked of the platform.
    int receiptAsks() const
    {
        int asks = 0;
        for (const RecordedRequest& request : server.requests())
            asks += request.method == "GET" && request.path.contains(QStringLiteral("/receipts/orders/")) &&
                            !request.path.endsWith(QStringLiteral("/kitchen-ticket"))
                        ? 1
                        : 0;
        return asks;
    }

    // The kitchen tickets asked of the platform, with their query.
    QStringList kitchenAsks() const
    {
        QStringList asks;
        for (const RecordedRequest& request : server.requests()) {
            if (request.path.endsWith(QStringLiteral("/kitchen-ticket")))
                asks.append(request.query.query());
        }
        return asks;
    }
};

} // namespace velmora::test
