#pragma once

#include <functional>

class QColor;
class QString;
class QVBoxLayout;
class QWidget;

namespace velmora {

class LocaleController;
class StockController;

// Redraws a section of the stock hub whenever the controller's data or the language changes. A
// change of theme first runs `forgetShown`: the colours are painted in code and are no part of what
// the view compares, so it must draw again even when its data is the same.
void followStockView(QWidget* view, StockController& controller, const LocaleController& locale,
                     const std::function<void()>& rebuild, const std::function<void()>& forgetShown);

// The column a section lays out in its scroll area, `page` its holder: the sections' margins, the
// bottom clear of the hub's floating button.
QVBoxLayout* stockViewColumn(QWidget* page);

// The line that says a list of a section is empty, keyed `key`, at the end of `column` (whose widget
// holds it), in `color`.
void addEmptyNote(QVBoxLayout* column, const char* key, const QString& text, const QColor& color,
                  const QString& language);

} // namespace velmora
