#pragma once

#include "velmora_foundation/ui/bottom_sheet.h"

#include <QString>

#include <functional>

namespace velmora {

class PosCartPanel;
class PosController;

// The cart of the narrow counter page as a sheet from the bottom of the window: the same panel,
// rebuilt whenever the counter changes. Send, pay and Hold first close the sheet, then the page
// acts; Discount acts with the sheet open. Test key: "pos-cart-sheet".
class PosCartSheet : public BottomSheet
{
    Q_OBJECT
    Q_DISABLE_COPY(PosCartSheet)

public:
    // `controller` must outlive the sheet. `rebuildPanel` rebuilds the panel with what the page decides.
    PosCartSheet(PosController& controller, QString language, std::function<void(PosCartPanel&)> rebuildPanel,
                 QWidget* parent = nullptr);

    PosCartPanel* panel() const { return m_panel; }
    void rebuild();

Q_SIGNALS:
    void sendRequested(bool thenPay);
    void holdRequested();
    void discountRequested();

private:
    PosCartPanel* m_panel{nullptr};
    std::function<void(PosCartPanel&)> m_rebuildPanel;
};

} // namespace velmora
