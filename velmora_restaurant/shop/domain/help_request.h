#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// One request for help sent to the restaurant's agent (or to the platform's administration).
struct HelpRequest
{
    static constexpr QStringView openStatus = u"OPEN";
    static constexpr QStringView otherTopic = u"OTHER";

    QString id;
    QString topic{otherTopic.toString()};
    QString message;
    // "OPEN" while it waits; any other status counts as handled.
    QString status{openStatus.toString()};
    std::optional<QString> response;
    std::optional<QDateTime> createdAt;

    bool isOpen() const { return status == openStatus; }

    // The topics offered, in their order.
    static const QStringList& topics();

    // "id" must be a text; every other member a text or null (JsonReadError otherwise). A
    // "createdAt" that does not read as a time gives none.
    static HelpRequest fromJson(const QJsonObject& json);
};

} // namespace velmora
