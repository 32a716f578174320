#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace velmora {

// How the home prints one copy of a ticket document on the named printer (none: the print window
// asks); true when settled. It must not depend on the home: the print queue may still print after it.
struct TicketPrinter
{
    using Print = std::function<QCoro::Task<bool>(QString html, std::optional<QString> printer)>;
    Print print;
};

} // namespace velmora
