#pragma once

#include <QDialog>
#include <QString>

namespace velmora {

class LocaleController;
class QrPanel;
class TablesController;

// The narrow layout's bottom sheet: a drag handle over the selected table's QR panel, scrolling,
// as tall as the window allows. It follows the controller, and is empty while no table is selected.
class TablesSheet : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(TablesSheet)

public:
    static constexpr const char* testKey = "tables-sheet";

    // `controller` and `locale` must outlive the sheet; `parent` is the page it belongs to.
    TablesSheet(TablesController& controller, LocaleController& locale, QString restaurantName, QWidget* parent);

    QrPanel* panel() const { return m_panel; }
    // Sits at the bottom of the parent's window, across its width.
    void place();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QrPanel* m_panel{nullptr};
};

} // namespace velmora
