/*
 * Holds the state of one table order from loading the menu to the answer of the send. load() fills
 * the items and tables that visible() and categories() work on; the setters, add() and removeAt()
 * shape the order; send() turns it into a JSON body and hands that to post(). The operation key
 * ties these together: send() makes one when none is held, a failed post() leaves it in place, and
 * changes of the table or the lines drop it. The coroutines test a QPointer after an await, since
 * the controller may be gone by then.
 */
#include "velmora_restaurant/tables/state/table_order_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/api/op_key.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/tables/data/table_orders_api.h"
#include "velmora_restaurant/tables/domain/tables_log_tag.h"

#include <QDebug>
#include <QJsonArray>
#include <QPointer>

#include <algorithm>

namespace velmora {

namespace {

// What the waiter reads after a send the platform turned down.
QString sendFailureKey(const ApiException& error)
{
    if (error.status() == 0)
        return QStringLiteral("err_network");
    // Tested before the status: a plan lock sent with status 403 would otherwise read as a plain
    // refusal.
    if (error.planLocked())
        return QStringLiteral("err_plan_locked");
    if (error.status() == 403)
        return QStringLiteral("to_forbidden");
    if (error.code() == u"ITEM_UNAVAILABLE")
        return QStringLiteral("to_unavailable");
    return QStringLiteral("to_failed");
}

} // namespace

TableOrderController::TableOrderController(TableOrdersApi& api, QString restaurantId,
                                           std::optional<QString> presetTable, const Clock& clock, QObject* parent)
    : QObject(parent), m_api(api), m_restaurantId(std::move(restaurantId)), m_clock(clock),
      m_chosen(std::move(presetTable))
{
}

TableOrderController::~TableOrderController() = default;

void TableOrderController::load()
{
    m_loading = true;
    m_loadFailed = false;
    notify();
    // Raising the generation makes an older load still running discard its answer, so a slow first
    // try can't overwrite a newer one.
    launchTask(loadBoth(++m_loadGeneration), kTablesLogTag, this);
    // Asked again on a later load while the catalogue is still empty. It runs apart from the menu,
    // so its failure doesn't set m_loadFailed.
    if (m_itemTypes.isEmpty())
        launchTask(loadItemTypes(), kTablesLogTag, this);
}

QCoro::Task<> TableOrderController::loadItemTypes()
{
    QPointer<TableOrderController> self(this);
    try {
        auto loading = m_api.itemTypes();
        QList<ItemType> types = co_await std::move(loading);
        if (!self)
            co_return;
        m_itemTypes = std::move(types);
        notify();
    } catch (const std::exception& e) {
        // Without the catalogue an item shows the picture its type id names, or the general one.
        if (self)
            qDebug().noquote() << kTablesLogTag << QStringLiteral("item types load failed:") << e.what();
    }
}

QCoro::Task<> TableOrderController::loadBoth(quint64 generation)
{
    QPointer<TableOrderController> self(this);
    // Local until both answers are in: a failure of the second request must not leave a new menu
    // beside old tables.
    QList<MenuItem> menu;
    QList<TableChoice> choices;
    bool failed = false;
    try {
        // One after the other: the tables are asked for once the menu came.
        menu = co_await m_api.tableMenu(m_restaurantId);
        if (!self)
            co_return;
        choices = co_await m_api.tableChoices(m_restaurantId);
    } catch (const std::exception& e) {
        // A failure of the platform and an answer of another shape leave the same way: retry.
        qDebug().noquote() << kTablesLogTag << QStringLiteral("table order load failed:") << e.what();
        failed = true;
    }
    // Covers success and failure alike: a superseded load may neither store its lists nor clear
    // the loading flag the newer one still needs.
    if (!self || generation != m_loadGeneration)
        co_return;
    if (!failed) {
        m_items.clear();
        std::copy_if(menu.begin(), menu.end(), std::back_inserter(m_items),
                     [](const MenuItem& item) { return item.active && item.availableNow; });
        m_choices = std::move(choices);
    }
    m_loading = false;
    m_loadFailed = failed;
    notify();
}

QString TableOrderController::label() const
{
    // A chosen chip wins even when its text is blank; the typed number isn't consulted then, and
    // ready() stays false.
    return (m_chosen ? *m_chosen : m_tableNumber).trimmed();
}

bool TableOrderController::ready() const
{
    return !label().isEmpty() && !m_lines.isEmpty() && !m_sending;
}

QStringList TableOrderController::categories() const
{
    QStringList found;
    for (const MenuItem& item : m_items) {
        if (!found.contains(item.category))
            found.append(item.category);
    }
    return found;
}

QList<MenuItem> TableOrderController::visible(QStringView language) const
{
    const QString query = m_search.trimmed().toLower();
    QList<MenuItem> shown;
    for (const MenuItem& item : m_items) {
        if (m_category && item.category != *m_category)
            continue;
        // A blank search lets every item through. Both sides are lowercased, so "SOUP" finds
        // "Lentil soup".
        if (!query.isEmpty() && !item.nameIn(language).toLower().contains(query))
            continue;
        shown.append(item);
    }
    return shown;
}

void TableOrderController::toggleTable(const QString& label)
{
    if (m_chosen == label) {
        m_chosen.reset();
    } else {
        m_chosen = label;
        m_tableNumber.clear();
    }
    m_opKey.reset();
    notify();
}

void TableOrderController::setTableNumber(const QString& text)
{
    const QString typed = text.left(maxTableNumberLength);
    // Unchanged text keeps the operation key, so setting the same number twice doesn't turn a
    // retry into a new order. With a chip chosen the same text still goes on, as it must drop the
    // chip.
    if (typed == m_tableNumber && !m_chosen)
        return;
    m_tableNumber = typed;
    m_chosen.reset();
    m_opKey.reset();
    notify();
}

void TableOrderController::setNote(const QString& text)
{
    m_note = text.left(maxNoteLength);
    notify();
}

void TableOrderController::setSearch(const QString& text)
{
    m_search = text;
    notify();
}

void TableOrderController::setCategory(std::optional<QString> category)
{
    m_category = std::move(category);
    notify();
}

void TableOrderController::add(CartLine line)
{
    const QString signature = line.signature();
    const auto same = std::find_if(m_lines.begin(), m_lines.end(),
                                   [&](const CartLine& held) { return held.signature() == signature; });
    // Merging keeps one line for the signature: 98 held plus 3 more gives 99, not 101.
    if (same != m_lines.end())
        same->quantity = std::clamp(same->quantity + line.quantity, 1, maxQuantity);
    else
        m_lines.append(std::move(line));
    m_opKey.reset();
    notify();
}

void TableOrderController::removeAt(int index)
{
    if (m_sending || index < 0 || index >= m_lines.size())
        return;
    m_lines.removeAt(index);
    m_opKey.reset();
    notify();
}

QJsonObject TableOrderController::orderBody() const
{
    QJsonObject body{{QStringLiteral("opKey"), m_opKey.value_or(QString())}, {QStringLiteral("tableLabel"), label()}};
    const QString note = m_note.trimmed();
    if (!note.isEmpty())
        body.insert(QStringLiteral("note"), note);
    QJsonArray lines;
    for (const CartLine& line : m_lines)
        lines.append(line.toApi());
    body.insert(QStringLiteral("lines"), lines);
    return body;
}

void TableOrderController::send()
{
    if (!ready())
        return;
    m_sending = true;
    m_errorKey.reset();
    // Made only when none is held: after a failed send the old key goes out again, which marks the
    // repeat as the same order. It must be set before orderBody() reads it below.
    if (!m_opKey)
        m_opKey = newOpKey(m_clock.now());
    notify();
    launchTask(post(orderBody()), kTablesLogTag, this);
}

QCoro::Task<> TableOrderController::post(QJsonObject body)
{
    QPointer<TableOrderController> self(this);
    std::optional<TableOrderResult> result;
    QString failure;
    try {
        result = co_await m_api.placeTable(m_restaurantId, std::move(body));
    } catch (const ApiException& e) {
        failure = sendFailureKey(e);
    } catch (const std::exception& e) {
        // An answer without the order's number: the order may not be there; the same key is safe.
        qDebug().noquote() << kTablesLogTag << QStringLiteral("table order answer unreadable:") << e.what();
        failure = QStringLiteral("to_failed");
    }
    if (!self)
        co_return;
    if (result) {
        // m_sending stays true, so ready() refuses another send of this order. No member is
        // touched after the signal, as a receiver may delete the controller.
        emit placed(*result);
        co_return;
    }
    m_sending = false;
    m_errorKey = failure;
    notify();
}

} // namespace velmora
