/*
 * Shows one cart line and turns taps on its two step buttons into quantity changes. The widgets
 * and connections are made once in the constructor; set() then fills them and may be called again
 * with another line, so a row can be reused. The row keeps a copy of the line it shows and hands
 * that copy to the controller on a tap. It never changes its own number: the new quantity appears
 * when set() is called with the changed line.
 */
#include "velmora_restaurant/counter/ui/pos_cart_line_row.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/state/pos_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

QToolButton* posCartLineRowStepButton(const char* key, const QString& sign, QWidget* parent)
{
    auto* button = new VmTextToolButton(parent);
    button->setObjectName(QString::fromLatin1(key));
    WidgetStyle::setText(button, sign);
    button->setToolTip(sign);
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

PosCartLineRow::PosCartLineRow(PosController& controller, QWidget* parent) : QWidget(parent), m_controller(controller)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(6);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_name = WidgetStyle::label(this, "pos-line-name");
    m_details = WidgetStyle::label(this, "pos-line-details");
    m_note = WidgetStyle::label(this, "pos-line-note");
    m_amount = WidgetStyle::label(this, "pos-line-amount");
    // The amount stays whole at the end of the name's line: the name wraps first.
    m_amount->setWordWrap(false);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    first->addWidget(m_name, 1);
    first->addWidget(m_amount);
    texts->addLayout(first);
    m_amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    texts->addWidget(m_details);
    texts->addWidget(m_note);
    row->addLayout(texts, 1);
    m_minus = posCartLineRowStepButton("pos-line-minus", QStringLiteral("−"), this);
    m_quantity = new QLabel(this);
    m_quantity->setObjectName(QStringLiteral("pos-line-qty"));
    m_quantity->setAlignment(Qt::AlignCenter);
    // Keeps the buttons on both sides in place when the quantity goes from one digit to two, as
    // long as the number fits in this width.
    m_quantity->setMinimumWidth(28);
    m_plus = posCartLineRowStepButton("pos-line-plus", QStringLiteral("+"), this);
    row->addWidget(m_minus, 0, Qt::AlignVCenter);
    row->addWidget(m_quantity, 0, Qt::AlignVCenter);
    row->addWidget(m_plus, 0, Qt::AlignVCenter);
    // The lambdas read m_line when tapped, not when connected, so one connection serves whichever
    // line was set last.
    connect(m_minus, &QToolButton::clicked, this, [this] { m_controller.changeQuantity(m_line, -1); });
    connect(m_plus, &QToolButton::clicked, this, [this] { m_controller.changeQuantity(m_line, +1); });
}

void PosCartLineRow::set(const CartLine& line, const QString& language)
{
    m_line = line;
    const VmColors& colors = vm(this);
    WidgetStyle::setText(m_name, line.item.nameIn(language));
    WidgetStyle::setTextStyle(m_name, colors.text, language, VmTextRole::bodyMedium, true);
    // The size is named only when the item has more than one to choose from. A large pizza with
    // olives reads "Large · Olives"; an item with a single size and no options gives an empty
    // text, and the label is hidden so it takes no height.
    QStringList details;
    if (line.item.sizes.size() > 1)
        details.append(line.size.name.inOrArabic(language));
    for (const MenuOption& option : line.options)
        details.append(option.name.inOrArabic(language));
    const QString detailText = details.join(QStringLiteral(" · "));
    WidgetStyle::setText(m_details, detailText);
    WidgetStyle::setVisible(m_details, !detailText.trimmed().isEmpty());
    WidgetStyle::setTextStyle(m_details, colors.textMuted, language, VmTextRole::bodySmall);
    WidgetStyle::setText(m_note, QStringLiteral("« ") + line.note + QStringLiteral(" »"));
    WidgetStyle::setVisible(m_note, !line.note.isEmpty());
    WidgetStyle::setTextStyle(m_note, colors.textMuted, language, VmTextRole::bodySmall);
    // The amount covers the whole line, in minor units: 1250 a piece times 3 is 3750 before
    // formatting.
    WidgetStyle::setText(m_amount, money(language, line.unitMinor() * line.quantity));
    WidgetStyle::setTextStyle(m_amount, colors.textMuted, language, VmTextRole::bodySmall);
    // At the start of the line whatever the script of the name: a label aligns a text by the
    // text's own direction otherwise.
    for (QLabel* label : {m_name, m_details, m_note})
        alignToStart(label, language);
    WidgetStyle::setText(m_quantity, QString::number(line.quantity));
    WidgetStyle::setTextStyle(m_quantity, colors.text, language, VmTextRole::titleSmall, true);
    // Enabled at 98, disabled from 99 up. Minus has no such limit here: at 1 it still sends its
    // -1, and what becomes of the line is up to the controller.
    WidgetStyle::setEnabled(m_plus, line.quantity < 99);
}

} // namespace velmora
