/*
 * Cards are filled through a plain inner widget that holds a flush column. Labels find their
 * parent from the layout, which must therefore already belong to a widget to give them one.
 */
#include "velmora_foundation/ui/card_column.h"

#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/plain_text_label.h"
#include "velmora_foundation/ui/vm_card.h"

#include <QBoxLayout>
#include <QLabel>

namespace velmora {

QVBoxLayout* cardColumn(VmCard* card, int spacing)
{
    auto* body = new QWidget;
    QVBoxLayout* column = flushColumn(body, spacing);
    card->setChild(body);
    return column;
}

QLabel* addPlainTextLabel(QBoxLayout* layout, const char* key)
{
    QLabel* label = plainTextLabel(layout->parentWidget(), key);
    layout->addWidget(label);
    return label;
}

} // namespace velmora
