#pragma once

#include "velmora_foundation/core/text/count_words.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_restaurant/menu/domain/stock_item.h"
#include "velmora_restaurant/menu/domain/stock_list.h"
#include "velmora_restaurant/menu/state/inventory_error.h"

#include <QString>

#include <span>

namespace velmora {

// The texts of the stock per menu item: the stock page, its dialogs, and the lines of the order
// board's low-stock list.
namespace inventory_strings {

inline constexpr UiText notTracked{u"غير مُتتبَّع", u"Non suivi", u"Not tracked"};
inline constexpr UiText inStock{u"متوفر", u"Disponible", u"In stock"};
inline constexpr UiText low{u"منخفض", u"Bas", u"Low"};
inline constexpr UiText out{u"نفد", u"Épuisé", u"Out"};
inline constexpr UiText noAccess{u"لا تملك صلاحية المخزون", u"Pas d'accès au stock", u"No inventory access"};
inline constexpr UiText loadFailed{u"تعذّر تحميل المخزون", u"Impossible de charger le stock",
                                   u"Could not load inventory"};
inline constexpr UiText explanation{
    u"تتبّع الكمية المتبقية للأصناف التي تختارها. تنقص عند قبول الطلب وتعود عند إلغائه، ويُوقَف الصنف عن "
    u"الزبائن عند النفاد ويعود بالتوريد.",
    u"Suivez la quantité restante des articles de votre choix. Elle baisse à l'acceptation d'une commande, "
    u"remonte à l'annulation, et l'article est masqué aux clients à zéro.",
    u"Track the remaining quantity of items you choose. It drops when an order is accepted, returns on cancel, "
    u"and the item is hidden from customers at zero."};
// The summary's two counts: items running low and items out.
inline constexpr CountWords lowCount{u"{n} منخفض", u"{n} منخفض", u"{n} منخفض", u"{n} منخفض",
                                     u"{n} bas",   u"{n} bas",   u"{n} low",   u"{n} low"};
inline constexpr CountWords outCount{u"{n} نفد",    u"{n} نفد",     u"{n} نفد", u"{n} نفد",
                                     u"{n} épuisé", u"{n} épuisés", u"{n} out", u"{n} out"};
inline constexpr UiText empty{u"لا أصناف في القائمة بعد", u"Aucun article au menu", u"No menu items yet"};
inline constexpr UiText track{u"تتبّع", u"Suivre", u"Track"};
inline constexpr UiText restock{u"توريد", u"Réappro.", u"Restock"};
inline constexpr UiText waste{u"إتلاف", u"Perte", u"Waste"};
inline constexpr UiText countTitle{u"جرد: {name}", u"Inventaire : {name}", u"Count: {name}"};
inline constexpr UiText quantityLeft{u"الكمية المتبقية", u"Quantité restante", u"Quantity left"};
inline constexpr UiText alertAt{u"نبّهني عند (اختياري)", u"Alerte à (facultatif)", u"Alert me at (optional)"};
inline constexpr UiText countInvalid{u"كمية صحيحة من 0 إلى مليون، والتنبيه عدد صحيح",
                                     u"Quantité entière de 0 à 1 million ; alerte entière",
                                     u"Whole quantity 0 to 1,000,000; alert whole number"};
inline constexpr UiText stopTracking{u"إيقاف التتبع", u"Arrêter le suivi", u"Stop tracking"};
inline constexpr UiText adjustTitle{u"{name}: {action}", u"{name} : {action}", u"{name}: {action}"};
inline constexpr UiText amount{u"الكمية", u"Quantité", u"Amount"};
inline constexpr UiText adjustInvalid{u"كمية صحيحة من 1 إلى مليون، ولا يتجاوز الإتلاف الكمية المتبقية",
                                      u"Quantité entière de 1 à 1 million ; une perte ne dépasse pas le reste",
                                      u"Whole amount 1 to 1,000,000; a waste cannot exceed what is left"};
inline constexpr UiText invalid{u"رفض الخادم هذه القيم.", u"Le serveur a refusé ces valeurs.",
                                u"The server refused these values."};
inline constexpr UiText left{u"متبقٍ {q}", u"reste {q}", u"{q} left"};

// Every text above by a key, for the check that each has its three languages.
std::span<const KeyedText> table();

// The label of a stock status: "Not tracked", "In stock", "Low", "Out".
QString statusLabel(const QString& language, StockStatus status);
// "{low} low · {out} out", the numbers kept left to right.
QString summaryLine(const QString& language, const StockSummary& counts);
// Why a change was not made, for the dialog that asked for it; empty for none.
QString errorText(const QString& language, InventoryError error);
// The quantity of an item on the order board's low-stock list: the out word when it is out, else
// what is left (0 when the item is not tracked).
QString lowStockQuantity(const QString& language, const StockItem& item);

} // namespace inventory_strings

} // namespace velmora
