#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_restaurant/menu/state/order_pad_link.h"
#include "velmora_restaurant/tables/domain/table_order_result.h"
#include "velmora_restaurant/tables/state/table_order_controller.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QLineEdit;
class QLabel;
class QVBoxLayout;

namespace velmora {

class FlowLayout;
class LoadFrame;
class LocaleController;
class TableCartBar;
struct MenuItem;

// The waiter's order for a table: the table (a chip or a typed number), the table menu with its
// search and categories, and the lines to send to the kitchen. It closes with the order's outcome
// once the kitchen has it.
class TableOrderPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(TableOrderPage)

public:
    // The page keeps `order`; `locale` must outlive the page. `pickDish` asks for the options of an
    // item tapped (none: items cannot be added). Loads at once.
    TableOrderPage(std::unique_ptr<TableOrderController> order, const LocaleController* locale,
                   OrderPadLink::PickDish pickDish, QWidget* parent = nullptr);
    ~TableOrderPage() override;

    // Opens the page over `from` and waits until it is closed: the outcome of the order sent, or
    // none when the user went back.
    static QCoro::Task<std::optional<TableOrderResult>> open(QWidget* from, std::unique_ptr<TableOrderController> order,
                                                             const LocaleController* locale,
                                                             OrderPadLink::PickDish pickDish);

    TableOrderController& controller() const { return *m_order; }
    const std::optional<TableOrderResult>& result() const { return m_result; }
    // Opens the options of an item and adds the line chosen.
    void addItem(const MenuItem& item);

private:
    void rebuild();
    // A new language or theme: every part again.
    void redrawAll();
    void rebuildTables(const QString& language);
    void rebuildCategories(const QString& language);
    void rebuildItems(const QString& language);
    QString language() const;

    const LocaleController* m_locale;
    OrderPadLink::PickDish m_pickDish;
    TableOrderController* m_order{nullptr};
    std::optional<TableOrderResult> m_result;
    LoadFrame* m_frame{nullptr};
    QLabel* m_tableHeading{nullptr};
    QWidget* m_tables{nullptr};
    FlowLayout* m_tablesFlow{nullptr};
    QLineEdit* m_tableNumber{nullptr};
    QLineEdit* m_search{nullptr};
    QWidget* m_categories{nullptr};
    FlowLayout* m_categoriesFlow{nullptr};
    QWidget* m_items{nullptr};
    QVBoxLayout* m_itemsColumn{nullptr};
    TableCartBar* m_cart{nullptr};
    // What the chips and item rows were last drawn from.
    QStringList m_drawnTables;
    QStringList m_drawnCategories;
    QStringList m_drawnItems;
};

} // namespace velmora
