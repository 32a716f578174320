/*
 * Makes and restyles the buttons, name labels and headings shared by the parts of the item editor.
 * Each button is made once, without icon or wording, and its restyle function must then run before
 * it is shown and again whenever the language, the theme or the enabled state changes. Nothing is
 * kept here between calls.
 */
#include "velmora_restaurant/menu/ui/editor_controls.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/ui/name_trio.h"

#include <QPushButton>
#include <QToolButton>

namespace velmora::editor_controls {

QToolButton* removeButton(const QString& key, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(key);
    button->setAutoRaise(true);
    button->setIconSize(QSize(22, 22));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The icon is drawn in a colour chosen now, from the current theme and `enabled`, so enabling the
// button elsewhere would leave the wrong colour on it.
void restyleRemove(QToolButton* button, const QString& languageCode, bool enabled)
{
    const VmColors& c = vm(button);
    button->setIcon(Icons::icon(IconName::deleteForever, enabled ? c.error : c.textMuted));
    WidgetStyle::setToolTip(button, words::remove.pick(languageCode));
    // The button shows only an icon, so the accessible name is what a screen reader has to read
    // out.
    button->setAccessibleName(words::remove.pick(languageCode));
    WidgetStyle::setEnabled(button, enabled);
}

QPushButton* addButton(const QString& key, QWidget* parent)
{
    // The factory gets no name; the key is set on the next line and can be empty when the owner
    // names the button in its own refresh, as GroupCard does.
    auto* button = WidgetStyle::button(nullptr, "outlined", parent);
    button->setObjectName(key);
    return button;
}

void restyleAdd(QPushButton* button, const QString& text, const QString& languageCode, bool enabled)
{
    const VmColors& c = vm(button);
    WidgetStyle::setText(button, text);
    button->setIcon(Icons::icon(IconName::add, enabled ? c.link : c.textMuted));
    button->setFont(WidgetStyle::font(languageCode, VmTextRole::labelLarge));
    WidgetStyle::setEnabled(button, enabled);
}

QString nameLabel(const QString& text, const QString& which)
{
    return text + QStringLiteral(" (") + which + u')';
}

// The codes are fixed and in the order Arabic, French, English that the name fields use.
// `languageCode` is the language of the interface, and does not change which code stands behind a
// label.
void setRowLabels(NameTrio* names, const QString& text, const QString& languageCode)
{
    names->setLabels(nameLabel(text, QStringLiteral("ar")), nameLabel(text, QStringLiteral("fr")),
                     nameLabel(text, QStringLiteral("en")), languageCode);
}

void styleHeading(QWidget* label, const QString& languageCode)
{
    WidgetStyle::setTextStyle(label, vm(label).text, languageCode, VmTextRole::titleMedium, true);
}

// Colour and font are set from the theme at the time of the call, so a theme or language change
// needs another call.
void styleHint(QWidget* label, const QString& languageCode)
{
    WidgetStyle::setTextStyle(label, vm(label).textMuted, languageCode, VmTextRole::bodySmall);
}

} // namespace velmora::editor_controls
