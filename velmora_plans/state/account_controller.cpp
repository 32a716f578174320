/*
 * Reads one organization's account statement for a period and keeps the outcome for the page.
 * load() drops the former statement, announces that, and launches doLoad(), which stores a
 * statement or a failure and announces again. Each load takes the next m_generation number and
 * stores its outcome just when that number is still the latest, so changing the period midway
 * cannot bring up the former period's figures.
 */
#include "velmora_plans/state/account_controller.h"

#include "velmora_foundation/core/restaurant/algiers_calendar.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_plans/data/account_api.h"
#include "velmora_plans/domain/plans_log_tag.h"

#include <QDebug>
#include <QPointer>

#include <stdexcept>

namespace velmora {

namespace {
} // namespace

AccountController::AccountController(AccountApi& api, QString organizationId, const Clock& clock, QObject* parent)
    : QObject{parent}, m_api{api}, m_organizationId{std::move(organizationId)}
{
    // This month, from its first day to its last (day 0 of the next month).
    const QDate today = clock.now().toLocalTime().date();
    m_from = QDate(today.year(), today.month(), 1);
    // For 10 February 2024, m_from is 1 February; a month later is 1 March, and a day less gives
    // 29 February.
    m_to = m_from.addMonths(1).addDays(-1);
}

QString AccountController::iso(QDate date)
{
    return isoDay(date);
}

std::optional<qint64> AccountController::suggestedAmountMinor() const
{
    if (!m_statement || !m_statement->owes())
        return std::nullopt;
    return -m_statement->balanceMinor;
}

void AccountController::load()
{
    m_loading = true;
    m_failed = false;
    m_statement.reset();
    emit changed();
    launchTask(doLoad(++m_generation, iso(m_from), iso(m_to)), kPlansLogTag, this);
}

void AccountController::setPeriod(QDate from, QDate to)
{
    m_from = from;
    m_to = to;
    load();
}

QCoro::Task<> AccountController::doLoad(quint64 generation, QString from, QString to)
{
    const QPointer<AccountController> self(this);
    std::optional<AccountStatement> statement;
    try {
        // Thrown inside the try, so a missing id ends as an ordinary failed load, with no API
        // call.
        if (m_organizationId.isEmpty())
            throw std::runtime_error("the restaurant is not known yet");
        auto reading = m_api.accountStatement(m_organizationId, from, to);
        statement = co_await std::move(reading);
    } catch (const std::exception& e) {
        qDebug().noquote() << kPlansLogTag << QStringLiteral("account statement: ") + QString::fromUtf8(e.what());
    }
    // self is tested first, because m_generation cannot be read once the controller is gone.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    m_failed = !statement;
    m_statement = std::move(statement);
    emit changed();
}

} // namespace velmora
