#include "velmora_restaurant/stock/ui/material_row.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/ui/level_pill.h"
#include "velmora_restaurant/stock/ui/start_aligned.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

MaterialRow::MaterialRow(const StockMaterial& material, bool canCost, const QString& language, QWidget* parent)
    : QAbstractButton(parent), m_id(material.id)
{
    setObjectName(QStringLiteral("material-") + material.id);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(minHeight);
    setAccessibleName(material.name);
    const InvStrings strings(language);
    const VmColors& colors = vm(this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);

    auto* start = new QVBoxLayout;
    start->setSpacing(4);
    auto* name = new QLabel(material.name, this);
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    alignToStart(name, language);
    name->setObjectName(QStringLiteral("material-name-") + material.id);
    WidgetStyle::setTextStyle(name, colors.text, language, VmTextRole::titleSmall, true);
    start->addWidget(name);
    auto* facts = new QWidget(this);
    auto* flow = new FlowLayout(facts, 8, 4);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(new LevelPill(material.level, language, facts));
    if (material.minQty > 0) {
        flow->addWidget(WidgetStyle::bidiText(
            facts, strings(u"min_label", {{QStringLiteral("q"), qtyText(strings, material.minQty, material.unit)}}),
            colors.textMuted, language, VmTextRole::bodySmall, false, QStringLiteral("material-min-") + material.id));
    }
    if (canCost) {
        const bool priced = material.unitCostMicro.has_value();
        const QString cost =
            priced ? unitCostText(strings, *material.unitCostMicro, material.unit) : strings(u"no_cost");
        flow->addWidget(WidgetStyle::bidiText(facts, cost, priced ? colors.textMuted : colors.warning, language,
                                              VmTextRole::bodySmall, !priced,
                                              QStringLiteral("material-cost-") + material.id));
    }
    start->addWidget(facts);
    row->addLayout(start, 1);

    auto* end = new QVBoxLayout;
    end->setSpacing(2);
    end->addStretch();
    BidiText* quantity = WidgetStyle::bidiText(
        this, qtyText(strings, material.onHand, material.unit), LevelPill::colorOf(colors, material.level), language,
        VmTextRole::titleSmall, true, QStringLiteral("material-qty-") + material.id);
    quantity->setAlignment(Qt::AlignTrailing);
    end->addWidget(quantity, 0, Qt::AlignTrailing);
    if (canCost && material.valueMinor) {
        BidiText* value =
            WidgetStyle::bidiText(this, money(language, *material.valueMinor), colors.textMuted, language,
                                  VmTextRole::bodySmall, false, QStringLiteral("material-value-") + material.id);
        end->addWidget(value, 0, Qt::AlignTrailing);
    }
    end->addStretch();
    row->addLayout(end);
}

void MaterialRow::paintEvent(QPaintEvent*)
{
    // The card behind draws the row; hovering and the keyboard's focus tint it.
    if (!underMouse() && !hasFocus())
        return;
    QPainter painter(this);
    QColor tint = vm(this).text;
    tint.setAlphaF(0.05);
    painter.fillRect(rect(), tint);
}

} // namespace velmora
