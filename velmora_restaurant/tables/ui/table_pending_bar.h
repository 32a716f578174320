#pragma once

#include "velmora_restaurant/tables/ui/table_bar.h"

#include <functional>

namespace velmora {

// The banner over the home's pages while customers' table orders wait for acceptance: the longest
// waiting one (late from two minutes, on the error colour), how many more wait, and "Open". Hidden
// while nothing waits.
class TablePendingBar : public TableBar
{
    Q_OBJECT
    Q_DISABLE_COPY(TablePendingBar)

public:
    // `board` and `locale` must outlive the bar.
    TablePendingBar(TableBoardController& board, const LocaleController* locale, std::function<void()> onOpen,
                    QWidget* parent = nullptr);

    void rebuild() override;
    // Shown by the home only where it belongs (not over the tables tab): the board still decides
    // whether there is anything to show.
    void setAllowed(bool allowed);

private:
    bool m_allowed{true};
};

} // namespace velmora
