#pragma once

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_restaurant/counter/domain/pos_menu_index.h"
#include "velmora_restaurant/menu/domain/item_type.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace velmora {

class PosConnection;

// The counter's menu: the items the platform sells at the counter (or the ones it last gave, while
// it cannot be reached), their types, and the category and search that choose which tiles show.
class PosMenuState : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PosMenuState)

public:
    // `link` must outlive it; `menuFresh`: a menu loaded this recently is not loaded again when the
    // platform answers again.
    PosMenuState(PosConnection& link, std::chrono::milliseconds menuFresh, QObject* parent = nullptr);

    const QList<MenuItem>& menu() const { return m_menu; }
    const QList<ItemType>& itemTypes() const { return m_itemTypes; }
    // Why the last menu load failed; none after a good one.
    std::optional<ActionFailKind> menuError() const { return m_menuError; }
    const std::optional<QString>& category() const { return m_category; }
    const QString& query() const { return m_query; }

    // Loads the menu; fails never (see menuError()).
    QCoro::Task<> loadMenu();
    QCoro::Task<> loadItemTypes();
    // Loads the menu again without waiting, and tells the counter once it came.
    void reloadMenu();
    // The platform answers again: the menu comes again from the event loop (a start during a blip
    // left it empty, and items may have sold out meanwhile), unless it is fresh or a menu load came
    // meanwhile.
    void reloadIfStale();

    // The items of the chosen category that match the query; the same list object while category,
    // query and language stay.
    const QList<MenuItem>& visibleItems(const QString& languageCode);
    const QStringList& categories();
    // Both tell `viewChanged()`, not the counter's change: nothing else shows them.
    void setCategory(std::optional<QString> category);
    void setQuery(const QString& query);

Q_SIGNALS:
    void viewChanged();

private:
    QCoro::Task<> reloadingMenu();

    PosConnection& m_link;
    std::chrono::milliseconds m_menuFresh;
    QList<MenuItem> m_menu;
    // Changes with every new menu list, so the search index knows when to rebuild.
    quint64 m_menuGeneration{0};
    QDateTime m_menuLoadedAt;
    PosMenuIndex m_index;
    QList<ItemType> m_itemTypes;
    std::optional<ActionFailKind> m_menuError;
    std::optional<QString> m_category;
    QString m_query;
};

} // namespace velmora
