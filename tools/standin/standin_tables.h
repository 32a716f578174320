#pragma once

#include "tests/support/fake_platform.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::standin {

// One dine-in table as the platform keeps it. The table orders of the stand-in change its state
// (status, session, waiter call) and its QR figures; its session is what the orders running at it
// make, so that the tables page and the live table board show one room.
struct StandinTable
{
    QString id;
    QString label;
    int seats = 4;
    QString section;              // empty: no section
    QString status = "FREE";      // "FREE", "OCCUPIED", "BILL_REQUESTED", "RESERVED"
    bool waiterRequested = false; // a guest called the waiter
    qint64 sessionTotalMinor = 0; // what the guests now seated have ordered
    int sessionOrders = 0;        // their orders
    int pendingOrders = 0;        // their QR orders waiting to be accepted
    std::optional<QDateTime> seatedAt;
    std::optional<QDateTime> reservedAt;
    std::optional<int> reservedParty;
    QString qrToken;            // the last part of the table's QR URL; replaced by a rotation
    int qrOrdersToday = 0;      // orders placed today through the code
    int qrSignups = 0;          // customers who signed up through it
    qint64 qrInvoicesMinor = 0; // the sum of those orders' bills

    QJsonObject toJson(const QDateTime& now) const;
};

// The dine-in tables of each restaurant: two sections of a dozen tables at start, some seated,
// one asking for the bill, one reserved; tables added by staff (a label taken answers
// "TABLE_EXISTS"); each table's QR code, which a rotation replaces so that the old URL stops
// working; and the QR figures of the day.
class StandinTables
{
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;
    using MayUse = std::function<bool(const QString& userId, const QString& restaurantId)>;

    // Every QR URL starts with this; the rest is the table's token.
    static constexpr QStringView qrBase = u"https://menu.velmora.dz/t/";

    void install(test::FakePlatform& platform, UserOf userOf, MayUse mayUse);
    // Brings the restaurant's tables up to date before they are read (the table orders set it).
    void setBeforeRead(std::function<void(const QString& restaurantId)> update) { m_beforeRead = std::move(update); }
    // The tables and sections of each restaurant at start.
    void seed(const QStringList& restaurantIds);

    // The restaurant's tables in board order, for the other areas of the stand-in to read and change.
    QList<StandinTable>& tables(const QString& restaurantId) { return m_restaurants[restaurantId].tables; }
    // The restaurant's table with that id, label or QR token, or null.
    StandinTable* table(const QString& restaurantId, const QString& tableId);
    StandinTable* tableByLabel(const QString& restaurantId, const QString& label);
    StandinTable* tableByQrToken(const QString& restaurantId, const QString& token);
    static QString qrUrl(const StandinTable& table) { return qrBase.toString() + table.qrToken; }

private:
    struct Restaurant
    {
        QList<StandinTable> tables;
        QStringList sections;
    };

    // The caller's checks before every route: signed in, and a restaurant of theirs.
    std::optional<test::FakeResponse> refusal(const test::RecordedRequest& r) const;
    test::FakeResponse create(const test::RecordedRequest& r);
    QString newToken();

    UserOf m_userOf;
    MayUse m_mayUse;
    std::function<void(const QString&)> m_beforeRead;
    QHash<QString, Restaurant> m_restaurants;
    int m_nextId = 1;
};

} // namespace velmora::standin
