#include "velmora_foundation/ui/centred_column.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace velmora {

QVBoxLayout* centredColumn(QHBoxLayout* row, int maxWidth, int spacing, Qt::Alignment alignment)
{
    auto* content = new QWidget(row->parentWidget());
    content->setMaximumWidth(maxWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    row->addStretch(0);
    row->addWidget(content, 1, alignment);
    row->addStretch(0);
    return column;
}

} // namespace velmora
