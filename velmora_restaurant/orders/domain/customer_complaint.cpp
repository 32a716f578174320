/*
 * Decides whether a customer may still be reported and builds the reason text to send. Codes and
 * label keys come from two parallel switches, in which `other` breaks out to the final return, so
 * a new reason needs a case in both.
 */
#include "velmora_restaurant/orders/domain/customer_complaint.h"

namespace velmora {

QString toCode(ComplaintReason reason)
{
    switch (reason) {
    case ComplaintReason::refusedPayment:
        return QStringLiteral("REFUSED_PAYMENT");
    case ComplaintReason::notReachable:
        return QStringLiteral("NOT_REACHABLE");
    case ComplaintReason::abusive:
        return QStringLiteral("ABUSIVE");
    case ComplaintReason::fakeOrder:
        return QStringLiteral("FAKE_ORDER");
    case ComplaintReason::other:
        break;
    }
    return QStringLiteral("OTHER");
}

QString labelKey(ComplaintReason reason)
{
    switch (reason) {
    case ComplaintReason::refusedPayment:
        return QStringLiteral("r.refusedPayment");
    case ComplaintReason::notReachable:
        return QStringLiteral("r.notReachable");
    case ComplaintReason::abusive:
        return QStringLiteral("r.abusive");
    case ComplaintReason::fakeOrder:
        return QStringLiteral("r.fakeOrder");
    case ComplaintReason::other:
        break;
    }
    return QStringLiteral("r.other");
}

bool canComplainAbout(const std::optional<QDateTime>& completedAt, const QDateTime& now)
{
    if (!completedAt || !completedAt->isValid())
        return false;
    // Negative when the completion lies after `now`, which passes the test below. The window is
    // 172,800,000 ms; at exactly that many the answer is already no.
    const qint64 elapsedMs = completedAt->msecsTo(now);
    return elapsedMs < std::chrono::duration_cast<std::chrono::milliseconds>(kComplaintWindow).count();
}

std::optional<QString> complaintReasonText(ComplaintReason reason, QStringView note)
{
    if (reason != ComplaintReason::other)
        return toCode(reason);
    const QStringView trimmed = note.trimmed();
    // QStringView counts UTF-16 units, so an emoji outside the basic plane counts as two. The
    // prefix is not counted: a note of 280 gives a text of 287.
    if (trimmed.size() < kComplaintNoteMin || trimmed.size() > kComplaintNoteMax)
        return std::nullopt;
    return QStringLiteral("OTHER: ") + trimmed.toString();
}

} // namespace velmora
