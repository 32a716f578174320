#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace velmora::test {

// A menu item as the platform sends it: one size, switched on, in stock.
inline QJsonObject menuItemJson(const QString& id, const QString& category, const QString& name = {},
                                QJsonObject extra = {})
{
    QJsonObject item{
        {"id", id},
        {"category", category},
        {"name", QJsonObject{{"ar", name.isEmpty() ? id : name}, {"fr", (name.isEmpty() ? id : name) + " fr"}}},
        {"sizes", QJsonArray{QJsonObject{{"id", id + "-s"}, {"priceMinor", 45000}}}},
        {"active", true},
        {"soldOut", false}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        item.insert(it.key(), it.value());
    return item;
}

} // namespace velmora::test
