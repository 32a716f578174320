/*
 * Lays out one extra-bold label with more room above it than below, so that the heading sits
 * closer to the figures it introduces than to the group before.
 */
#include "velmora_restaurant/finance/ui/section_title.h"

#include "velmora_foundation/ui/widget_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

SectionTitle::SectionTitle(const QString& text, const QString& languageCode, QWidget* parent) : QWidget{parent}
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 8);
    m_text = WidgetStyle::label(this);
    m_text->setText(text);
    m_text->setFont(WidgetStyle::font(languageCode, VmTextRole::titleMedium, 800));
    column->addWidget(m_text);
}

QString SectionTitle::text() const
{
    return m_text->text();
}

} // namespace velmora
