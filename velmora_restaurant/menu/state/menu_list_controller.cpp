/*
 * Holds a restaurant's menu in memory and keeps it in step with the server through loads, saves,
 * reorders, switches and photo uploads. Requests can overlap, so a shared change counter stamps
 * each stored item and each reorder; load() notes the counter when it starts and lets anything
 * stamped later win over its answer. Load generations settle the order between loads themselves. A
 * reorder shows before its answer and is undone on failure, while saves and switches alter the
 * list only once answered. Coroutines check a QPointer to the controller after a wait, before
 * touching members.
 */
#include "velmora_restaurant/menu/state/menu_list_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/images/images_api.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_restaurant/menu/data/menu_api.h"
#include "velmora_restaurant/menu/domain/menu_log_tag.h"
#include "velmora_restaurant/menu/l10n/menu_texts.h"
#include "velmora_restaurant/menu/state/item_edit_controller.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <exception>

namespace velmora {

namespace {

// Takes the list by value, so the caller's stays as it was until the result is assigned. An
// unknown id goes to the end, which is how a newly created item enters the menu.
QList<MenuItem> replaced(QList<MenuItem> items, const MenuItem& item)
{
    for (MenuItem& current : items) {
        if (current.id == item.id) {
            current = item;
            return items;
        }
    }
    items.append(item);
    return items;
}

bool containsItem(const QList<MenuItem>& items, const QString& id)
{
    return std::any_of(items.cbegin(), items.cend(), [&id](const MenuItem& item) { return item.id == id; });
}

} // namespace

MenuListController::MenuListController(MenuApi& api, QString restaurantId, QObject* parent)
    : QObject(parent), m_api(api), m_restaurantId(std::move(restaurantId)), m_pickImage(&velmora::pickImage)
{
}

MenuListController::~MenuListController()
{
    dispose();
}

std::unique_ptr<ItemEditController> MenuListController::itemEditor(std::optional<QString> itemId, const Clock& clock)
{
    return std::make_unique<ItemEditController>(*this, std::move(itemId), clock);
}

void MenuListController::notify()
{
    if (!m_disposed)
        emit changed();
}

void MenuListController::store(const MenuItem& item)
{
    m_items = replaced(m_items, item);
    // The counter is raised before it is used, so the default 0 that load() reads for an unstamped
    // id never counts as newer.
    m_itemChangedAt.insert(item.id, ++m_changeCount);
    if (!m_disposed)
        emit itemChanged();
}

QCoro::Task<> MenuListController::load()
{
    QPointer<MenuListController> self(this);
    // Say loads 1 and 2 overlap. If 2 answers first with a menu, the answer of 1 is dropped and it
    // returns without notifying; if 2 fails first, the menu of 1 is shown but the error of 2
    // stays.
    const quint64 generation = ++m_loadGeneration;
    // With the counter at 4 here, a switch stored during the wait is stamped 5, and 5 > 4 makes
    // its item win over this answer.
    const quint64 startedAt = m_changeCount;
    std::optional<QList<MenuItem>> answer;
    MenuError error = MenuError::none;
    auto call = m_api.items(m_restaurantId);
    try {
        answer = co_await std::move(call);
    } catch (const ApiException& e) {
        qDebug().noquote() << kMenuLogTag << "load refused:" << e.toString();
        error = e.planLocked()      ? MenuError::planLocked
                : e.status() == 403 ? MenuError::forbidden
                : e.status() == 0   ? MenuError::network
                                    : MenuError::load;
    } catch (const std::exception& e) {
        qDebug().noquote() << kMenuLogTag << "load failed:" << e.what();
        error = MenuError::load;
    }
    if (!self)
        co_return;
    // A newer load's menu is never replaced by an older one, but an older menu still shows when
    // the newer load failed; the error is the outcome of the latest load that has answered.
    if (answer && generation < m_itemsGeneration)
        answer.reset();
    if (generation < m_outcomeGeneration) {
        if (!answer)
            co_return;
    } else {
        m_outcomeGeneration = generation;
        m_error = error;
    }
    if (answer) {
        m_itemsGeneration = generation;
        if (m_orderChangedAt > startedAt) {
            // A reorder was made since this load began: its order is the newer one.
            QList<MenuItem> merged;
            // Shown order first, with the loaded data: shown B, A and loaded A, C, B give B, A
            // here, and C follows in the next loop. An item missing from the answer drops out, and
            // returns below only if it was stamped since the load began.
            for (const MenuItem& current : std::as_const(m_items)) {
                for (const MenuItem& loaded : std::as_const(*answer)) {
                    if (loaded.id == current.id)
                        merged.append(loaded);
                }
            }
            for (const MenuItem& loaded : std::as_const(*answer)) {
                if (!containsItem(m_items, loaded.id))
                    merged.append(loaded);
            }
            *answer = merged;
        }
        // Items a switch or save answered since this load began keep that newer answer.
        for (MenuItem& loaded : *answer) {
            // m_items still holds the earlier list here, so find() returns the newer item;
            // assigning the answer to it sooner would lose that.
            if (m_itemChangedAt.value(loaded.id, 0) > startedAt) {
                if (const std::optional<MenuItem> newer = find(loaded.id))
                    loaded = *newer;
            }
        }
        // Items created since this load began are not in its answer yet.
        for (const MenuItem& current : std::as_const(m_items)) {
            if (m_itemChangedAt.value(current.id, 0) > startedAt && !containsItem(*answer, current.id))
                answer->append(current);
        }
        m_items = std::move(*answer);
    }
    // A stale load that returned above need not clear this: the newer one whose outcome it found
    // has already done so.
    m_loading = false;
    notify();
}

QCoro::Task<> MenuListController::loadItemTypes()
{
    // An empty catalogue counts as not loaded, so after a failure the next call asks again.
    if (!m_itemTypes.isEmpty())
        co_return;
    QPointer<MenuListController> self(this);
    QList<ItemType> types;
    auto call = m_api.itemTypes();
    try {
        types = co_await std::move(call);
    } catch (const std::exception& e) {
        qDebug().noquote() << kMenuLogTag << "item types failed:" << e.what();
    }
    if (!self)
        co_return;
    m_itemTypes = std::move(types);
    notify();
}

QCoro::Task<std::optional<MenuError>> MenuListController::save(std::optional<QString> itemId, QJsonObject body)
{
    QPointer<MenuListController> self(this);
    m_error = MenuError::none;
    m_errorMessage.reset();
    std::optional<MenuItem> answer;
    MenuError error = MenuError::none;
    std::optional<QString> message;
    auto call =
        itemId ? m_api.update(m_restaurantId, *itemId, std::move(body)) : m_api.create(m_restaurantId, std::move(body));
    try {
        answer = co_await std::move(call);
    } catch (const ApiException& e) {
        error = mapMenuError(e);
        // Kept for a 400 alone; menuErrorText() appends it to the prefix of the invalid error.
        if (e.status() == 400 && !e.message().isEmpty())
            message = e.message();
    } catch (const std::exception& e) {
        qDebug().noquote() << kMenuLogTag << "save failed:" << e.what();
        error = MenuError::generic;
    }
    // With the controller gone nothing can be stored, but the caller still learns how the request
    // ended.
    if (!self)
        co_return error == MenuError::none ? std::nullopt : std::optional<MenuError>(error);
    if (answer) {
        store(*answer);
        notify();
        co_return std::nullopt;
    }
    m_error = error;
    m_errorMessage = message;
    notify();
    co_return error;
}

std::optional<MenuItem> MenuListController::find(const QString& id) const
{
    for (const MenuItem& item : m_items) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

QCoro::Task<bool> MenuListController::move(MenuItem item, int delta)
{
    // One reorder at a time: each sends the whole order, so two at once could overwrite each
    // other, and the order remembered for a rollback would be out of date.
    if (m_reordering || m_disposed)
        co_return false;
    QList<MenuItem> siblings;
    for (const MenuItem& current : std::as_const(m_items)) {
        if (current.category == item.category)
            siblings.append(current);
    }
    // Stays -1 when the item has left the list or changed category since the caller copied it, and
    // the move is refused.
    qsizetype from = -1;
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        if (siblings[i].id == item.id) {
            from = i;
            break;
        }
    }
    // Positions count within the category. Among three items, moving the first by -1 gives -1 and
    // the last by 1 gives 3; both are refused before anything changes.
    const qsizetype to = from + delta;
    if (from < 0 || to < 0 || to >= siblings.size())
        co_return false;
    siblings.move(from, to);

    // Every category in order of first appearance, the moved one in its new order.
    QList<MenuItem> moved;
    for (const MenuCategoryGroup& group : groupByCategory(m_items))
        moved.append(group.category == item.category ? siblings : group.items);
    QStringList ids;
    for (const MenuItem& current : std::as_const(moved))
        ids.append(current.id);

    // Only ids are remembered, so a rollback restores positions and not old item data.
    QStringList oldOrder;
    for (const MenuItem& current : std::as_const(m_items))
        oldOrder.append(current.id);
    m_items = moved;
    m_reordering = true;
    m_error = MenuError::none;
    // Loads already running at this point will keep the new order instead of their own.
    m_orderChangedAt = ++m_changeCount;
    notify();

    QPointer<MenuListController> self(this);
    MenuError error = MenuError::none;
    auto call = m_api.reorder(m_restaurantId, ids);
    try {
        co_await std::move(call);
    } catch (const ApiException& e) {
        qDebug().noquote() << kMenuLogTag << "reorder refused:" << e.toString();
        error = mapMenuError(e);
    } catch (const std::exception& e) {
        qDebug().noquote() << kMenuLogTag << "reorder failed:" << e.what();
        error = MenuError::generic;
    }
    if (!self)
        co_return false;
    if (error != MenuError::none) {
        // The earlier order, with each item as it is now: a switch answered meanwhile stays.
        QList<MenuItem> restored;
        for (const QString& id : std::as_const(oldOrder)) {
            if (const std::optional<MenuItem> current = find(id))
                restored.append(*current);
        }
        // Items that entered the list during the wait have no earlier place and go last.
        for (const MenuItem& current : std::as_const(m_items)) {
            if (!oldOrder.contains(current.id))
                restored.append(current);
        }
        m_items = restored;
        m_error = error;
        // Stamped again for a load begun during the wait: with the move at 6, that load starts at
        // 6 and the rollback at 7 outranks it.
        m_orderChangedAt = ++m_changeCount;
    }
    m_reordering = false;
    notify();
    co_return error == MenuError::none;
}

QCoro::Task<bool> MenuListController::setActive(MenuItem item, bool active)
{
    // The function holds copies and no `this`; runSwitch() takes it by value, so the captures last
    // until the request ends.
    MenuApi* api = &m_api;
    const QString restaurant = m_restaurantId;
    const QString id = item.id;
    return runSwitch(item.id, [api, restaurant, id, active] { return api->setActive(restaurant, id, active); });
}

QCoro::Task<bool> MenuListController::setSoldOut(MenuItem item, bool soldOut, QString until)
{
    MenuApi* api = &m_api;
    const QString restaurant = m_restaurantId;
    const QString id = item.id;
    return runSwitch(item.id,
                     [api, restaurant, id, soldOut, until] { return api->setSoldOut(restaurant, id, soldOut, until); });
}

QCoro::Task<bool> MenuListController::runSwitch(QString itemId, Switch call)
{
    // Busy is kept per item: a second press on the same item is turned away, while other items can
    // be switched at the same time.
    if (m_busyIds.contains(itemId) || m_disposed)
        co_return false;
    QPointer<MenuListController> self(this);
    m_busyIds.insert(itemId);
    m_error = MenuError::none;
    notify();

    std::optional<MenuItem> answer;
    MenuError error = MenuError::none;
    auto request = call();
    try {
        answer = co_await std::move(request);
    } catch (const ApiException& e) {
        qDebug().noquote() << kMenuLogTag << "switch refused:" << e.toString();
        error = mapMenuError(e);
    } catch (const std::exception& e) {
        qDebug().noquote() << kMenuLogTag << "switch failed:" << e.what();
        error = MenuError::generic;
    }
    if (!self)
        co_return false;
    // The item the server returned replaces the local one whole, so the list shows its answer and
    // not a guess made from the requested flag.
    if (answer)
        store(*answer);
    else
        m_error = error;
    m_busyIds.remove(itemId);
    notify();
    co_return answer.has_value();
}

QCoro::Task<std::optional<QString>> MenuListController::uploadItemImage(PickedImage image)
{
    QPointer<MenuListController> self(this);
    m_uploading = true;
    // Photo failures go to their own field, so they leave the load and save error alone.
    m_imageError = ImageError::none;
    notify();
    std::optional<QString> url;
    ImageError error = ImageError::none;
    auto call =
        m_api.images().upload(m_restaurantId, image.bytes, image.name, QString::fromLatin1(ImagesApi::kindItem));
    try {
        url = (co_await std::move(call)).url;
    } catch (const ApiException& e) {
        error = mapImageError(e);
    } catch (const std::exception& e) {
        qDebug().noquote() << kMenuLogTag << "upload failed:" << e.what();
        error = ImageError::generic;
    }
    if (!self)
        co_return url;
    m_imageError = error;
    m_uploading = false;
    notify();
    co_return url;
}

void MenuListController::forgetError()
{
    m_error = MenuError::none;
    m_errorMessage.reset();
}

void MenuListController::dispose()
{
    // Silences changed() and itemChanged() and refuses new moves and switches; requests already
    // running still update the fields while the object lives.
    m_disposed = true;
}

QString menuErrorText(QStringView language, const MenuListController& menu)
{
    switch (menu.error()) {
    case MenuError::none:
        return {};
    case MenuError::load:
        return menu_texts::errorLoad.pick(language);
    case MenuError::forbidden:
        return words::errorForbidden.pick(language);
    case MenuError::planLocked:
        return words::errorPlanLocked.pick(language);
    case MenuError::invalid:
        return menu_texts::errorInvalid.pick(language) + menu.errorMessage().value_or(QString());
    case MenuError::notFound:
        return menu_texts::errorNotFound.pick(language);
    case MenuError::network:
        return words::errorNetwork.pick(language);
    case MenuError::generic:
        // Shares the closing text with any value outside the cases; having no default lets
        // compilers warn about a new enumerator left out.
        break;
    }
    return words::errorUnexpected.pick(language);
}

} // namespace velmora
