#pragma once

#include "velmora_foundation/ui/icons/icon_name.h"
#include "velmora_restaurant/tables/ui/rounded_strip.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace velmora {

// A strip of a table's card for a guest's call (a waiter, the bill): an icon and a label in the
// call's colour on a tint of it, and the button that marks the call handled when the user may.
class TableRequestRow : public RoundedStrip
{
    Q_OBJECT
    Q_DISABLE_COPY(TableRequestRow)

public:
    struct Input
    {
        IconName icon{IconName::bell};
        QColor color;
        QString label;
        // None: the user may not handle the call, the label stands alone.
        std::optional<QString> actionLabel;
        // The action button's key.
        QString actionKey;
        bool busy{false};
        QString language;
    };

    TableRequestRow(const Input& input, std::function<void()> onAction, QWidget* parent = nullptr);

private:
    static QColor tintOf(QColor color);
};

} // namespace velmora
