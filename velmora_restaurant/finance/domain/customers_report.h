#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace velmora {

// The answer of the finance customers report: sign-ups through the restaurant's QR codes, the
// customers who ordered, the best customers and the points earned.
struct CustomersReport
{
    struct TopCustomer
    {
        std::optional<QString> name;
        std::optional<QString> phone;
        int ordersCount{0};
        qint64 salesMinor{0};
        // The customer signed up through this restaurant's invitation.
        bool invitedByMe{false};

        static TopCustomer fromJson(const QJsonObject& json);
        bool operator==(const TopCustomer&) const = default;
    };

    QString from;
    QString to;
    int signupsTotal{0};
    int signupsViaInviteQr{0};
    int signupsViaTableQr{0};
    int signupsOther{0};
    // Day text and sign-ups of that day, in the order sent.
    QList<std::pair<QString, int>> signupsByDay;
    int scans{0};
    int uniqueVisitors{0};
    int buyersTotal{0};
    int buyersReturning{0};
    int buyersNew{0};
    std::optional<qint64> returningBp;
    QList<TopCustomer> topCustomers;
    qint64 pointsEarnedMinor{0};
    qint64 pointsPendingMinor{0};
    qint64 pointsFromInvitedMinor{0};
    qint64 pointsBalanceMinor{0};
    int fromQrInvitedCustomers{0};

    static CustomersReport fromJson(const QJsonObject& json);
    bool operator==(const CustomersReport&) const = default;
};

} // namespace velmora
