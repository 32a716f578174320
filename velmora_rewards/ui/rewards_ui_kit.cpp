#include "velmora_rewards/ui/rewards_ui_kit.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/plain_text_label.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"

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

void present(QLabel* label, const QString& text, const QColor& color, const QString& language, VmTextRole role,
             bool bold)
{
    WidgetStyle::setText(label, text);
    WidgetStyle::setTextStyle(label, color, language, role, bold);
}

void present(BidiText* text, const QString& value, const QColor& color, const QString& language, VmTextRole role,
             bool bold)
{
    if (text->text() != value)
        text->setText(value);
    WidgetStyle::setTextStyle(text, color, language, role, bold);
}

QString percentText(const QString& percent)
{
    return ltrIsolate(QString(percent + QLatin1Char('%')));
}

} // namespace velmora::rewards_ui
