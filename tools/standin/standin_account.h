#pragma once

#include "tests/support/fake_platform.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace velmora::standin {

class StandinOrders;

// The restaurants' account with the platform: statements computed from each restaurant's orders
// (a commission on every completed one) and fines, and the proofs of transfers to the platform's
// CCP and BaridiMob accounts, checked as the platform checks them (method, amount, a day within the
// last 90, a JPEG, PNG or WEBP picture of at most 5 MB told by its first bytes, five under review at
// most), kept in memory only and confirmed a minute after they arrive, which credits the balance.
class StandinAccount : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(StandinAccount)
public:
    using UserOf = std::function<QString(const QByteArray& authorization)>;

    static constexpr int defaultConfirmMs = 60000;
    static constexpr int maxPending = 5;
    static constexpr qint64 maxFileBytes = 5 * 1024 * 1024;
    // The platform's commission on a completed order, in per cent.
    static constexpr int commissionPercent = 5;
    static constexpr qint64 maxDebtMinor = 2000000;
    static constexpr qint64 warnMarginMinor = 500000;

    StandinAccount(StandinOrders& orders, QObject* parent = nullptr);

    void install(test::FakePlatform& platform, UserOf userOf);
    // How long the platform takes to confirm a proof; tests shorten it.
    void setConfirmDelay(int milliseconds) { m_confirmMs = milliseconds; }

private:
    struct Payment
    {
        QDate day;
        qint64 amountMinor = 0;
    };

    // The restaurant's balance as it was before the stand-in started: what it owed or had paid.
    void seed();
    QJsonObject statement(const QString& restaurantId, QDate from, QDate to) const;
    test::FakeResponse submit(const QString& restaurantId, const test::RecordedRequest& r);
    void confirm(const QString& restaurantId, const QString& proofId);

    StandinOrders& m_orders;
    int m_confirmMs = defaultConfirmMs;
    QHash<QString, qint64> m_openingMinor;     // restaurant id -> balance before any order here
    QHash<QString, QList<Payment>> m_payments; // restaurant id -> payments credited
    QHash<QString, QJsonArray> m_proofs;       // restaurant id -> proofs, newest first
    int m_nextProof = 1;
};

} // namespace velmora::standin
