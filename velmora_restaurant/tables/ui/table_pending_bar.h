#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace velmora {

class LocaleController;
class TableBoardController;

// The banner over the home's pages while customers' table orders wait for acceptance: the longest
// waiting one (late from two minutes, on the error colour), how many more wait, and "Open". Hidden
// while nothing waits.
class TablePendingBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TablePendingBar)

public:
    // `board` and `locale` must outlive the bar.
    TablePendingBar(TableBoardController& board, const LocaleController* locale, std::function<void()> onOpen,
                    QWidget* parent = nullptr);

    void rebuild();
    // Shown by the home only where it belongs (not over the tables tab): the board still decides
    // whether there is anything to show.
    void setAllowed(bool allowed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TableBoardController& m_board;
    const LocaleController* m_locale;
    QLabel* m_icon{nullptr};
    QLabel* m_text{nullptr};
    QPushButton* m_open{nullptr};
    QColor m_fill;
    bool m_allowed{true};
};

} // namespace velmora
