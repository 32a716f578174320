/*
 * Carries the service settings from the shop state to the page's text fields and on to the write.
 * of() takes them from a state, fromForm() parses the typed ones, and changesOver() merges the
 * user's edits into the newest settings. Times stay optional throughout, which keeps "not set"
 * apart from a number of minutes.
 */
#include "velmora_restaurant/shop/domain/service_settings.h"

#include "velmora_foundation/core/money/money.h"
#include "velmora_restaurant/shop/domain/shop_state.h"

namespace velmora {

namespace {

// The outer none is an invalid text; the inner none an empty field.
std::optional<std::optional<int>> readMinutes(const QString& text)
{
    const QString trimmed = text.trimmed();
    // std::in_place builds an outer optional that holds an empty inner one; a plain std::nullopt
    // here would report the empty field as invalid.
    if (trimmed.isEmpty())
        return std::optional<std::optional<int>>(std::in_place);
    bool ok = false;
    const int minutes = trimmed.toInt(&ok);
    // "240" passes, while "0", "241" and "12.5" give the outer none.
    if (!ok || minutes < 1 || minutes > ServiceSettings::maxMinutes)
        return std::nullopt;
    return std::optional<int>(minutes);
}

} // namespace

ServiceSettings ServiceSettings::of(const std::optional<ShopState>& state)
{
    if (!state)
        return {};
    return ServiceSettings{state->prepMinutes, state->deliveryMinutes, state->minOrderMinor, state->categories};
}

std::optional<ServiceSettings> ServiceSettings::fromForm(const QString& prepText, const QString& deliveryText,
                                                         const QString& minimumText, QStringList categories)
{
    const auto prep = readMinutes(prepText);
    const auto delivery = readMinutes(deliveryText);
    const QString minimum = minimumText.trimmed();
    const std::optional<qint64> minOrder = minimum.isEmpty() ? std::optional<qint64>(0) : parseDinarToMinor(minimum);
    if (!prep || !delivery || !minOrder)
        return std::nullopt;
    return ServiceSettings{*prep, *delivery, *minOrder, std::move(categories)};
}

ServiceSettings ServiceSettings::changesOver(const ServiceSettings& before, const ServiceSettings& current) const
{
    ServiceSettings merged;
    // With 20 before and 20 typed, a current 25 stays 25; with 30 typed, the result is 30 whatever
    // the current value is.
    merged.prepMinutes = prepMinutes == before.prepMinutes ? current.prepMinutes : prepMinutes;
    merged.deliveryMinutes = deliveryMinutes == before.deliveryMinutes ? current.deliveryMinutes : deliveryMinutes;
    merged.minOrderMinor = minOrderMinor == before.minOrderMinor ? current.minOrderMinor : minOrderMinor;
    // With a, b before, b, c chosen and a, b, d current, this loop drops a and keeps b and d; the
    // next one adds c, which gives b, c, d after sorting.
    for (const QString& id : current.categories) {
        const bool removed = before.categories.contains(id) && !categories.contains(id);
        if (!removed && !merged.categories.contains(id))
            merged.categories.append(id);
    }
    for (const QString& id : categories) {
        // An id already in `before` is skipped, so a category the user merely kept does not come
        // back after being removed elsewhere.
        if (!before.categories.contains(id) && !merged.categories.contains(id))
            merged.categories.append(id);
    }
    merged.categories.sort(Qt::CaseSensitive);
    return merged;
}

} // namespace velmora
