/*
 * Gathers the wording for choosing who delivers, what a restaurant's own drivers charge, how far
 * delivery reaches and how an order is handed over, plus the messages after loading or saving.
 * Each entry carries Arabic, French and English in that order. The entries can be read directly by
 * name, or walked as name and text pairs through `table()`. Everything is constant and shared, so
 * there is no set-up and no order of calls.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"

#include <span>

namespace velmora {

// The texts of the delivery settings page.
struct DeliverySettingsTexts
{
    static constexpr UiText title{u"إعدادات التوصيل", u"Réglages de livraison", u"Delivery settings"};
    static constexpr UiText intro{u"اختر كيف يصل طلب التوصيل إلى زبائنك.",
                                  u"Choisissez comment la livraison parvient à vos clients.",
                                  u"Choose how delivery orders reach your customers."};
    static constexpr UiText velmora{u"سائقو VELMORA", u"Livreurs VELMORA", u"VELMORA drivers"};
    // This note and `ownNote` state the main difference between the two kinds of drivers: here the
    // zone tariff sets the fee, there the restaurant does. That is why the pricing texts further
    // down speak only of own drivers.
    static constexpr UiText velmoraNote{
        u"يُعرض الطلب على أقرب سائق، ورسوم التوصيل حسب تسعير المنطقة.",
        u"La commande est proposée au livreur le plus proche, frais selon le tarif de la zone.",
        u"The order goes to the nearest driver; the fee follows the zone tariff."};
    static constexpr UiText own{u"سائقي الخاص", u"Mes propres livreurs", u"My own drivers"};
    static constexpr UiText ownNote{u"سائقو مطعمك يوصّلون، وأنت تضع السعر.",
                                    u"Vos livreurs livrent et vous fixez le prix.",
                                    u"Your own drivers deliver and you set the price."};
    static constexpr UiText none{u"بلا توصيل", u"Pas de livraison", u"No delivery"};
    // Choosing no delivery leaves pickup and table orders open, and the note says so to keep it
    // from reading as closing the restaurant.
    static constexpr UiText noneNote{u"استلام من المطعم أو الطاولة فقط.",
                                     u"Retrait au restaurant ou à table seulement.", u"Pickup or table orders only."};
    static constexpr UiText pricingTitle{u"تسعير سائقك الخاص", u"Tarif de vos livreurs", u"Your drivers' pricing"};
    // The two ways to price own drivers: a fixed fee goes with the single amount `fee`, pricing by
    // distance with the pair `base` and `perKm`.
    static constexpr UiText fixed{u"رسم ثابت", u"Frais fixes", u"Fixed fee"};
    static constexpr UiText distance{u"حسب المسافة", u"Selon la distance", u"By distance"};
    // The currency is part of the label and differs by language: "DA" in French, "DZD" in English.
    // The amount labels `base` and `perKm` follow the same forms, so change them together.
    static constexpr UiText fee{u"الرسم (دج)", u"Frais (DA)", u"Fee (DZD)"};
    static constexpr UiText base{u"الأساسي (دج)", u"Base (DA)", u"Base (DZD)"};
    static constexpr UiText perKm{u"لكل كيلومتر (دج)", u"Par kilomètre (DA)", u"Per kilometre (DZD)"};
    static constexpr UiText maxTitle{u"أقصى مسافة للتوصيل", u"Distance maximale de livraison",
                                     u"Maximum delivery distance"};
    // Two rules are promised here: the distance is measured along the road, not in a straight
    // line, and an empty field means the platform's limit applies, not that delivery is unlimited.
    // `maxHint` and `problemMaxDistance` rely on the same meaning of empty.
    static constexpr UiText maxNote{
        u"أبعد من هذه المسافة بالطريق لا يُقبل طلب التوصيل، ولا يظهر مطعمك لزبون هناك. اتركها فارغة لتطبيق حد المنصة.",
        u"Au-delà de cette distance par la route, la livraison est refusée et votre restaurant n’apparaît pas aux "
        u"clients. Laissez vide pour la limite de la plateforme.",
        u"Beyond this road distance, delivery orders are refused and customers there don’t see your restaurant. "
        u"Leave empty for the platform limit."};
    static constexpr UiText maxLabel{u"المسافة (كم)", u"Distance (km)", u"Distance (km)"};
    // Names what applies while no distance is entered, in line with the last sentence of
    // `maxNote`.
    static constexpr UiText maxHint{u"حد المنصة", u"Limite de la plateforme", u"Platform limit"};
    static constexpr UiText handoverTitle{u"طريقة تسليم الطلب للسائق", u"Remise de la commande au livreur",
                                          u"How orders are handed to the driver"};
    static constexpr UiText receiptCode{u"بالوصل والرمز", u"Avec ticket et code", u"With receipt and code"};
    // The driver has two ways to confirm, scanning the QR or typing the code, and both come from
    // the printed receipt. A restaurant without a printer is pointed to `byNumber` instead.
    static constexpr UiText receiptCodeNote{
        u"تطبع الوصل ومعه QR ورمز؛ السائق يمسح الـQR أو يكتب الرمز. هذه هي الطريقة الموصى بها.",
        u"Vous imprimez le ticket avec QR et code ; le livreur scanne le QR ou saisit le code. Méthode recommandée.",
        u"You print the receipt with a QR and code; the driver scans the QR or types the code. Recommended."};
    static constexpr UiText byNumber{u"بالرقم فقط", u"Par numéro seulement", u"By number only"};
    // No code is checked in this method: the restaurant compares the driver's name and order
    // number by eye, and the driver confirms with a tap. The quoted button caption is a copy in
    // each language, so it has to be kept in step with the caption the driver sees.
    static constexpr UiText byNumberNote{
        u"لمن لا طابعة عنده: تسلّم الطلب حين يطلب السائق رقمه، ويضغط هو «استلمت الطلب». يظهر لك اسمه ورقم الطلب "
        u"لتطابقهما.",
        u"Sans imprimante : vous remettez la commande quand le livreur demande son numéro, et il appuie sur « J’ai "
        u"récupéré la commande ». Vous voyez son nom et le numéro pour vérifier.",
        u"For restaurants without a printer: you hand over the order when the driver asks for its number, and the "
        u"driver taps “I picked up the order”. You see the driver’s name and the order number to match them."};
    static constexpr UiText saved{u"تم حفظ إعدادات التوصيل.", u"Réglages de livraison enregistrés.",
                                  u"Delivery settings saved."};
    static constexpr UiText problemLoad{u"تعذّر تحميل إعدادات التوصيل.",
                                        u"Impossible de charger les réglages de livraison.",
                                        u"Could not load delivery settings."};
    // Delivery depends on a known restaurant location, so this message names the step to do first
    // instead of reporting a plain failure.
    static constexpr UiText problemLocation{
        u"حدّد موقع المطعم أولاً قبل تفعيل التوصيل.",
        u"Indiquez d'abord l'emplacement du restaurant avant d'activer la livraison.",
        u"Set the restaurant location before turning delivery on."};
    static constexpr UiText problemAmount{u"أدخل مبلغاً صحيحاً بالدينار.", u"Saisissez un montant valide en dinars.",
                                          u"Enter a valid amount in dinars."};
    // Differs from `problemAmount`: here no pricing has been chosen for own drivers, there an
    // amount was entered that is not valid.
    static constexpr UiText problemPricing{u"اختر تسعيراً لسائقك الخاص.", u"Choisissez un tarif pour vos livreurs.",
                                           u"Choose a price for your own drivers."};
    // By this wording 12.5 is accepted, while 12.55 has too many decimals and 0 or 100.5 lie
    // outside the range. Empty stays valid and is not an error. The limits are literal text in all
    // three languages and need editing together.
    static constexpr UiText problemMaxDistance{
        u"أقصى مسافة للتوصيل: رقم من 0.1 إلى 100 كم (رقم عشري واحد على الأكثر)، أو اتركها فارغة.",
        u"Distance maximale : un nombre de 0.1 à 100 km (une décimale au plus), ou laissez vide.",
        u"Maximum distance: a number from 0.1 to 100 km (one decimal at most), or leave empty."};

    // Has to stay below the texts, because an initializer inside the class can only name members
    // declared before it. The keys are typed by hand and match the member names, so a new or
    // renamed text needs its row changed too; nothing here adds it by itself.
    static constexpr KeyedText rows[] = {
        {u"title", title},
        {u"intro", intro},
        {u"velmora", velmora},
        {u"velmoraNote", velmoraNote},
        {u"own", own},
        {u"ownNote", ownNote},
        {u"none", none},
        {u"noneNote", noneNote},
        {u"pricingTitle", pricingTitle},
        {u"fixed", fixed},
        {u"distance", distance},
        {u"fee", fee},
        {u"base", base},
        {u"perKm", perKm},
        {u"maxTitle", maxTitle},
        {u"maxNote", maxNote},
        {u"maxLabel", maxLabel},
        {u"maxHint", maxHint},
        {u"handoverTitle", handoverTitle},
        {u"receiptCode", receiptCode},
        {u"receiptCodeNote", receiptCodeNote},
        {u"byNumber", byNumber},
        {u"byNumberNote", byNumberNote},
        {u"saved", saved},
        {u"problemLoad", problemLoad},
        {u"problemLocation", problemLocation},
        {u"problemAmount", problemAmount},
        {u"problemPricing", problemPricing},
        {u"problemMaxDistance", problemMaxDistance},
    };
    // Returns a view of the static array, not a copy of it; the view stays valid for the whole run
    // of the program, and its length follows the number of rows.
    static std::span<const KeyedText> table() { return rows; }
};

} // namespace velmora
