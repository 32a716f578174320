/*
 * Builds the part of the item editor that edits the draft's availability windows: a heading and a
 * hint with a WindowsEditor below them. The constructor only creates and arranges the widgets.
 * Texts, styles and the enabled state come from refresh(), so it has to run once before the
 * section reads properly and again whenever the language or the enabled state changes.
 */
#include "velmora_restaurant/menu/ui/availability_section.h"

#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/item_draft.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/ui/editor_controls.h"
#include "velmora_restaurant/menu/ui/windows_editor.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

AvailabilitySection::AvailabilitySection(ItemDraft& draft, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_heading = WidgetStyle::label(this);
    m_hint = WidgetStyle::label(this);
    m_windows = new WindowsEditor(QStringLiteral("awin"), draft.availability, ItemDraft::maxWindows, this);
    column->addWidget(m_heading);
    column->addWidget(m_hint);
    column->addWidget(m_windows);
    // Passed on signal to signal, so the owner of the section hears of window edits without
    // knowing the inner editor.
    connect(m_windows, &WindowsEditor::changed, this, &AvailabilitySection::changed);
}

void AvailabilitySection::refresh(const QString& languageCode, bool enabled)
{
    WidgetStyle::setText(m_heading, item_edit_texts::availability.pick(languageCode));
    editor_controls::styleHeading(m_heading, languageCode);
    WidgetStyle::setText(m_hint, item_edit_texts::availabilityHint.pick(languageCode));
    editor_controls::styleHint(m_hint, languageCode);
    m_windows->refresh(languageCode, enabled);
}

} // namespace velmora
