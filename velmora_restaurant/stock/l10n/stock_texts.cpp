/*
 * Turns stock values into the wording a screen shows: quantities, unit costs, levels, errors and
 * alerts. Each function takes the caller's InvStrings, so the language is settled once by the
 * caller and no state is kept here. Numbers are formatted first and then placed into a translated
 * text as finished strings, which is why qtyText also serves the alert text.
 */
#include "velmora_restaurant/stock/l10n/stock_texts.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_restaurant/stock/domain/stock_quantity.h"

namespace velmora {

QString qtyText(const InvStrings& strings, qint64 quantity, QStringView unit)
{
    // The formatter may switch to a bigger unit, so the label must come from the unit it returns:
    // 1500 with the unit "g" can be shown in kilograms, and labelling it with the unit passed in
    // would be wrong by a factor of 1000.
    const QtyDisplay shown = formatQty(quantity, unit);
    return ltrIsolate(shown.number) + QLatin1Char(' ') + strings.unit(shown.unit);
}

QString unitCostText(const InvStrings& strings, qint64 unitCostMicro, QStringView unit)
{
    // 128 bits: a thousand grams of the dearest cost a 64-bit field can hold must not wrap.
    const bool big = hasBigUnit(unit);
    const __int128 perShownUnit = __int128(unitCostMicro) * (big ? 1000 : 1);
    // Rounds to the nearest minor unit by adding half the divisor before dividing, for a cost of
    // zero or more. A cost of 1234567 per gram becomes 1234567000 per thousand grams, and with
    // 500000 added and the division done gives 1235. Dividing after the multiplication keeps the
    // digits that rounding each gram first would lose. The result fits 64 bits again, as the
    // largest input gives about 9.2e15.
    const qint64 minor = qint64((perShownUnit + 500000) / 1000000);
    // This must follow the same test as the factor above: a price for a thousand base units goes
    // with the big unit's label, and an unmultiplied one with the piece label.
    const QString shownUnit = big ? bigUnitOf(unit) : QStringLiteral("pc");
    return strings(u"cost_per", {{QStringLiteral("m"), money(strings.languageCode(), minor)},
                                 {QStringLiteral("u"), strings.unit(shownUnit)}});
}

QString levelLabel(const InvStrings& strings, StockLevel level)
{
    // The key is put together from the level's name, so the strings nameOf returns are part of the
    // text keys: changing one, or adding a level, needs a matching "lvl_" row.
    return strings(QString(QStringLiteral("lvl_") + nameOf(level)));
}

QString stockErrorText(const InvStrings& strings, StockError error)
{
    // There is no default case, so a compiler that checks enum switches can point out a new error
    // that has no text yet. Until it has one, it leaves the switch and gets the generic message,
    // as StockError::generic does.
    switch (error) {
    case StockError::none:
        // No error gives an empty string, so a caller can pass any result through here without
        // testing it first.
        return {};
    case StockError::network:
        return strings(u"err_network");
    case StockError::forbidden:
        return strings(u"forbidden");
    case StockError::planLocked:
        return strings(u"err_plan_locked");
    case StockError::invalid:
        return strings(u"err_invalid");
    case StockError::generic:
        break;
    }
    return strings(u"err_generic");
}

QString alertQuantityText(const InvStrings& strings, const StockAlert& alert)
{
    // Being out is tested before the quantity is looked at, so an alert flagged as out shows the
    // fixed text whatever onHand holds.
    if (alert.isOut)
        return strings(u"out_now");
    return strings(u"low_left", {{QStringLiteral("q"), qtyText(strings, alert.onHand, alert.unit)}});
}

} // namespace velmora
