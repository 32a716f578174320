/*
 * Builds a caption, a line edit and a hidden error label into a column. Both factories start from
 * the shared build() and add only their own limits on the input; setError() later fills and shows
 * the label that build() left hidden. The returned struct is a set of plain pointers and owns none
 * of the widgets.
 */
#include "velmora_restaurant/counter/ui/pos_field.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora {

namespace {

PosField build(QVBoxLayout* column, const QString& languageCode, const QString& label, const QString& key)
{
    PosField made;
    made.caption = new QLabel(label);
    made.caption->setObjectName(key + QStringLiteral("-label"));
    made.caption->setWordWrap(true);
    column->addWidget(made.caption);
    WidgetStyle::setTextStyle(made.caption, vm(made.caption).textMuted, languageCode, VmTextRole::bodyMedium);
    made.field = new QLineEdit;
    made.field->setObjectName(key);
    column->addWidget(made.field);
    made.error = new QLabel;
    made.error->setObjectName(key + QStringLiteral("-error"));
    made.error->setWordWrap(true);
    made.error->hide();
    column->addWidget(made.error);
    WidgetStyle::setTextStyle(made.error, vm(made.error).error, languageCode, VmTextRole::bodySmall);
    return made;
}

} // namespace

PosField PosField::amount(QVBoxLayout* column, const QString& languageCode, const QString& label, const QString& key)
{
    PosField made = build(column, languageCode, label, key);
    // Numbers read left to right in Arabic too.
    made.field->setLayoutDirection(Qt::LeftToRight);
    // AlignAbsolute keeps left as left whatever the layout direction.
    made.field->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    made.field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Spaces may stand only before the separator: "1 250,5" can be typed, "1.2.3" and "-5" cannot.
    // Empty text and a lone "." also pass, so whoever reads the field has to handle them.
    made.field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*[.,]?[0-9]*")), made.field));
    return made;
}

PosField PosField::text(QVBoxLayout* column, const QString& languageCode, const QString& label, const QString& key,
                        int maxLength)
{
    PosField made = build(column, languageCode, label, key);
    made.field->setMaxLength(maxLength);
    return made;
}

void PosField::setError(const QString& text) const
{
    error->setText(text);
    error->setVisible(!text.isEmpty());
}

} // namespace velmora
