#pragma once

#include <QString>

#include <optional>

namespace velmora {

class JsonRecordReader;

// What every purchase invoice of the platform's says of itself, wherever it is listed: its id, its
// date, its amounts and the supplier's number and due date.
struct InvoiceHead
{
    QString id;
    QString date;
    qint64 totalMinor{0};
    qint64 paidMinor{0};
    qint64 remainingMinor{0};
    std::optional<QString> invoiceNo;
    std::optional<QString> dueDate;

    // Reads these members of the invoice `reader` holds; the id is required.
    void readHead(const JsonRecordReader& reader);

    bool operator==(const InvoiceHead&) const = default;
};

} // namespace velmora
