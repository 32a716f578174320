#include "velmora_restaurant/counter/state/pos_menu_state.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/platform/freed_memory.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/counter/data/pos_api.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/state/pos_connection.h"

#include <QDebug>
#include <QPointer>

#include <utility>

namespace velmora {

namespace {

// About what one menu item holds in memory with what the counter makes of it (its search entry, its
// share of the tiles and chips).
constexpr qint64 kItemBytes = 2048;

} // namespace

PosMenuState::PosMenuState(PosConnection& link, std::chrono::milliseconds menuFresh, QObject* parent)
    : QObject{parent}, m_link{link}, m_menuFresh{menuFresh}
{
}

void PosMenuState::reloadMenu()
{
    if (!m_link.disposed())
        launchTask(reloadingMenu(), kCounterLogTag, this);
}

QCoro::Task<> PosMenuState::reloadingMenu()
{
    QPointer<PosMenuState> self(this);
    auto loading = loadMenu();
    co_await std::move(loading);
    if (self)
        m_link.notify();
}

QCoro::Task<> PosMenuState::loadMenu()
{
    QPointer<PosMenuState> self(this);
    std::optional<ActionFailKind> error;
    std::optional<QList<MenuItem>> menu;
    bool noAnswer = false;
    try {
        auto loading = m_link.api().menu(m_link.restaurantId());
        menu = co_await std::move(loading);
    } catch (const ApiException& failure) {
        error = mapActionError(failure).kind();
        noAnswer = failure.status() == 0;
    } catch (const std::exception& failure) {
        qDebug().noquote() << kCounterLogTag << "the counter menu does not read:" << failure.what();
        error = ActionFailKind::generic;
    }
    if (!self)
        co_return;
    // A counter started while the line is down sells from the menu the platform last gave, until
    // the platform answers (the menu then comes again, as after any failed load).
    if (!menu && noAnswer && m_menu.isEmpty()) {
        auto recalling = m_link.api().keptMenu(m_link.restaurantId());
        std::optional<QList<MenuItem>> kept = co_await std::move(recalling);
        if (!self)
            co_return;
        if (kept && m_menu.isEmpty()) {
            m_menu = std::move(*kept);
            ++m_menuGeneration;
        }
    }
    if (menu) {
        // Told before the new menu counts: the news of the platform answering again needs no
        // second load.
        m_link.setReached(true);
        const qsizetype before = m_menu.size();
        m_menu = std::move(*menu);
        // What a long menu took (its items, the tiles of those gone, its search index) is given back
        // once the counter has moved to the short one.
        FreedMemory::giveBackSoon((before - m_menu.size()) * kItemBytes);
        ++m_menuGeneration;
        m_menuLoadedAt = m_link.clock().now();
        m_menuError.reset();
    } else {
        m_menuError = error;
        if (noAnswer)
            m_link.setReached(false);
    }
}

QCoro::Task<> PosMenuState::loadItemTypes()
{
    QPointer<PosMenuState> self(this);
    bool noAnswer = false;
    auto loading = counterLoad(m_link.api().itemTypes(), &noAnswer);
    std::optional<QList<ItemType>> types = co_await std::move(loading);
    if (self && types)
        m_itemTypes = std::move(*types);
}

const QList<MenuItem>& PosMenuState::visibleItems(const QString& languageCode)
{
    m_index.ensure(m_menu, m_menuGeneration);
    return m_index.visible(m_menu, m_category, m_query, languageCode);
}

const QStringList& PosMenuState::categories()
{
    m_index.ensure(m_menu, m_menuGeneration);
    return m_index.categories();
}

void PosMenuState::setCategory(std::optional<QString> category)
{
    m_category = std::move(category);
    if (!m_link.disposed())
        emit viewChanged();
}

void PosMenuState::setQuery(const QString& query)
{
    m_query = query;
    if (!m_link.disposed())
        emit viewChanged();
}

void PosMenuState::reloadIfStale()
{
    const quint64 menuThen = m_menuGeneration;
    const bool stale =
        m_menuError || !m_menuLoadedAt.isValid() || m_menuLoadedAt.msecsTo(m_link.clock().now()) >= m_menuFresh.count();
    if (!stale)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, menuThen] {
            if (m_menuGeneration == menuThen)
                reloadMenu();
        },
        Qt::QueuedConnection);
}

} // namespace velmora
