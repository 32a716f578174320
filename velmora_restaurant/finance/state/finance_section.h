#pragma once

#include "velmora_restaurant/finance/data/report_error.h"

#include <QString>

#include <optional>

namespace velmora {

// One part of the finance screen as its controller holds it: the last answer stored, whether a
// current request runs, and how the last one failed. A failure keeps the data that was there.
template <class Data> struct FinanceSection
{
    std::optional<Data> data;
    bool loading{false};
    ReportError error{ReportError::none};
    // The platform's words when it refused the period (`periodRefused`).
    QString refusal;
};

} // namespace velmora
