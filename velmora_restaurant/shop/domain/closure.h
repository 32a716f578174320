#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// One exceptional closure of the restaurant: its first and last day as "YYYY-MM-DD" texts.
struct Closure
{
    QString from;
    QString to;
    std::optional<QString> reason;

    // "from" and "to" absent or null read as the empty text. Throws JsonReadError when a member is
    // present but not a text.
    static Closure fromJson(const QJsonObject& json);
    // {"from", "to"} and "reason" only when there is a non-empty one.
    QJsonObject toJson() const;

    bool operator==(const Closure&) const = default;
};

} // namespace velmora
