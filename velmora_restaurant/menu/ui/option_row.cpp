/*
 * Edits one option of a draft in place. The row holds the draft by reference and two uids, and
 * looks the option up again for each edit, so it writes to the right one after others were added,
 * removed or moved. The constructor fills the fields once; after that texts flow only from the
 * fields to the draft, while refresh() renews keys, labels, enabled state and outline. The draft
 * must outlive the row.
 */
#include "velmora_restaurant/menu/ui/option_row.h"

#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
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

OptionRow::OptionRow(ItemDraft& draft, const QString& groupUid, const QString& uid, QWidget* parent)
    : QFrame(parent), m_draft(draft), m_groupUid(groupUid), m_uid(uid)
{
    setObjectName(QStringLiteral("option-row/") + uid);
    setProperty("vmBox", true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    m_names = new NameTrio({}, this);
    column->addWidget(m_names);
    auto* row = new QHBoxLayout;
    m_price = new DraftTextField({}, DraftTextField::Mode::decimal, 16, 1, this);
    m_remove = editor_controls::removeButton({}, this);
    row->addWidget(m_price, 1);
    row->addWidget(m_remove, 0, Qt::AlignBottom);
    column->addLayout(row);

    // Filled before the signals are connected, so setting the first values cannot write back into
    // the draft.
    if (const DraftOption* current = option()) {
        m_names->setValues(current->nameAr, current->nameFr, current->nameEn);
        m_price->setValue(current->price);
    }
    connect(m_names, &NameTrio::edited, this, [this](const QString& ar, const QString& fr, const QString& en) {
        if (DraftOption* current = option()) {
            current->nameAr = ar;
            current->nameFr = fr;
            current->nameEn = en;
        }
    });
    connect(m_price, &DraftTextField::edited, this, [this](const QString& text) {
        if (DraftOption* current = option())
            current->price = text;
    });
    connect(m_remove, &QToolButton::clicked, this, [this] {
        // The option leaves the draft before removed() is emitted, so a listener that reads the
        // draft finds it gone. The signal goes out even if the group no longer exists.
        if (DraftGroup* group = findRow(m_draft.groups, m_groupUid))
            group->options.removeIf([this](const DraftOption& option) { return option.uid == m_uid; });
        emit removed();
    });
}

// Gives null once the group or the option is gone, and callers then drop the edit. The pointer is
// for immediate use: a change to either list can move its elements, so it must not be stored.
DraftOption* OptionRow::option() const
{
    DraftGroup* group = findRow(m_draft.groups, m_groupUid);
    return group ? findRow(group->options, m_uid) : nullptr;
}

void OptionRow::refresh(int group, int position, const QString& languageCode, bool enabled)
{
    // Group 1 and position 2 give "1-2", so the price field gets the key "option-price-1-2". These
    // keys follow the position, while the row's own object name keeps the uid.
    const QString at = QString::number(group) + u'-' + QString::number(position);
    m_names->setKeyPrefix(QStringLiteral("option-name-") + at);
    m_price->setKey(QStringLiteral("option-price-") + at);
    m_remove->setObjectName(QStringLiteral("remove-option-") + at);
    editor_controls::setRowLabels(m_names, item_edit_texts::optionName.pick(languageCode), languageCode);
    m_price->setLabel(item_edit_texts::optionPrice.pick(languageCode), languageCode);
    editor_controls::restyleRemove(m_remove, languageCode, enabled);
    WidgetStyle::setEnabled(m_names, enabled);
    WidgetStyle::setEnabled(m_price, enabled);
    const QString sheet = QStringLiteral("QFrame[vmBox=\"true\"] { border: 1px solid %1; border-radius: 12px; }")
                              .arg(vm(this).outlineVariant.name());
    // Setting a style sheet makes Qt restyle the row and its children, so it is done only when the
    // outline colour has changed.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}

} // namespace velmora
