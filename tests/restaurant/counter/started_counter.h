#pragma once

#include "tests/restaurant/counter/counter_rig.h"
#include "tests/support/settle.h"

#include <QJsonArray>
#include <QMetaType>

#include <chrono>
#include <memory>

namespace velmora::test {

// The counter menu's path, as the fake platform routes it.
inline const QString kMenu = QStringLiteral("/organizations/{org}/pos/menu");

// The line of one unit (or `quantity`) of an item of the counter's menu, in its first size.
inline CartLine lineOf(const PosController& counter, const QString& itemId, int quantity = 1)
{
    for (const MenuItem& item : counter.menu()) {
        if (item.id == itemId)
            return CartLine{item, item.sizes.first(), {}, quantity, {}};
    }
    return {};
}

// A counter of restaurant r1 that has loaded.
struct Started
{
    CounterRig rig;
    std::unique_ptr<PosQueueFileStore> store;
    std::unique_ptr<PosController> counter;

    explicit Started(PosController::Timing timing = {1h, 1h}, ApiClient::Timing client = fastCounterTiming(),
                     QueueFile file = QueueFile::usual)
        : rig(std::move(client))
    {
        rig.menu =
            QJsonArray{menuItemJson("pizza", "mains", {}, {{"name", QJsonObject{{"ar", "بيتزا"}, {"fr", "Pizza"}}}}),
                       menuItemJson("tea", "drinks", "شاي"), menuItemJson("soup", "mains", "شوربة")};
        store = rig.storeOf(file);
        counter = rig.counter(*store, "r1", timing);
        rig.run(counter->start());
    }

    // A pickup for FLK10 with a pizza at a tenth off: sent directly.
    void fillFirstCart()
    {
        counter->setGuest("FLK10");
        counter->addLine(lineOf(*counter, "pizza"));
        counter->setDiscount(DiscountDraft::ofPercent(10, "friend"));
    }
};

// A counter that waits a fifth of a second for the platform's answer, over a client that gives up
// after 600 ms.
struct Hurried : Started
{
    static ApiClient::Timing client()
    {
        ApiClient::Timing timing = fastCounterTiming();
        timing.requestTimeout = 600ms;
        return timing;
    }
    explicit Hurried(QueueFile file = QueueFile::usual) : Started({1h, 1h, 200ms}, client(), file) {}

    // What the cashier begins for the next customer.
    void fillNextCart()
    {
        counter->setGuest("FLK11");
        counter->addLine(lineOf(*counter, "tea"));
    }
    bool noExchangeLeft() const { return requestsUnderWay(rig.client) == 0; }
};

} // namespace velmora::test

Q_DECLARE_METATYPE(std::optional<velmora::ActionFailKind>)
Q_DECLARE_METATYPE(velmora::test::QueueFile)
