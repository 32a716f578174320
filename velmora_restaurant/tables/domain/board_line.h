#pragma once

#include "velmora_foundation/core/text/localized_text.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace velmora {

// One line of an order on the table board.
struct BoardLine
{
    qint64 quantity{1};
    LocalizedText name;
    std::optional<QString> note;

    // Throws JsonReadError when "quantity" or "round" is not a number or "note" not a text.
    static BoardLine fromJson(const QJsonObject& json);

    friend bool operator==(const BoardLine&, const BoardLine&) = default;
};

} // namespace velmora
