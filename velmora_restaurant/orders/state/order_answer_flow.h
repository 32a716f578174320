#pragma once

#include "velmora_restaurant/orders/domain/reject_choice.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace velmora {

// Accepting or rejecting a customer's new order, the same from every screen that offers it (the
// order board's cards and detail, the table board): the screen's question first (the preparation
// minutes, or the reason and note), then the answer sent through the controller that shows the
// order. Nothing is sent when the question was left, or when that controller went away meanwhile.
class OrderAnswerFlow
{
public:
    // What the screen asks; none when the user left the question.
    struct Questions
    {
        std::function<QCoro::Task<std::optional<int>>()> prepMinutes;
        std::function<QCoro::Task<std::optional<RejectChoice>>()> rejectReason;
    };

    // The controller's answers to the platform: true when it took them.
    struct Answers
    {
        // The controller the answers go through: nothing is sent once it is gone.
        QPointer<QObject> controller;
        std::function<QCoro::Task<bool>(QString orderId, int prepMinutes)> accept;
        std::function<QCoro::Task<bool>(QString orderId, RejectChoice choice)> reject;
    };

    enum class Outcome {
        // The question was left, or the controller went away: nothing was sent.
        left,
        done,
        // The platform did not take the answer.
        refused,
    };

    // The answers of a controller that accepts (orderId, minutes) and rejects (orderId, choice),
    // each a task of whether the platform took it: the order board's or the table board's.
    template <class Controller> static Answers answersOf(Controller& controller)
    {
        Controller* through = &controller;
        return Answers{through,
                       [through](QString orderId, int prepMinutes) { return through->accept(orderId, prepMinutes); },
                       [through](QString orderId, RejectChoice choice) { return through->reject(orderId, choice); }};
    }

    OrderAnswerFlow(Answers answers, Questions questions);

    // Asks the preparation minutes, then accepts the order. A run goes on to its end when the
    // flow that started it is dropped.
    QCoro::Task<Outcome> accept(QString orderId) const;
    // Asks the reason, then rejects the order.
    QCoro::Task<Outcome> reject(QString orderId) const;

private:
    Answers m_answers;
    Questions m_questions;
};

} // namespace velmora
