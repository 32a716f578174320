#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>
#include <chrono>
#include <optional>

namespace velmora {

// Why the restaurant reports the customer of a completed delivery, in the order the dialog offers
// them. Every reason but `other` travels as its code; `other` travels as "OTHER: " and a note.
enum class ComplaintReason { refusedPayment, notReachable, abusive, fakeOrder, other };

inline constexpr std::array<ComplaintReason, 5> kComplaintReasons{
    ComplaintReason::refusedPayment, ComplaintReason::notReachable, ComplaintReason::abusive,
    ComplaintReason::fakeOrder, ComplaintReason::other};

// How long after its completion an order's customer may be reported.
inline constexpr std::chrono::hours kComplaintWindow{48};
// The note of `other`, without surrounding white space, is 3 to 280 characters long.
inline constexpr int kComplaintNoteMin = 3;
inline constexpr int kComplaintNoteMax = 280;

// "REFUSED_PAYMENT", "NOT_REACHABLE", "ABUSIVE", "FAKE_ORDER"; "OTHER" for `other`.
QString toCode(ComplaintReason reason);
// The key of the reason's label among the complaint texts: "r." and the reason's name.
QString labelKey(ComplaintReason reason);

// Whether the customer may still be reported at `now`: never without a completion time; else less
// than 48 hours after it (a completion time in the future counts as within the window).
bool canComplainAbout(const std::optional<QDateTime>& completedAt, const QDateTime& now);

// The text sent as the complaint's "reason", or none while the choice cannot be sent: the code of
// every reason but `other`; for `other`, "OTHER: " and the trimmed note when it is 3 to 280
// characters long.
std::optional<QString> complaintReasonText(ComplaintReason reason, QStringView note);

} // namespace velmora
