#pragma once

#include "velmora_restaurant/shop/domain/auto_accept.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// The auto-accept rules as the user edits them: the switch, the three fields as typed and the
// chosen order types.
struct AutoAcceptForm
{
    // The order types offered, in the order they are shown and sent.
    static inline const QStringList orderTypes{QStringLiteral("PICKUP"), QStringLiteral("TABLE"),
                                               QStringLiteral("DELIVERY")};

    bool enabled{false};
    QString maxOrder;  // dinars, as typed; empty: no limit
    QString maxActive; // empty: no limit
    QString prepMinutes;
    QStringList types;

    // The form filled from `rules`: the limit in dinars as it is typed, empty fields for no limit.
    static AutoAcceptForm of(const AutoAccept& rules);

    // The rules the form holds, or none when a value is refused: an amount the dinar parser does
    // not read or above 1,000,000 DA, orders in progress outside 1..100, preparation outside 1..240
    // (never empty), or no order type. Checked whether the switch is on or off. The types follow
    // the fixed order; other codes are dropped.
    std::optional<AutoAccept> rules() const;
};

// `types` in the fixed order of the offered types, other codes left out.
QStringList orderedTypes(const QStringList& types);

// The rules to write when `edited` was made from `drawn` and the platform now holds `current`:
// each value the user left as drawn takes `current`'s, so a change made elsewhere survives.
AutoAccept mergedRules(const AutoAccept& drawn, const AutoAccept& edited, const AutoAccept& current);

} // namespace velmora
