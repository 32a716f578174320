/*
 * Pairs a check box without text with a wrapping label in one row. A click on the words falls
 * through the label to the row, whose release handler clicks the box. The checked state and its
 * signals therefore stay with the QCheckBox alone.
 */
#include "velmora_foundation/ui/wrapping_check_box.h"

#include "velmora_foundation/ui/widget_style.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace velmora {

WrappingCheckBox::WrappingCheckBox(const QString& text, const QString& key, QWidget* parent)
    : QWidget(parent), m_box(new QCheckBox(this)), m_label(WidgetStyle::label(this))
{
    m_box->setObjectName(key);
    m_label->setObjectName(key + QStringLiteral("-text"));
    m_label->setText(text);
    m_label->setTextFormat(Qt::PlainText);
    // The clicks on the words reach the row, which passes them to the box.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Keeps the box level with the first line when the words wrap.
    row->addWidget(m_box, 0, Qt::AlignTop);
    row->addWidget(m_label, 1);
    setCursor(Qt::PointingHandCursor);
}

void WrappingCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the row before releasing leaves the box as it was.
    if (event->button() == Qt::LeftButton && m_box->isEnabled() && rect().contains(event->position().toPoint())) {
        m_box->click();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace velmora
