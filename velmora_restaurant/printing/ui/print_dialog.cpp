/*
 * Answers requests for a printer from one state shared by the whole process. A queued answer goes
 * first and is used once; otherwise the installed opener is awaited, and without one the default
 * answer says that nothing was shown.
 */
#include "velmora_restaurant/printing/ui/print_dialog.h"

namespace velmora {

namespace {

struct State
{
    PrintDialog::Opener opener;
    std::optional<PrintDialog::Answer> next;
    int asked{0};
};

State& state()
{
    static State instance;
    return instance;
}

} // namespace

QCoro::Task<PrintDialog::Answer> PrintDialog::ask()
{
    State& s = state();
    // Counted before the branches, so requests answered without a window count too.
    ++s.asked;
    if (s.next) {
        const Answer answer = *s.next;
        s.next.reset();
        co_return answer;
    }
    if (!s.opener)
        co_return Answer{};
    // A copy: the opener may be replaced while the window is open.
    const Opener opener = s.opener;
    QCoro::Task<Answer> asking = opener();
    co_return co_await std::move(asking);
}

void PrintDialog::setOpener(Opener opener)
{
    state().opener = std::move(opener);
}

void PrintDialog::setNextChoice(PrinterChoice choice)
{
    state().next = Answer{true, std::move(choice)};
}

void PrintDialog::setNextCancel()
{
    state().next = Answer{true, std::nullopt};
}

void PrintDialog::setNextUnavailable()
{
    state().next = Answer{false, std::nullopt};
}

int PrintDialog::askCount()
{
    return state().asked;
}

void PrintDialog::resetTestHooks()
{
    // The opener stays installed; only the queued answer and the count are cleared.
    state().next.reset();
    state().asked = 0;
}

} // namespace velmora
