#pragma once

#include "velmora_foundation/core/text/localized_text.h"
#include "velmora_restaurant/menu/domain/draft_discount.h"
#include "velmora_restaurant/menu/domain/draft_issue.h"
#include "velmora_restaurant/menu/domain/draft_rows.h"
#include "velmora_restaurant/menu/domain/draft_window.h"
#include "velmora_restaurant/menu/domain/menu_item.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace velmora {

// The editable form of one menu item while the editor is open: every text as typed, prices as
// dinar texts, limits and quantities as texts. Nothing is checked while typing: issues() applies
// the rules when the user saves, and buildPayload() turns a valid draft into the item body.
struct ItemDraft
{
    // The limits the platform holds items to.
    static constexpr int maxNameLength = 120;
    static constexpr int maxDescriptionLength = 1000;
    static constexpr int maxSizes = 10;
    static constexpr int maxGroups = 20;
    static constexpr int maxOptions = 30;
    static constexpr int maxGroupPick = 20;
    static constexpr int maxComponents = 10;
    static constexpr int maxComponentQty = 20;
    static constexpr int maxWindows = 10;
    static constexpr int maxImages = 10;

    QString category;
    QString categoryFr;
    QString categoryEn;
    QString nameAr;
    QString nameFr;
    QString nameEn;
    QString descAr;
    QString descFr;
    QString descEn;
    std::optional<QString> itemType;
    QList<DraftSize> sizes{DraftSize{}};
    QList<DraftGroup> groups;
    QStringList images;
    bool isCombo{false};
    QList<DraftComponent> components;
    DraftDiscount discount;
    QList<DraftWindow> availability;

    // The draft of an existing item; a timed discount that has ended at `now` opens as none.
    // Throws JsonReadError for a stored discount whose percent or mode has the wrong type.
    static ItemDraft fromItem(const MenuItem& item, const QDateTime& now);

    // The broken rules in declaration order; empty when the draft can be saved. The type is
    // required only when `requireType` (the editor has a catalogue to choose from).
    QList<DraftIssue> issues(bool requireType, const QDateTime& now) const;

    // The body that creates an item (no base) or replaces `base`. Throws DraftInvalid when
    // issues() finds any (the type excepted).
    QJsonObject buildPayload(const std::optional<MenuItem>& base, const QDateTime& now) const;
};

// Refusal of buildPayload() for a draft that breaks a rule.
class DraftInvalid : public std::runtime_error
{
public:
    DraftInvalid();
};

// A language map of the trimmed texts that are not empty, under "ar", "fr" and "en".
LocalizedText localizedMap(const QString& ar, const QString& fr, const QString& en);

} // namespace velmora
