/*
 * Centres a width-limited column by stretch factors alone, with no resize handling.
 */
#include "velmora_foundation/ui/centred_column.h"

#include "velmora_foundation/ui/flush_layout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace velmora {

QVBoxLayout* centredColumn(QHBoxLayout* row, int maxWidth, int spacing, Qt::Alignment alignment)
{
    auto* content = new QWidget(row->parentWidget());
    content->setMaximumWidth(maxWidth);
    QVBoxLayout* column = flushColumn(content, spacing);
    // With factor 0 the stretches get room only after the content has reached its maximum width.
    row->addStretch(0);
    row->addWidget(content, 1, alignment);
    row->addStretch(0);
    return column;
}

} // namespace velmora
