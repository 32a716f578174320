/*
 * Declares the wording of the points screen and the functions that fill it with data. A history
 * line is built from entryTitle followed by referenceSuffix, with dateText for its time, while an
 * amount goes through pointsText before it enters a sentence as {amount}. Each text gives Arabic,
 * French and English by position, and a placeholder must be spelled the same in all three. The
 * constants are inline, but the table of all texts is defined in one source and has to be extended
 * with each new text.
 */
#pragma once

#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/loyalty/domain/points_entry.h"

#include <QString>
#include <QStringView>

namespace velmora {

namespace points_texts {

// The points screen.
inline constexpr UiText loadFailed{u"تعذّر تحميل النقاط.", u"Impossible de charger les points.",
                                   u"Could not load points."};
// Names the points that can be used, the creditedMinor of the summary.
inline constexpr UiText credited{u"النقاط المحتسبة", u"Points acquis", u"Credited points"};
// Names the summary's pendingMinor, which cannot be spent until the platform has its commission;
// pendingBody explains the wait.
inline constexpr UiText pending{u"النقاط المعلّقة", u"Points en attente", u"Pending points"};
inline constexpr UiText pendingQuestion{u"ما معنى المعلّق؟", u"Que veut dire « en attente » ?",
                                        u"What does “pending” mean?"};
// For example, 10% of a 25-dinar commission is 2.5 points, shown as "2,50 pts"; another half point
// makes it "3 pts".
inline constexpr UiText fractionNote{
    u"الكسر الأقل من نقطة يُحفظ ويظهر كما هو، ويكتمل مع النقاط التالية.",
    u"La fraction inférieure à un point est conservée et affichée telle quelle ; elle se complète avec les points "
    u"suivants.",
    u"A fraction below one point is kept and shown as is; it completes with later points."};
inline constexpr UiText convert{u"حوّلها لرصيد العمولات", u"Convertir en solde de commissions",
                                u"Convert to commission balance"};
// Debt comes first: 300 points converted against a debt of 120 dinars clear it and leave 180 on
// the balance.
inline constexpr UiText convertNote{
    u"تُضاف النقاط المحتسبة إلى رصيد عمولاتك، وتسدّد ما عليك من دين إن وُجد.",
    u"Les points acquis sont ajoutés à votre solde de commissions et remboursent d’abord votre dette éventuelle.",
    u"Credited points are added to your commission balance and pay off any debt first."};
inline constexpr UiText gift{u"أهدِ زبوناً", u"Offrir à un client", u"Gift a customer"};
// Tells that the gift arrives at once; that it cannot be undone is said in ptsGiftConfirm, just
// before sending.
inline constexpr UiText giftNote{u"يصل الزبون رصيد مكافآت من نقاطك فوراً.",
                                 u"Le client reçoit aussitôt un solde de récompenses depuis vos points.",
                                 u"The customer instantly receives a rewards balance from your points."};
inline constexpr UiText withdrawalTitle{u"السحب النقدي", u"Retrait en espèces", u"Cash withdrawal"};
// The counterpart of the refusal for WITHDRAWAL_DISABLED, true only while the status has `enabled`
// set.
inline constexpr UiText withdrawalOpen{u"السحب النقدي مفتوح لحسابك.",
                                       u"Le retrait en espèces est ouvert pour votre compte.",
                                       u"Cash withdrawal is open for your account."};
// Words for an absent remainingLimitMinor. A limit of 0 is a figure like any other and belongs in
// ptsWithdrawLimit.
inline constexpr UiText noLimit{u"بلا حد.", u"Sans limite.", u"No limit."};
inline constexpr UiText withdraw{u"اطلب سحباً نقدياً", u"Demander un retrait", u"Request a cash withdrawal"};
inline constexpr UiText requestsHeading{u"طلبات السحب", u"Demandes de retrait", u"Withdrawal requests"};
inline constexpr UiText statusPaid{u"مدفوع", u"Payé", u"Paid"};
inline constexpr UiText statusRejected{u"مرفوض", u"Refusé", u"Rejected"};
// Fits every request that is neither paid nor rejected, so a status word the app has not met still
// has a label.
inline constexpr UiText statusAwaiting{u"بانتظار المالية", u"En attente de la finance", u"Awaiting finance"};
inline constexpr UiText historyHeading{u"سجل العمليات", u"Historique des opérations", u"Transaction history"};
inline constexpr UiText historyEmpty{
    u"لا عمليات بعد. تظهر هنا النقاط التي تكسبها وما تحوّله أو تُهديه.",
    u"Aucune opération pour l’instant. Les points gagnés et ce que vous convertissez ou offrez apparaîtront ici.",
    u"No transactions yet. Points you earn and what you convert or gift will appear here."};
// Answers pendingQuestion with the whole rule: a commission of 150 dinars earns 15 points, pending
// until that commission is received. An order at the restaurant itself has no commission, and 10%
// of nothing is nothing. The rate and the worth of a point are fixed in the sentence, so they must
// change together with rewardExplained of the invite texts.
inline constexpr UiText pendingBody{
    u"تكسب نقاطاً من كل طلب يجلبه زبونك: 10% من عمولة المنصة، ونقطة = 1 دج. تبقى نقاط الطلب «معلّقة» حتى تستلم "
    u"المنصة عمولة ذلك الطلب من المتعامل الذي نفّذه، ثم تصير «محتسبة» فتستطيع استعمالها. لا تضيع النقاط المعلّقة. "
    u"وطلبات زبائنك من مطعمك أنت بلا عمولة، فلا نقاط عليها.",
    u"Vous gagnez des points sur chaque commande d’un client que vous avez amené : 10 % de la commission de la "
    u"plateforme, 1 point = 1 DA. Les points d’une commande restent « en attente » tant que la plateforme n’a pas "
    u"reçu sa commission du professionnel qui l’a réalisée ; ils deviennent alors « acquis » et utilisables. Les "
    u"points en attente ne sont pas perdus. Les commandes de vos propres clients chez vous sont sans commission, donc "
    u"sans points.",
    u"You earn points on every order from a customer you brought: 10% of the platform’s commission, 1 point = 1 DZD. "
    u"An order’s points stay “pending” until the platform receives its commission for that order from the business "
    u"that fulfilled it; they then become “credited” and usable. Pending points are never lost. Orders from your own "
    u"customers at your place carry no commission, so no points."};

// History titles.
inline constexpr UiText entryRedeem{u"تحويل لرصيد العمولات", u"Conversion en solde de commissions",
                                    u"Converted to commission balance"};
inline constexpr UiText entryGift{u"هدية لزبون", u"Cadeau à un client", u"Gift to a customer"};
inline constexpr UiText entryPayout{u"سحب نقدي", u"Retrait en espèces", u"Cash withdrawal"};
inline constexpr UiText entryReversal{u"تصحيح (قيد عكسي)", u"Correction (écriture inverse)", u"Correction (reversal)"};
// Also a gift, but one that makes up for an order whose customer was absent, so the history keeps
// it apart from entryGift.
inline constexpr UiText entryCompensation{u"هدية تعويض: طلب غاب زبونه", u"Cadeau de compensation : client absent",
                                          u"Compensation gift: absent customer"};
// The general title entryTitle falls back on for a kind without a text of its own.
inline constexpr UiText entryOther{u"عملية", u"Opération", u"Transaction"};
// The service words begin in lower case in French and English because they end the sentence of
// ptsEntryEarned, as in "Points from: food order"; they are not meant as labels of their own.
inline constexpr UiText serviceOrder{u"طلب طعام", u"commande de repas", u"food order"};
inline constexpr UiText serviceDelivery{u"توصيل طلب", u"livraison de commande", u"order delivery"};
inline constexpr UiText serviceTrip{u"رحلة", u"course", u"trip"};
inline constexpr UiText serviceStay{u"حجز إقامة", u"réservation de séjour", u"stay booking"};
// Keeps the earned line whole when the service is not recognised: "Points from: service".
inline constexpr UiText serviceUnknown{u"خدمة", u"service", u"service"};

// The action dialog.
inline constexpr UiText titleRedeem{u"تحويل النقاط لرصيد العمولات", u"Convertir les points en solde de commissions",
                                    u"Convert points to commission balance"};
inline constexpr UiText titleGift{u"إهداء نقاط لزبون", u"Offrir des points à un client", u"Gift points to a customer"};
// Same words as `withdraw`, so the dialog is titled like the action that leads to it; a change to
// one should be made to both.
inline constexpr UiText titleWithdraw{u"اطلب سحباً نقدياً", u"Demander un retrait", u"Request a cash withdrawal"};
inline constexpr UiText phoneField{u"رقم هاتف الزبون", u"Téléphone du client", u"Customer phone"};
// The unit in the label matters: the user types points, not minor units, so 2,5 stands for 250.
inline constexpr UiText amountField{u"المبلغ (نقطة)", u"Montant (points)", u"Amount (points)"};
inline constexpr UiText continueStep{u"متابعة", u"Continuer", u"Continue"};
// Differs from continueStep because this one sends the action, while that one only leads on.
inline constexpr UiText confirmSend{u"تأكيد الإرسال", u"Confirmer l’envoi", u"Confirm and send"};
// Shown for more than zero or less: by the form's rule "2,555" is refused too, for its third
// decimal. The platform's VALIDATION code gives the same sentence.
inline constexpr UiText badAmount{u"أدخل مبلغاً صحيحاً أكبر من صفر.", u"Saisissez un montant valide supérieur à zéro.",
                                  u"Enter a valid amount above zero."};
// An amount equal to the maximum passes: with 300 minor units available, 3 is accepted and 3,01 is
// not.
inline constexpr UiText aboveMaximum{u"المبلغ أكبر من نقاطك المحتسبة.", u"Le montant dépasse vos points acquis.",
                                     u"The amount is more than your credited points."};
// Concerns gifts alone, the one action with a phone. The form's own check and the platform's
// INVALID_PHONE share it.
inline constexpr UiText badPhone{u"أدخل رقم هاتف صحيحاً.", u"Saisissez un numéro de téléphone valide.",
                                 u"Enter a valid phone number."};
inline constexpr UiText doneRedeem{u"تم تحويل النقاط لرصيد العمولات", u"Points convertis en solde de commissions",
                                   u"Points converted to commission balance"};
inline constexpr UiText doneGift{u"أُرسلت الهدية", u"Cadeau envoyé", u"Gift sent"};
// Says that the request was sent, not that money was paid: finance still has to handle it.
inline constexpr UiText doneWithdraw{u"أُرسل طلب السحب إلى المالية", u"Demande de retrait envoyée à la finance",
                                     u"Withdrawal request sent to finance"};

// The texts with values in them: {amount} is a pointsText(), {phone} an isolated phone number,
// {total}, {active} counts and {service} a service word.
// A number of points ("{n}", a pointsText() figure) and their unit, which reads the same after
// every figure.
inline constexpr UiText ptsValue{u"{n} نقطة", u"{n} pts", u"{n} pts"};
// The active customers are part of the total, so 12 and 5 mean 12 in all, of whom 5 are active,
// not 17.
inline constexpr UiText ptsCustomers{u"زبائنك المنسوبون: {total} (نشطون: {active})",
                                     u"Vos clients rattachés : {total} (actifs : {active})",
                                     u"Your attributed customers: {total} (active: {active})"};
// Only earned points get a title with a value in it; the other kinds have fixed ones.
inline constexpr UiText ptsEntryEarned{u"نقاط من {service}", u"Points de : {service}", u"Points from: {service}"};
inline constexpr UiText ptsWithdrawLimit{u"الحد الباقي للسحب: {amount}", u"Limite de retrait restante : {amount}",
                                         u"Remaining withdrawal limit: {amount}"};
// {amount} brings its unit along, so the sentence must not add one: 250 reads "2,50 pts will be
// added to your commission balance."
inline constexpr UiText ptsRedeemConfirm{u"ستُحوَّل {amount} إلى رصيد عمولاتك.",
                                         u"{amount} seront ajoutés à votre solde de commissions.",
                                         u"{amount} will be added to your commission balance."};
// The last warning before a step that cannot be taken back, which is why it repeats the number.
// The phone comes isolated so that its digits keep their order in the Arabic sentence.
inline constexpr UiText ptsGiftConfirm{
    u"ستُرسل {amount} إلى الرقم {phone}. يصل الزبون الرصيد فوراً ولا يُسترد.",
    u"{amount} seront envoyés au {phone}. Le client les reçoit aussitôt, sans retour possible.",
    u"{amount} will be sent to {phone}. The customer receives it immediately and it cannot be taken back."};
// Promises a request and no payment, in line with doneWithdraw and statusAwaiting.
inline constexpr UiText ptsWithdrawConfirm{
    u"سيُرسل طلب سحب {amount} إلى المالية، وتعالجه يدوياً.",
    u"Une demande de retrait de {amount} sera envoyée à la finance, qui la traite manuellement.",
    u"A withdrawal request for {amount} will be sent to finance, who process it manually."};

// Every text above by its name, for the check that goes through all of them.
extern const KeyedText all[];
// `all` is declared without a bound, so code that includes this header cannot take its size and
// needs this count to end its loop.
extern const qsizetype allCount;

} // namespace points_texts

namespace points_page {

// An amount of points: the dinar amount form of the minor units in a left-to-right isolate, then
// " pts" (" نقطة" in Arabic): 250 gives "2,50 pts", 300 "3 pts".
QString pointsText(QStringView languageCode, qint64 amountMinor);

// What an action's error code tells the user; "An unexpected error occurred." for any code it does
// not know ("BUSY" included).
QString pointsErrorText(QStringView languageCode, const QString& code);

// The title of a history line: its kind, and for earned points the service that earned them.
QString entryTitle(QStringView languageCode, const PointsEntry& entry);

// " · #{number}" (isolated) after a history line's title: its reference number, else its short
// reference, else nothing.
QString referenceSuffix(const PointsEntry& entry);

// When a history line or a withdrawal request was made: "d/M/yyyy HH:mm" in local time, ASCII
// digits, in a left-to-right isolate ("5/3/2026 07:04").
QString dateText(const QDateTime& time);

} // namespace points_page

} // namespace velmora
