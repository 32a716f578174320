/*
 * Builds a whole platform in one process by installing its parts, from sign-in to stock and
 * counter, on one HTTP server under "/v1". The parts are members of Standin and reach each other
 * mostly through small lambdas: one turns an Authorization header into a user, others ask the
 * orders for access or a role, or read the menu, orders or settings at the moment of the call.
 * Signals from the orders carry acceptance and cancellation to the stock. The constructor's order
 * matters: some routes give way to later ones, and demo data is seeded after the parts it builds
 * on.
 */
#include "tools/standin/standin.h"

#include "tools/standin/standin_heartbeat.h"
#include "tools/standin/standin_map.h"
#include "tools/standin/standin_roles.h"

#include <QJsonArray>
#include <QJsonObject>

namespace velmora::standin {

// The lambdas below hold `this` or plain pointers to members. That works because the parts live
// inside this object, which as a QObject can be neither copied nor moved, so their addresses stay
// the same for its lifetime.
Standin::Standin(quint16 port, QObject* parent, int pinIterations) : QObject(parent), m_platform(this, port, "/v1")
{
    // Has to come before m_staff.seed() further down, which hashes the demo PINs: set later, the
    // rounds asked for would not apply to them, and tests that pass 1 would pay for the full
    // hashing.
    m_staff.setPinIterations(pinIterations);
    m_platform.setConsoleLog(true);
    installAuthRoutes();
    // This lookup is handed to nearly every part, so the tokens are checked in one place and a
    // part never needs to know how sessions are kept. The heartbeat, like the map and the roles
    // below, is installed by a static call and has no member here.
    StandinHeartbeat::install(m_platform, [this](const QByteArray& a) { return userForAccessToken(a); });
    m_images.install(m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); });
    // Orders are made from the menu the menu tab manages.
    m_orders.install(
        m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); },
        [this](const QString& restaurantId) { return m_menu.itemObjects(restaurantId); });
    // The shop, the requests and the tickets get m_orders itself and not a lookup, so they work on
    // the same orders as its own routes and need no second list kept in step.
    m_shop.install(
        m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); }, m_orders);
    m_requests.install(
        m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); }, m_orders);
    m_tickets.install(
        m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); }, m_orders,
        [this](const QString& restaurantId) { return m_menu.itemObjects(restaurantId); });
    m_onboarding.install(m_platform, [this](const QByteArray& a) { return userForAccessToken(a); });
    // After the onboarding: its read of the delivery settings gives way to the kept settings.
    m_settings.install(
        m_platform, [this](const QByteArray& a) { return userForAccessToken(a); },
        [this](const QString& org) { return m_onboarding.location(org); });
    // The pictures belong to m_images, and the shop asks for their address when it needs one. The
    // flag chooses which picture of the restaurant is meant: true for the logo, false for the
    // other one.
    m_shop.setPictures([this](const QString& org, bool logo) { return m_images.pictureUrl(org, logo); });
    StandinOrders* orders = &m_orders;
    // The menu and the orders need each other: the orders read the menu's items, and the menu asks
    // the orders who may use a restaurant. Passing lookups both ways breaks the circle, since each
    // is followed only when called.
    m_menu.install(
        m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); },
        [orders](const QString& user, const QString& org) { return orders->mayUse(user, org); });
    StandinMap::install(m_platform,
                        [this](const QByteArray& authorization) { return userForAccessToken(authorization); });
    // The account statement and payment proofs, from the restaurants' orders and fines.
    m_account.install(m_platform, [this](const QByteArray& a) { return userForAccessToken(a); });

    // Stock per item of the managed menu: orders take from it and give back.
    m_inventory.install(
        m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); },
        [this](const QString& userId, const QString& restaurantId) { return m_orders.mayUse(userId, restaurantId); },
        [this](const QString& restaurantId) { return m_menu.items(restaurantId); });
    StandinInventory* inventory = &m_inventory;
    connect(&m_orders, &StandinOrders::orderAccepted, this,
            [inventory](const QString& restaurantId, const QJsonObject& order) {
                inventory->orderAccepted(restaurantId, order);
            });
    // Only the order's id comes with a cancellation, not its lines, so what to give back has to be
    // found from what was noted when the order was accepted.
    connect(&m_orders, &StandinOrders::orderCancelled, this,
            [inventory](const QString& restaurantId, const QString& orderId) {
                inventory->orderCancelled(restaurantId, orderId);
            });
    // Needs the restaurants and the menu items to exist and the inventory to be installed, so it
    // cannot move further up.
    seedInventory();

    // The materials stock; the stock per menu item above is its old form, listed until moved.
    m_materials.install(
        m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); },
        [orders](const QString& userId, const QString& restaurantId) { return orders->roleOf(userId, restaurantId); },
        [inventory](const QString& restaurantId) { return inventory->legacyItems(restaurantId); });
    // The time of the start is passed in, so the demo stock is dated relative to this run and does
    // not age between runs.
    m_materials.seed(m_orders.restaurantIds(), QDateTime::currentDateTimeUtc());
    // Recipes, rules, combos and production; accepted orders take their materials.
    m_recipes.install(
        m_platform, [this](const QByteArray& a) { return userForAccessToken(a); },
        [orders](const QString& user, const QString& org) { return orders->roleOf(user, org); },
        [this](const QString& org) { return m_menu.itemObjects(org); }, m_materials, m_orders);
    // Purchases share the materials with the stock above, which is already seeded here, so their
    // demo data can build on it. They ask for a role and not just for access, which lets them
    // treat the members of one restaurant differently.
    m_purchases.install(
        m_platform, m_materials, [this](const QByteArray& a) { return userForAccessToken(a); },
        [orders](const QString& userId, const QString& restaurantId) { return orders->roleOf(userId, restaurantId); });
    m_purchases.seed(m_orders.restaurantIds(), QDate::currentDate());
    m_import.install(m_platform, m_materials);
    m_estimate.install(m_platform, m_materials, m_recipes);
    m_stockReport.install(
        m_platform, [this](const QByteArray& a) { return userForAccessToken(a); },
        [orders](const QString& user, const QString& org) { return orders->roleOf(user, org); },
        [this](const QString& org) { return m_menu.itemObjects(org); }, m_materials, m_recipes);

    // The counter of each restaurant, on its managed menu; its Z report holds the day's platform
    // orders for information.
    StandinMenu* menu = &m_menu;
    // The braces fill the lookups by position, so their order must match the declaration: user,
    // access, menu items, platform orders, name, role. An unknown user id gives an empty name,
    // because value() returns a default-constructed account and adds nothing to m_accounts.
    m_pos.install(m_platform,
                  {[this](const QByteArray& a) { return userForAccessToken(a); },
                   [orders](const QString& user, const QString& org) { return orders->mayUse(user, org); },
                   [menu](const QString& org) { return menu->itemObjects(org); },
                   [orders](const QString& org) { return orders->orders(org); },
                   [this](const QString& user) { return m_accounts.value(user).name; },
                   [orders](const QString& user, const QString& org) { return orders->roleOf(user, org); }});
    // Each seed() gets the restaurant ids from m_orders, so the parts all hold demo data for the
    // same restaurants.
    m_pos.seed(m_orders.restaurantIds());
    StandinPos* pos = &m_pos;
    // The tickets were installed before the counter and knew only the platform's orders. This
    // lookup adds the counter's, so a ticket can be made for an order from either side.
    m_tickets.setCounterOrders([pos](const QString& org, const QString& orderId) { return pos->order(org, orderId); });
    // The kitchen display below reads these same settings, so a change at the counter reaches both
    // the printed tickets and the display.
    m_tickets.setPrintSettings([pos](const QString& org) { return pos->kitchenSettings(org); });

    // The kitchen display: a ticket per order to make, from the platform's orders and the counter's.
    m_kitchen.install(m_platform,
                      {[this](const QByteArray& a) { return userForAccessToken(a); },
                       [orders](const QString& user, const QString& org) { return orders->mayUse(user, org); },
                       [orders](const QString& org) { return orders->orders(org); },
                       [pos](const QString& org) { return pos->orders(org); },
                       [menu](const QString& org) { return menu->itemObjects(org); },
                       [pos](const QString& org) { return pos->kitchenSettings(org); },
                       [orders](const QString& org, const QString& id) { return orders->markReady(org, id); },
                       [pos](const QString& org, const QString& id) { return pos->markReady(org, id); },
                       [this](const QString& user) { return m_accounts.value(user).name; }});
    // The dine-in tables of each restaurant: two sections, their QR codes, a few seated.
    m_tables.install(
        m_platform, [this](const QByteArray& a) { return userForAccessToken(a); },
        [orders](const QString& user, const QString& org) { return orders->mayUse(user, org); });
    m_tables.seed(m_orders.restaurantIds());
    // The table orders on those tables: the guests' QR orders and calls, the waiters' orders,
    // which the counter takes so the kitchen cooks them.
    m_tableOrders.install(m_platform,
                          {[this](const QByteArray& a) { return userForAccessToken(a); },
                           [orders](const QString& user, const QString& org) { return orders->mayUse(user, org); },
                           [menu](const QString& org) { return menu->itemObjects(org); },
                           {},
                           [this](const QString& user) { return m_accounts.value(user).name; }});
    // Comes after m_tables.seed(), since the demo orders are placed on the tables made there.
    m_tableOrders.seed(m_orders.restaurantIds());

    // The sales report over each restaurant's year of orders, and its expenses with their photos.
    m_finance.install(
        m_platform, [this](const QByteArray& a) { return userForAccessToken(a); },
        [orders](const QString& user, const QString& org) {
            // Finds the user's role from the list of their restaurants. If the entry with this id
            // has the roles [A, B], the answer is A: the first one counts and the rest are
            // ignored. The entry must hold at least one role, as first() needs a non-empty array.
            for (const QJsonValue& restaurant : orders->restaurantsOf(user)) {
                if (restaurant.toObject().value("id").toString() == org)
                    return restaurant.toObject().value("myRoles").toArray().first().toString();
            }
            // An empty string means that the user has no role in this restaurant, including when
            // the id is unknown.
            return QString();
        },
        [menu](const QString& org) { return menu->itemObjects(org); });
    m_finance.seed(m_orders.restaurantIds());
    m_figures.install(m_platform);
    // The staff of each restaurant with their PINs (a PIN login answers the member's own session),
    // and the customers' reviews of its past orders.
    m_staff.install(m_platform, {[this](const QByteArray& a) { return userForAccessToken(a); },
                                 [orders](const QString& org) { return orders->roles(org); },
                                 [orders](const QString& org, const QString& user, const QString& role) {
                                     // Here a part writes back into the orders. Roles are kept
                                     // there and nowhere else in this wiring, so a change made by
                                     // the staff routes shows in the access and role lookups of
                                     // the other parts at their next call.
                                     orders->setRole(org, user, role);
                                 },
                                 [this](const QString& phone, const QString& name) { return accountFor(phone, name); },
                                 [this](const QString& user) { return m_accounts.value(user).phone; },
                                 [this](const QString& user) { return m_accounts.value(user).name; },
                                 [this](const QString& user) { return issueTokens(user); }});
    // Runs after the install because it needs its lookups to reach accounts and roles.
    m_staff.seed(m_orders.restaurantIds());
    m_reviews.install(
        m_platform, [this](const QByteArray& a) { return userForAccessToken(a); },
        [orders](const QString& user, const QString& org) { return orders->roles(org).value(user); });
    // The orders are passed as a lookup so that a review can refer to an order the restaurant
    // really has.
    m_reviews.seed(m_orders.restaurantIds(), [orders](const QString& org) { return orders->orders(org); });
    // Here, as for the reviews, rewards and points, the role is read straight from the
    // restaurant's table of roles. A user who is not in it gets a default, empty role, not an
    // error.
    m_invite.install(
        m_platform, [this](const QByteArray& a) { return userForAccessToken(a); },
        [orders](const QString& user, const QString& org) { return orders->roles(org).value(user); });
    m_invite.seed(m_orders.restaurantIds());
    m_rewards.install(
        m_platform, [this](const QByteArray& a) { return userForAccessToken(a); },
        [orders](const QString& user, const QString& org) { return orders->roles(org).value(user); });
    m_rewards.seed(m_orders.restaurantIds());
    m_points.install(
        m_platform, [this](const QByteArray& a) { return userForAccessToken(a); },
        [orders](const QString& user, const QString& org) { return orders->roles(org).value(user); });
    m_points.seed(m_orders.restaurantIds());
    // What each role may do in a restaurant, after the plan's locks.
    StandinOnboarding* onboarding = &m_onboarding;
    // The restaurants' plans, and the refusals of the features they lock.
    m_plan.install(
        m_platform, [this](const QByteArray& authorization) { return userForAccessToken(authorization); },
        [this](const QString& userId, const QString& restaurantId) { return m_orders.mayUse(userId, restaurantId); });
    StandinRoles::install(
        m_platform, [this](const QByteArray& a) { return userForAccessToken(a); },
        [orders](const QString& user, const QString& org) { return orders->roleOf(user, org); },
        [orders, onboarding](const QString& user, const QString& org) {
            // Either answer is enough. A restaurant the onboarding knows but the orders do not
            // gives false, then true, so its owner still gets in; owns() is asked only when
            // mayUse() says no.
            return orders->mayUse(user, org) || onboarding->owns(user, org);
        });
}

// Puts a few menu items of each restaurant under stock control. Items are found by their French
// name, because their ids are not known here; an item that matches no row is left untracked, and a
// row that matches no item does nothing.
void Standin::seedInventory()
{
    // One row per dish. No threshold (nullopt) differs from a threshold of 0: the first means no
    // low mark is set at all.
    struct Tracked
    {
        const char* frenchName;
        int quantity;
        std::optional<int> lowThreshold;
    };
    // The rows cover the cases a stock screen can show: above the threshold (24 over 5), below it
    // (3 under 6), sold out (0) and without a threshold (Soda). Changing a name here silently
    // drops that item from the stock, since names are matched to the menu as written.
    const Tracked tracked[] = {{"Couscous à la viande", 24, 5},
                               {"Chorba frik", 12, 4},
                               {"Bourek", 3, 6},
                               {"Baklawa", 0, 5},
                               {"Soda", 40, std::nullopt}};
    for (const QString& restaurantId : m_orders.restaurantIds()) {
        for (const StandinMenuItem& item : m_menu.items(restaurantId)) {
            for (const Tracked& entry : tracked) {
                // The comparison is exact, accents and case included, and fromUtf8() is needed
                // because the table holds UTF-8 bytes. A name without French text reads as an
                // empty string and matches no row. The rows have different names, so an item is
                // tracked at most once.
                if (item.name.toObject().value("fr").toString() == QString::fromUtf8(entry.frenchName))
                    m_inventory.track(restaurantId, item.id, entry.quantity, entry.lowThreshold);
            }
        }
    }
}

} // namespace velmora::standin
