#pragma once

#include "velmora_restaurant/tables/ui/table_bar.h"

#include <functional>

namespace velmora {

// The banner over every page of the home while orders are ready for a waiter to carry: the first
// one's table and how many more; tapping the text opens the tables, "Got it" acknowledges the first
// alert. Hidden while nothing alerts.
class TableReadyBar : public TableBar
{
    Q_OBJECT
    Q_DISABLE_COPY(TableReadyBar)

public:
    // `board` and `locale` must outlive the bar.
    TableReadyBar(TableBoardController& board, const LocaleController* locale, std::function<void()> onOpen,
                  QWidget* parent = nullptr);

    void rebuild() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onOpen;
};

} // namespace velmora
