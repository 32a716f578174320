/*
 * Keeps the state of paying one order: method, amount, tendered cash and the way the bill is
 * split. The setters and split methods change that state and notify; confirm checks it and
 * launches pay, which sends a single payment through the controller. Requests run as coroutines
 * wrapped in settle, so a failure comes back as a value and ends in fail. m_generation numbers the
 * split choices, and a split answer carrying an older number is dropped. A part payment keeps the
 * model going on the order as answered, while a full or queued one sets m_result and emits
 * finished.
 */
#include "velmora_restaurant/counter/state/pay_dialog_model.h"

#include "velmora_foundation/core/money/money.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/domain/quick_pay.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/state/quick_pay_prefs.h"

#include <QDebug>
#include <QJsonArray>

#include <algorithm>

namespace velmora {

namespace {

// A failure that is not the counter's own (an answer that does not read, for example) still ends
// the request with an error the cashier can act on.
ActionFailure unexpectedFailure(const char* what)
{
    qDebug().noquote() << kCounterLogTag << "a payment request failed:" << what;
    return ActionFailure(ActionFailKind::generic);
}

// A request's answer, or the failure to show in its place.
template <class T> struct Settled
{
    std::optional<T> value;
    std::optional<ActionFailure> failure;
};

// Catches whatever the request throws, so exactly one of the two fields is set and a caller that
// has ruled out failure may read the value.
template <class T> QCoro::Task<Settled<T>> settle(QCoro::Task<T> request)
{
    Settled<T> settled;
    try {
        settled.value = co_await std::move(request);
    } catch (const ActionFailure& error) {
        settled.failure = error;
    } catch (const std::exception& error) {
        settled.failure = unexpectedFailure(error.what());
    } catch (...) {
        settled.failure = unexpectedFailure("an unknown failure");
    }
    co_return settled;
}

} // namespace

// Members are initialised in the order the class declares them: m_opened has to copy the order
// before m_order moves from it, and m_amountText reads m_order. m_opened stays as it was, for
// closeResult to compare with.
PayDialogModel::PayDialogModel(PosController& controller, PosOrder order, QString languageCode, QObject* parent)
    : QObject{parent}, m_controller{&controller}, m_opened{order}, m_order{std::move(order)},
      m_languageCode{std::move(languageCode)}, m_amountText{dinarInputText(m_order.dueMinor)}
{
    // The quick amounts can be edited while the dialog is open.
    connect(&controller.quickPay(), &QuickPayPrefs::changed, this, &PayDialogModel::notify);
}

PayDialogModel::~PayDialogModel() = default;

std::optional<qint64> PayDialogModel::amountMinor() const
{
    return parseDinarToMinor(m_amountText);
}

qint64 PayDialogModel::changeMinor() const
{
    if (m_method != PayMethod::cash)
        return 0;
    const std::optional<qint64> tendered = parseDinarToMinor(m_tenderedText);
    const qint64 amount = amountMinor().value_or(0);
    // With 7500 to pay, 10000 tendered gives 2500; 7000 tendered, or a text that does not parse,
    // gives 0.
    return tendered && *tendered > amount ? *tendered - amount : 0;
}

QSet<qint64> PayDialogModel::paidLines() const
{
    QSet<qint64> ids;
    for (const PosPayment& payment : m_order.payments)
        for (const qint64 id : payment.lineIds)
            ids.insert(id);
    return ids;
}

qint64 PayDialogModel::exactMinor() const
{
    // An amount that does not parse, or is not above zero, falls back to the whole due.
    const qint64 amount = amountMinor().value_or(0);
    return amount > 0 ? amount : m_order.dueMinor;
}

QList<qint64> PayDialogModel::quickButtons() const
{
    const QList<qint64> amounts = m_controller ? m_controller->quickPay().amounts() : defaultQuickAmounts();
    // From the amount being paid: in a split the cashier takes one guest's part, and a button of
    // the whole due would show that guest change they are not owed.
    return velmora::quickButtons(exactMinor(), amounts);
}

bool PayDialogModel::canSplitEqually() const
{
    return m_order.dueMinor >= minEqualSplitDueMinor;
}

bool PayDialogModel::canConfirm() const
{
    // Looks only at the request under way and the selection; the amounts themselves are checked in
    // confirm.
    return !m_busy && !(m_splitMode == SplitMode::items && m_selected.isEmpty());
}

std::optional<PayResult> PayDialogModel::closeResult() const
{
    // Without a part paid since the dialog opened there is nothing to report. Opened at 0 paid and
    // closed after a part of 3000, it returns the updated order.
    if (m_order.paidMinor <= m_opened.paidMinor)
        return std::nullopt;
    return PayResult{m_order, m_order.paid, 0, false};
}

void PayDialogModel::notify()
{
    emit changed();
}

void PayDialogModel::setMethod(PayMethod method)
{
    m_method = method;
    notify();
}

void PayDialogModel::setAmountText(const QString& text)
{
    m_amountText = text;
    notify();
}

void PayDialogModel::setTenderedText(const QString& text)
{
    m_tenderedText = text;
    notify();
}

// Drops the tendered text too, since it was given for the previous amount. It does not notify;
// callers do that once the rest of their state is set.
void PayDialogModel::setAmount(qint64 minor)
{
    m_amountText = dinarInputText(minor);
    m_tenderedText.clear();
}

void PayDialogModel::fullAmount()
{
    // Makes a split answer still on its way stale, so it cannot overwrite the full amount.
    ++m_generation;
    m_splitMode = SplitMode::none;
    setAmount(m_order.dueMinor);
    notify();
}

void PayDialogModel::splitEqually(int parts)
{
    if (!m_controller || !canSplitEqually())
        return;
    launchTask(askEqual(parts, ++m_generation), kCounterLogTag, this);
}

QCoro::Task<> PayDialogModel::askEqual(int parts, quint64 generation)
{
    // The model may be destroyed during the wait, so no member is touched after co_await until
    // this pointer has been checked.
    QPointer<PayDialogModel> self(this);
    auto asking = settle(m_controller->splitEqually(m_order, parts));
    Settled<QList<qint64>> answer = co_await std::move(asking);
    if (!self || generation != m_generation)
        co_return;
    // An empty list becomes a failure here because first() below needs an element.
    if (answer.value && answer.value->isEmpty())
        answer.failure = unexpectedFailure("a split without amounts");
    if (answer.failure) {
        fail(answer.failure);
        co_return;
    }
    m_splitMode = SplitMode::equal;
    m_equalParts = *answer.value;
    m_partIndex = 0;
    setAmount(m_equalParts.first());
    fail(std::nullopt);
}

void PayDialogModel::splitByItems()
{
    ++m_generation;
    m_splitMode = SplitMode::items;
    m_selected.clear();
    notify();
}

void PayDialogModel::toggleLine(qint64 lineId)
{
    if (m_splitMode != SplitMode::items || paidLines().contains(lineId))
        return;
    // removeOne reports whether the line was selected, so a second tap takes it out again.
    if (!m_selected.removeOne(lineId))
        m_selected.append(lineId);
    // Raised even when the selection becomes empty. If two taps get numbers 5 and 6, the share
    // answered for 5 is ignored, whichever answer comes first.
    const quint64 generation = ++m_generation;
    if (m_selected.isEmpty() || !m_controller) {
        m_share = 0;
        notify();
        return;
    }
    notify();
    launchTask(askShare(m_selected, generation), kCounterLogTag, this);
}

QCoro::Task<> PayDialogModel::askShare(QList<qint64> lineIds, quint64 generation)
{
    QPointer<PayDialogModel> self(this);
    auto asking = settle(m_controller->shareOfLines(m_order, lineIds));
    const Settled<qint64> answer = co_await std::move(asking);
    if (!self || generation != m_generation)
        co_return;
    if (answer.failure) {
        fail(answer.failure);
        co_return;
    }
    m_share = *answer.value;
    setAmount(m_share);
    fail(std::nullopt);
}

void PayDialogModel::quickTender(qint64 amountMinor)
{
    // Never below the amount being paid: for 7500, a button of 5000 fills in 7500 and one of 10000
    // stays 10000.
    m_tenderedText = dinarInputText(std::max(amountMinor, this->amountMinor().value_or(0)));
    notify();
}

QJsonObject PayDialogModel::payment(qint64 amount) const
{
    QJsonObject payment{{QStringLiteral("method"), toCode(m_method)}, {QStringLiteral("amountMinor"), amount}};
    if (m_method == PayMethod::cash) {
        // The tendered sum is sent only for cash and only when it differs from the amount.
        const std::optional<qint64> tendered = parseDinarToMinor(m_tenderedText);
        if (!m_tenderedText.trimmed().isEmpty() && tendered && *tendered != amount)
            payment.insert(QStringLiteral("tenderedMinor"), *tendered);
    }
    // Equal parts count from the index, so index 0 is guest 1. By items, the number follows the
    // payments already on the order: after two, the next is guest 3.
    std::optional<qint64> guest;
    if (m_splitMode == SplitMode::equal)
        guest = m_partIndex + 1;
    else if (m_splitMode == SplitMode::items)
        guest = m_order.payments.size() + 1;
    if (guest) {
        const PosStrings strings(m_languageCode);
        payment.insert(QStringLiteral("label"),
                       strings.plain(u"guest_n", {{QStringLiteral("n"), QString::number(*guest)}}));
    }
    if (m_splitMode == SplitMode::items && !m_selected.isEmpty()) {
        QJsonArray ids;
        for (const qint64 id : m_selected)
            ids.append(id);
        payment.insert(QStringLiteral("lineIds"), ids);
    }
    return payment;
}

PayDialogModel::Confirmation PayDialogModel::confirm(bool payAgain)
{
    // A result already set means the payment has ended, so a late confirm sends nothing.
    if (!canConfirm() || m_result || !m_controller)
        return Confirmation::notSent;
    const std::optional<qint64> amount = amountMinor();
    const bool tenderedGiven = m_method == PayMethod::cash && !m_tenderedText.trimmed().isEmpty();
    const std::optional<qint64> tendered = parseDinarToMinor(m_tenderedText);
    // A blank tendered text passes and counts as exact cash. Once filled in, it must parse and
    // cover the amount: 7000 against 7500 is invalid.
    if (!amount || *amount < 1 || (tenderedGiven && (!tendered || *tendered < *amount))) {
        fail(ActionFailure(ActionFailKind::invalid));
        return Confirmation::notSent;
    }
    // Returns before any state changes, so the caller can ask the cashier and call again with
    // payAgain set.
    if (!payAgain && m_controller->hasPendingPayment(m_order.id))
        return Confirmation::paymentWaiting;
    const qint64 change = tenderedGiven ? *tendered - *amount : 0;
    // Set before the launch, so canConfirm refuses a second confirm until pay has its answer.
    m_busy = true;
    m_error.reset();
    notify();
    // The order, payment and change are fixed here and passed by value; edits made during the wait
    // do not alter what is sent.
    launchTask(pay(m_order, payment(*amount), change), kCounterLogTag, this);
    return Confirmation::sent;
}

QCoro::Task<> PayDialogModel::pay(PosOrder order, QJsonObject payment, qint64 change)
{
    QPointer<PayDialogModel> self(this);
    auto paying = settle(m_controller->pay(order, QJsonArray{payment}));
    const Settled<std::optional<PosOrder>> settled = co_await std::move(paying);
    if (!self)
        co_return;
    m_busy = false;
    if (settled.failure) {
        fail(settled.failure);
        co_return;
    }
    // Two optionals are nested: the outer one is set because the request did not fail, the inner
    // one is empty when the payment was only queued.
    const std::optional<PosOrder>& answer = *settled.value;
    if (!answer) {
        // Kept in the outbox: the order as the cashier knew it, without that payment.
        m_result = PayResult{m_order, false, 0, true};
        notify();
        emit finished();
        co_return;
    }
    if (answer->paid) {
        m_result = PayResult{answer->withChange(change), true, change, false};
        notify();
        emit finished();
        co_return;
    }
    // A part paid: the dialog stays on the order as answered, at the next part when there is one.
    ++m_generation;
    m_order = *answer;
    m_selected.clear();
    m_share = 0;
    // With three parts, paying index 0 moves on to index 1. After index 2 the test 3 < 3 fails,
    // and the dialog returns to whatever is still due.
    if (m_splitMode == SplitMode::equal && m_partIndex + 1 < m_equalParts.size()) {
        ++m_partIndex;
        setAmount(m_equalParts[m_partIndex]);
    } else {
        m_splitMode = SplitMode::none;
        setAmount(m_order.dueMinor);
    }
    fail(std::nullopt);
}

// Also the closing step of a success: nullopt clears the earlier error, and the one notification
// covers the state set before it.
void PayDialogModel::fail(std::optional<ActionFailure> failure)
{
    m_error = std::move(failure);
    notify();
}

} // namespace velmora
