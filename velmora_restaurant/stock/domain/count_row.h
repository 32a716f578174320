#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// One past stocktake.
struct CountRow
{
    QString id;
    // In local time; none when the server's text is not a time.
    std::optional<QDateTime> at;
    // Materials counted, and those whose count differed from what was expected.
    qint64 lines{0};
    qint64 changed{0};
    std::optional<QString> note;
    // The value of the difference, negative for a loss.
    std::optional<qint64> diffValueMinor;

    static CountRow fromJson(const QJsonObject& json);

    bool operator==(const CountRow&) const = default;
};

} // namespace velmora
