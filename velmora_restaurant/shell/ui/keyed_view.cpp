#include "velmora_restaurant/shell/ui/keyed_view.h"

#include <QVBoxLayout>

namespace velmora {

KeyedView::KeyedView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void KeyedView::show(const QString& key, const Factory& factory)
{
    if (m_current && key == m_key)
        return;
    // The old view goes first, so its controllers stop their timers and requests before the new
    // ones start.
    delete m_current;
    m_current = nullptr;
    m_key = key;
    m_current = factory(this);
    if (m_current)
        layout()->addWidget(m_current);
}

} // namespace velmora
