#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::standin {

// The counter of each restaurant, as the platform keeps it: cash shifts whose expected cash follows
// the cash sales and cash moves, open tabs and the day's sales, additions sent to the kitchen in
// rounds, whole and split payments with change, held carts, the Z report of a day (days as they
// run in Algiers) from these sales, and the kitchen settings whose limits decide when a discount
// needs a manager. A manager PIN approves discounts and refunds; wrong PINs lock approvals for a while.
// Every operation that carries an "opKey" is taken once: the same key again gets the first answer
// and changes nothing.
class StandinPos
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    using MayUse = std::function<bool(const QString& userId, const QString& restaurantId)>;
    // The restaurant's managed menu items as the menu answers them.
    using MenuOf = std::function<QList<QJsonObject>(const QString& restaurantId)>;
    // The restaurant's platform orders, for the online part of the Z report.
    using OnlineOrdersOf = std::function<QList<QJsonObject>(const QString& restaurantId)>;
    using NameOf = std::function<QString(const QString& userId)>;
    // The user's role code in the restaurant ("OWNER", "CASHIER", ...); empty for a stranger.
    using RoleOf = std::function<QString(const QString& userId, const QString& restaurantId)>;

    struct Sources
    {
        UserOf userOf;
        MayUse mayUse;
        MenuOf menuOf;
        OnlineOrdersOf onlineOrdersOf;
        NameOf nameOf;
        RoleOf roleOf;
    };

    static constexpr int maxWrongPins = 3;
    static constexpr int lockSeconds = 300;

    void install(test::FakePlatform& platform, Sources sources);
    // A morning's shift and a few sales and tabs in each restaurant, so the counter has a day.
    void seed(const QStringList& restaurantIds);

    void setManagerPin(const QString& pin) { m_managerPin = pin; }
    const QString& managerPin() const { return m_managerPin; }
    // Counter operations are taken at once but answered this much later: a platform that hangs.
    void setAnswerDelay(int ms) { m_answerDelayMs = ms; }
    // The counter's clock runs this far ahead of the machine's: a test of the next business day.
    void setClockShift(qint64 seconds) { m_clockShiftSecs = seconds; }

    // The counter's orders of that restaurant, in placing order.
    QList<QJsonObject> orders(const QString& restaurantId) const;
    // The counter and kitchen settings as the settings route answers them.
    QJsonObject kitchenSettings(const QString& restaurantId) { return counterOf(restaurantId).settings; }
    // The kitchen finished an open counter order; false when there is none by that id.
    bool markReady(const QString& restaurantId, const QString& orderId);
    // The counter order of that restaurant, or none.
    std::optional<QJsonObject> order(const QString& restaurantId, const QString& orderId) const;

    // The waiters' table orders, which the kitchen cooks like any counter order.
    // A waiter's order for a table (body {"tableLabel", "note", "lines"}): a new table order of the
    // counter, or a new round of the table's open tab. The answer {"orderId", "number", "round",
    // "tableLabel", "joined"}, or the counter's refusal.
    test::FakeResponse placeTableOrder(const QString& restaurantId, const QString& user, const QJsonObject& body);
    // The open table orders of the restaurant, in placing order.
    QList<QJsonObject> openTableOrders(const QString& restaurantId) const;
    // A table order carried ready from a kitchen that works from paper.
    test::FakeResponse markTableOrderReady(const QString& restaurantId, const QString& orderId);

private:
    struct Shift
    {
        QString id;
        QString cashierName;
        QDateTime openedAt;
        std::optional<QDateTime> closedAt;
        qint64 openingFloatMinor = 0;
        std::optional<qint64> countedMinor;
        QHash<QString, qint64> salesByMethod; // "CASH", "CARD", "TRANSFER"
        qint64 refundsMinor = 0;
        qint64 cashRefundsMinor = 0;
        qint64 movesInMinor = 0;
        qint64 movesOutMinor = 0;

        bool isOpen() const { return !closedAt; }
        qint64 expectedMinor() const;
    };
    struct Counter
    {
        QString restaurantId;
        QList<QJsonObject> orders; // in placing order
        QList<Shift> shifts;
        QList<QJsonObject> holds;
        QJsonObject settings;
        QHash<QString, test::FakeResponse> answers; // opKey -> the answer it got
        int wrongPins = 0;
        QDateTime lockedUntil;
        qint64 nextNumber = 101;
        // The business day the numbers count in.
        QDate numberedDay;
    };
    using Handler = std::function<test::FakeResponse(Counter&, const QString& user, const test::RecordedRequest&)>;

    // The counter's time (the machine's, moved by setClockShift), and as its records write it.
    QDateTime now() const;
    QString nowText() const;
    Counter& counterOf(const QString& restaurantId);
    Shift* openShift(Counter& counter);
    QJsonObject shiftJson(const Counter& counter, const Shift& shift) const;
    static QJsonObject* findOrder(Counter& counter, const QString& orderId);

    // The routes: the caller's checks, then the handler; an operation with an "opKey" is answered
    // once and its answer kept for the key.
    void route(test::FakePlatform& platform, const QByteArray& method, const QString& path, Handler handler);
    void operation(test::FakePlatform& platform, const QString& path, Handler handler);

    test::FakeResponse createOrder(Counter& counter, const QString& user, const QJsonObject& body);
    // The order the request's path names, or the refusal when the counter has none by that id.
    test::FakeResponse withOrder(Counter& counter, const test::RecordedRequest& r,
                                 const std::function<test::FakeResponse(QJsonObject&)>& act) const;
    test::FakeResponse addLines(Counter& counter, QJsonObject& order, const QJsonObject& body);
    test::FakeResponse pay(Counter& counter, QJsonObject& order, const QJsonObject& body);
    test::FakeResponse cancel(Counter& counter, const QString& user, QJsonObject& order, const QJsonObject& body);
    static test::FakeResponse markReady(QJsonObject& order);
    static test::FakeResponse splitPreview(QJsonObject& order, const QJsonObject& body);
    test::FakeResponse openShiftFor(Counter& counter, const QString& user, const QJsonObject& body);
    test::FakeResponse closeShift(Counter& counter, const QString& shiftId, const QJsonObject& body);
    test::FakeResponse cashMove(Counter& counter, const QJsonObject& body);
    test::FakeResponse zReport(const QString& restaurantId, Counter& counter, const QString& day) const;

    // The order lines of a body's "lines", priced from the menu, or the refusal.
    std::optional<test::FakeResponse> readLines(const QString& restaurantId, const QJsonValue& lines, qint64 round,
                                                QJsonArray& out);
    // None when the manager approved (`purpose` is printed with the approval code), else the refusal.
    // An owner or a manager approves their own operation: no PIN is asked of them (one given is
    // still checked).
    std::optional<test::FakeResponse> approve(Counter& counter, const QString& user, const QJsonObject& body,
                                              const QString& purpose, QString& approvalCode);
    // Sums the lines, discount, payments and due; a fully paid ready order is completed.
    static void total(QJsonObject& order);
    static bool isOpen(const QJsonObject& order);
    // An order not taken at the counter (the platform's own orders) gets this refusal.
    test::FakeResponse notFound(const QString& restaurantId, const QString& orderId) const;

    Sources m_sources;
    QHash<QString, Counter> m_counters;
    QString m_managerPin = QStringLiteral("1234");
    int m_answerDelayMs = 0;
    qint64 m_clockShiftSecs = 0;
    qint64 m_nextId = 1;
};

} // namespace velmora::standin
