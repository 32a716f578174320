#pragma once

#include "velmora_foundation/ui/titled_page.h"
#include "velmora_plans/state/account_controllers.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace velmora {

class Clock;
class LocaleController;
class ProgressSpinner;

// "My account with Velmora": the statement of a period (this month at first) with its commissions,
// penalties and totals, a warning near or at the debt limit, and, for a known restaurant, the
// payment section under it. The period button opens the date-range dialog.
class AccountPage : public TitledPage
{
    Q_OBJECT
    Q_DISABLE_COPY(AccountPage)

public:
    static constexpr const char* key = "account-page";
    static constexpr const char* retryKey = "account-retry";
    static constexpr const char* rangeKey = "account-range";
    static constexpr const char* rangeLabelKey = "account-range-label";
    static constexpr const char* commissionsKey = "account-commissions";
    static constexpr const char* commissionsTotalKey = "account-commissions-total";
    static constexpr const char* penaltiesKey = "account-penalties";
    static constexpr const char* penaltiesTotalKey = "account-penalties-total";
    static constexpr const char* dueKey = "account-due";
    static constexpr const char* paidKey = "account-paid";
    static constexpr const char* pointsKey = "account-points";
    static constexpr const char* balanceKey = "account-balance";
    static constexpr const char* limitKey = "account-limit";
    static constexpr const char* warningKey = "account-warning";

    // The statement and proofs of the controllers' restaurant (none known: the load fails and no
    // payment section shows), which the page keeps; `locale` and `clock` must outlive the page.
    AccountPage(AccountControllers controllers, LocaleController& locale, const Clock& clock,
                QWidget* parent = nullptr);
    ~AccountPage() override;

    AccountController& controller() const { return *m_controller; }

private:
    void rebuild();
    QWidget* statementView();
    void openRange();
    static QCoro::Task<> runRange(QPointer<AccountPage> self);

    AccountControllers m_controllers;
    LocaleController& m_locale;
    const Clock& m_clock;
    AccountController* m_controller{nullptr};
    QVBoxLayout* m_column{nullptr};
    ProgressSpinner* m_spinner{nullptr};
    QWidget* m_content{nullptr};
};

} // namespace velmora
