#pragma once

#include "velmora_restaurant/menu/domain/cart_line.h"
#include "velmora_restaurant/menu/domain/item_type.h"
#include "velmora_restaurant/menu/domain/menu_item.h"
#include "velmora_restaurant/tables/domain/table_choice.h"
#include "velmora_restaurant/tables/domain/table_order_result.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class Clock;
class TableOrdersApi;

// A waiter's order for a dine-in table: the table menu and the tables, the table chosen (a chip or
// a typed number), the lines composed from the menu, the order note, and the send to the kitchen.
// A send that failed keeps its operation key, so pressing send again repeats the same order and the
// platform makes it once; a change of the lines or of the table makes the next send a new order.
class TableOrderController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(TableOrderController)

public:
    static constexpr int maxQuantity = 99;
    static constexpr int maxTableNumberLength = 20;
    static constexpr int maxNoteLength = 300;

    // `api` and `clock` must outlive the controller. Nothing is loaded before load().
    TableOrderController(TableOrdersApi& api, QString restaurantId, std::optional<QString> presetTable,
                         const Clock& clock, QObject* parent = nullptr);
    ~TableOrderController() override;

    // The menu first, then the tables; both are kept only when both came. The item types' catalogue
    // comes alongside, once.
    void load();
    bool loading() const { return m_loading; }
    bool loadFailed() const { return m_loadFailed; }

    // The active items available now, in menu order.
    const QList<MenuItem>& items() const { return m_items; }
    // The catalogue of item types, for the items' pictures; empty until it came (a failure is let be).
    const QList<ItemType>& itemTypes() const { return m_itemTypes; }
    const QList<TableChoice>& choices() const { return m_choices; }
    const std::optional<QString>& chosenTable() const { return m_chosen; }
    const QString& tableNumber() const { return m_tableNumber; }
    const QString& note() const { return m_note; }
    const QString& search() const { return m_search; }
    const std::optional<QString>& category() const { return m_category; }
    const QList<CartLine>& lines() const { return m_lines; }
    bool sending() const { return m_sending; }
    // The text key of the last failed send ("to_failed", ...), none after a success or a new send.
    const std::optional<QString>& errorKey() const { return m_errorKey; }
    // The key of the order being composed; none until a send, and again after a change that makes
    // another order of it.
    const std::optional<QString>& opKey() const { return m_opKey; }

    // The table the order goes to: the chosen chip, else the typed number; trimmed.
    QString label() const;
    // A table, a line, and no send running.
    bool ready() const;
    // The items' categories in order of first appearance.
    QStringList categories() const;
    // The items of the category filter whose name in `language` holds the search, case aside.
    QList<MenuItem> visible(QStringView language) const;

    // A chip: picks that table (the typed number is emptied), or drops it when it is the one chosen.
    void toggleTable(const QString& label);
    // Typing a number drops the chosen chip.
    void setTableNumber(const QString& text);
    void setNote(const QString& text);
    void setSearch(const QString& text);
    // None: every category.
    void setCategory(std::optional<QString> category);
    // A dish already in the order (same item, size, options and line note) adds up, within 1..99.
    void add(CartLine line);
    void removeAt(int index);

    // The body of the order as it would be sent now.
    QJsonObject orderBody() const;
    // Sends the order; placed() tells of its success, errorKey() of its failure.
    void send();

signals:
    void changed();
    // The order went to the kitchen. The controller stays in its sending state.
    void placed(const velmora::TableOrderResult& result);

private:
    void notify() { emit changed(); }
    QCoro::Task<> loadBoth(quint64 generation);
    QCoro::Task<> loadItemTypes();
    QCoro::Task<> post(QJsonObject body);

    TableOrdersApi& m_api;
    QString m_restaurantId;
    const Clock& m_clock;
    QList<MenuItem> m_items;
    QList<ItemType> m_itemTypes;
    QList<TableChoice> m_choices;
    std::optional<QString> m_chosen;
    QString m_tableNumber;
    QString m_note;
    QString m_search;
    QList<CartLine> m_lines;
    std::optional<QString> m_category;
    bool m_loading{true};
    bool m_loadFailed{false};
    bool m_sending{false};
    std::optional<QString> m_errorKey;
    std::optional<QString> m_opKey;
    // Bumped by each load: only the latest one stores what it got.
    quint64 m_loadGeneration{0};
};

} // namespace velmora
