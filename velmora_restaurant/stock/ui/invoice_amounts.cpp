/*
 * Builds a row of three equal columns, each a muted caption over a formatted amount, all in the
 * constructor. The figures are not updated afterwards: other amounts need a new widget.
 */
#include "velmora_restaurant/stock/ui/invoice_amounts.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmora {

InvoiceAmounts::InvoiceAmounts(qint64 totalMinor, qint64 paidMinor, qint64 remainingMinor, const QString& language,
                               QWidget* parent)
    : QWidget(parent)
{
    const InvStrings strings(language);
    const VmColors& colors = vm(parent ? parent : this);
    QHBoxLayout* row = flushRow(this, 8);
    // Both texts are children of this widget, while the layouts only arrange them. The amount
    // alone gets a key, the caption none. The equal stretch of 1 keeps the columns the same width
    // whatever the length of the figures.
    const auto column = [&](const char* label, qint64 amount, const QColor& color, const char* key) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(2);
        cell->addWidget(WidgetStyle::bidiText(this, strings(QString::fromLatin1(label)), colors.textMuted, language,
                                              VmTextRole::bodySmall));
        cell->addWidget(WidgetStyle::bidiText(this, money(language, amount), color, language, VmTextRole::titleSmall,
                                              true, QString::fromLatin1(key)));
        // No stretch under the figures: it would make the whole row take any spare height of the
        // dialog, a band of blank under the amounts.
        row->addLayout(cell, 1);
    };
    column("inv_total", totalMinor, colors.text, "inv-total");
    column("inv_paid", paidMinor, colors.text, "inv-paid");
    // A remainder of 0 or below, as when more was paid than was due, takes the success colour;
    // from 1 up it takes the error colour.
    column("inv_remaining", remainingMinor, remainingMinor < 1 ? colors.success : colors.error, "inv-remaining");
}

} // namespace velmora
