#include "velmora_restaurant/menu/ui/sizes_editor.h"

#include "velmora_restaurant/menu/domain/item_draft.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/ui/editor_controls.h"
#include "velmora_restaurant/menu/ui/size_card.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

SizesEditor::SizesEditor(ItemDraft& draft, QWidget* parent)
    : QWidget(parent), m_draft(draft), m_column(new QVBoxLayout(this)), m_rows(m_column)
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    m_add = editor_controls::addButton(QString::fromLatin1(addKey), this);
    m_column->addWidget(m_add, 0, Qt::AlignLeading);
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_draft.sizes.size() >= ItemDraft::maxSizes)
            return;
        m_draft.sizes.append(DraftSize{});
        emit changed();
    });
}

void SizesEditor::refresh(const QString& languageCode, bool enabled)
{
    m_rows.sync(
        rowUids(m_draft.sizes),
        [this](const QString& uid) {
            auto* card = new SizeCard(m_draft, uid, this);
            connect(card, &SizeCard::removed, this, &SizesEditor::changed);
            return card;
        },
        [&](QWidget* card, int position) { static_cast<SizeCard*>(card)->refresh(position, languageCode, enabled); });
    editor_controls::restyleAdd(m_add, item_edit_texts::addSize.pick(languageCode), languageCode,
                                enabled && m_draft.sizes.size() < ItemDraft::maxSizes);
}

} // namespace velmora
