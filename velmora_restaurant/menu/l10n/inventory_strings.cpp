/*
 * Picks the stock page's wording for a status, a summary, an error or a remaining quantity in the
 * language asked for. The texts come from the constants in the header, from the shared words and,
 * for some errors, from the image error texts. The functions keep no state, so they can be called
 * in any order.
 */
#include "velmora_restaurant/menu/l10n/inventory_strings.h"

#include "velmora_foundation/core/images/image_error.h"
#include "velmora_foundation/core/images/image_error_text.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/common_words.h"

#include <array>

namespace velmora::inventory_strings {

namespace {

// A text is listed here by hand under its key; one that is added to the header but not here is
// missing from what table() returns.
constexpr std::array kInventoryStringsTable{
    KeyedText{u"notTracked", notTracked},
    KeyedText{u"inStock", inStock},
    KeyedText{u"low", low},
    KeyedText{u"out", out},
    KeyedText{u"noAccess", noAccess},
    KeyedText{u"loadFailed", loadFailed},
    KeyedText{u"refresh", words::refresh},
    KeyedText{u"explanation", explanation},
    KeyedText{u"empty", empty},
    KeyedText{u"track", track},
    KeyedText{u"restock", restock},
    KeyedText{u"waste", waste},
    KeyedText{u"countTitle", countTitle},
    KeyedText{u"quantityLeft", quantityLeft},
    KeyedText{u"alertAt", alertAt},
    KeyedText{u"countInvalid", countInvalid},
    KeyedText{u"stopTracking", stopTracking},
    KeyedText{u"cancel", words::cancel},
    KeyedText{u"save", words::save},
    KeyedText{u"adjustTitle", adjustTitle},
    KeyedText{u"amount", amount},
    KeyedText{u"adjustInvalid", adjustInvalid},
    KeyedText{u"invalid", invalid},
    KeyedText{u"left", left},
};

} // namespace

std::span<const KeyedText> table()
{
    // The span points into a constant with static lifetime, so it stays valid after the call.
    return kInventoryStringsTable;
}

QString statusLabel(const QString& language, StockStatus status)
{
    switch (status) {
    case StockStatus::ok:
        return inStock.pick(language);
    case StockStatus::low:
        return low.pick(language);
    case StockStatus::out:
        return out.pick(language);
    // Untracked leaves the switch for the return below, which also serves a value outside the
    // enum. Without a default branch, a compiler can warn when a new status is not handled.
    case StockStatus::untracked:
        break;
    }
    return notTracked.pick(language);
}

QString summaryLine(const QString& language, const StockSummary& counts)
{
    // Each count picks its own word form, so 2 low and 1 out read "2 low · 1 out" in English.
    return lowCount.fill(language, counts.low) + QStringLiteral(" · ") + outCount.fill(language, counts.out);
}

QString errorText(const QString& language, InventoryError error)
{
    switch (error) {
    case InventoryError::none:
        return {};
    case InventoryError::invalid:
        return invalid.pick(language);
    case InventoryError::network:
        // Network, forbidden and generic failures borrow the image error wording, so editing those
        // texts changes the stock dialogs too.
        return imageErrorText(AppL10n::of(language), ImageError::network);
    case InventoryError::forbidden:
        return imageErrorText(AppL10n::of(language), ImageError::forbidden);
    case InventoryError::planLocked:
        return words::errorPlanLocked.pick(language);
    case InventoryError::generic:
        break;
    }
    return imageErrorText(AppL10n::of(language), ImageError::generic);
}

QString lowStockQuantity(const QString& language, const StockItem& item)
{
    // The status decides before the quantity, so an item marked out shows the out word whatever
    // number came with it.
    if (item.status == StockStatus::out)
        return out.pick(language);
    return left.fill(language, {{QStringLiteral("q"), QString::number(item.stockQty.value_or(0))}});
}

} // namespace velmora::inventory_strings
