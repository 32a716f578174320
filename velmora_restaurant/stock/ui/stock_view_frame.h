#pragma once

#include "velmora_foundation/ui/theme/vm_text_spec.h"
#include "velmora_restaurant/stock/domain/stock_codes.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include <functional>

class QColor;
class QLabel;
class QString;
class QVBoxLayout;
class QWidget;

namespace velmora {

class LocaleController;
class SectionStates;
class StockController;

// Redraws a section of the stock hub whenever the controller's data or the language changes. A
// change of theme first runs `forgetShown`: the colours are painted in code and are no part of what
// the view compares, so it must draw again even when its data is the same.
void followStockView(QWidget* view, StockController& controller, const LocaleController& locale,
                     const std::function<void()>& rebuild, const std::function<void()>& forgetShown);

// A section whose data is not held yet: the spinner while nothing failed, else the failure's text
// keyed `errorKey`, with a Retry that runs `reload` on the controller. With nothing failed and
// nothing `coming`, `reload` runs first: the spinner never turns for an answer nobody waits for.
void showAwaitedStock(SectionStates& section, StockError error, bool coming, const QString& language,
                      const char* errorKey, QPointer<StockController> controller,
                      QCoro::Task<> (StockController::*reload)());

// The column a section lays out in its scroll area, `page` its holder: the sections' margins, the
// bottom clear of the hub's floating button.
QVBoxLayout* stockViewColumn(QWidget* page);

// A line of plain text keyed `key` at the end of `column` (whose widget holds it), in `color`: a
// section's hint, or what it says when a list is empty.
QLabel* addNoteLine(QVBoxLayout* column, const char* key, const QString& text, const QColor& color,
                    const QString& language, VmTextRole role = VmTextRole::bodyMedium);

} // namespace velmora
