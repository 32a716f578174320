/*
 * Builds the editor's rows from stored menu records. Sizes, options and groups take their names
 * through one shared helper, then add the id and their prices or limits as texts; a group converts
 * its options one by one. Combo components come from raw JSON instead and are read leniently. The
 * uid comes from the default initializer when a row is constructed, so the converters never set
 * it.
 */
#include "velmora_restaurant/menu/domain/draft_rows.h"

#include "velmora_foundation/core/json/json_record_reader.h"
#include "velmora_foundation/core/money/money.h"

#include <QJsonObject>

namespace velmora {

namespace {

// Booleans are spelled out before textOf is asked; a value it has no text for becomes "".
QString textForm(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return JsonRecordReader::textOf(value).value_or(QString());
}

// The three names of a row from a stored language map.
template <class Row> Row named(const LocalizedText& name)
{
    Row row;
    row.nameAr = name.values().value(QStringLiteral("ar"));
    row.nameFr = name.values().value(QStringLiteral("fr"));
    row.nameEn = name.values().value(QStringLiteral("en"));
    return row;
}

} // namespace

QString nextDraftUid()
{
    // Rows are made on the UI thread only.
    static quint64 counter = 0;
    // The first uid is "d1". Copying a row copies its uid too, so a duplicate meant as a separate
    // row needs a fresh one, or findRow stops at whichever comes first.
    return QStringLiteral("d") + QString::number(++counter);
}

DraftSize DraftSize::fromSize(const MenuSize& size)
{
    auto row = named<DraftSize>(size.name);
    row.id = size.id;
    row.price = dinarInputText(size.priceMinor);
    return row;
}

DraftOption DraftOption::fromOption(const MenuOption& option)
{
    auto row = named<DraftOption>(option.name);
    row.id = option.id;
    row.price = dinarInputText(option.priceMinor);
    return row;
}

DraftGroup DraftGroup::fromGroup(const MenuGroup& group)
{
    auto row = named<DraftGroup>(group.name);
    row.id = group.id;
    row.min = QString::number(group.min);
    row.max = QString::number(group.max);
    for (const MenuOption& option : group.options)
        row.options.append(DraftOption::fromOption(option));
    return row;
}

DraftGroup DraftGroup::withOneOption()
{
    DraftGroup group;
    // The option brings its own defaults: no id and the price "0".
    group.options.append(DraftOption{});
    return group;
}

DraftComponent DraftComponent::fromJson(const QJsonValue& raw)
{
    const QJsonObject object = raw.toObject();
    const QJsonObject name = object.value(QStringLiteral("name")).toObject();
    DraftComponent row;
    row.nameAr = textForm(name.value(QStringLiteral("ar")));
    row.nameFr = textForm(name.value(QStringLiteral("fr")));
    row.nameEn = textForm(name.value(QStringLiteral("en")));
    const QJsonValue quantity = object.value(QStringLiteral("quantity"));
    // Missing and null both mean one piece. Any other value goes through textForm, so it can end
    // up as an empty text but is not replaced by "1".
    row.qty = quantity.isUndefined() || quantity.isNull() ? QStringLiteral("1") : textForm(quantity);
    return row;
}

} // namespace velmora
