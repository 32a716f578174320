/*
 * Edits the draft's list of sizes in place, with one card per size. Each refresh hands the base
 * row list the current uids and two callbacks: one builds the card of a uid, the other gives a
 * card the keys and labels of its present position. Cards hold a uid, not a pointer to a size, and
 * look the size up whenever they need it.
 */
#include "velmora_restaurant/menu/ui/sizes_editor.h"

#include "velmora_restaurant/menu/domain/item_draft.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/ui/editor_controls.h"
#include "velmora_restaurant/menu/ui/name_trio.h"
#include "velmora_restaurant/menu/ui/row_card.h"

namespace velmora {

SizesEditor::SizesEditor(ItemDraft& draft, QWidget* parent)
    : RowList(
          QString::fromLatin1(addKey),
          [&draft] {
              // The limit is tested at the moment of adding too, so a full list stays as it is
              // even if the button is still enabled.
              if (draft.sizes.size() < ItemDraft::maxSizes)
                  draft.sizes.append(DraftSize{});
          },
          parent),
      m_draft(draft)
{
}

void SizesEditor::refresh(const QString& languageCode, bool enabled)
{
    const auto make = [this](const QString& uid) {
        ItemDraft& draft = m_draft;
        // Looked up again at each call, since appending or removing sizes can move the list's
        // elements. A uid no longer in the draft gives empty Texts.
        const auto find = [&draft, uid] {
            DraftSize* size = findRow(draft.sizes, uid);
            return size ? RowCard::Texts{&size->nameAr, &size->nameFr, &size->nameEn, &size->price} : RowCard::Texts{};
        };
        const auto remove = [&draft, uid] { draft.sizes.removeIf([&](const DraftSize& s) { return s.uid == uid; }); };
        auto* card = new RowCard(QStringLiteral("size-card/") + uid, find, remove, DraftTextField::Mode::decimal, 16,
                                 false, this);
        connect(card, &RowCard::removed, this, &RowList::changed);
        return card;
    };
    const auto update = [&](QWidget* widget, int position) {
        auto* card = static_cast<RowCard*>(widget);
        const QString i = QString::number(position);
        // Keys follow the position, not the uid: when an earlier size is removed, the card at
        // position 2 becomes "size-name-1" at the next refresh.
        card->names()->setKeyPrefix(QStringLiteral("size-name-") + i);
        card->field()->setKey(QStringLiteral("size-price-") + i);
        card->setRemoveKey(QStringLiteral("remove-size-") + i);
        editor_controls::setRowLabels(card->names(), item_edit_texts::sizeName.pick(languageCode), languageCode);
        card->field()->setLabel(item_edit_texts::price.pick(languageCode), languageCode);
        card->refresh(languageCode, enabled);
    };
    RowList::refresh(rowUids(m_draft.sizes), make, update, item_edit_texts::addSize.pick(languageCode), languageCode,
                     enabled && m_draft.sizes.size() < ItemDraft::maxSizes);
}

} // namespace velmora
