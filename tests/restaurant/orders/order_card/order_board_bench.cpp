// How long the board takes to follow a poll: 200 cards are built once, then handed each poll's
// orders, in which one order changed. Not a test; run it from a build without sanitizers:
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/rel --target order_board_bench
//   QT_QPA_PLATFORM=offscreen build/rel/tests/restaurant/orders/order_card/order_board_bench
#include "tests/restaurant/orders/order_card/board_rig.h"
#include "tests/restaurant/orders/orders/order_poll_fixture.h"
#include "velmora_restaurant/orders/ui/order_card.h"

#include <QElapsedTimer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstdio>

using namespace velmora;
using namespace velmora::test;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BoardRig rig;
    QJsonArray poll = demoOrderPoll(kBoardNow, 100);
    for (const QJsonValue& value : demoOrderPoll(kBoardNow, 100, 7)) {
        QJsonObject order = value.toObject();
        order.insert("id", order.value("id").toString() + "-b");
        poll.append(order);
    }
    rig.serve(poll);
    if (!rig.refresh())
        return 1;
    const QList<Order> orders = rig.orders->active();

    QScrollArea page;
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    QElapsedTimer timer;
    timer.start();
    QList<OrderCard*> cards;
    for (const Order& order : orders) {
        cards.append(new OrderCard(*rig.orders, rig.locale, rig.ticker, order, {true, true}));
        layout->addWidget(cards.last());
    }
    page.setWidget(column);
    page.setWidgetResizable(true);
    page.resize(420, 900);
    page.show();
    QCoreApplication::processEvents();
    std::printf("%lld cards built and shown in %lld ms\n", qlonglong(cards.size()), qlonglong(timer.elapsed()));

    qint64 worst = 0;
    qint64 total = 0;
    qint64 cardsTotal = 0;
    constexpr int polls = 20;
    for (int poll = 0; poll < polls; ++poll) {
        Order changed = orders.at(poll % orders.size());
        changed.respondReminded = !changed.respondReminded;
        changed.guestName = poll % 2 ? std::optional<QString>(QStringLiteral("Amina")) : std::nullopt;
        timer.restart();
        for (qsizetype i = 0; i < cards.size(); ++i)
            cards.at(i)->setOrder(i == poll % orders.size() ? changed : orders.at(i));
        cardsTotal += timer.nsecsElapsed() / 1000;
        QCoreApplication::processEvents(); // the layout and painting that follow
        const qint64 spent = timer.nsecsElapsed() / 1000;
        worst = std::max(worst, spent);
        total += spent;
    }
    std::printf("one order changed: the cards follow in %lld us on average; with layout and painting %lld us on "
                "average, %lld us at worst\n",
                qlonglong(cardsTotal / polls), qlonglong(total / polls), qlonglong(worst));
    return 0;
}
