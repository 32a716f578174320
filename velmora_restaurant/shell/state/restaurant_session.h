#pragma once

#include "velmora_restaurant/printing/state/print_queue.h"
#include "velmora_restaurant/shell/state/home_services.h"

#include <QObject>
#include <QString>

#include <memory>

namespace velmora {

class AlertController;
class AlertPrefs;
class ConnectionController;
class HistoryController;
class InventoryController;
class KitchenController;
class LocaleController;
class MenuListController;
class NewOrderTracker;
class OrdersController;
class PosController;
class PlanController;
class PosPrintPrefs;
class PosQueueStore;
class PrintService;
class ShopController;
class TablesController;
class TableBoardController;
class UpdateController;

// The controllers of one restaurant for the life of one home: it creates them in a fixed order,
// wires them to each other with signals, makes those of the restaurant-known step once the orders
// controller has resolved the restaurant, prints the receipt of an accepted order when the
// settings ask for it, and disposes of them all in order. A restaurant or staff switch makes a new
// session; no controller is ever pointed at another restaurant. It holds no widget: the home gives
// it the receipt printer's print function.
class RestaurantSession : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(RestaurantSession)

public:
    // Everything given must outlive the session. `selectedRestaurantId` empty means the user's first
    // active restaurant; `printer` prints one copy of a ticket document on the receipt printer.
    RestaurantSession(HomeServices services, LocaleController& locale, QString selectedRestaurantId,
                      PrintQueue::Printer printer, QObject* parent = nullptr);
    ~RestaurantSession() override;

    OrdersController& orders() const { return *m_orders; }
    AlertController& alerts() const { return *m_alerts; }
    ConnectionController& connection() const { return *m_connection; }
    ShopController* shop() const { return m_shop.get(); }
    // None under the test-run marker or without an update address.
    UpdateController* updates() const { return m_updates.get(); }
    // The controllers of the restaurant-known step: none before it (and after dispose() for
    // printing).
    HistoryController* history() const { return m_history.get(); }
    // The stock per menu item, for owners, managers and cashiers.
    InventoryController* inventory() const { return m_inventory.get(); }
    // The menu list of the restaurant, made (not loaded) with the restaurant-known step.
    MenuListController* menu() const { return m_menu.get(); }
    // The counter, for those who may sell at it, when the run has a folder for its operations.
    PosController* pos() const { return m_pos.get(); }
    // The kitchen display's tickets, for every user with the kitchen capability.
    KitchenController* kitchen() const { return m_kitchen.get(); }
    // The counter's and kitchen's automatic printing switches of this computer.
    PosPrintPrefs& posPrintPrefs() const { return *m_posPrintPrefs; }
    // The restaurant's plan, made and started with the restaurant-known step.
    PlanController* plan() const { return m_plan.get(); }
    // The dine-in tables, for those who manage the restaurant, made and started with the
    // restaurant-known step.
    TablesController* tables() const { return m_tables.get(); }
    // The live table board, for those who work in the kitchen or the dining room.
    TableBoardController* tableBoard() const { return m_tableBoard.get(); }
    PrintQueue* printQueue() const { return m_printQueue.get(); }
    PrintService* printService() const { return m_printService.get(); }
    bool isRestaurantKnown() const { return m_known; }
    bool isDisposed() const { return m_disposed; }

    // Stops every controller, in order: nothing of this restaurant polls, rings, prints or
    // notifies afterwards. The controllers stay readable until the session goes.
    void dispose();

signals:
    // One of the orders, alert, connection or shop controllers changed.
    void changed();
    // The restaurant-known step has run (once). Emitted from within the orders controller's change
    // that resolved the restaurant, before changed() tells of that change.
    void restaurantKnown();

private:
    void whenRestaurantKnown();
    void createPrinting();
    void createCounter(const QString& restaurantId);
    void createKitchen(const QString& restaurantId);
    void autoPrintReceipt(const QString& orderId);
    void createTableBoard(const QString& restaurantId);

    HomeServices m_services;
    LocaleController& m_locale;
    PrintQueue::Printer m_printer;

    std::unique_ptr<AlertPrefs> m_alertPrefs;
    std::unique_ptr<AlertController> m_alerts;
    std::unique_ptr<NewOrderTracker> m_tracker;
    std::unique_ptr<OrdersController> m_orders;
    std::unique_ptr<ConnectionController> m_connection;
    std::unique_ptr<PosPrintPrefs> m_posPrintPrefs;
    std::unique_ptr<ShopController> m_shop;
    std::unique_ptr<UpdateController> m_updates;
    std::unique_ptr<MenuListController> m_menu;
    std::unique_ptr<PlanController> m_plan;
    std::unique_ptr<TablesController> m_tables;
    std::unique_ptr<HistoryController> m_history;
    std::unique_ptr<InventoryController> m_inventory;
    std::unique_ptr<PrintQueue> m_printQueue;
    std::unique_ptr<PrintService> m_printService;
    // The store outlives the counter that writes to it.
    std::unique_ptr<PosQueueStore> m_posQueue;
    std::unique_ptr<PosController> m_pos;
    std::unique_ptr<KitchenController> m_kitchen;
    std::unique_ptr<TableBoardController> m_tableBoard;

    bool m_known{false};
    bool m_disposed{false};
};

} // namespace velmora
