/*
 * Reads one ticket line from JSON and names the status that follows its current one. Names that
 * arrive as plain text are stored under Arabic, so that later code handles a single form.
 */
#include "velmora_restaurant/kitchen/domain/kitchen_line.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

namespace {

// A name in several languages as an object, or one plain text (the Arabic one); another value by
// its text form.
LocalizedText namesOf(const QJsonValue& value)
{
    if (value.isObject())
        return JsonRecordReader::languageMapOf(value);
    return LocalizedText(QMap<QString, QString>{{QStringLiteral("ar"), JsonRecordReader::looseTextOf(value)}});
}

} // namespace

KitchenLine KitchenLine::fromJson(const QJsonObject& json)
{
    const JsonRecordReader in(json, QStringLiteral("kitchen line"));
    KitchenLine line;
    line.id = in.looseInteger("id");
    line.names = in.languageMap("name");
    line.quantity = in.looseInteger("quantity");
    line.note = in.optionalText("note");
    // A line sent without a station or status counts as a new one for "HOT".
    line.station = in.text("station", QStringLiteral("HOT"));
    line.status = in.text("status", QStringLiteral("NEW"));
    line.isAddition = in.isTrue("isAddition");
    // An object is read as a language map; a plain "Large" becomes {"ar": "Large"}. Without a size
    // the member stays unset, which groupSimilar() keeps apart from every named size.
    const QJsonValue size = in.value("sizeName");
    if (size.isObject())
        line.sizeName = namesOf(size);
    else if (const std::optional<QString> plain = in.optionalText("sizeName"))
        line.sizeName = namesOf(*plain);
    for (const QJsonValue& name : in.list("optionNames"))
        line.optionNames.append(namesOf(name));
    return line;
}

QString KitchenLine::nextStatus() const
{
    // "PREPARING" leads to "DONE", and so does a status this code doesn't know; "DONE" stays as it
    // is.
    return status == u"NEW" ? QStringLiteral("PREPARING") : QStringLiteral("DONE");
}

} // namespace velmora
