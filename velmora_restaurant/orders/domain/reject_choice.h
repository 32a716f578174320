#pragma once

#include "velmora_restaurant/orders/domain/reject_reason.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// The staff's rejection of an order: a reason and an optional note. Immutable.
class RejectChoice
{
public:
    // The longest note the platform takes, counted after trimming.
    static constexpr int maxNoteLength = 300;

    // A note that is empty after trimming means no note; the note is kept trimmed. None when the
    // trimmed note is longer than maxNoteLength: the caller keeps what was typed and says why.
    static std::optional<RejectChoice> make(RejectReason reason, const QString& note = {});

    RejectReason reason() const { return m_reason; }
    const std::optional<QString>& note() const { return m_note; }

    // The body of POST /orders/{order}/reject: {"reasonCode": code, "note": note}, "note" only when
    // there is one.
    QJsonObject toBody() const;

    bool operator==(const RejectChoice&) const = default;

private:
    RejectChoice(RejectReason reason, std::optional<QString> note);

    RejectReason m_reason;
    std::optional<QString> m_note;
};

// The answer of the reject dialog: none without a reason or with a note too long; see
// RejectChoice::make.
std::optional<RejectChoice> buildRejectChoice(std::optional<RejectReason> reason, const QString& note);

} // namespace velmora
