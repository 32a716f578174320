// The stand-in's orders must be made of the menu the menu tab manages: only what customers can order
// now, at its sizes and prices; the public menu the board reads line names from is that same menu.
#include "tests/support/async_test.h"
#include "tests/support/standin_rig.h"
#include "tools/standin/standin_orders.h"
#include "velmora_restaurant/menu/data/menu_api.h"
#include "velmora_restaurant/orders/data/orders_api.h"
#include "velmora_restaurant/printing/data/ticket_data_api.h"
#include "velmora_restaurant/shop/data/shop_api.h"

#include <QJsonArray>
#include <QSet>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kRestaurant = QStringLiteral("org_dar_el_bahdja");

struct Rig : StandinRig
{
    MenuApi menu{client};
    OrdersApi orders{client};

    // Signed in, with the demo restaurant open at all hours so that customers order whenever the
    // test runs.
    bool open()
    {
        if (!signIn())
            return false;
        ShopApi shop(client);
        run(shop.setHours(kRestaurant, {}));
        return true;
    }

    // The orders that arrive when customers place `count` more.
    QList<Order> placeNew(int count)
    {
        QSet<QString> known;
        for (const Order& order : run(orders.orders(kRestaurant)))
            known.insert(order.id);
        auto* generator = standin.findChild<standin::StandinOrders*>();
        for (int i = 0; i < count; ++i)
            generator->placeOrder();
        QList<Order> fresh;
        for (const Order& order : run(orders.orders(kRestaurant))) {
            if (!known.contains(order.id))
                fresh.append(order);
        }
        return fresh;
    }
};

QHash<QString, MenuItem> byId(const QList<MenuItem>& items)
{
    QHash<QString, MenuItem> found;
    for (const MenuItem& item : items)
        found.insert(item.id, item);
    return found;
}

// Why the line does not match what the menu offers; empty when it does.
QString mismatch(const OrderLine& line, const QHash<QString, MenuItem>& menu)
{
    if (!menu.contains(line.itemId))
        return "not on the menu";
    const MenuItem& item = menu.value(line.itemId);
    if (!item.active || item.soldOut || !item.availableNow)
        return "cannot be ordered now";
    if (line.name.pick(u"fr") != item.nameIn(u"fr"))
        return "named " + line.name.pick(u"fr");
    const auto size =
        std::find_if(item.sizes.cbegin(), item.sizes.cend(), [&](const MenuSize& s) { return s.id == line.sizeId; });
    if (size == item.sizes.cend())
        return "size " + line.sizeId;
    qint64 unit = size->priceMinor;
    for (const QString& optionId : line.optionIds) {
        bool found = false;
        for (const MenuGroup& group : item.optionGroups) {
            for (const MenuOption& option : group.options) {
                if (option.id == optionId) {
                    unit += option.priceMinor;
                    found = true;
                }
            }
        }
        if (!found)
            return "option " + optionId;
    }
    if (line.unitPriceMinor != unit)
        return QStringLiteral("unit price %1 for %2").arg(line.unitPriceMinor).arg(unit);
    if (line.totalMinor != unit * line.quantity * (100 - item.discountPercentNow) / 100)
        return QStringLiteral("total %1").arg(line.totalMinor);
    return {};
}

} // namespace

class StandinMenuOrdersTest : public QObject
{
    Q_OBJECT

private slots:
    // Those already there at start and those that arrive: every line is an item customers can order
    // now, at one of its sizes and the menu's prices, and the order adds its lines up.
    void ordersAreMadeOfTheManagedMenu()
    {
        Rig rig;
        QVERIFY(rig.open());
        const QHash<QString, MenuItem> menu = byId(rig.run(rig.menu.items(kRestaurant)));
        const QList<Order> fresh = rig.placeNew(12);
        QCOMPARE(fresh.size(), 12);
        QSet<QString> named;
        for (const Order& order : rig.run(rig.orders.orders(kRestaurant))) {
            qint64 subtotal = 0;
            for (const OrderLine& line : order.lines) {
                const QString fault = mismatch(line, menu);
                QVERIFY2(fault.isEmpty(), qPrintable(order.id + " " + line.itemId + ": " + fault));
                subtotal += line.totalMinor;
                named.insert(line.itemId);
            }
            QCOMPARE(order.subtotalMinor, subtotal);
        }
        QVERIFY(named.size() > 8);
    }

    // A new order waits to be answered unless the restaurant's rules accepted it: none arrives
    // placed yet marked as accepted by the rules, or late, or returned.
    void newOrdersArriveAsPlaced()
    {
        Rig rig;
        QVERIFY(rig.open());
        const QList<Order> fresh = rig.placeNew(30);
        QCOMPARE(fresh.size(), 30);
        for (const Order& order : fresh) {
            QVERIFY2(order.status == OrderStatus::placed || order.autoAccepted, qPrintable(order.id));
            if (order.status == OrderStatus::placed) {
                QVERIFY2(!order.autoAccepted && !order.prepLateNotified && !order.returnTo && !order.prepMinutes,
                         qPrintable(order.id));
            }
        }
    }

    void onlyWhatCanBeOrderedIsOrdered()
    {
        Rig rig;
        QVERIFY(rig.open());
        const QList<MenuItem> items = rig.run(rig.menu.items(kRestaurant));
        // One item left on, one of them sold out, every other switched off.
        const MenuItem kept = items.at(1);
        const MenuItem soldOut = items.at(2);
        for (const MenuItem& item : items) {
            if (item.id != kept.id && item.id != soldOut.id && item.active)
                rig.run(rig.menu.setActive(kRestaurant, item.id, false));
        }
        rig.run(rig.menu.setSoldOut(kRestaurant, soldOut.id, true, QStringLiteral("MANUAL")));
        const QList<Order> fresh = rig.placeNew(6);
        QCOMPARE(fresh.size(), 6);
        for (const Order& order : fresh) {
            for (const OrderLine& line : order.lines)
                QCOMPARE(line.itemId, kept.id);
        }
        // Nothing left to order: no customer orders.
        rig.run(rig.menu.setActive(kRestaurant, kept.id, false));
        QVERIFY(!rig.standin.findChild<standin::StandinOrders*>()->placeOrder());
        QVERIFY(rig.placeNew(2).isEmpty());
    }

    // The board and the receipts name sizes and options from the public menu: the managed items,
    // as customers see them (switched-off ones left out); kitchen tickets name them too.
    void thePublicMenuAndTicketsNameTheManagedSizes()
    {
        Rig rig;
        QVERIFY(rig.open());
        const QList<MenuItem> items = rig.run(rig.menu.items(kRestaurant));
        const MenuItem pizza = items.first();
        QCOMPARE(pizza.sizes.size(), 3);
        const MenuItem off = items.at(3);
        QCOMPARE(off.sizes.size(), 3);
        rig.run(rig.menu.setActive(kRestaurant, off.id, false));

        const MenuLookup lookup = rig.run(rig.menu.menu(kRestaurant));
        OrderLine line;
        line.itemId = pizza.id;
        line.sizeId = pizza.sizes.at(1).id;
        line.optionIds = {pizza.optionGroups.first().options.first().id};
        QCOMPARE(lookup.sizeName(line.itemId, line.sizeId, u"fr"), std::optional<QString>("Moyenne"));
        QCOMPARE(lookup.optionNames(line.itemId, line.optionIds, u"fr"), QStringList{"Fromage"});
        line.itemId = off.id;
        line.sizeId = off.sizes.at(1).id;
        QCOMPARE(lookup.sizeName(line.itemId, line.sizeId, u"fr"), std::nullopt);

        // Every item off but the pizza, so that the next order is of pizzas alone.
        for (const MenuItem& item : items) {
            if (item.id != pizza.id && item.active)
                rig.run(rig.menu.setActive(kRestaurant, item.id, false));
        }
        const QList<Order> fresh = rig.placeNew(1);
        QCOMPARE(fresh.size(), 1);
        TicketDataApi tickets(rig.client);
        const QJsonObject ticket = rig.run(tickets.kitchenTicket(kRestaurant, fresh.first().id));
        const QJsonArray stations = ticket.value("stations").toArray();
        QCOMPARE(stations.size(), 1);
        QCOMPARE(stations.first().toObject().value("station").toString(), QStringLiteral("HOT"));
        for (const QJsonValue& printed : stations.first().toObject().value("lines").toArray()) {
            const QString size = printed.toObject().value("sizeName").toString();
            QVERIFY2(QStringList({"Petite", "Moyenne", "Grande"}).contains(size), qPrintable(size));
        }
    }
};

QTEST_GUILESS_MAIN(StandinMenuOrdersTest)
#include "standin_menu_orders_test.moc"
