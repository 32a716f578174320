#include "velmora_restaurant/stock/ui/stock_view_frame.h"

#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/widget_style.h"

#include "velmora_restaurant/stock/state/stock_controller.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

void followStockView(QWidget* view, StockController& controller, const LocaleController& locale,
                     const std::function<void()>& rebuild, const std::function<void()>& forgetShown)
{
    QObject::connect(&controller, &StockController::changed, view, rebuild);
    followLanguageAndTheme(view, &locale, rebuild, [rebuild, forgetShown] {
        forgetShown();
        rebuild();
    });
}

QVBoxLayout* stockViewColumn(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 96);
    column->setSpacing(12);
    return column;
}

void addNoteLine(QVBoxLayout* column, const char* key, const QString& text, const QColor& color,
                 const QString& language, VmTextRole role)
{
    QLabel* line = WidgetStyle::label(column->parentWidget(), key);
    line->setText(text);
    WidgetStyle::setTextStyle(line, color, language, role);
    column->addWidget(line);
}

} // namespace velmora
