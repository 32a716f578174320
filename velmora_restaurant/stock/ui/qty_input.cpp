/*
 * Ties a text field and a unit switch to one QtyController, which holds the text and the mode.
 * Typing and chip clicks are written into the controller, and its changed signal leads to follow,
 * which brings the widgets in line with it. The unit is kept here and not in the controller, so
 * setUnit has to refresh the widgets itself.
 */
#include "velmora_restaurant/stock/ui/qty_input.h"

#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_quantity.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/ui/qty_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmora {

QtyInput::QtyInput(QtyController& controller, QString unit, const QString& label, const QString& fieldKey,
                   QString language, QWidget* parent)
    : QWidget(parent), m_controller(&controller), m_unit(std::move(unit)), m_language(std::move(language))
{
    QVBoxLayout* column = flushColumn(this, 6);
    QLabel* caption = DialogFrame::caption(m_language, label);
    caption->setParent(this);
    column->addWidget(caption);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_field = new QLineEdit(controller.text(), this);
    m_field->setObjectName(fieldKey);
    // Keeps the figures and the caret running left to right in a right-to-left language too.
    m_field->setLayoutDirection(Qt::LeftToRight);
    m_field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_field, 1);
    m_suffix = WidgetStyle::label(this);
    m_suffix->setObjectName(fieldKey + QStringLiteral("-suffix"));
    m_suffix->setWordWrap(false);
    WidgetStyle::keepFont(m_suffix, m_language, 14, 600);
    WidgetStyle::keepTextColor(m_suffix, vm(this).textMuted);
    row->addWidget(m_suffix);
    column->addLayout(row);

    QList<ChoiceChips::Option> parts{{QString(), QStringLiteral("base")}, {QString(), QStringLiteral("big")}};
    // Starts on the first chip without labels of its own; the follow call that ends the
    // constructor sets the labels and the real mode.
    m_switch = new ChoiceChips(
        parts, 0, fieldKey,
        [this](int index) {
            // The chip is not marked here: setBig emits changed, and follow marks it. Choosing the
            // mode already in use emits nothing.
            if (m_controller)
                m_controller->setBig(index == 1);
        },
        this);
    column->addWidget(m_switch);

    // textEdited fires for the user's typing but not for setText, so follow can fill the field
    // without writing back into the controller.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_controller)
            m_controller->setText(text);
    });
    connect(&controller, &QtyController::changed, this, &QtyInput::follow);
    follow();
}

void QtyInput::setUnit(const QString& unit)
{
    if (unit == m_unit)
        return;
    // Stored before setBig, whose signal runs follow at once, and follow must already see the new
    // unit.
    m_unit = unit;
    // Pieces are whole: a kilogram mode left from grams would read "1,5" pieces.
    if (!hasBigUnit(m_unit) && m_controller)
        m_controller->setBig(false);
    // Needed even after setBig, which emits nothing if the mode was already the small one.
    follow();
}

void QtyInput::follow()
{
    if (!m_controller)
        return;
    const InvStrings strings(m_language);
    const bool switched = hasBigUnit(m_unit);
    // setText moves the caret to the end, so it is skipped when the texts agree. Typing 5 between
    // the digits of "12" has already put "152" into the controller, and the caret stays where it
    // was.
    if (m_field->text() != m_controller->text())
        m_field->setText(m_controller->text());
    // A hint to on-screen keyboards: a decimal point only where decimals are read.
    m_field->setInputMethodHints(m_controller->big() ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    // Exactly one of the two is shown: the switch for a unit with a bigger one, such as g,
    // otherwise the fixed suffix, which reads as pieces whatever m_unit holds.
    WidgetStyle::setVisible(m_suffix, !switched);
    WidgetStyle::setText(m_suffix, strings.unit(u"pc"));
    WidgetStyle::setVisible(m_switch, switched);
    if (switched) {
        m_switch->setLabels({strings.unit(m_unit), strings.unit(bigUnitOf(m_unit))});
        m_switch->setSelected(m_controller->big() ? 1 : 0);
    }
}

} // namespace velmora
