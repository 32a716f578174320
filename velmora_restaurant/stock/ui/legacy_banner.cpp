/*
 * Shows the count of items still pending in the stock controller and opens the move dialog from
 * its button. The constructor creates the label and the button without texts; rebuild() fills
 * them, once at the end of construction and again when the controller, the language or the theme
 * changes. The banner keeps no count of its own, so rebuild() reads it afresh, while paintEvent()
 * draws the tinted box behind the child widgets.
 */
#include "velmora_restaurant/stock/ui/legacy_banner.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_counts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/legacy_migrate_dialog.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

LegacyBanner::LegacyBanner(StockController& controller, LocaleController& locale, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_locale(locale)
{
    setObjectName(QString::fromLatin1(testKey));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    m_text = WidgetStyle::label(this);
    m_text->setWordWrap(true);
    column->addWidget(m_text);
    m_open = WidgetStyle::button(openKey, nullptr, this);
    connect(m_open, &QPushButton::clicked, this, &LegacyBanner::openMove);
    column->addWidget(m_open, 0, Qt::AlignLeading);
    connect(&m_controller, &StockController::changed, this, &LegacyBanner::rebuild);
    followLanguageAndTheme(this, &m_locale, &LegacyBanner::rebuild);
    rebuild();
}

void LegacyBanner::rebuild()
{
    const QString language = m_locale.locale();
    const InvStrings strings(language);
    const auto pending = m_controller.legacy().pending.size();
    WidgetStyle::setText(m_text, stock_counts::legacyItems.fill(language, pending));
    WidgetStyle::setTextStyle(m_text, vm(this).text, language, VmTextRole::bodyMedium, true);
    WidgetStyle::setText(m_open, strings(u"lg_open"));
    // The box takes its colour in paintEvent(), so a theme switch needs a repaint even when both
    // texts stay the same.
    update();
}

void LegacyBanner::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = vm(this).warning;
    tint.setAlphaF(0.12);
    QPainterPath box;
    // The half-pixel inset keeps the 1-pixel border whole: at a width of 100 the path runs from
    // 0.5 to 99.5, so the stroke centred on it covers 0 to 100.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(box, tint);
    painter.setPen(QPen(vm(this).warning, 1));
    painter.drawPath(box);
}

void LegacyBanner::openMove()
{
    launchTask(showLegacyMigrate(this, &m_controller, m_locale.locale()), kStockLogTag, this);
}

} // namespace velmora
