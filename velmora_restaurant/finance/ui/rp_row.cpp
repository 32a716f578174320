/*
 * Shows a caption that fills the line, an optional hint beneath it and a value at the end. The
 * constructor builds the three labels and sets their texts once; restyle() alone gives them fonts
 * and colours, first at the end of construction and again on each palette change, so a theme
 * switch leaves the texts untouched.
 */
#include "velmora_restaurant/finance/ui/rp_row.h"

#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/ui/figure_blocks.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

RpRow::RpRow(const QString& label, const QString& value, bool bold, const std::optional<QString>& hint,
             const QString& languageCode, QWidget* parent)
    : QWidget{parent}, m_language{languageCode}, m_bold{bold}
{
    setMinimumHeight(36);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    auto* start = new QVBoxLayout;
    start->setSpacing(0);
    // Labels may be names from the platform (categories): never read as markup.
    m_label = WidgetStyle::label(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(label);
    alignToReadingSide(m_label);
    start->addWidget(m_label);
    m_hint = WidgetStyle::label(this);
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setText(hint.value_or(QString()));
    // The hint label exists even without a hint, so restyle() needs no null check; hidden, it
    // takes no room in the layout. What counts is whether a hint was given, not whether its text
    // is empty.
    m_hint->setVisible(hint.has_value());
    alignToReadingSide(m_hint);
    start->addWidget(m_hint);
    row->addLayout(start, 1);
    m_value = new QLabel(this);
    m_value->setTextFormat(Qt::PlainText);
    m_value->setText(value);
    row->addWidget(m_value, 0, Qt::AlignTop);
    row->setAlignment(start, Qt::AlignTop);
    restyle();
}

void RpRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

void RpRow::restyle()
{
    const VmColors& colors = vm(this);
    WidgetStyle::setTextStyle(m_label, colors.text, m_language, VmTextRole::bodyMedium);
    // Set after setTextStyle(), so that the weight chosen for totals is the one that stays.
    m_label->setFont(WidgetStyle::font(m_language, VmTextRole::bodyMedium, m_bold ? 800 : 0));
    m_hint->setFont(WidgetStyle::sizedFont(m_language, 11, QFont::Normal));
    WidgetStyle::setTextColor(m_hint, colors.textMuted);
    m_value->setFont(WidgetStyle::font(m_language, VmTextRole::bodyMedium, m_bold ? 800 : 600));
    WidgetStyle::setTextColor(m_value, colors.text);
}

} // namespace velmora
