#include "velmora_rewards/ui/rewards_ui_kit.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QLabel>

namespace velmora::rewards_ui {

QLabel* plainLabel(QWidget* parent, const char* key)
{
    QLabel* label = WidgetStyle::label(parent, key);
    label->setTextFormat(Qt::PlainText);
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
