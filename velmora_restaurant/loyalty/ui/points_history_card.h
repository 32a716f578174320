#pragma once

#include "velmora_restaurant/loyalty/domain/points_entry.h"

#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace velmora {

class VmCard;

// The transaction history: a muted line while it is empty, else one card with a row per entry in
// the platform's order, separated by thin lines. A row shows the entry's title with its reference,
// its date under it, and at its end the signed amount, green from 0 up and red below.
class PointsHistoryCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PointsHistoryCard)

public:
    static constexpr const char* emptyKey = "pts-history-empty";
    static constexpr const char* entryKeyPrefix = "pts-entry-";
    static constexpr const char* amountKeyPrefix = "pts-entry-amount-";

    explicit PointsHistoryCard(QWidget* parent = nullptr);
    ~PointsHistoryCard() override;

    void display(const QList<PointsEntry>& history, const QString& language);

private:
    struct Row
    {
        QWidget* divider{nullptr};
        QWidget* row{nullptr};
        QLabel* title{nullptr};
        QLabel* date{nullptr};
        QLabel* amount{nullptr};
    };

    void rebuildRows(const QList<PointsEntry>& history);

    QLabel* m_empty{nullptr};
    VmCard* m_card{nullptr};
    QVBoxLayout* m_rowsColumn{nullptr};
    QList<PointsEntry> m_shown;
    QList<Row> m_rows;
};

} // namespace velmora
