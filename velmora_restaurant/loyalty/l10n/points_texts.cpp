/*
 * Turns the points screen's data into words: amounts, times, history entries and error codes each
 * have a function that picks or fills a text in the asked language. Codes are looked up in a
 * table, entry kinds go through a switch, and both end in a general text when nothing fits.
 * Figures, dates and references are wrapped in left-to-right isolates, so they keep their order
 * inside an Arabic line. A second table lists the texts by name for checking.
 */
#include "velmora_restaurant/loyalty/l10n/points_texts.h"

#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/display_text.h"

#include <iterator>

namespace velmora {

namespace points_texts {

namespace {

// The refusals from here to withdrawalPending stay private to this source: the screen reaches them
// by code through pointsErrorText. They stand before the two tables because both name them.
constexpr UiText insufficientBalance{u"الرصيد غير كافٍ لهذه العملية.", u"Solde insuffisant pour cette opération.",
                                     u"Insufficient balance for this operation."};
constexpr UiText recipientNotFound{u"لا يوجد حساب نشط بهذا الرقم.", u"Aucun compte actif avec ce numéro.",
                                   u"No active account with this number."};
constexpr UiText notApproved{u"المؤسسة غير معتمدة أو غير نشطة.", u"Établissement non approuvé ou inactif.",
                             u"The business is not approved or not active."};
constexpr UiText withdrawalDisabled{u"السحب النقدي غير مفتوح لحسابك.",
                                    u"Le retrait en espèces n’est pas ouvert pour votre compte.",
                                    u"Cash withdrawal is not open for your account."};
// Speaks of the withdrawal limit, whereas aboveMaximum speaks of credited points.
constexpr UiText withdrawalLimit{u"المبلغ يتجاوز الحد المسموح بسحبه.",
                                 u"Le montant dépasse la limite de retrait autorisée.",
                                 u"The amount exceeds the allowed withdrawal limit."};
constexpr UiText withdrawalPending{u"لديك طلب سحب قيد الانتظار.", u"Vous avez déjà une demande de retrait en attente.",
                                   u"You already have a pending withdrawal request."};

} // namespace

// The platform's codes of a refused action.
const KeyedText errors[] = {
    {u"NETWORK", words::errorNetwork},
    {u"INSUFFICIENT_BALANCE", insufficientBalance},
    {u"RECIPIENT_NOT_FOUND", recipientNotFound},
    {u"INVALID_PHONE", badPhone},
    {u"ORGANIZATION_NOT_APPROVED", notApproved},
    {u"ORGANIZATION_NOT_ACTIVE", notApproved},
    {u"WITHDRAWAL_DISABLED", withdrawalDisabled},
    {u"WITHDRAWAL_LIMIT", withdrawalLimit},
    {u"WITHDRAWAL_PENDING", withdrawalPending},
    {u"VALIDATION", badAmount},
    {u"PLAN_FEATURE_LOCKED", words::errorPlanLocked},
};

// A text added to the header or to the private refusals needs a row here too, keyed by the
// constant's own name, or the check passes over it. The header's extern declaration is what gives
// this const array external linkage; `errors` has none and stays local.
const KeyedText all[] = {
    {u"loadFailed", loadFailed},
    {u"credited", credited},
    {u"pending", pending},
    {u"pendingQuestion", pendingQuestion},
    {u"fractionNote", fractionNote},
    {u"convert", convert},
    {u"convertNote", convertNote},
    {u"gift", gift},
    {u"giftNote", giftNote},
    {u"withdrawalTitle", withdrawalTitle},
    {u"withdrawalOpen", withdrawalOpen},
    {u"noLimit", noLimit},
    {u"withdraw", withdraw},
    {u"requestsHeading", requestsHeading},
    {u"statusPaid", statusPaid},
    {u"statusRejected", statusRejected},
    {u"statusAwaiting", statusAwaiting},
    {u"historyHeading", historyHeading},
    {u"historyEmpty", historyEmpty},
    {u"pendingBody", pendingBody},
    {u"entryRedeem", entryRedeem},
    {u"entryGift", entryGift},
    {u"entryPayout", entryPayout},
    {u"entryReversal", entryReversal},
    {u"entryCompensation", entryCompensation},
    {u"entryOther", entryOther},
    {u"serviceOrder", serviceOrder},
    {u"serviceDelivery", serviceDelivery},
    {u"serviceTrip", serviceTrip},
    {u"serviceStay", serviceStay},
    {u"serviceUnknown", serviceUnknown},
    {u"titleRedeem", titleRedeem},
    {u"titleGift", titleGift},
    {u"titleWithdraw", titleWithdraw},
    {u"phoneField", phoneField},
    {u"amountField", amountField},
    {u"continueStep", continueStep},
    {u"confirmSend", confirmSend},
    {u"badAmount", badAmount},
    {u"aboveMaximum", aboveMaximum},
    {u"badPhone", badPhone},
    {u"doneRedeem", doneRedeem},
    {u"doneGift", doneGift},
    {u"doneWithdraw", doneWithdraw},
    {u"ptsValue", ptsValue},
    {u"ptsCustomers", ptsCustomers},
    {u"ptsEntryEarned", ptsEntryEarned},
    {u"ptsWithdrawLimit", ptsWithdrawLimit},
    {u"ptsRedeemConfirm", ptsRedeemConfirm},
    {u"ptsGiftConfirm", ptsGiftConfirm},
    {u"ptsWithdrawConfirm", ptsWithdrawConfirm},
    {u"insufficientBalance", insufficientBalance},
    {u"recipientNotFound", recipientNotFound},
    {u"notApproved", notApproved},
    {u"withdrawalDisabled", withdrawalDisabled},
    {u"withdrawalLimit", withdrawalLimit},
    {u"withdrawalPending", withdrawalPending},
};
// Taken from the array itself, so a new row is counted without touching this line.
const qsizetype allCount = qsizetype(std::size(all));

} // namespace points_texts

namespace points_page {

QString pointsText(QStringView languageCode, qint64 amountMinor)
{
    // Only the figure is isolated, not the unit, so the Arabic unit follows the direction of its
    // line. The result carries its unit and can serve as the {amount} of the confirmation texts.
    return points_texts::ptsValue.fill(languageCode, {{QStringLiteral("n"), ltrPart(formatDinarAmount(amountMinor))}});
}

QString pointsErrorText(QStringView languageCode, const QString& code)
{
    // Two codes may share a text: ORGANIZATION_NOT_APPROVED and ORGANIZATION_NOT_ACTIVE read the
    // same. INVALID_PHONE and VALIDATION reuse badPhone and badAmount, so a refusal by the
    // platform reads like one by the form.
    if (const UiText* text = findText(points_texts::errors, code))
        return text->pick(languageCode);
    return words::errorUnexpected.pick(languageCode);
}

QString dateText(const QDateTime& time)
{
    // Day and month have no leading zero while hour and minute keep theirs, on a 24-hour clock.
    return localTimeText(time, QStringLiteral("d/M/yyyy HH:mm"));
}

QString entryTitle(QStringView languageCode, const PointsEntry& entry)
{
    using namespace points_texts;
    // There is no default label, so a compiler can warn when a new kind has no case; until it gets
    // one, it takes entryOther like `other` does.
    switch (entry.kind) {
    case PointsEntryKind::earned: {
        // Set before the inner switch, so the pointer is valid for `unknown` and for a value
        // without a case.
        const UiText* service = &serviceUnknown;
        switch (entry.service) {
        case PointsService::order:
            service = &serviceOrder;
            break;
        case PointsService::delivery:
            service = &serviceDelivery;
            break;
        case PointsService::trip:
            service = &serviceTrip;
            break;
        case PointsService::stay:
            service = &serviceStay;
            break;
        case PointsService::unknown:
            break;
        }
        // The service word is picked in the same language as the sentence around it: a trip gives
        // "Points de : course" in French.
        return ptsEntryEarned.fill(languageCode, {{QStringLiteral("service"), service->pick(languageCode)}});
    }
    case PointsEntryKind::redeem:
        return entryRedeem.pick(languageCode);
    case PointsEntryKind::gift:
        return entryGift.pick(languageCode);
    case PointsEntryKind::payout:
        return entryPayout.pick(languageCode);
    case PointsEntryKind::reversal:
        return entryReversal.pick(languageCode);
    case PointsEntryKind::compensation:
        return entryCompensation.pick(languageCode);
    case PointsEntryKind::other:
        break;
    }
    return entryOther.pick(languageCode);
}

QString referenceSuffix(const PointsEntry& entry)
{
    // The number wins when both references are set: 1042 gives " · #1042" whatever the short
    // reference is. The test is for presence, so a number 0 would still show as "#0". The "#" sits
    // inside the isolate to stay in front of its digits in Arabic.
    if (entry.refNumber)
        return QStringLiteral(" · ") + ltrIsolate(QStringLiteral("#") + QString::number(*entry.refNumber));
    if (entry.shortReference)
        return QStringLiteral(" · ") + ltrIsolate(QStringLiteral("#") + *entry.shortReference);
    // The separator belongs to the suffix, so a title without a reference is not left with a
    // dangling dot.
    return {};
}

} // namespace points_page

} // namespace velmora
