#include "velmora_restaurant/printing/ui/print_dialog.h"

namespace velmora {

namespace {

struct State
{
    PrintDialog::Opener opener;
    std::optional<std::optional<PrinterChoice>> next;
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
    ++s.asked;
    if (s.next) {
        Answer answer{true, *s.next};
        s.next.reset();
        co_return answer;
    }
    if (!s.opener)
        co_return Answer{};
    // A copy: the opener may be replaced while the window is open.
    const Opener opener = s.opener;
    QCoro::Task<std::optional<PrinterChoice>> asking = opener();
    const std::optional<PrinterChoice> choice = co_await std::move(asking);
    co_return Answer{true, choice};
}

void PrintDialog::setOpener(Opener opener)
{
    state().opener = std::move(opener);
}

void PrintDialog::setNextChoice(PrinterChoice choice)
{
    state().next = std::optional<PrinterChoice>(std::move(choice));
}

void PrintDialog::setNextCancel()
{
    state().next = std::optional<PrinterChoice>();
}

int PrintDialog::askCount()
{
    return state().asked;
}

void PrintDialog::resetTestHooks()
{
    state().next.reset();
    state().asked = 0;
}

} // namespace velmora
