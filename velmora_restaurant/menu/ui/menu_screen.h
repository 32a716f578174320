#pragma once

#include "velmora_restaurant/menu/domain/menu_filter.h"

#include "velmora_restaurant/menu/state/menu_list_controller.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace velmora {

class ChoiceChips;
class LocaleController;
class MenuGrid;
class ProgressSpinner;

// The menu tab: the restaurant's items as cards grouped by category, with search, filter chips,
// availability switches, reorder mode and the add button. It holds only its own view state
// (reorder mode, query, filter); the items and every change belong to the menu controller, which
// it redraws from on every change. It loads the menu and the item types when it is made.
class MenuScreen : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(MenuScreen)

public:
    static constexpr int maxBodyWidth = 1400;

    // `controller` and `locale` (may be null: Arabic) must outlive the screen.
    MenuScreen(MenuListController& controller, LocaleController* locale, QWidget* parent = nullptr);
    ~MenuScreen() override;

    MenuListController& controller() const { return *m_menu; }
    bool reorderMode() const { return m_reorder; }
    MenuFilter filter() const { return m_filter; }
    const QString& query() const { return m_query; }
    MenuGrid* grid() const { return m_grid; }

    // Redraws from the controller; called on each of its changes.
    void rebuild();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString language() const;
    void openEditor(const QString& itemId);
    void placeAddButton();
    void updateVisibleArea();

    QPointer<MenuListController> m_menu;
    QPointer<LocaleController> m_locale;
    bool m_reorder{false};
    QString m_query;
    MenuFilter m_filter{MenuFilter::all};

    QLabel* m_title{nullptr};
    QToolButton* m_reorderButton{nullptr};
    QToolButton* m_refresh{nullptr};
    ProgressSpinner* m_spinner{nullptr};
    QLabel* m_empty{nullptr};
    QScrollArea* m_scroll{nullptr};
    QWidget* m_body{nullptr};
    QLabel* m_error{nullptr};
    QLineEdit* m_search{nullptr};
    QWidget* m_chipsHolder{nullptr};
    ChoiceChips* m_chips{nullptr};
    QString m_chipsLanguage;
    QLabel* m_hint{nullptr};
    QLabel* m_noResults{nullptr};
    MenuGrid* m_grid{nullptr};
    QPushButton* m_add{nullptr};
};

} // namespace velmora
