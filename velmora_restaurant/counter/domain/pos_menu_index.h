#pragma once

#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// The counter's menu search: the categories of the menu in order of first appearance, and the
// items a category and a query leave, cached so that the same question answers with the very same
// list (screens compare it to skip rebuilding their tiles).
class PosMenuIndex
{
public:
    // Builds the index for `menu`, known by `generation`, unless it was built for that generation.
    void ensure(const QList<MenuItem>& menu, quint64 generation);

    const QStringList& categories() const { return m_categories; }
    // The items of `menu` (the one the index was built for), in menu order, that are in `category`
    // (none: every category) and whose name, in any language, contains the trimmed, lower-cased
    // `query`. Availability is not looked at.
    const QList<MenuItem>& visible(const QList<MenuItem>& menu, const std::optional<QString>& category,
                                   const QString& query, const QString& languageCode);

private:
    std::optional<quint64> m_generation;
    QStringList m_searchTexts;
    QStringList m_categories;
    std::optional<QString> m_cacheKey;
    QList<MenuItem> m_cache;
};

} // namespace velmora
