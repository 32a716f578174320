/*
 * Gives the order screens their shared wording: status, payment and error labels, the heading that
 * names an order, and the lines about its driver. The functions only read the order and the
 * language, so they can be called in any order. Both forms of orderHeading() end in the one that
 * takes parts, which alone decides on separators, isolation and money format. driverLineText(),
 * noDriverText() and needsDriverRetry() read the same driver record, so a change to what a driver
 * status means has to be checked in all three.
 */
#include "velmora_restaurant/orders/l10n/order_labels.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/orders/domain/order.h"
#include "velmora_restaurant/orders/l10n/order_detail_texts.h"
#include "velmora_restaurant/orders/l10n/reason_texts.h"

#include <array>

namespace velmora {

namespace {
// status code | ar | fr | en
constexpr std::array<KeyedText, 7> kStatuses{{
    {u"PLACED", {u"جديد", u"Nouvelle", u"New"}},
    {u"ACCEPTED", {u"مقبول", u"Acceptée", u"Accepted"}},
    {u"READY", {u"جاهز", u"Prête", u"Ready"}},
    {u"PICKED_UP", {u"استلمه السائق", u"Récupérée par le livreur", u"Picked up by driver"}},
    {u"COMPLETED", {u"مكتمل", u"Terminée", u"Completed"}},
    {u"REJECTED", {u"مرفوض", u"Refusée", u"Rejected"}},
    {u"CANCELLED", {u"ملغى", u"Annulée", u"Cancelled"}},
}};

constexpr UiText kWallet{u"من المحفظة", u"Portefeuille", u"Wallet"};
constexpr UiText kCash{u"نقداً", u"Espèces", u"Cash"};
// Ends in a space because the isolated number is appended directly after it.
constexpr UiText kHeadingOrder{u"الطلب ", u"Commande ", u"Order "};

constexpr UiText kNoRestaurant{u"لا يوجد مطعم مرتبط بحسابك.", u"Aucun restaurant n'est lié à votre compte.",
                               u"No restaurant is linked to your account."};
constexpr UiText kLoad{u"تعذّر تحميل الطلبات.", u"Impossible de charger les commandes.", u"Could not load orders."};
constexpr UiText kOrderState{u"تغيّرت حالة الطلب، حُدّثت القائمة.",
                             u"L'état de la commande a changé, la liste est actualisée.",
                             u"The order status changed, the list was refreshed."};
constexpr UiText kExtendLimit{u"بلغ وقت التحضير حده الأقصى (240 دقيقة).",
                              u"Le temps de préparation a atteint la limite (240 min).",
                              u"Prep time reached the 240-minute limit."};

// The texts from here to kDriver belong to the driver line and the no-driver banner. kNoneNearby
// and kStillSearching serve both, so rewording one changes both places.
constexpr UiText kOwnOnTheWay{u"مع سائق المطعم في الطريق", u"En route avec le livreur du restaurant",
                              u"On the way with the restaurant driver"};
constexpr UiText kOwnDelivery{u"توصيل بسائق المطعم", u"Livraison par le livreur du restaurant",
                              u"Delivery by the restaurant driver"};
constexpr UiText kSearching{u"جارٍ البحث عن سائق", u"Recherche d'un livreur", u"Looking for a driver"};
constexpr UiText kNoDriverFound{u"لم يُعثر على سائق", u"Aucun livreur trouvé", u"No driver found"};
constexpr UiText kNoDriverAvailable{u"لا يوجد سائق متاح", u"Aucun livreur disponible", u"No driver available"};
constexpr UiText kNoneNearby{u"لا يوجد سائق متصل قريب", u"Aucun livreur connecté à proximité",
                             u"No connected driver nearby"};
constexpr UiText kStillSearching{u"لم يقبله سائق بعد، ما زلنا نبحث",
                                 u"Aucun livreur ne l'a encore acceptée, nous cherchons toujours",
                                 u"No driver has accepted yet, still searching"};
constexpr UiText kRestaurantDriver{u"سائق المطعم", u"Livreur du restaurant", u"Restaurant driver"};
constexpr UiText kDriver{u"السائق", u"Livreur", u"Driver"};
} // namespace

QString statusLabel(const AppL10n& l10n, const QString& statusCode)
{
    // findText() gives a pointer that is null for a code outside the table, so it has to be tested
    // before it is read.
    const UiText* text = findText(kStatuses, statusCode);
    return text ? l10n.text(*text) : statusCode;
}

QString payLabel(const AppL10n& l10n, PaymentMethod method)
{
    return l10n.text(method == PaymentMethod::wallet ? kWallet : kCash);
}

QString rejectReasonLabelFor(const AppL10n& l10n, RejectReason reason)
{
    return label(reason, l10n.localeName());
}

QString ordersErrorText(const AppL10n& l10n, OrdersError error)
{
    // The three general errors take their sentences from the shared words, while the
    // order-specific ones are defined above. No default branch is given, so a compiler that checks
    // enum switches can point out a new error without a sentence.
    switch (error) {
    case OrdersError::none:
        return {};
    case OrdersError::noRestaurant:
        return l10n.text(kNoRestaurant);
    case OrdersError::load:
        return l10n.text(kLoad);
    case OrdersError::forbidden:
        return l10n.text(words::errorForbidden);
    case OrdersError::orderState:
        return l10n.text(kOrderState);
    case OrdersError::extendLimit:
        return l10n.text(kExtendLimit);
    case OrdersError::network:
        return l10n.text(words::errorNetwork);
    case OrdersError::generic:
        return l10n.text(words::errorUnexpected);
    }
    return {};
}

QString typeDetail(const AppL10n& l10n, const Order& order)
{
    // The name comes from the raw type code, while the table label depends on the parsed type. A
    // table order without a label keeps the type name alone.
    QString text = typeLabel(l10n.localeName(), order.typeCode);
    if (order.type == OrderType::table && order.tableLabel)
        text += QStringLiteral(" — ") + l10n.text(words::tablePrefix) + *order.tableLabel;
    return text;
}

QString orderHeading(const AppL10n& l10n, const Order& order, bool withTotal)
{
    // The table is a last resort, used when the order has neither a customer nor a guest name: a
    // table order with label 7 and a guest name shows the name, and without any name it shows
    // "Table 7".
    std::optional<QString> who = order.customerName ? order.customerName : order.guestName;
    if (!who && order.type == OrderType::table && order.tableLabel)
        who = l10n.text(words::tablePrefix) + *order.tableLabel;
    // A total left out by `withTotal` travels as nullopt and not as 0, because the other form
    // prints any total it is given, zero included.
    return orderHeading(l10n, order.number, who, withTotal ? std::optional(order.totalMinor) : std::nullopt);
}

QString orderHeading(const AppL10n& l10n, const QString& number, const std::optional<QString>& who,
                     std::optional<qint64> totalMinor)
{
    QString text = l10n.text(kHeadingOrder) + ltrIsolate(u'#' + number);
    // A name made only of spaces is dropped together with its separator, which would otherwise be
    // followed by nothing. The name is isolated because it may run in the other direction than the
    // text around it.
    if (who && !who->trimmed().isEmpty())
        text += QStringLiteral(" · ") + isolate(who->trimmed());
    if (totalMinor)
        text += QStringLiteral(" · ") + money(l10n.localeName(), *totalMinor);
    return text;
}

QString orderDialogTitle(const QString& title, const QString& heading)
{
    return heading.isEmpty() ? title : title + u'\n' + heading;
}

QString driverLineText(const AppL10n& l10n, const Order& order)
{
    // An order without a driver record reads the same as one whose search is running.
    if (!order.driver)
        return l10n.text(kSearching);
    const OrderDriver& driver = *order.driver;
    // The restaurant's own driver is handled first, because the statuses mean something else here:
    // searching or noDriver does not speak of a search but only says that the restaurant delivers
    // by itself. The remaining statuses show the driver's name when there is one.
    if (driver.own()) {
        if (driver.status == DriverStatus::pickedUp)
            return l10n.text(kOwnOnTheWay);
        if (driver.status == DriverStatus::searching || driver.status == DriverStatus::noDriver)
            return l10n.text(kOwnDelivery);
        return driver.name ? l10n.text(kRestaurantDriver) + QStringLiteral(": ") + *driver.name
                           : l10n.text(kRestaurantDriver);
    }
    if (driver.status == DriverStatus::searching)
        return l10n.text(kSearching);
    if (driver.status == DriverStatus::noDriver) {
        // A missing count says only that no driver was found. With a count, 0 reads as nobody
        // nearby and 2 as still searching.
        if (!driver.onlineDrivers)
            return l10n.text(kNoDriverFound);
        return l10n.text(*driver.onlineDrivers < 1 ? kNoneNearby : kStillSearching);
    }
    return l10n.text(kDriver) + QStringLiteral(": ") +
           driver.name.value_or(l10n.text(order_detail_texts::platformDriver));
}

QString noDriverText(const AppL10n& l10n, const Order& order)
{
    // Looks only at the count of online drivers and not at the driver's status, so the caller
    // decides when the banner applies. Without a count the wording differs from the one in
    // driverLineText().
    if (!order.driver || !order.driver->onlineDrivers)
        return l10n.text(kNoDriverAvailable);
    return l10n.text(*order.driver->onlineDrivers < 1 ? kNoneNearby : kStillSearching);
}

bool needsDriverRetry(const Order& order)
{
    // The driver record is tested before it is read, so the order of these conditions matters. A
    // ready delivery with status noDriver passes; the same order with the restaurant's own driver,
    // or one that is still only placed, does not.
    return order.type == OrderType::delivery && order.driver && !order.driver->own() &&
           order.driver->status == DriverStatus::noDriver &&
           (order.status == OrderStatus::accepted || order.status == OrderStatus::ready);
}

} // namespace velmora
