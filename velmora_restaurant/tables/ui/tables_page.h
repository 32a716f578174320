#pragma once

#include "velmora_restaurant/tables/state/notify_ready_controller.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;

namespace velmora {

class LocaleController;
class NotifyReadySwitch;
class ProgressSpinner;
class QrPanel;
class TablesController;
class TablesGrid;
class TablesSheet;
class TablesToolbar;

// "Manage tables & QR codes": the restaurant's tables with their live state in a grid, a toolbar to
// filter by section, add a table and print the shown tables' stickers, and the selected table's QR
// panel beside the grid on wide windows (at least 1180 px) or in a bottom sheet on narrow ones.
// Above the grid, when given its controller, the switch that alerts waiters of ready orders.
// Everything it shows comes from the controller; it rebuilds whenever the controller changes.
class TablesPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TablesPage)

public:
    static constexpr int wideFrom = 1180;
    static constexpr int panelWidth = 340;
    // Room left at the bottom of the narrow layout for the home's floating navigation.
    static constexpr int narrowBottom = 88;

    // `controller` and `locale` must outlive the page. The page keeps `notifyReady`, the switch's
    // controller; none: no switch.
    TablesPage(TablesController& controller, std::unique_ptr<NotifyReadyController> notifyReady, QString restaurantName,
               LocaleController& locale, QWidget* parent = nullptr);
    ~TablesPage() override;

    // The name printed on the stickers and saved PNG files.
    const QString& restaurantName() const { return m_restaurantName; }
    void setRestaurantName(const QString& name);
    bool isWide() const;
    // The QR panel shown beside the grid, and the open bottom sheet (null while closed).
    QrPanel* panel() const { return m_panel; }
    TablesSheet* sheet() const;
    NotifyReadySwitch* notifySwitch() const { return m_switch; }

    void rebuild();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void tapped(const QString& tableId);
    void printAll();
    void addTable();

    TablesController& m_controller;
    LocaleController& m_locale;
    QString m_restaurantName;
    bool m_wide{true};

    QLabel* m_title{nullptr};
    TablesToolbar* m_toolbar{nullptr};
    NotifyReadySwitch* m_switch{nullptr};
    ProgressSpinner* m_spinner{nullptr};
    QWidget* m_failed{nullptr};
    QLabel* m_error{nullptr};
    QPushButton* m_reload{nullptr};
    QWidget* m_content{nullptr};
    TablesGrid* m_grid{nullptr};
    QScrollArea* m_side{nullptr};
    QrPanel* m_panel{nullptr};
    QPointer<TablesSheet> m_sheet;
};

} // namespace velmora
