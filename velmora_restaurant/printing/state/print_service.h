#pragma once

#include "velmora_restaurant/printing/state/print_queue.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace velmora {

class TicketDataApi;
class PrintedKitchenTickets;

// Prints the documents whose content the platform prepares: the kitchen ticket of an order (or of
// one round of additions), the receipt of an order (sale or delivery) and the Z report of a day.
// Each call fetches the data, builds the ticket document in the interface language and paper width
// in force when the answer arrives, and hands it to the print queue with the copies the platform
// asks for. It does not wait for the printing: failures of the printer show in the queue's banner.
//
// The home makes one per restaurant. Built once, never changed.
class PrintService : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PrintService)

public:
    struct Sources
    {
        // The interface language code ("ar", "fr", "en"), asked for every document.
        std::function<QString()> language;
        // The paper width in millimetres (80 or 58), asked for every document.
        std::function<int()> paperWidth;
        // The restaurant's display name, or the empty text.
        std::function<QString()> restaurantName;
        // The orders whose kitchen ticket this computer already dealt with (it must outlive the
        // service); none: automatic printing prints whatever it is asked.
        PrintedKitchenTickets* printed{nullptr};
    };

    // `api` must outlive the service. The queue may go first (the home tears it down): documents
    // whose data arrive after that are dropped.
    PrintService(TicketDataApi& api, QString restaurantId, PrintQueue* queue, Sources sources, QString apiBaseUrl,
                 QObject* parent = nullptr);

    const QString& restaurantId() const { return m_restaurantId; }
    PrintQueue* queue() const { return m_queue; }
    PrintedKitchenTickets* printed() const { return m_sources.printed; }

    // True when the document was built and queued; false when the platform could not be reached or
    // refused (nothing queued). Data of the wrong shape fails with the reader's error.
    QCoro::Task<bool> printKitchen(QString orderId, std::optional<int> round = std::nullopt);
    QCoro::Task<bool> printReceipt(QString orderId, bool reprint = false);
    QCoro::Task<bool> printZ(std::optional<QString> day = std::nullopt);

    // The same for a screen that tells the user what went wrong: a platform that could not be
    // reached or refused throws ActionFailure (no connection, not allowed, server
    // fault...). False only when the queue is gone.
    QCoro::Task<bool> requestKitchen(QString orderId, std::optional<int> round = std::nullopt);
    QCoro::Task<bool> requestReceipt(QString orderId, bool reprint = false);
    QCoro::Task<bool> requestZ(std::optional<QString> day = std::nullopt);

    // The same without waiting, for automatic printing (after an accept, a table order, a new
    // kitchen ticket): the answer is dropped and any fault is logged. An order's first ticket (no
    // round) prints once on this computer, however many of these ask for it.
    void printKitchenLater(const QString& orderId, std::optional<int> round = std::nullopt);
    void printReceiptLater(const QString& orderId);
    // An order's documents in turn, without waiting: its first kitchen ticket when `kitchen` (once
    // on this computer, as above), then its receipt when `receipt`, asked for only once the ticket
    // is queued or has failed, so the paper comes out in that order.
    void printInTurnLater(const QString& orderId, bool kitchen, bool receipt);

    // The absolute logo address of receipt data: "restaurant"."logo" made absolute against the
    // API base URL; none without a logo or without a base URL.
    std::optional<QString> logo(const QJsonObject& receipt) const;

private:
    // Whether this computer prints the order's first kitchen ticket: true once per order, when the
    // printed tickets are kept; always, when they are not.
    bool takeFirstTicket(const QString& orderId);
    QCoro::Task<> printInTurn(QString orderId, bool kitchen, bool receipt);

    TicketDataApi& m_api;
    QString m_restaurantId;
    QPointer<PrintQueue> m_queue;
    Sources m_sources;
    QString m_apiBaseUrl;
};

} // namespace velmora
