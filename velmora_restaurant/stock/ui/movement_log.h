#pragma once

#include "velmora_foundation/core/tasks/latest_load.h"
#include "velmora_restaurant/stock/domain/movement.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace velmora {

class ProgressSpinner;
class StockController;

// A material's movement log, newest first as the platform keeps it: what moved its quantity, when
// and why, by how much, and what was left. It loads on creation and again whenever the material's
// quantity changes (a waste, a count, a sale); while a load runs it shows progress. A refused load
// shows "No movements."; the latest load wins.
class MovementLog : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(MovementLog)

public:
    // `controller` may go first: the log then loads nothing more.
    MovementLog(StockController& controller, QString materialId, QString unit, qint64 onHand, QString language,
                QWidget* parent = nullptr);

    // The material as shown now: a changed quantity loads the log again.
    void follow(qint64 onHand);
    bool loaded() const { return m_moves.has_value(); }

private:
    void load();
    void showMoves(const QList<Movement>& moves);
    QWidget* line(const Movement& move, int index);

    QPointer<StockController> m_controller;
    QString m_materialId;
    QString m_unit;
    qint64 m_onHand;
    QString m_language;
    LatestLoad m_loads;
    std::optional<QList<Movement>> m_moves;
    ProgressSpinner* m_spinner{nullptr};
    QVBoxLayout* m_lines{nullptr};
};

} // namespace velmora
