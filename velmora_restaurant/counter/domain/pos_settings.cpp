/*
 * Translates the counter's settings between the platform's JSON and a plain value. fromJson
 * gathers them from the top level and from the "settings", "copies" and "numbering" sections,
 * filling gaps with defaults; toSettingsJson writes one object of a different shape, and copyWith
 * makes a changed copy to write from. The written object is therefore not a form that fromJson
 * reads back.
 */
#include "velmora_restaurant/counter/domain/pos_settings.h"

#include "velmora_restaurant/counter/domain/pos_json.h"

namespace velmora {

PosSettings PosSettings::fromJson(const QJsonObject& json)
{
    constexpr const char* record = "counter settings";
    // A missing section reads as an empty object, so its members all take their defaults; a
    // section of another type throws JsonReadError.
    const QJsonObject settings = pos_json::object(json, QStringLiteral("settings"), record);
    const QJsonObject numbering = pos_json::object(json, QStringLiteral("numbering"), record);
    const QJsonObject copies = pos_json::object(settings, QStringLiteral("copies"), record);
    // The fallback is for absent or null only: a stored 0 stays 0, and a text such as "12" is read
    // as 12.
    const auto number = [](const QJsonObject& section, const char* key, qint64 fallback) {
        return pos_json::integerOr(section.value(QLatin1String(key)), fallback);
    };
    PosSettings read;
    // Only the exact text "PRINT_ONLY" switches the kitchen screens off; a missing or unknown mode
    // falls to "KDS".
    read.kitchenMode = json.value(QLatin1String("kitchenMode")) == QLatin1String("PRINT_ONLY")
                           ? QStringLiteral("PRINT_ONLY")
                           : QStringLiteral("KDS");
    // On unless it is JSON false: a missing member, null or the text "false" all leave it on, the
    // reverse of the isTrue switches below.
    read.notifyWaiterReady = json.value(QLatin1String("notifyWaiterReady")) != QJsonValue(false);
    read.maxCashierDiscountPercent = number(settings, "maxCashierDiscountPercent", 10);
    read.maxCashierDiscountAmountMinor = number(settings, "maxCashierDiscountAmountMinor", 0);
    read.kitchenCapacity = number(settings, "kitchenCapacity", 6);
    read.baseMinutes = number(settings, "baseMinutes", 15);
    read.warnMinutes = number(settings, "warnMinutes", 8);
    read.lateMinutes = number(settings, "lateMinutes", 15);
    read.maxConcurrentOnline = number(settings, "maxConcurrentOnline", 0);
    read.saleCopies = number(copies, "sale", 1);
    read.kitchenCopies = number(copies, "kitchen", 1);
    read.deliveryCopies = number(copies, "delivery", 1);
    read.showLogo = pos_json::isTrue(settings.value(QLatin1String("showLogo")));
    // Unlike the numbers, the footer is read strictly, so a footer that is a number makes the
    // settings unreadable.
    read.footer = pos_json::optionalText(settings, QStringLiteral("footer"), record).value_or(QString());
    read.groupSimilarItems = pos_json::isTrue(settings.value(QLatin1String("groupSimilarItems")));
    read.numberingContinuous = numbering.value(QLatin1String("reset")) == QLatin1String("CONTINUOUS");
    read.dayStartHour = number(numbering, "dayStartHour", 4);
    return read;
}

// The kitchen mode and the waiter notice stand beside the limits here, though fromJson takes them
// from the top level. numberingContinuous and dayStartHour are not written, so a change to the
// numbering does not show in this object.
QJsonObject PosSettings::toSettingsJson() const
{
    return QJsonObject{
        {QStringLiteral("maxCashierDiscountPercent"), maxCashierDiscountPercent},
        {QStringLiteral("maxCashierDiscountAmountMinor"), maxCashierDiscountAmountMinor},
        {QStringLiteral("kitchenCapacity"), kitchenCapacity},
        {QStringLiteral("baseMinutes"), baseMinutes},
        {QStringLiteral("warnMinutes"), warnMinutes},
        {QStringLiteral("lateMinutes"), lateMinutes},
        {QStringLiteral("maxConcurrentOnline"), maxConcurrentOnline},
        {QStringLiteral("copies"), QJsonObject{{QStringLiteral("sale"), saleCopies},
                                               {QStringLiteral("kitchen"), kitchenCopies},
                                               {QStringLiteral("delivery"), deliveryCopies}}},
        {QStringLiteral("showLogo"), showLogo},
        {QStringLiteral("footer"), footer},
        {QStringLiteral("groupSimilarItems"), groupSimilarItems},
        {QStringLiteral("kitchenMode"), kitchenMode},
        {QStringLiteral("notifyWaiterReady"), notifyWaiterReady},
    };
}

PosSettings PosSettings::copyWith(const Changes& changes) const
{
    // Starting from a full copy carries over what Changes does not touch here, such as the limits,
    // the copies and the footer.
    PosSettings copy = *this;
    // An unset change keeps the present value, while a change set to false does switch it off.
    copy.groupSimilarItems = changes.groupSimilarItems.value_or(groupSimilarItems);
    copy.kitchenMode = changes.kitchenMode.value_or(kitchenMode);
    copy.notifyWaiterReady = changes.notifyWaiterReady.value_or(notifyWaiterReady);
    copy.numberingContinuous = changes.numberingContinuous.value_or(numberingContinuous);
    copy.showLogo = changes.showLogo.value_or(showLogo);
    return copy;
}

} // namespace velmora
