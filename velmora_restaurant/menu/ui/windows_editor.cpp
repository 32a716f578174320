#include "velmora_restaurant/menu/ui/windows_editor.h"

#include "velmora_restaurant/menu/domain/draft_window.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/ui/editor_controls.h"
#include "velmora_restaurant/menu/ui/window_card.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

WindowsEditor::WindowsEditor(const QString& keyPrefix, QList<DraftWindow>& windows, int limit, QWidget* parent)
    : QWidget(parent), m_prefix(keyPrefix), m_windows(windows), m_limit(limit), m_column(new QVBoxLayout(this)),
      m_rows(m_column)
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    m_add = editor_controls::addButton(keyPrefix + QStringLiteral("-add"), this);
    m_column->addWidget(m_add, 0, Qt::AlignLeading);
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_windows.size() >= m_limit)
            return;
        m_windows.append(DraftWindow{});
        emit changed();
    });
}

void WindowsEditor::refresh(const QString& languageCode, bool enabled)
{
    m_rows.sync(
        rowUids(m_windows),
        [this](const QString& uid) {
            auto* card = new WindowCard(m_windows, uid, m_prefix, this);
            connect(card, &WindowCard::changed, this, &WindowsEditor::changed);
            return card;
        },
        [&](QWidget* card, int position) { static_cast<WindowCard*>(card)->refresh(position, languageCode, enabled); });
    editor_controls::restyleAdd(m_add, item_edit_texts::addWindow.pick(languageCode), languageCode,
                                enabled && m_windows.size() < m_limit);
}

} // namespace velmora
