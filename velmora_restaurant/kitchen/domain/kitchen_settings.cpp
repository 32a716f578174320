/*
 * Converts the settings between the server's JSON and the struct, and makes changed copies of
 * them. The two JSON forms differ: fromJson() reads a nested answer with its sections, while
 * toSettingsJson() writes one flat body. That body can't be read back with fromJson(), which would
 * find no "settings" section in it and fall back to defaults.
 */
#include "velmora_restaurant/kitchen/domain/kitchen_settings.h"

#include "velmora_foundation/core/json/json_record_reader.h"

namespace velmora {

KitchenSettings KitchenSettings::fromJson(const QJsonObject& json)
{
    const QString record = QStringLiteral("counter settings");
    const JsonRecordReader in(json, record);
    // "copies" lies inside "settings", while "numbering" stands beside it. All the readers carry
    // the same record name.
    const JsonRecordReader settings(in.object("settings"), record);
    const JsonRecordReader numbering(in.object("numbering"), record);
    const JsonRecordReader copies(settings.object("copies"), record);
    // The default stands for a missing setting only: one sent in an unreadable form is 0.
    const auto number = [](const JsonRecordReader& section, JsonKey key, qint64 fallback) {
        return section.has(key) ? section.looseInteger(key) : fallback;
    };
    KitchenSettings read;
    // These two stand at the top of the answer, not in a section. Any mode but exactly
    // "PRINT_ONLY", a missing one included, reads as "KDS".
    read.kitchenMode = json.value(QLatin1String("kitchenMode")) == QLatin1String("PRINT_ONLY")
                           ? QStringLiteral("PRINT_ONLY")
                           : QStringLiteral("KDS");
    // Only a JSON false turns this off; a missing value, null or the text "false" leaves it on.
    read.notifyWaiterReady = json.value(QLatin1String("notifyWaiterReady")) != QJsonValue(false);
    // The fallbacks here and below repeat the struct's initial values; change both together, or a
    // default-built value and an empty answer will differ.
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
    read.showLogo = settings.isTrue("showLogo");
    read.footer = settings.text("footer", QString());
    read.groupSimilarItems = settings.isTrue("groupSimilarItems");
    // A missing or unknown "reset" means the numbers restart daily.
    read.numberingContinuous = numbering.value("reset") == QLatin1String("CONTINUOUS");
    read.dayStartHour = number(numbering, "dayStartHour", 4);
    return read;
}

QJsonObject KitchenSettings::toSettingsJson() const
{
    // Every field goes out except numberingContinuous and dayStartHour, so a caller must hold
    // complete settings: a field left at its default is sent as that default.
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

KitchenSettings KitchenSettings::copyWith(const Changes& changes) const
{
    // Starting from a full copy carries over the fields Changes doesn't have, such as the footer
    // and the number limits.
    KitchenSettings copy = *this;
    // value_or() asks whether a value was given, not whether it is true: a given false replaces
    // true, and an unset member keeps the old value.
    copy.groupSimilarItems = changes.groupSimilarItems.value_or(groupSimilarItems);
    copy.kitchenMode = changes.kitchenMode.value_or(kitchenMode);
    copy.notifyWaiterReady = changes.notifyWaiterReady.value_or(notifyWaiterReady);
    copy.numberingContinuous = changes.numberingContinuous.value_or(numberingContinuous);
    copy.showLogo = changes.showLogo.value_or(showLogo);
    return copy;
}

} // namespace velmora
