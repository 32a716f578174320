#include "velmora_foundation/core/tasks/rerun_on_request.h"

#include "velmora_foundation/core/tasks/launch_task.h"

#include <exception>
#include <utility>

namespace velmora {

RerunOnRequest::RerunOnRequest(QObject* owner, std::function<QCoro::Task<>()> run, QString tag)
    : m_state{std::make_shared<State>()}, m_tag{std::move(tag)}
{
    m_state->owner = owner;
    m_state->run = std::move(run);
}

QCoro::Task<> RerunOnRequest::request()
{
    State& state = *m_state;
    if (state.running) {
        if (!state.next)
            state.next.emplace();
        return state.next->wait();
    }
    state.running.emplace();
    SharedOperation<> first = *state.running;
    // The state, not this object, carries the runs: the owner may go while one is under way.
    launchTask(drive(m_state), m_tag);
    return first.wait();
}

QCoro::Task<> RerunOnRequest::drive(std::shared_ptr<State> state)
{
    while (state->running) {
        std::exception_ptr error;
        if (state->owner) {
            try {
                auto once = state->run();
                co_await std::move(once);
            } catch (...) {
                error = std::current_exception();
            }
        }
        // Those who asked during this run wait for the next one, which starts now.
        SharedOperation<> ended = *std::exchange(state->running, std::exchange(state->next, std::nullopt));
        if (error)
            ended.fail(error);
        else
            ended.finish();
    }
}

} // namespace velmora
