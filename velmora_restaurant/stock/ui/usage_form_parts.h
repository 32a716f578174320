#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace velmora {

// The small parts the recipe, rules, combo, production and purchase forms share.
namespace usage_parts {

// `key` followed by the row's number: the key of a row's control.
QString keyed(const char* key, int index);
// A cross in the error colour that removes a row, keyed `key`, its tip "Delete". One that cannot
// remove (the last line that must stay) is disabled and drawn muted.
QToolButton* removeButton(const QString& key, const QString& language, QWidget* parent, bool enabled = true);
// A text button with a plus in front, keyed `key`.
QPushButton* addButton(const char* key, const QString& text, QWidget* parent);
// The space of 24 between two rows with a thin line across its middle.
QWidget* divider(QWidget* parent);
// A field for a whole number or a quantity: left to right in every language, digits offered.
QLineEdit* numberField(const QString& key, const QString& text, QWidget* parent);
// A drop-down that cuts long entries rather than widening the form, keyed `key`.
QComboBox* choiceBox(const QString& key, QWidget* parent);
// A form's cell, not yet placed: `caption` over the control the caller adds, the caption in `box`.
QVBoxLayout* captionedCell(const QString& language, const QString& caption, QWidget* box);

} // namespace usage_parts

} // namespace velmora
