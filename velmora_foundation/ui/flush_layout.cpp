/*
 * Both functions share one template that builds the box layout, clears its margins and sets its
 * spacing.
 */
#include "velmora_foundation/ui/flush_layout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

namespace {

template <class Layout> Layout* flush(QWidget* holder, int spacing)
{
    // Built on the holder, the layout becomes its own, so the holder must not have one yet.
    auto* layout = new Layout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

QVBoxLayout* flushColumn(QWidget* holder, int spacing)
{
    return flush<QVBoxLayout>(holder, spacing);
}

QHBoxLayout* flushRow(QWidget* holder, int spacing)
{
    return flush<QHBoxLayout>(holder, spacing);
}

} // namespace velmora
