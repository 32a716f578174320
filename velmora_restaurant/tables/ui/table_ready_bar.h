#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace velmora {

class LocaleController;
class TableBoardController;

// The banner over every page of the home while orders are ready for a waiter to carry: the first
// one's table and how many more; tapping the text opens the tables, "Got it" acknowledges the first
// alert. Hidden while nothing alerts.
class TableReadyBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TableReadyBar)

public:
    // `board` and `locale` must outlive the bar.
    TableReadyBar(TableBoardController& board, const LocaleController* locale, std::function<void()> onOpen,
                  QWidget* parent = nullptr);

    void rebuild();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TableBoardController& m_board;
    const LocaleController* m_locale;
    std::function<void()> m_onOpen;
    QLabel* m_icon{nullptr};
    QLabel* m_text{nullptr};
    QPushButton* m_ack{nullptr};
};

} // namespace velmora
