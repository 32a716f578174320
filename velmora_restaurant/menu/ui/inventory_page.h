#pragma once

#include "velmora_restaurant/menu/state/inventory_controller.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace velmora {

class LocaleController;
class StockDialog;

// The stock per menu item: a progress indicator until the first list, the load error with Refresh
// while there is none, then an explanation (with the count of low and out items) and the items
// grouped by category, each row opening the count, restock or waste dialog. It loads nothing by
// itself and redraws on every change of the controller; after the first list it never shows the
// controller's error.
class InventoryPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(InventoryPage)

public:
    static constexpr int maxColumnWidth = 720;

    // The controller and the locale must outlive the page.
    InventoryPage(InventoryController& inventory, LocaleController& locale, QWidget* parent = nullptr);

    void rebuild();

private:
    void buildList(const StockList& list, const QString& language);
    void openEdit(const StockItem& item);
    void openAdjust(const StockItem& item, bool waste);
    void openDialog(StockDialog* dialog);

    QPointer<InventoryController> m_inventory;
    LocaleController& m_locale;
    QStackedWidget* m_stack{nullptr};
    QWidget* m_loading{nullptr};
    QWidget* m_failed{nullptr};
    QLabel* m_error{nullptr};
    QPushButton* m_refresh{nullptr};
    // To the plan page, when the plan locks the stock.
    QPushButton* m_plan{nullptr};
    QWidget* m_listPage{nullptr};
    QVBoxLayout* m_column{nullptr};
    // What the list was last drawn from: a refresh that brings the same list changes nothing.
    std::optional<StockList> m_shown;
    QString m_shownLanguage;
    bool m_restyle{false};
};

} // namespace velmora
