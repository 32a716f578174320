#pragma once

#include <QString>

namespace velmora {

// One document waiting to be printed: a complete ticket document and how many copies of it.
struct PrintJob
{
    QString html;
    qint64 copies{1};

    friend bool operator==(const PrintJob&, const PrintJob&) = default;
};

} // namespace velmora
