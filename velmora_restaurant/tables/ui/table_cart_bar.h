#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora {

class ProgressSpinner;
class TableOrderController;

// The foot of the waiter's order page: the lines composed so far with their remove buttons, the
// order note, the last send's failure and "Send to kitchen".
class TableCartBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TableCartBar)

public:
    // `order` must outlive the bar.
    TableCartBar(TableOrderController& order, QWidget* parent = nullptr);

    void rebuild(const QString& language);
    // The line rows are drawn again at the next rebuild (a new theme).
    void redrawAll() { m_drawnLines.clear(); }

private:
    void rebuildLines(const QString& language);

    TableOrderController& m_order;
    QLabel* m_empty{nullptr};
    QScrollArea* m_linesArea{nullptr};
    QWidget* m_lines{nullptr};
    QVBoxLayout* m_linesColumn{nullptr};
    QLineEdit* m_note{nullptr};
    QLabel* m_error{nullptr};
    QPushButton* m_send{nullptr};
    ProgressSpinner* m_sending{nullptr};
    // What the line rows were last drawn from.
    QStringList m_drawnLines;
};

} // namespace velmora
