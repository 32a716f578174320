#include "velmora_rewards/ui/rewards_ui_kit.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/plain_text_label.h"
#include "velmora_foundation/ui/vm_card.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velmora::rewards_ui {

QVBoxLayout* cardColumn(VmCard* card, const QString& key)
{
    card->setObjectName(key);
    auto* body = new QWidget;
    QVBoxLayout* column = flushColumn(body, 8);
    card->setChild(body);
    return column;
}

QLabel* addLabel(QVBoxLayout* column, const char* key)
{
    QLabel* label = plainTextLabel(column->parentWidget(), key);
    column->addWidget(label);
    return label;
}

QString percentText(const QString& percent)
{
    return ltrIsolate(QString(percent + QLatin1Char('%')));
}

} // namespace velmora::rewards_ui
