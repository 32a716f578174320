#pragma once

#include "velmora_plans/domain/account_statement.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

class AccountApi;
class Clock;

// The account page's statement: the period (this month at first), its load, and what follows from
// it for the payment section. A new load drops the answer of an older one. Without a restaurant
// (an empty organization id) every load fails.
class AccountController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(AccountController)

public:
    // `api` and `clock` must outlive the controller.
    AccountController(AccountApi& api, QString organizationId, const Clock& clock, QObject* parent = nullptr);

    const QString& organizationId() const { return m_organizationId; }
    QDate from() const { return m_from; }
    QDate to() const { return m_to; }
    bool loading() const { return m_loading; }
    // The last load failed: no statement is shown, only Retry.
    bool failed() const { return m_failed; }
    // The statement of the period, once loaded; none while loading and after a failure.
    const std::optional<AccountStatement>& statement() const { return m_statement; }
    // The amount to suggest paying: what the restaurant owes, none when it owes nothing.
    std::optional<qint64> suggestedAmountMinor() const;

    // Loads the period's statement.
    void load();
    // Makes [from, to] the period and loads it.
    void setPeriod(QDate from, QDate to);

    // "YYYY-MM-DD" of the date's own calendar fields.
    static QString iso(QDate date);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> doLoad(quint64 generation, QString from, QString to);

    AccountApi& m_api;
    QString m_organizationId;
    QDate m_from;
    QDate m_to;
    bool m_loading{false};
    bool m_failed{false};
    std::optional<AccountStatement> m_statement;
    quint64 m_generation{0};
};

} // namespace velmora
