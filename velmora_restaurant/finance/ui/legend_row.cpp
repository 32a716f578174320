/*
 * Builds a legend entry from a painted colour square and a text column with the label above the
 * value. The texts are set once in the constructor, while fonts and text colours are applied in
 * restyle, at the end of construction and again on each palette change. The square keeps the
 * colour it was given and does not follow the theme.
 */
#include "velmora_restaurant/finance/ui/legend_row.h"

#include "velmora_foundation/ui/elided_text.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/ui/figure_blocks.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The legend's colour square.
class LegendSwatch : public QWidget
{
public:
    LegendSwatch(QColor color, QWidget* parent) : QWidget{parent}, m_color{std::move(color)} { setFixedSize(12, 16); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        // The square fills the lower 12 of the widget's 16 points, so it starts 4 below the top of
        // the row's content.
        painter.drawRoundedRect(QRectF(0, 4, 12, 12), 3, 3);
    }

private:
    QColor m_color;
};

} // namespace

LegendRow::LegendRow(const QColor& color, const QString& label, const QString& value, const QString& languageCode,
                     QWidget* parent)
    : QWidget{parent}, m_color{color}, m_language{languageCode}
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 3, 0, 3);
    row->setSpacing(8);
    // Kept at the top so that it stays beside the first line when the label takes two.
    row->addWidget(new LegendSwatch(color, this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    // Two lines at most: a long category name ends with an ellipsis instead of pushing the
    // legend below the ring.
    m_label = new ElidedText(2, this);
    m_label->setText(label);
    column->addWidget(m_label);
    m_value = new QLabel(this);
    // Keeps characters such as < in a value from being read as markup.
    m_value->setTextFormat(Qt::PlainText);
    m_value->setText(value);
    alignToReadingSide(m_value);
    column->addWidget(m_value);
    row->addLayout(column, 1);
    restyle();
}

void LegendRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

void LegendRow::restyle()
{
    const VmColors& colors = vm(this);
    m_label->setFont(WidgetStyle::font(m_language, VmTextRole::bodySmall));
    m_label->setColor(colors.textMuted);
    WidgetStyle::setTextStyle(m_value, colors.text, m_language, VmTextRole::bodyMedium);
    // Comes after setTextStyle so that the 700 weight is the one that stays.
    m_value->setFont(WidgetStyle::font(m_language, VmTextRole::bodyMedium, 700));
}

} // namespace velmora
