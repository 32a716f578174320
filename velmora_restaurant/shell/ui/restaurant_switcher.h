#pragma once

#include "velmora_foundation/core/restaurant/restaurant_ref.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace velmora {

class RestaurantSelection;

// The sheet that lists the user's restaurants, the current one marked, each row keyed "switch-" +
// the restaurant's id. A tap on a row closes the sheet with that restaurant chosen.
class RestaurantSwitcher : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(RestaurantSwitcher)

public:
    RestaurantSwitcher(const QString& language, const QString& currentId, const QList<RestaurantRef>& restaurants,
                       QWidget* parent = nullptr);

    // The restaurant tapped, empty until then.
    const QString& chosen() const { return m_chosen; }

    // The name a row shows: the id when the display name is empty; in Arabic the display name,
    // otherwise the name for the language, else the display name.
    static QString rowName(const QString& language, const RestaurantRef& restaurant);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_chosen;
};

// Opens the switcher over `context`; once it closes with a restaurant chosen, selects it (which
// rebuilds the home when the id differs from the selection's). Completes when the sheet is closed.
QCoro::Task<> showRestaurantSwitcher(QWidget* context, QString language, QString currentId,
                                     QList<RestaurantRef> restaurants, RestaurantSelection* selection);

} // namespace velmora
