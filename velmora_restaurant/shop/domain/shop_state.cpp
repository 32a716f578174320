/*
 * Decodes an operations answer into a fresh ShopState, giving absent members their defaults and
 * handing the pause, busy mode, closures and automatic acceptance to their own types. The decoding
 * moment passes from ShopState::fromJson() to Pause::fromJson(), which needs it as a fallback end.
 * Nothing of an earlier state is carried over.
 */
#include "velmora_restaurant/shop/domain/shop_state.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

Pause Pause::fromJson(const QJsonObject& json, const QDateTime& decodedAt)
{
    const JsonRecordReader reader{json, QStringLiteral("pause")};
    return Pause{reader.time(QStringLiteral("until")).value_or(decodedAt)};
}

Rush Rush::fromJson(const QJsonObject& json)
{
    const JsonRecordReader reader{json, QStringLiteral("busy mode")};
    return Rush{reader.count(QStringLiteral("extraMinutes"))};
}

ShopState ShopState::fromJson(const QJsonObject& json, const QDateTime& decodedAt)
{
    const JsonRecordReader reader{json, QStringLiteral("shop state")};
    ShopState state;
    // Absent reads as accepting, matching the member's own default, so an answer without the
    // switch does not show the restaurant as switched off.
    state.acceptingOrders = reader.boolean(QStringLiteral("acceptingOrders"), true);
    state.autoPaused = reader.boolean(QStringLiteral("autoPaused"), false);
    state.blockedBy = reader.optionalText(QStringLiteral("blockedBy"));
    // The optional itself tells whether a pause is running: an object without "until" still gives
    // a pause, while no object leaves it none.
    if (const auto pause = reader.objectOrNone(QStringLiteral("pause")))
        state.pause = Pause::fromJson(*pause, decodedAt);
    if (const auto rush = reader.objectOrNone(QStringLiteral("rush")))
        state.rush = Rush::fromJson(*rush);
    // The windows stay raw JSON here, without any check of their content.
    state.openingHours = reader.list(QStringLiteral("openingHours"));
    state.openUntil = reader.optionalText(QStringLiteral("openUntil"));
    for (const QJsonObject& closure : reader.objects(QStringLiteral("closures")))
        state.closures.append(Closure::fromJson(closure));
    state.prepMinutes = reader.optionalCount(QStringLiteral("prepMinutes"));
    state.deliveryMinutes = reader.optionalCount(QStringLiteral("deliveryMinutes"));
    state.minOrderMinor = reader.integer(QStringLiteral("minOrderMinor"), 0);
    // An entry for which textOf() gives no text goes through QVariant instead, where a number 12
    // would become "12". No entry is skipped, so the list keeps its length and order.
    for (const QJsonValue& category : reader.list(QStringLiteral("categories")))
        state.categories.append(JsonRecordReader::textOf(category).value_or(category.toVariant().toString()));
    state.autoAccept = AutoAccept::fromJson(reader.value(QStringLiteral("autoAccept")));
    state.image = reader.optionalText(QStringLiteral("image"));
    state.coverImage = reader.optionalText(QStringLiteral("coverImage"));
    return state;
}

} // namespace velmora
