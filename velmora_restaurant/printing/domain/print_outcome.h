#pragma once

namespace velmora {

// How one print of a document ended.
enum class PrintOutcome {
    printed,   // sent to the printer
    cancelled, // the print window was closed without printing
    failed,    // not printed: no printer, the printer refused, or any fault
    tooLong,   // not printed: the ticket is longer than the printer takes
};

// Whether the print is over without leaving anything to retry: printed, or cancelled by the user.
constexpr bool isSettled(PrintOutcome outcome)
{
    return outcome == PrintOutcome::printed || outcome == PrintOutcome::cancelled;
}

} // namespace velmora
