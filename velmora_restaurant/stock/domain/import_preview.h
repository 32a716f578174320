#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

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
