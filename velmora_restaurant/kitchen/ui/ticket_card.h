#pragma once

#include "velmora_restaurant/kitchen/domain/kitchen_ticket.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;

namespace velmora {

class KitchenController;
class KitchenStrings;

// One order on the kitchen display: its number, channel and wait, where it comes from, its lines
// with their state, and the cook's buttons. The stripe along its start edge has the colour of its
// urgency; a rushed order has a yellow frame. Every action goes through the page's guard.
class TicketCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TicketCard)

public:
    // Runs an action of the controller and shows its failure.
    using Guard = std::function<void(QCoro::Task<>)>;

    // `controller` must outlive the card. Without `canAct` the card only shows.
    TicketCard(KitchenTicket ticket, KitchenController& controller, const KitchenStrings& strings, Guard guard,
               bool canAct, QWidget* parent = nullptr);

    const KitchenTicket& ticket() const { return m_ticket; }
    // The wait chip and the urgency colour, from the controller's clock.
    void updateWait();
    // The same order answered again with only its wait moved on (`sameApartFromWait`): takes that
    // wait and repaints the chip, without making the card again.
    void takeWaitOf(const KitchenTicket& ticket);

    // The colour of an urgency in the theme shown.
    static QColor urgencyColor(const QWidget* widget, Urgency urgency);
    // The size and options of a dish in the language (else Arabic, French, English) joined in a
    // muted line named `key`; none when it has neither.
    static QLabel* detailsLabel(const std::optional<LocalizedText>& size, const QList<LocalizedText>& options,
                                const QString& language, const QString& key, QWidget* parent);
    // The wait in whole minutes, in left-to-right marks, and the minute unit.
    static QString waitText(const KitchenStrings& strings, qint64 waitSeconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build(const KitchenStrings& strings);
    QWidget* topRow(const KitchenStrings& strings);
    QWidget* lineRow(const KitchenLine& line, const KitchenStrings& strings);
    QWidget* buttons(const KitchenStrings& strings);
    QString originLine(const KitchenStrings& strings) const;

    KitchenTicket m_ticket;
    KitchenController& m_controller;
    Guard m_guard;
    bool m_canAct;
    QString m_language;
    QColor m_stripe;
    QLabel* m_wait{nullptr};
    qint64 m_shownMinutes{-1};
};

} // namespace velmora
