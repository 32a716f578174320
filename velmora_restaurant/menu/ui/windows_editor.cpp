/*
 * Supplies RowList with what it needs to show time windows: the row uids, a way to build a card
 * and a way to update one. The cards edit the shared list directly, and their changed() is passed
 * on as the editor's own.
 */
#include "velmora_restaurant/menu/ui/windows_editor.h"

#include "velmora_restaurant/menu/domain/draft_window.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/ui/window_card.h"

namespace velmora {

WindowsEditor::WindowsEditor(const QString& keyPrefix, QList<DraftWindow>& windows, int limit, QWidget* parent)
    : RowList(
          keyPrefix + QStringLiteral("-add"),
          [&windows, limit] {
              // Uses the constructor's parameters, since the members are not yet initialised while
              // the base is built. The limit is checked here as well as in the button's enabled
              // state.
              if (windows.size() < limit)
                  windows.append(DraftWindow{});
          },
          parent),
      m_prefix(keyPrefix), m_windows(windows), m_limit(limit)
{
}

void WindowsEditor::refresh(const QString& languageCode, bool enabled)
{
    const auto make = [this](const QString& uid) {
        auto* card = new WindowCard(m_windows, uid, m_prefix, this);
        connect(card, &WindowCard::changed, this, &RowList::changed);
        return card;
    };
    // The cast holds because make builds nothing but WindowCard.
    const auto update = [&](QWidget* card, int position) {
        static_cast<WindowCard*>(card)->refresh(position, languageCode, enabled);
    };
    RowList::refresh(rowUids(m_windows), make, update, item_edit_texts::addWindow.pick(languageCode), languageCode,
                     enabled && m_windows.size() < m_limit);
}

} // namespace velmora
