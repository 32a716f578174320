/*
 * Builds the small controls from which the stock forms put their rows together. The functions
 * create and style a widget under the given parent, and leave placing it and connecting its
 * signals to the caller. Icon colours are read from the parent's theme once, at creation, and
 * nothing here repaints them later.
 */
#include "velmora_restaurant/stock/ui/usage_form_parts.h"

#include "velmora_foundation/ui/choice_box.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::usage_parts {

// The number is appended as given, so the caller decides where counting starts: "row-" with 2
// gives "row-2".
QString keyed(const char* key, int index)
{
    return QString::fromLatin1(key) + QString::number(index);
}

QToolButton* removeButton(const QString& key, const QString& language, QWidget* parent, bool enabled)
{
    auto* remove = new QToolButton(parent);
    remove->setObjectName(key);
    remove->setAutoRaise(true);
    remove->setIconSize(QSize(20, 20));
    // The icon keeps its colour in every state: a cross that cannot remove is drawn muted.
    remove->setEnabled(enabled);
    if (enabled)
        remove->setCursor(Qt::PointingHandCursor);
    remove->setIcon(Icons::icon(IconName::close, enabled ? vm(parent).error : vm(parent).textMuted));
    const QString tip = InvStrings(language)(u"delete");
    remove->setToolTip(tip);
    // The button shows an icon and no text, so assistive tools need the name set explicitly.
    remove->setAccessibleName(tip);
    return remove;
}

QPushButton* addButton(const char* key, const QString& text, QWidget* parent)
{
    QPushButton* add = WidgetStyle::button(key, "text", parent);
    WidgetStyle::setText(add, text);
    add->setIcon(Icons::icon(IconName::add, vm(parent).link));
    return add;
}

QWidget* divider(QWidget* parent)
{
    auto* space = new QWidget(parent);
    space->setFixedHeight(24);
    auto* column = new QVBoxLayout(space);
    // Default margins would eat into the 24 pixels; with none, the 1-pixel line leaves 23 to share
    // above and below it.
    column->setContentsMargins(0, 0, 0, 0);
    auto* line = new VmDivider(space);
    line->setFixedHeight(1);
    column->addWidget(line, 0, Qt::AlignVCenter);
    return space;
}

QLineEdit* numberField(const QString& key, const QString& text, QWidget* parent)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(key);
    // Qt mirrors AlignLeft in a right-to-left layout, so the direction is fixed too, or the digits
    // would move to the right edge.
    field->setLayoutDirection(Qt::LeftToRight);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
}

QComboBox* choiceBox(const QString& key, QWidget* parent)
{
    auto* box = new ChoiceBox(parent);
    box->setObjectName(key);
    // The width hint comes from six characters and the icon, not from the longest entry; the
    // Expanding policy then lets the box fill the room the form has.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(6);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

QVBoxLayout* captionedCell(const QString& language, const QString& caption, QWidget* box)
{
    auto* cell = new QVBoxLayout;
    cell->setSpacing(6);
    QLabel* label = DialogFrame::caption(language, caption);
    // A layout that belongs to no widget yet cannot give the label a parent, so `box` is set by
    // hand. The caller should place the cell in a layout of `box`.
    label->setParent(box);
    cell->addWidget(label);
    return cell;
}

} // namespace velmora::usage_parts
