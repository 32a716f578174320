/*
 * Reads the server's preview of an import: a summary of counts and, for each row, its status,
 * codes and field changes. Codes and changed values may come as any JSON type, so they pass
 * through textForm, which turns them into text for display instead of refusing them.
 */
#include "velmora_restaurant/stock/domain/import_preview.h"

#include "velmora_restaurant/stock/domain/stock_json.h"

#include <QJsonDocument>

namespace velmora {

namespace {

// The order of the tests matters: plain text forms first, then true, false and null by name.
// Whatever is left is written as compact JSON, arrays as arrays and the rest as an object.
QString textForm(const QJsonValue& value)
{
    if (const std::optional<QString> text = JsonRecordReader::textOf(value))
        return *text;
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isNull())
        return QStringLiteral("null");
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

QStringList codes(const JsonRecordReader& reader, JsonKey key)
{
    QStringList codes;
    for (const QJsonValue& value : reader.list(key))
        codes.append(textForm(value));
    return codes;
}

} // namespace

ImportChange ImportChange::fromJson(const QJsonValue& json)
{
    // A change that is not an object is kept whole as the field's text, with neither side known.
    if (!json.isObject())
        return {textForm(json), std::nullopt, std::nullopt};
    const QJsonObject change = json.toObject();
    // Tells a missing side from a null one: {"field":"name","from":null,"to":"Flour"} gives an
    // empty "from", while without the "from" key that side is none. Null is tested before
    // textForm, which would write the word "null".
    const auto side = [&change](QLatin1String key) {
        // A null side is a field with no value yet.
        if (!change.contains(key))
            return std::optional<QString>();
        return std::optional(change.value(key).isNull() ? QString() : textForm(change.value(key)));
    };
    return {textForm(change.value(QLatin1String("field"))), side(QLatin1String("from")), side(QLatin1String("to"))};
}

ImportSummary ImportSummary::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("import summary")};
    // The total is checked but not kept; the summary holds only the four counts below.
    reader.checkNumber("total");
    return {reader.integer("created"), reader.integer("updated"), reader.integer("same"), reader.integer("errors")};
}

ImportPlanRow ImportPlanRow::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("import row")};
    ImportPlanRow row;
    row.index = reader.integer("index");
    // A row without a status counts as an error, so it is not taken for one that can be imported.
    row.status = reader.text("status", QStringLiteral("ERROR"));
    row.errors = codes(reader, "errors");
    row.warnings = codes(reader, "warnings");
    row.name = reader.text("name", QString());
    // Changes are read as plain values rather than with readEach, because ImportChange::fromJson
    // also accepts entries that are not objects.
    for (const QJsonValue& value : reader.list("changes"))
        row.changes.append(ImportChange::fromJson(value));
    return row;
}

ImportPreview ImportPreview::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("import preview")};
    ImportPreview preview;
    preview.rows = readEach(reader, "rows", &ImportPlanRow::fromJson);
    preview.summary = ImportSummary::fromJson(nestedObject(reader, "summary"));
    return preview;
}

} // namespace velmora
