#pragma once

#include <QString>

class QPushButton;
class QToolButton;
class QWidget;

namespace velmora {

class NameTrio;

// The small controls every part of the item editor shares.
namespace editor_controls {

// A bin button keyed `key`; restyle() gives it its icon and the "Remove" tooltip.
QToolButton* removeButton(const QString& key, QWidget* parent);
void restyleRemove(QToolButton* button, const QString& languageCode, bool enabled);

// An outlined button with a plus, keyed `key`.
QPushButton* addButton(const QString& key, QWidget* parent);
void restyleAdd(QPushButton* button, const QString& text, const QString& languageCode, bool enabled);

// The label of one of a row's names: `text`, " (", `which` and ")".
QString nameLabel(const QString& text, const QString& which);

// The labels of a row's names: `text` followed by the language code of each ("Size name (ar)").
void setRowLabels(NameTrio* names, const QString& text, const QString& languageCode);

// A titled heading of a section, and the muted hint under it.
void styleHeading(QWidget* label, const QString& languageCode);
void styleHint(QWidget* label, const QString& languageCode);

} // namespace editor_controls

} // namespace velmora
