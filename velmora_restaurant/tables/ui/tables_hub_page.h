#pragma once

#include "velmora_restaurant/tables/ui/table_orders_board.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QStackedWidget;

namespace velmora {

class LocaleController;
class TableBoardController;

// The home's tables tab: the live table board alone, or, for those who manage the tables, two tabs
// (key "tables-hub-tabs"): the board ("tables-tab-orders") and the tables' management page
// ("tables-tab-manage").
class TablesHubPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TablesHubPage)

public:
    // `managePage` (none: the board alone) is taken over. `board` and `locale` must outlive the page.
    TablesHubPage(TableBoardController& board, QWidget* managePage, const LocaleController* locale,
                  TableOrdersBoard::Flags flags, std::function<void(const QString& label)> onOpenTable,
                  QWidget* parent = nullptr);

    TableOrdersBoard* board() const { return m_board; }
    void showManage(bool manage);

signals:
    // The management tab was chosen.
    void manageSelected();

private:
    void retranslate();

    const LocaleController* m_locale;
    TableOrdersBoard* m_board{nullptr};
    QStackedWidget* m_stack{nullptr};
    QPushButton* m_ordersTab{nullptr};
    QPushButton* m_manageTab{nullptr};
};

} // namespace velmora
