/*
 * Edits one size of a draft in place, found by its uid for each edit rather than through a stored
 * pointer, which a change to the list could leave dangling. The constructor copies names and price
 * into the fields, and later edits go from the fields to the draft. refresh() renews keys, labels
 * and enabled state but not the texts. The draft is held by reference and must outlive the card.
 */
#include "velmora_restaurant/menu/ui/size_card.h"

#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/item_draft.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/ui/draft_text_field.h"
#include "velmora_restaurant/menu/ui/editor_controls.h"
#include "velmora_restaurant/menu/ui/name_trio.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

SizeCard::SizeCard(ItemDraft& draft, const QString& uid, QWidget* parent) : QFrame(parent), m_draft(draft), m_uid(uid)
{
    setObjectName(QStringLiteral("size-card/") + uid);
    WidgetStyle::setKind(this, QStringLiteral("card"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    m_names = new NameTrio({}, this);
    column->addWidget(m_names);
    auto* row = new QHBoxLayout;
    m_price = new DraftTextField({}, DraftTextField::Mode::decimal, 16, 1, this);
    m_remove = editor_controls::removeButton({}, this);
    row->addWidget(m_price, 1);
    row->addWidget(m_remove, 0, Qt::AlignBottom);
    column->addLayout(row);

    // Done before the connections below, so the first values cannot come back as edits. If the uid
    // is not in the draft, the fields stay empty.
    if (const DraftSize* size = findRow(m_draft.sizes, m_uid)) {
        m_names->setValues(size->nameAr, size->nameFr, size->nameEn);
        m_price->setValue(size->price);
    }
    connect(m_names, &NameTrio::edited, this, [this](const QString& ar, const QString& fr, const QString& en) {
        if (DraftSize* size = findRow(m_draft.sizes, m_uid)) {
            size->nameAr = ar;
            size->nameFr = fr;
            size->nameEn = en;
        }
    });
    // The price goes into the draft as the text of the field; nothing is parsed here.
    connect(m_price, &DraftTextField::edited, this, [this](const QString& text) {
        if (DraftSize* size = findRow(m_draft.sizes, m_uid))
            size->price = text;
    });
    connect(m_remove, &QToolButton::clicked, this, [this] {
        // Removes by uid, not by position, as the card may have moved since it was made. The draft
        // is already changed when removed() is emitted.
        m_draft.sizes.removeIf([this](const DraftSize& size) { return size.uid == m_uid; });
        emit removed();
    });
}

// Position 0 gives the keys "size-name-0-ar", "size-name-0-fr", "size-name-0-en" and
// "size-price-0". They have to be renewed when a card before this one goes, while the card's own
// object name stays tied to the uid.
void SizeCard::refresh(int position, const QString& languageCode, bool enabled)
{
    const QString i = QString::number(position);
    m_names->setKeyPrefix(QStringLiteral("size-name-") + i);
    m_price->setKey(QStringLiteral("size-price-") + i);
    m_remove->setObjectName(QStringLiteral("remove-size-") + i);
    editor_controls::setRowLabels(m_names, item_edit_texts::sizeName.pick(languageCode), languageCode);
    m_price->setLabel(item_edit_texts::price.pick(languageCode), languageCode);
    editor_controls::restyleRemove(m_remove, languageCode, enabled);
    WidgetStyle::setEnabled(m_names, enabled);
    WidgetStyle::setEnabled(m_price, enabled);
}

} // namespace velmora
