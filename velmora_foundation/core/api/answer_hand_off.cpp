#include "velmora_foundation/core/api/answer_hand_off.h"

#include "velmora_foundation/core/api/api_client.h"

#include <utility>

namespace velmora {

AnswerHandOff::AnswerHandOff(std::chrono::milliseconds keep, QObject* parent) : QObject{parent}, m_keep{keep} {}

AnswerHandOff& AnswerHandOff::of(ApiClient& client)
{
    // Held by the client itself, so the API classes that share a client share its hand-off without
    // knowing each other.
    if (auto* existing = client.findChild<AnswerHandOff*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new AnswerHandOff(defaultKeep, &client);
}

void AnswerHandOff::give(const QString& path, QJsonValue answer)
{
    m_given.insert(path, Given{std::move(answer), QDeadlineTimer(m_keep)});
}

std::optional<QJsonValue> AnswerHandOff::take(const QString& path)
{
    const auto found = m_given.find(path);
    if (found == m_given.end())
        return std::nullopt;
    Given given = std::move(found.value());
    m_given.erase(found);
    if (given.freshUntil.hasExpired())
        return std::nullopt;
    return std::move(given.answer);
}

} // namespace velmora
