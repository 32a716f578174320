#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace velmora {

class StockController;

// What the restaurant owes its suppliers, as the controller's payables hold it: the total and the
// overdue part, then each supplier owed with its balance and next due date (red once something of
// it is overdue). A supplier opens its statement. Drawn once from the controller; its owner makes
// it again when the controller changes. It loads nothing.
class DebtsSection : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(DebtsSection)

public:
    DebtsSection(StockController& controller, QString language, QWidget* parent = nullptr);

private:
    void openStatement(const QString& supplierId, const QString& name);

    QPointer<StockController> m_controller;
    QString m_language;
};

} // namespace velmora
