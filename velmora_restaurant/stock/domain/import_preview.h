#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// How many rows of an import create, update, change nothing, or cannot be taken.
struct ImportSummary
{
    qint64 created{0};
    qint64 updated{0};
    qint64 same{0};
    qint64 errors{0};

    // "total" must be a number or null; it is not kept.
    static ImportSummary fromJson(const QJsonObject& json);

    bool operator==(const ImportSummary&) const = default;
};

// One field the server says a row would change on an existing material: a field name alone, or
// the field with its value before and after, each in its text form.
struct ImportChange
{
    QString field;
    std::optional<QString> from;
    std::optional<QString> to;

    static ImportChange fromJson(const QJsonValue& json);

    bool operator==(const ImportChange&) const = default;
};

// The server's verdict on one sent row.
struct ImportPlanRow
{
    // The row's 0-based position among the rows sent.
    qint64 index{0};
    // "NEW", "UPDATE", "SAME" or "ERROR".
    QString status{QStringLiteral("ERROR")};
    // Codes; a value of the list that is not a text is taken in its text form.
    QStringList errors;
    QStringList warnings;
    QString name;
    // What an update would overwrite, so that nothing is overwritten unseen.
    QList<ImportChange> changes;

    static ImportPlanRow fromJson(const QJsonObject& json);

    bool operator==(const ImportPlanRow&) const = default;
};

// What an import would do, row by row.
struct ImportPreview
{
    QList<ImportPlanRow> rows;
    ImportSummary summary;

    static ImportPreview fromJson(const QJsonObject& json);

    bool operator==(const ImportPreview&) const = default;
};

} // namespace velmora
