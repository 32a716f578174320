/*
 * Gives the stock sections their common behaviour through free functions that keep no state of
 * their own. Redraws hang on connections tied to the view, while data that is still missing
 * becomes either a spinner or a message whose retry starts a coroutine on the controller. The
 * reload is passed as a member pointer, so one function serves different loads of the controller.
 */
#include "velmora_restaurant/stock/ui/stock_view_frame.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/ui/card_column.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/widget_style.h"

#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/section_states.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

void followStockView(QWidget* view, StockController& controller, const LocaleController& locale,
                     const std::function<void()>& rebuild, const std::function<void()>& forgetShown)
{
    // `view` is the connection's context: Qt drops the connection when the view is destroyed, so
    // `rebuild` is not called for a widget that is gone.
    QObject::connect(&controller, &StockController::changed, view, rebuild);
    followLanguageAndTheme(view, &locale, rebuild, [rebuild, forgetShown] {
        forgetShown();
        rebuild();
    });
}

void showAwaitedStock(SectionStates& section, StockError error, bool coming, const QString& language,
                      const char* errorKey, QPointer<StockController> controller,
                      QCoro::Task<> (StockController::*reload)())
{
    if (error == StockError::none) {
        section.showLoading();
        if (!coming && controller)
            launchTask(((*controller).*reload)(), kStockLogTag, controller);
        return;
    }
    section.showMessage(stockErrorText(InvStrings(language), error), QString::fromLatin1(errorKey), language,
                        [controller, reload] {
                            // Tested again when the retry runs: the message can stay on screen
                            // longer than the controller lives, and the QPointer is null by then.
                            if (controller)
                                launchTask(((*controller).*reload)(), kStockLogTag, controller);
                        });
}

QVBoxLayout* stockViewColumn(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 96);
    column->setSpacing(12);
    return column;
}

QLabel* addNoteLine(QVBoxLayout* column, const char* key, const QString& text, const QColor& color,
                    const QString& language, VmTextRole role)
{
    QLabel* line = addPlainTextLabel(column, key);
    line->setText(text);
    WidgetStyle::setTextStyle(line, color, language, role);
    return line;
}

} // namespace velmora
