#pragma once

#include "velmora_restaurant/finance/domain/expense.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace velmora {

class ElidedText;
class VmCard;

// One expense of the list, tappable as a whole: its category (and a clip when a photo is joined),
// its date and repetition, its note on at most two lines, how often it falls into the period, and
// at the end its amount (and its total in the period when it occurs more than once).
class ExpenseCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ExpenseCard)

public:
    // Keyed "fin-expense-" + the expense's id.
    ExpenseCard(const Expense& expense, const QString& languageCode, std::function<void()> onOpen,
                QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    QString m_language;
    bool m_hasPhoto{false};
    std::function<void()> m_onOpen;
    QLabel* m_category{nullptr};
    QLabel* m_clip{nullptr};
    QLabel* m_when{nullptr};
    ElidedText* m_note{nullptr};
    QLabel* m_times{nullptr};
    QLabel* m_amount{nullptr};
    QLabel* m_total{nullptr};
};

} // namespace velmora
