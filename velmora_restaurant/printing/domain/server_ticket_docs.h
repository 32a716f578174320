#pragma once

#include "velmora_foundation/core/text/layered_text_table.h"

#include <QJsonObject>
#include <QString>
#include <QStringView>

#include <optional>

namespace velmora::print_docs {

// The ticket documents of the data the platform prepares: kitchen ticket, sale receipt, delivery
// receipt and Z report, in the language of `texts` (their labels; TicketStrings above this) for
// paper width `widthMm` (80 or 58). Pure: no network, no settings; times shown in local time.
// Every text from the data is escaped, after any label it goes into is filled.
//
// A required object missing from the data, or of another JSON type, throws JsonReadError; missing
// numbers read as 0 and missing optional texts leave their block out.

// Required: "order", "stations" and each station's "lines".
QString kitchenTicketHtml(const QJsonObject& data, const LayeredTextTable& texts, int widthMm);
// Required: "order", "restaurant", "totals", "print", "payments", "lines".
QString saleReceiptHtml(const QJsonObject& data, const LayeredTextTable& texts, const std::optional<QString>& logoUrl,
                        int widthMm);
// Required: "order", "restaurant", "totals", "print", "lines"; "delivery" may be missing.
QString deliveryReceiptHtml(const QJsonObject& data, const LayeredTextTable& texts,
                            const std::optional<QString>& logoUrl, int widthMm);
// Required: "inStore" with its "salesByMethod", "cash", "online".
QString zReportHtml(const QJsonObject& data, const LayeredTextTable& texts, const QString& restaurantName, int widthMm);

} // namespace velmora::print_docs
