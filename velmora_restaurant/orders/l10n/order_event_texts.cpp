/*
 * Turns order events and newly arrived orders into sentences for banners and desktop
 * notifications. eventText() picks the sentence by the kind of event and fills in the order
 * number; a missed order with a fine goes on to fineEventText(), and a missing driver to
 * noDriverText(). eventNotice() decides which events deserve a notification, adds a title and
 * takes its body from eventText(), so banner and notification share one wording. The language
 * comes in as an argument with each call and no state is kept.
 */
#include "velmora_restaurant/orders/l10n/order_event_texts.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/text_table.h"

#include <QStringList>

namespace velmora {

namespace {

constexpr UiText kScheduledSoon{u"الطلب رقم {n}: اقترب موعد الاستلام المجدول",
                                u"Commande n° {n} : l'heure planifiée approche",
                                u"Order {n}: the scheduled time is near"};
constexpr UiText kCancelled{u"ألغى الزبون الطلب رقم {n}", u"Le client a annulé la commande n° {n}",
                            u"The customer cancelled order #{n}"};
constexpr UiText kNoResponse{u"أُلغي الطلب رقم {n} لأنك لم ترد في الوقت المحدد",
                             u"La commande n° {n} a été annulée faute de réponse dans le délai",
                             u"Order #{n} was cancelled because you did not respond in time"};
constexpr UiText kLateEvent{u"الطلب رقم {n} تأخر عن موعد جاهزيته",
                            u"La commande n° {n} est en retard sur son heure prévue",
                            u"Order #{n} is past its ready time"};
constexpr UiText kNoDriverSearching{u"الطلب رقم {n}: لم يقبله سائق بعد، ما زلنا نبحث",
                                    u"Commande n° {n} : aucun livreur ne l'a encore acceptée, nous cherchons toujours",
                                    u"Order #{n}: no driver has accepted yet, still searching"};
constexpr UiText kNoDriverNearby{u"الطلب رقم {n}: لا يوجد سائق متصل قريب",
                                 u"Commande n° {n} : aucun livreur connecté à proximité",
                                 u"Order #{n}: no connected driver nearby"};
constexpr UiText kNoDriver{u"الطلب رقم {n}: لا يوجد سائق متاح", u"Commande n° {n} : aucun livreur disponible",
                           u"Order #{n}: no driver available"};
constexpr UiText kOwnDeliveryAsk{
    u"لم نجد سائقاً للطلب {n}. هل يمكنك توصيله بسائقك الخاص؟",
    u"Aucun livreur pour la commande {n}. Pouvez-vous la livrer avec votre propre livreur ?",
    u"We found no driver for order {n}. Can you deliver it with your own driver?"};
constexpr UiText kReturned{
    u"الطلب رقم {n}: الزبون كان غائباً، والإدارة قرّرت إرجاعه إليكم. سيعيده السائق.",
    u"Commande n° {n} : client absent, l’administration a décidé de vous la rendre. Le livreur la rapporte.",
    u"Order {n}: the customer was absent; management decided to return it to you. The driver will bring it back."};

// The two fine sentences take the same placeholders, {n} and {amount}, so fineEventText() can fill
// either one from the same values.
constexpr UiText kFine{u"فاتك الطلب {n}، غرامة {amount}", u"Commande {n} manquée, amende {amount}",
                       u"You missed order {n}, fine {amount}"};
constexpr UiText kFineWaived{
    u"فاتك الطلب {n}. غرامة عدم الرد: {amount} (معفاة خلال فترة الإطلاق)",
    u"Commande {n} manquée. Amende pour non-réponse : {amount} (exonérée pendant le lancement)",
    u"You missed order {n}. No-response fine: {amount} (waived during the launch period)"};

constexpr UiText kNewOrderLine{u"طلب رقم {n}", u"Commande n° {n}", u"Order #{n}"};

constexpr UiText kMissedTitle{u"فاتك الطلب {n}", u"Commande {n} manquée", u"You missed order {n}"};
constexpr UiText kOwnDeliveryTitle{u"طلب بلا سائق", u"Commande sans livreur", u"Order without a driver"};
constexpr UiText kReturnedTitle{u"طلب مرتجع إليكم", u"Commande retournée", u"Order returned to you"};

// Separates an unknown number of online drivers from a known zero: no driver record or no count
// gives the general sentence, 0 says that nobody is connected nearby, and 3 says that the search
// goes on. The reference returned stays valid because it names a constant of this namespace, not a
// local.
const UiText& noDriverText(const Order& order)
{
    if (order.driver && order.driver->onlineDrivers) {
        return *order.driver->onlineDrivers == 0 ? kNoDriverNearby : kNoDriverSearching;
    }
    return kNoDriver;
}

} // namespace

QString OrderEventTexts::fineEventText(QStringView language, const QString& number, const QString& amount,
                                       qint64 amountMinor)
{
    // The number alone chooses the sentence, zero meaning the waived one. The amount printed is
    // the caller's string, so both arguments have to describe the same fine.
    const UiText& text = amountMinor != 0 ? kFine : kFineWaived;
    return text.fill(language, {{QStringLiteral("n"), number}, {QStringLiteral("amount"), amount}});
}

QString OrderEventTexts::eventText(QStringView language, const AlertEvent& event, bool isolateNumber)
{
    // The number is isolated once, here, before it reaches any sentence. fineEventText() inserts
    // it as given, so a caller who goes there directly has to isolate it first if it is meant for
    // a banner.
    const QString number = isolateNumber ? ltrIsolate(event.order.number) : event.order.number;
    const QHash<QString, QString> values{{QStringLiteral("n"), number}};
    // There is no default branch, so a compiler that checks switches over enums can point out a
    // kind added later without a sentence. The empty text after the switch is for values outside
    // the cases.
    switch (event.kind) {
    case AlertEventKind::orderScheduledSoon:
        return kScheduledSoon.fill(language, values);
    case AlertEventKind::orderCancelled:
        return kCancelled.fill(language, values);
    case AlertEventKind::orderNoResponse:
        // Tests whether a fine is given, not whether it is above zero. A fine of 0 still gives the
        // missed-order sentence in its waived form; only an event without a fine says that the
        // order was cancelled for want of an answer.
        if (event.fineMinor)
            return fineEventText(language, number, money(language, *event.fineMinor), *event.fineMinor);
        return kNoResponse.fill(language, values);
    case AlertEventKind::orderLate:
        return kLateEvent.fill(language, values);
    case AlertEventKind::noDriver:
        return noDriverText(event.order).fill(language, values);
    case AlertEventKind::ownDeliveryAsk:
        return kOwnDeliveryAsk.fill(language, values);
    case AlertEventKind::orderReturned:
        return kReturned.fill(language, values);
    }
    return {};
}

QString OrderEventTexts::newOrderTitle(QStringView language)
{
    return words::newOrder.pick(language);
}

QString OrderEventTexts::newOrderBody(QStringView language, const QList<Order>& orders)
{
    // An empty list of orders gives an empty body. The numbers go in plain, as in the other
    // notifications.
    QStringList lines;
    for (const Order& order : orders)
        lines << kNewOrderLine.fill(language, {{QStringLiteral("n"), order.number}});
    return lines.join(listSep(language));
}

std::optional<OrderEventTexts::Notice> OrderEventTexts::eventNotice(QStringView language, const AlertEvent& event)
{
    const QHash<QString, QString> values{{QStringLiteral("n"), event.order.number}};
    switch (event.kind) {
    case AlertEventKind::orderNoResponse:
        // Without a fine the event stays a banner sentence only. A fine of 0 passes this test and
        // is announced as waived.
        if (!event.fineMinor)
            return std::nullopt;
        // The false leaves out the isolates around the number, which keeps the body plain like the
        // title filled from `values`.
        return Notice{kMissedTitle.fill(language, values), eventText(language, event, false)};
    case AlertEventKind::ownDeliveryAsk:
        return Notice{kOwnDeliveryTitle.pick(language), eventText(language, event, false)};
    case AlertEventKind::orderReturned:
        return Notice{kReturnedTitle.pick(language), eventText(language, event, false)};
    // Kinds added later stay without a notification until they get a case of their own above, even
    // if eventText() already has a sentence for them.
    default:
        return std::nullopt;
    }
}

} // namespace velmora
