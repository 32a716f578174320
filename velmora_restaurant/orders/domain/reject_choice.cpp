/*
 * Builds a valid rejection from the dialog's input and turns it into a request body. Input goes
 * through buildRejectChoice to make, which trims and checks the note before the private
 * constructor stores it.
 */
#include "velmora_restaurant/orders/domain/reject_choice.h"

namespace velmora {

RejectChoice::RejectChoice(RejectReason reason, std::optional<QString> note) : m_reason{reason}, m_note{std::move(note)}
{
}

std::optional<RejectChoice> RejectChoice::make(RejectReason reason, const QString& note)
{
    const QString trimmed = note.trimmed();
    // Length is in UTF-16 units after trimming: 300 characters plus 5 trailing blanks pass, 301
    // without blanks do not.
    if (trimmed.size() > maxNoteLength)
        return std::nullopt;
    return RejectChoice(reason, trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed));
}

QJsonObject RejectChoice::toBody() const
{
    QJsonObject body{{QStringLiteral("reasonCode"), toCode(m_reason)}};
    if (m_note)
        body.insert(QStringLiteral("note"), *m_note);
    return body;
}

std::optional<RejectChoice> buildRejectChoice(std::optional<RejectReason> reason, const QString& note)
{
    if (!reason)
        return std::nullopt;
    return RejectChoice::make(*reason, note);
}

} // namespace velmora
