/*
 * Turns the chosen period into dates, loads the four parts of the screen for it and runs the
 * expense writes that make those figures stale. A load takes the next number of its part, and its
 * coroutine stores the answer only while that number is still the latest. Writes raise a shared
 * count that keeps saving() true until their reloads have ended. The controller may be destroyed
 * during a wait, so finishLoad, saveExpense and write test a QPointer before they touch members
 * again.
 */
#include "velmora_restaurant/finance/state/finance_controller.h"

#include "velmora_foundation/core/api/api_exception.h"
#include "velmora_foundation/core/restaurant/algiers_calendar.h"
#include "velmora_foundation/core/tasks/clock.h"

#include <QPointer>

namespace velmora {

namespace {

// The parts a period change visits. A section left out of this list would keep the figures of the
// old period until its next load.
constexpr ReportSection kAllSections[] = {ReportSection::summary, ReportSection::analytics, ReportSection::customers,
                                          ReportSection::expenses};

} // namespace

FinanceController::FinanceController(ReportsApi& api, QString restaurantId, const Clock& clock, QObject* parent)
    : DisposableNotifier{parent}, m_api{api}, m_restaurantId{std::move(restaurantId)}, m_clock{clock}
{
}

QString FinanceController::iso(QDate date)
{
    return isoDay(date);
}

DayRange FinanceController::range() const
{
    const QDate today = algiersToday(m_clock.now());
    switch (m_preset) {
    case FinancePreset::today:
        return DayRange::ending(today, 1);
    case FinancePreset::yesterday:
        // The whole range moves back a day: when today is the 10th, it is the 9th alone.
        return DayRange::ending(today.addDays(-1), 1);
    case FinancePreset::week:
        break;
    case FinancePreset::month:
        return DayRange::ending(today, 30);
    case FinancePreset::custom:
        return DayRange::chosen(m_customFrom, m_customTo, today);
    }
    // The week preset breaks out of the switch to here, so every path returns a range.
    return DayRange::ending(today, 7);
}

void FinanceController::dispose()
{
    stopNotifying();
}

void FinanceController::select(FinancePreset preset)
{
    m_preset = preset;
    periodChanged();
}

void FinanceController::setCustom(QString from, QString to)
{
    // All three fields are set before periodChanged, because the loads it starts read them through
    // range().
    m_preset = FinancePreset::custom;
    m_customFrom = std::move(from);
    m_customTo = std::move(to);
    periodChanged();
}

void FinanceController::setCompare(bool compare)
{
    if (compare == m_compare)
        return;
    m_compare = compare;
    // The summary is the one request that carries m_compare, so the other parts stay as they are.
    if (m_active[index(ReportSection::summary)])
        load(ReportSection::summary);
    // A load has already notified; this call covers a summary that was not shown, where just the
    // flag changed.
    notify();
}

void FinanceController::periodChanged()
{
    for (ReportSection section : kAllSections) {
        if (m_active[index(section)]) {
            load(section);
            continue;
        }
        // A part whose tab was not shown can still hold data, since reloadAfterWrite loads the
        // expenses either way. Those figures belong to the old period, so they are dropped and not
        // reloaded.
        switch (section) {
        case ReportSection::summary:
            m_summary.data.reset();
            break;
        case ReportSection::analytics:
            m_analytics.data.reset();
            break;
        case ReportSection::customers:
            m_customers.data.reset();
            break;
        case ReportSection::expenses:
            m_expenses.data.reset();
            break;
        }
    }
    notify();
}

void FinanceController::activate(ReportSection section)
{
    if (m_active[index(section)])
        return;
    // Set now and not in the queued call, so that a second activate before the event loop turns
    // queues no second load.
    m_active[index(section)] = true;
    // Not during the caller's build: the load notifies.
    QMetaObject::invokeMethod(
        this, [this, section] { load(section); }, Qt::QueuedConnection);
}

// Picks the part from the answer's type at compile time, so that one finishLoad serves all four.
// The last branch compiles for ExpensesList alone, because the returned reference must match Data.
template <class Data> FinanceSection<Data>& FinanceController::sectionOf()
{
    if constexpr (std::is_same_v<Data, FinanceSummary>)
        return m_summary;
    else if constexpr (std::is_same_v<Data, Analytics>)
        return m_analytics;
    else if constexpr (std::is_same_v<Data, CustomersReport>)
        return m_customers;
    else
        return m_expenses;
}

void FinanceController::load(ReportSection section)
{
    // Taking a new number retires the request before it: if number 4 is in flight, this one gets
    // 5, and finishLoad drops answer 4 because 4 is no longer the latest.
    const quint64 number = ++m_requests[index(section)];
    // Fixed here and passed along, so that the answer is recorded under the days that were asked
    // for, even if the preset or the date changes before it arrives.
    const DayRange days = range();
    QCoro::Task<> running;
    switch (section) {
    case ReportSection::summary:
        // Set before finishLoad is called: a QCoro task runs at once up to its first real wait, so
        // an immediate answer may already clear this flag inside the call.
        m_summary.loading = true;
        m_summary.error = ReportError::none;
        running = finishLoad(section, number, days, m_api.summary(m_restaurantId, days.from, days.to, m_compare));
        break;
    case ReportSection::analytics:
        m_analytics.loading = true;
        m_analytics.error = ReportError::none;
        running = finishLoad(section, number, days, m_api.analytics(m_restaurantId, days.from, days.to));
        break;
    case ReportSection::customers:
        m_customers.loading = true;
        m_customers.error = ReportError::none;
        running = finishLoad(section, number, days, m_api.customers(m_restaurantId, days.from, days.to));
        break;
    case ReportSection::expenses:
        m_expenses.loading = true;
        m_expenses.error = ReportError::none;
        running = finishLoad(section, number, days, m_api.expenses(m_restaurantId, days.from, days.to));
        break;
    }
    // Kept so that expensesSettled and reloadAfterWrite can wait for this load.
    m_running[index(section)] = SharedOperation<>::start(std::move(running));
    notify();
}

template <class Data>
QCoro::Task<> FinanceController::finishLoad(ReportSection section, quint64 number, DayRange days,
                                            QCoro::Task<Data> request)
{
    QPointer<FinanceController> self(this);
    std::optional<Data> answer;
    ReportError failure = ReportError::generic;
    QString refusal;
    try {
        answer.emplace(co_await std::move(request));
    } catch (const ApiException& error) {
        failure = reportErrorOf(error);
        refusal = error.message();
    } catch (...) {
        // An answer that cannot be read, among others.
    }
    // A newer request owns the part: this one changes nothing.
    if (!self || self->m_requests[index(section)] != number)
        co_return;
    FinanceSection<Data>& part = self->sectionOf<Data>();
    if (answer) {
        part.data = std::move(answer);
        // Recorded together with the data, so that after a failure the two ranges can be compared:
        // a failed retry of the same week keeps its figures, a failed switch from week to month
        // clears them.
        self->m_dataRanges[index(section)] = days;
    } else {
        part.error = failure;
        part.refusal = refusal;
        // The figures of the period before stay after a failed reload of the same period; under
        // another period they would be read as that period's.
        if (part.data && self->m_dataRanges[index(section)] != days)
            part.data.reset();
    }
    part.loading = false;
    self->notify();
}

void FinanceController::beginWrite()
{
    // A count and not a flag, because writes may overlap: with two running, the end of one leaves
    // 1 and saving() stays true. Each beginWrite needs its endWrite, on the failure paths too.
    ++m_writes;
    notify();
}

void FinanceController::endWrite()
{
    --m_writes;
    notify();
}

QCoro::Task<> FinanceController::expensesSettled()
{
    QPointer<FinanceController> self(this);
    // The entry is read again after each wait, because a load started meanwhile replaces it.
    // Waiting for the first one alone could end while the part is still about to change.
    while (self && !self->m_running[index(ReportSection::expenses)].isFinished()) {
        auto waiting = self->m_running[index(ReportSection::expenses)].wait();
        co_await std::move(waiting);
    }
}

QCoro::Task<> FinanceController::reloadAfterWrite()
{
    QPointer<FinanceController> self(this);
    // Dropped before the reload, so that a failed one leaves the summary empty instead of showing
    // totals from before the write.
    m_summary.data.reset();
    load(ReportSection::expenses);
    // Local copies of both operations: nothing after the first wait touches the controller, which
    // may be gone by then. Both loads start before that wait and so run side by side.
    const SharedOperation<> expenses = m_running[index(ReportSection::expenses)];
    SharedOperation<> summary = SharedOperation<>::completed();
    if (m_active[index(ReportSection::summary)]) {
        load(ReportSection::summary);
        summary = m_running[index(ReportSection::summary)];
    }
    // Loads never fail: each catches its own errors into its part.
    auto expensesDone = expenses.wait();
    co_await std::move(expensesDone);
    auto summaryDone = summary.wait();
    co_await std::move(summaryDone);
}

QCoro::Task<std::optional<QString>> FinanceController::findNewExpense(QSet<QString> known)
{
    const DayRange days = range();
    auto listing = m_api.expenses(m_restaurantId, days.from, days.to);
    const ExpensesList fresh = co_await std::move(listing);
    // With a and b known, a listing of c, a, b gives c. A failed listing throws into saveExpense,
    // which then reports the photo as not stored.
    for (const Expense& expense : fresh.items) {
        if (!known.contains(expense.id))
            co_return expense.id;
    }
    co_return std::nullopt;
}

QCoro::Task<ExpenseSaveResult> FinanceController::saveExpense(std::optional<QString> expenseId, ExpenseInput expense,
                                                              std::optional<QByteArray> photo,
                                                              std::optional<QString> photoName)
{
    using Outcome = ExpenseSaveResult::Outcome;
    // The two try blocks give failures different meanings. Until the expense is stored, an
    // exception ends as failed; afterwards, a photo error can only lower the outcome to
    // savedWithoutPhoto.
    QPointer<FinanceController> self(this);
    beginWrite();
    std::optional<QString> id = expenseId;
    QSet<QString> known;
    try {
        if (id) {
            auto update = m_api.updateExpense(m_restaurantId, *id, expense);
            co_await std::move(update);
        } else {
            // The known ids are collected before the create, and only with a photo, since the
            // upload is what needs an id the create answer may lack.
            if (photo) {
                // The part may still hold another range's expenses while its reload runs: their
                // ids would make an older expense look new.
                auto settled = expensesSettled();
                co_await std::move(settled);
                if (!self)
                    co_return ExpenseSaveResult{};
                if (self->m_expenses.data) {
                    for (const Expense& held : self->m_expenses.data->items)
                        known.insert(held.id);
                }
            }
            auto create = m_api.createExpense(m_restaurantId, expense);
            id = co_await std::move(create);
        }
    } catch (...) {
        if (self)
            self->endWrite();
        co_return ExpenseSaveResult{};
    }
    if (!self)
        co_return ExpenseSaveResult{photo ? Outcome::savedWithoutPhoto : Outcome::saved, id};

    bool photoSent = true;
    if (photo) {
        try {
            if (!id) {
                auto finding = findNewExpense(known);
                id = co_await std::move(finding);
            }
            // The controller is tested again because the search above may have waited, and m_api
            // is reached through it.
            if (id && self) {
                auto upload =
                    m_api.attach(m_restaurantId, *id, *photo, photoName.value_or(QStringLiteral("attachment")));
                co_await std::move(upload);
            } else {
                photoSent = false;
            }
        } catch (...) {
            photoSent = false;
        }
    }
    if (!self)
        co_return ExpenseSaveResult{photoSent ? Outcome::saved : Outcome::savedWithoutPhoto, id};
    // Runs even when the photo failed, because the stored expense has already changed the figures.
    auto reloading = reloadAfterWrite();
    co_await std::move(reloading);
    if (self)
        self->endWrite();
    co_return ExpenseSaveResult{photoSent ? Outcome::saved : Outcome::savedWithoutPhoto, id};
}

QCoro::Task<bool> FinanceController::deleteExpense(QString expenseId)
{
    // The task is handed over without waiting, so that its exception surfaces inside the try block
    // of write and becomes false.
    return write(m_api.deleteExpense(m_restaurantId, expenseId));
}

QCoro::Task<bool> FinanceController::removeAttachment(QString expenseId)
{
    return write(m_api.removeAttachment(m_restaurantId, expenseId));
}

QCoro::Task<bool> FinanceController::write(QCoro::Task<> call)
{
    QPointer<FinanceController> self(this);
    beginWrite();
    try {
        co_await std::move(call);
    } catch (...) {
        if (self)
            self->endWrite();
        co_return false;
    }
    // The call has succeeded, so the answer is true even though no controller is left to reload.
    if (!self)
        co_return true;
    auto reloading = reloadAfterWrite();
    co_await std::move(reloading);
    if (self)
        self->endWrite();
    co_return true;
}

QCoro::Task<std::optional<QByteArray>> FinanceController::downloadAttachment(QString expenseId)
{
    // No member is touched after the wait, so no QPointer is needed here.
    try {
        auto call = m_api.attachment(m_restaurantId, expenseId);
        co_return co_await std::move(call);
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace velmora
