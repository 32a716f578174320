#pragma once

#include "velmora_foundation/ui/bottom_sheet.h"

#include <QString>

namespace velmora {

class LocaleController;
class QrPanel;
class TablesController;

// The narrow layout's bottom sheet: the selected table's QR panel, scrolling, across the window's
// width and as tall as the panel while the window allows. It follows the controller, and is empty
// while no table is selected.
class TablesSheet : public BottomSheet
{
    Q_OBJECT
    Q_DISABLE_COPY(TablesSheet)

public:
    static constexpr const char* testKey = "tables-sheet";

    // `controller` and `locale` must outlive the sheet; `parent` is the page it belongs to.
    TablesSheet(TablesController& controller, LocaleController& locale, QString restaurantName, QWidget* parent);

    QrPanel* panel() const { return m_panel; }
    // The whole panel's height: the sheet rises to show all of it when the window has the room.
    QSize sizeHint() const override;

private:
    QrPanel* m_panel{nullptr};
};

} // namespace velmora
