/*
 * Keeps one lower-cased search text per menu item and the last search result. ensure must run with
 * the current menu before visible, because the search texts are matched to the items by position;
 * a new generation rebuilds them and drops the cached result.
 */
#include "velmora_restaurant/counter/domain/pos_menu_index.h"

namespace velmora {

void PosMenuIndex::ensure(const QList<MenuItem>& menu, quint64 generation)
{
    if (m_generation == generation)
        return;
    m_generation = generation;
    m_searchTexts.clear();
    m_categories.clear();
    for (const MenuItem& item : menu) {
        QStringList names;
        for (const QString& name : item.name.values())
            names.append(name.toLower());
        // A separator no typed query holds, so a match never spans two languages.
        m_searchTexts.append(names.join(QChar(0x0001)));
        if (!m_categories.contains(item.category))
            m_categories.append(item.category);
    }
    m_cacheKey.reset();
    m_cache.clear();
}

const QList<MenuItem>& PosMenuIndex::visible(const QList<MenuItem>& menu, const std::optional<QString>& category,
                                             const QString& query, const QString& languageCode)
{
    const QString needle = query.trimmed().toLower();
    // The language takes no part in the filter, yet a change of it makes a new key and so a new
    // list.
    const QString key = category.value_or(QString()) + QChar(0x0002) + needle + QChar(0x0002) + languageCode;
    if (m_cacheKey == key)
        return m_cache;
    QList<MenuItem> found;
    for (qsizetype i = 0; i < menu.size() && i < m_searchTexts.size(); ++i) {
        const MenuItem& item = menu.at(i);
        if (category && item.category != *category)
            continue;
        if (!needle.isEmpty() && !m_searchTexts.at(i).contains(needle))
            continue;
        found.append(item);
    }
    m_cache = std::move(found);
    m_cacheKey = key;
    // The reference points at the member, so its content changes with the next different question
    // or generation.
    return m_cache;
}

} // namespace velmora
