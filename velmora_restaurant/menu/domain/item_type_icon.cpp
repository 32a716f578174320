/*
 * Maps item types to icon keys, and icon keys to glyphs and picture addresses. The table kGlyphs
 * is the single source: itemTypeIconKeys() lists its keys plus "other", itemTypeIconKey() lets
 * only listed keys through, and itemTypeIcon() looks up the glyph. Adding a row therefore also
 * makes its key acceptable as a type's icon.
 */
#include "velmora_restaurant/menu/domain/item_type_icon.h"

#include <array>
#include <utility>

namespace velmora {

namespace {

// The views do not own their text; they point at string literals, which live as long as the
// program.
struct GlyphRow
{
    QStringView key;
    QStringView glyph;
    bool filled;
};

// The array size must grow with the rows. Two keys may share a glyph and differ only in style:
// set_meal is outlined for chicken and filled for seafood.
constexpr std::array<GlyphRow, 25> kGlyphs{{
    {u"pizza", u"local_pizza", false},
    {u"burger", u"lunch_dining", false},
    {u"sandwich", u"bakery_dining", false},
    {u"tacos", u"kebab_dining", false},
    {u"grill", u"outdoor_grill", false},
    {u"chicken", u"set_meal", false},
    {u"traditional", u"dinner_dining", false},
    {u"soup", u"soup_kitchen", false},
    {u"salad", u"eco", false},
    {u"pasta", u"ramen_dining", false},
    {u"rice", u"rice_bowl", false},
    {u"seafood", u"set_meal", true},
    {u"breakfast", u"free_breakfast", false},
    {u"crepes", u"breakfast_dining", false},
    {u"sweets", u"cake", false},
    {u"ice_cream", u"icecream", false},
    {u"hot_drinks", u"coffee", false},
    {u"juices", u"local_drink", false},
    {u"cold_drinks", u"water_drop", false},
    {u"sides", u"tapas", false},
    {u"shawarma", u"kebab_dining", true},
    {u"karantika", u"pie_chart_outline", false},
    {u"mhadjeb", u"breakfast_dining", true},
    {u"bourek", u"takeout_dining", false},
    {u"tajines", u"dinner_dining", true},
}};

bool isIconKey(const QString& text)
{
    return itemTypeIconKeys().contains(text);
}

} // namespace

const QStringList& itemTypeIconKeys()
{
    // Built on the first call and kept, so the returned reference stays valid. "other" has no row
    // in the table and is appended by hand.
    static const QStringList keys = [] {
        QStringList all;
        for (const GlyphRow& row : kGlyphs)
            all.append(row.key.toString());
        all.append(QStringLiteral("other"));
        return all;
    }();
    return keys;
}

QString itemTypeIconKey(const std::optional<QString>& typeId, const QList<ItemType>& types)
{
    const QString other = QStringLiteral("other");
    if (!typeId)
        return other;
    // A catalogue entry settles the answer: "pizza" listed with an unknown icon gives "other",
    // while "pizza" missing from the list gives "pizza".
    for (const ItemType& type : types) {
        if (type.id == *typeId)
            return isIconKey(type.icon) ? type.icon : other;
    }
    return isIconKey(*typeId) ? *typeId : other;
}

TypeGlyph itemTypeIcon(QStringView iconKey)
{
    for (const GlyphRow& row : kGlyphs) {
        if (row.key == iconKey)
            return {row.glyph.toString(), row.filled};
    }
    return {QStringLiteral("restaurant_menu"), true};
}

QString itemTypeImageUrl(QString base, const QString& iconKey)
{
    // `base` is a copy, so the caller's text is untouched. The loop removes several trailing
    // slashes, not just one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/item-type-images/") + iconKey + QStringLiteral(".webp");
}

} // namespace velmora
