/*
 * Reads the platform's invite answers into InviteInfo and InviteStats, failing the whole record on
 * the first member of the wrong shape. Both parsers work through a JsonRecordReader, with two
 * local helpers for language maps and for strict whole numbers.
 */
#include "velmora_restaurant/loyalty/domain/invite_info.h"

#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/json/json_record_reader.h"

#include <cmath>

namespace velmora {

namespace {

// An object whose every value is a text, by language code.
WelcomeTexts textsOf(const JsonRecordReader& reader, JsonKey key)
{
    const QJsonValue value = reader.value(key);
    if (!value.isObject())
        reader.fail(key, "an object of texts");
    WelcomeTexts texts;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // One value that is no text, as in {"ar": "...", "fr": null}, rejects the whole map; no
        // language is dropped silently.
        if (!it.value().isString())
            reader.fail(key, "an object of texts");
        texts.insert(it.key(), it.value().toString());
    }
    return texts;
}

// Stricter than the reward amount, which is truncated: 3.0 is read as 3, but 3.5 fails. A negative
// whole number passes.
qint64 wholeNumber(const JsonRecordReader& reader, JsonKey key)
{
    const QJsonValue value = reader.value(key);
    if (!value.isDouble() || std::trunc(value.toDouble()) != value.toDouble())
        reader.fail(key, "a whole number");
    return JsonRecordReader::truncated(value);
}

} // namespace

InviteInfo InviteInfo::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader(json, QStringLiteral("invite info"));
    InviteInfo info;
    info.code = reader.requiredText("code");
    info.link = reader.requiredText("url");
    info.displayAddress = reader.requiredText("displayUrl");
    // Left unset when there is no message, while {} gives a set but empty map; callers tell the
    // two apart.
    if (reader.has("welcomeMessage"))
        info.welcomeMessage = textsOf(reader, "welcomeMessage");
    info.welcomeDefaults = textsOf(reader, "welcomeDefaults");
    if (const std::optional<QJsonObject> reward = reader.objectOrNone("reward"))
        info.rewardMinor = JsonRecordReader(*reward, QStringLiteral("invite reward")).integer("amountMinor", 0);
    return info;
}

InviteStats InviteStats::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader(json, QStringLiteral("invite stats"));
    // The values fill the members by position, so this order must follow the declaration in
    // InviteStats.
    return InviteStats{wholeNumber(reader, "scanned"), wholeNumber(reader, "registered"),
                       wholeNumber(reader, "ordered")};
}

} // namespace velmora
