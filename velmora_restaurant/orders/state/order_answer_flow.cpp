#include "velmora_restaurant/orders/state/order_answer_flow.h"

#include <utility>

namespace velmora {

namespace {

// The question, then the answer sent with what it gave. Everything is taken by value: the flow is
// a value its screen may drop while this runs.
template <class Given>
QCoro::Task<OrderAnswerFlow::Outcome>
askThenSend(std::function<QCoro::Task<std::optional<Given>>()> ask, QPointer<QObject> controller,
            std::function<QCoro::Task<bool>(QString, Given)> send, QString orderId)
{
    auto asking = ask();
    const std::optional<Given> given = co_await std::move(asking);
    if (!given || !controller)
        co_return OrderAnswerFlow::Outcome::left;
    auto sending = send(std::move(orderId), *given);
    const bool taken = co_await std::move(sending);
    co_return taken ? OrderAnswerFlow::Outcome::done : OrderAnswerFlow::Outcome::refused;
}

} // namespace

OrderAnswerFlow::OrderAnswerFlow(Answers answers, Questions questions)
    : m_answers{std::move(answers)}, m_questions{std::move(questions)}
{
}

QCoro::Task<OrderAnswerFlow::Outcome> OrderAnswerFlow::accept(QString orderId) const
{
    return askThenSend<int>(m_questions.prepMinutes, m_answers.controller, m_answers.accept, std::move(orderId));
}

QCoro::Task<OrderAnswerFlow::Outcome> OrderAnswerFlow::reject(QString orderId) const
{
    return askThenSend<RejectChoice>(m_questions.rejectReason, m_answers.controller, m_answers.reject,
                                     std::move(orderId));
}

} // namespace velmora
