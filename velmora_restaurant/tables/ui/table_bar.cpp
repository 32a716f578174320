/*
 * Draws a banner as an icon, a text and an action button on a filled strip, and leaves what to
 * show to the derived class. The constructor lays the parts out and ties board, language and theme
 * changes to the virtual rebuild(). A derived rebuild() can hand its content to draw(), which
 * styles the children and stores the fill that paintEvent() uses later.
 */
#include "velmora_restaurant/tables/ui/table_bar.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/tables/state/table_board_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace velmora {

TableBar::TableBar(TableBoardController& board, const LocaleController* locale, const char* textKey,
                   const char* actionKey, QWidget* parent)
    : QWidget(parent), m_board(board), m_locale(locale)
{
    setMinimumHeight(44);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 4, 8, 4);
    row->setSpacing(10);
    m_icon = new QLabel(this);
    m_text = WidgetStyle::label(this, textKey);
    m_action = WidgetStyle::button(actionKey, "ink", this);
    row->addWidget(m_icon);
    row->addWidget(m_text, 1);
    row->addWidget(m_action);
    // The connection names the pure virtual rebuild(), so a signal reaches the derived class's
    // version once that class is constructed.
    connect(&m_board, &TableBoardController::changed, this, &TableBar::rebuild);
    followLanguageAndTheme(this, m_locale, &TableBar::rebuild);
}

QString TableBar::language() const
{
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

void TableBar::draw(IconName glyph, const QString& message, qsizetype behind, const QString& actionLabel,
                    const QString& language, const QColor& fill)
{
    m_fill = fill;
    const QColor white(Qt::white);
    const QColor ink = VmColors::contrastRatio(white, fill) >= 3.0 ? white : vm(this).surface;
    m_icon->setPixmap(Icons::pixmap(glyph, ink, 22, m_icon->devicePixelRatioF()));
    // With 2 more tables behind, the message "Table 5" reads "Table 5 (+2)"; with 0 behind it
    // stays as it is.
    WidgetStyle::setText(m_text, behind > 0 ? message + QStringLiteral(" (+%1)").arg(behind) : message);
    WidgetStyle::setTextStyle(m_text, ink, language, VmTextRole::labelLarge, true);
    WidgetStyle::setText(m_action, actionLabel);
    WidgetStyle::keepTextColor(m_action, ink);
    // The fill is painted by this widget and not by its labels, so a new fill needs its own
    // repaint.
    update();
}

void TableBar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_fill);
}

} // namespace velmora
