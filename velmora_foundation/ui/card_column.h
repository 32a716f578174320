#pragma once

class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace velmora {

class VmCard;

// Gives `card` its content: a column, items `spacing` px apart, that fills the card inside its
// padding. The column's widget is its parentWidget().
QVBoxLayout* cardColumn(VmCard* card, int spacing);

// A word-wrapping plain-text label named `key` (when given), made in the widget of `layout` and
// added at its end.
QLabel* addPlainTextLabel(QBoxLayout* layout, const char* key = nullptr);

} // namespace velmora
