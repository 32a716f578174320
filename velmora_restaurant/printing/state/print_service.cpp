/*
 * Turns an order or a day into a queued print job: it fetches the platform's data, renders HTML
 * and adds it to the queue. The request methods do this work and throw on refusal; the print
 * methods wrap them and answer false instead; the Later methods launch the print methods without
 * waiting. Every request checks after its fetch that the service and the queue still exist,
 * because either may be destroyed while the answer is on its way.
 */
#include "velmora_restaurant/printing/state/print_service.h"

#include "velmora_foundation/core/api/action_failure.h"
#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/images/image_url.h"
#include "velmora_foundation/core/json/json_read_error.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/printing/data/printed_kitchen_tickets.h"
#include "velmora_restaurant/printing/data/ticket_data_api.h"
#include "velmora_restaurant/printing/domain/printing_log_tag.h"
#include "velmora_restaurant/printing/domain/server_ticket_docs.h"
#include "velmora_restaurant/printing/l10n/ticket_strings.h"
#include "velmora_restaurant/printing/state/print_queue.h"

#include <QDebug>
#include <QJsonValue>

#include <cmath>
#include <utility>

namespace velmora {

namespace {

// The platform's copy count: a number truncated, 1 when missing.
qint64 copiesOf(const QJsonValue& value)
{
    // Undefined is a missing key and null an explicit one; both mean a single copy.
    if (value.isUndefined() || value.isNull())
        return 1;
    if (!value.isDouble())
        throw JsonReadError("ticket data: \"copies\" is not a number");
    const double copies = std::trunc(value.toDouble());
    // The range is checked before the cast because converting a double that does not fit the
    // integer type is undefined behaviour. So 2.9 gives 2, while 1.0e9 gives 0, a count for which
    // the queue ignores the job.
    return std::isfinite(copies) && std::fabs(copies) < 1.0e9 ? static_cast<qint64>(copies) : 0;
}

QCoro::Task<> dropAnswer(QCoro::Task<bool> task)
{
    co_await std::move(task);
}

// A request whose refusal is told as "not queued".
QCoro::Task<bool> falseWhenRefused(QCoro::Task<bool> request)
{
    try {
        co_return co_await std::move(request);
    } catch (const ActionFailure&) {
        // Only ActionFailure becomes false. Other errors, such as a JsonReadError from copiesOf,
        // pass on to the caller.
        co_return false;
    }
}

} // namespace

PrintService::PrintService(TicketDataApi& api, QString restaurantId, PrintQueue* queue, Sources sources,
                           QString apiBaseUrl, QObject* parent)
    : QObject{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}, m_queue{queue},
      m_sources{std::move(sources)}, m_apiBaseUrl{std::move(apiBaseUrl)}
{
}

QCoro::Task<bool> PrintService::printKitchen(QString orderId, std::optional<int> round)
{
    return falseWhenRefused(requestKitchen(std::move(orderId), round));
}

// The order id is taken by value so that it lives in the coroutine's frame: the Later methods pass
// on a reference that may be gone before the answer arrives.
QCoro::Task<bool> PrintService::requestKitchen(QString orderId, std::optional<int> round)
{
    QPointer<PrintService> self{this};
    QJsonObject data;
    try {
        data = co_await m_api.kitchenTicket(m_restaurantId, orderId, round);
    } catch (const ApiException& error) {
        throw mapActionError(error);
    }
    // The service is tested first, since m_queue is a member and may not be read once the service
    // is gone.
    if (!self || !m_queue)
        co_return false;
    const qint64 copies = copiesOf(data.value(QStringLiteral("copies")));
    const QString html =
        print_docs::kitchenTicketHtml(data, TicketStrings{m_sources.language()}, m_sources.paperWidth());
    m_queue->add(PrintJob{html, copies});
    co_return true;
}

QCoro::Task<bool> PrintService::printReceipt(QString orderId, bool reprint)
{
    return falseWhenRefused(requestReceipt(std::move(orderId), reprint));
}

QCoro::Task<bool> PrintService::requestReceipt(QString orderId, bool reprint)
{
    QPointer<PrintService> self{this};
    QJsonObject data;
    try {
        data = co_await m_api.receipt(m_restaurantId, orderId, reprint);
    } catch (const ApiException& error) {
        throw mapActionError(error);
    }
    if (!self || !m_queue)
        co_return false;
    const TicketStrings texts{m_sources.language()};
    const int width = m_sources.paperWidth();
    // Any kind other than DELIVERY, a missing one included, is laid out as a sale receipt.
    const QString html = data.value(QStringLiteral("kind")).toString() == u"DELIVERY"
                             ? print_docs::deliveryReceiptHtml(data, texts, logo(data), width)
                             : print_docs::saleReceiptHtml(data, texts, logo(data), width);
    // For receipts the count sits inside the "print" object, not at the top level as for kitchen
    // tickets. Without that object the lookup gives undefined, hence one copy.
    const qint64 copies = copiesOf(data.value(QStringLiteral("print")).toObject().value(QStringLiteral("copies")));
    m_queue->add(PrintJob{html, copies});
    co_return true;
}

QCoro::Task<bool> PrintService::printZ(std::optional<QString> day)
{
    return falseWhenRefused(requestZ(std::move(day)));
}

QCoro::Task<bool> PrintService::requestZ(std::optional<QString> day)
{
    QPointer<PrintService> self{this};
    QJsonObject data;
    try {
        data = co_await m_api.zReportRaw(m_restaurantId, day);
    } catch (const ApiException& error) {
        throw mapActionError(error);
    }
    if (!self || !m_queue)
        co_return false;
    const QString html = print_docs::zReportHtml(data, TicketStrings{m_sources.language()}, m_sources.restaurantName(),
                                                 m_sources.paperWidth());
    // The Z report always prints once; no count is read from its data.
    m_queue->add(PrintJob{html, 1});
    co_return true;
}

bool PrintService::takeFirstTicket(const QString& orderId)
{
    // Asking also claims the ticket when a record is kept, so call this only when the ticket is
    // really going to be printed.
    return !m_sources.printed || m_sources.printed->takeForPrinting(orderId);
}

void PrintService::printKitchenLater(const QString& orderId, std::optional<int> round)
{
    // A round of additions skips the claim, so it can be printed repeatedly and leaves the order's
    // first ticket unclaimed.
    if (!round && !takeFirstTicket(orderId))
        return;
    launchTask(dropAnswer(printKitchen(orderId, round)), kPrintingLogTag, this);
}

void PrintService::printReceiptLater(const QString& orderId)
{
    launchTask(dropAnswer(printReceipt(orderId)), kPrintingLogTag, this);
}

void PrintService::printInTurnLater(const QString& orderId, bool kitchen, bool receipt)
{
    // The order of the operands matters: when no kitchen ticket is wanted, the claim is not made.
    // If the ticket was already claimed and no receipt is wanted, nothing is launched.
    kitchen = kitchen && takeFirstTicket(orderId);
    if (kitchen || receipt)
        launchTask(printInTurn(orderId, kitchen, receipt), kPrintingLogTag, this);
}

// Waits for the ticket to be queued, not printed; the queue's own order then puts the receipt
// behind it. A ticket answered with false does not hold the receipt back either.
QCoro::Task<> PrintService::printInTurn(QString orderId, bool kitchen, bool receipt)
{
    QPointer<PrintService> self{this};
    if (kitchen) {
        // The receipt still prints when the ticket could not be had.
        try {
            auto printing = printKitchen(orderId);
            co_await std::move(printing);
        } catch (const std::exception& e) {
            if (self)
                qDebug().noquote() << kPrintingLogTag << "a kitchen ticket did not print:" << e.what();
        }
        // The service may have gone during the wait, on the normal path or the failing one, and
        // printReceipt needs it.
        if (!self)
            co_return;
    }
    if (receipt) {
        auto printing = printReceipt(orderId);
        co_await std::move(printing);
    }
}

// Gives no address when the restaurant object or base URL is missing, or when the logo is empty or
// not a string.
std::optional<QString> PrintService::logo(const QJsonObject& receipt) const
{
    const QJsonValue restaurant = receipt.value(QStringLiteral("restaurant"));
    if (!restaurant.isObject() || m_apiBaseUrl.isEmpty())
        return std::nullopt;
    const QJsonValue logo = restaurant.toObject().value(QStringLiteral("logo"));
    if (!logo.isString() || logo.toString().isEmpty())
        return std::nullopt;
    return imageUrl(m_apiBaseUrl, logo.toString());
}

} // namespace velmora
