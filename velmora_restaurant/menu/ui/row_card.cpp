/*
 * Edits one named row of a draft without knowing the row's type: m_find gives pointers to its
 * texts, and the remove function takes it out. The pointers are fetched again for each edit and
 * dropped afterwards, so a row that moved is still found and one that is gone is left alone. Texts
 * are read into the fields only in the constructor.
 */
#include "velmora_restaurant/menu/ui/row_card.h"

#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/ui/editor_controls.h"
#include "velmora_restaurant/menu/ui/name_trio.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

RowCard::RowCard(const QString& key, Find find, std::function<void()> remove, DraftTextField::Mode mode, int maxLength,
                 bool boxed, QWidget* parent)
    : QWidget(parent), m_find(std::move(find))
{
    setObjectName(key);
    // The frame's class gives its look in the theme's style sheet.
    QFrame* frame = boxed ? static_cast<QFrame*>(new VmBoxFrame(this)) : new VmCardFrame(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(boxed ? 12 : 14, 10, boxed ? 12 : 14, 10);
    column->setSpacing(8);
    // Adding it to the frame's layout below makes the frame its parent, as also happens to the
    // field and the remove button.
    m_names = new NameTrio({}, this);
    column->addWidget(m_names);
    auto* row = new QHBoxLayout;
    m_field = new DraftTextField({}, mode, maxLength, 1, this);
    m_remove = editor_controls::removeButton({}, this);
    row->addWidget(m_field, 1);
    row->addWidget(m_remove, 0, Qt::AlignBottom);
    column->addLayout(row);

    // Only `ar` is tested before all four pointers are used, so a Find function has to set either
    // all of them or none.
    if (const Texts texts = m_find(); texts.ar) {
        m_names->setValues(*texts.ar, *texts.fr, *texts.en);
        m_field->setValue(*texts.value);
    }
    connect(m_names, &NameTrio::edited, this, [this](const QString& ar, const QString& fr, const QString& en) {
        if (const Texts texts = m_find(); texts.ar) {
            *texts.ar = ar;
            *texts.fr = fr;
            *texts.en = en;
        }
    });
    connect(m_field, &DraftTextField::edited, this, [this](const QString& text) {
        if (const Texts texts = m_find(); texts.value)
            *texts.value = text;
    });
    // The row is taken out first, so listeners of removed() see the draft without it.
    connect(m_remove, &QToolButton::clicked, this, [this, remove = std::move(remove)] {
        remove();
        emit removed();
    });
}

void RowCard::setRemoveKey(const QString& key)
{
    if (m_remove->objectName() != key)
        m_remove->setObjectName(key);
}

void RowCard::refresh(const QString& languageCode, bool enabled)
{
    editor_controls::restyleRemove(m_remove, languageCode, enabled);
    WidgetStyle::setEnabled(m_names, enabled);
    WidgetStyle::setEnabled(m_field, enabled);
}

} // namespace velmora
