/*
 * Builds the card of one menu item from an estimate, in two columns: what is known about the item
 * at the start, the meals left at the end. It is drawn once in the constructor and keeps no copy
 * of the item, so changed figures need a new card. The child widgets carry the item's id in their
 * object names where they must be told apart between cards. Absent values and zero are kept
 * distinct throughout: absent means unknown, zero means none left.
 */
#include "velmora_restaurant/stock/ui/estimate_item_card.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/l10n/estimate_texts.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/ui/estimate_status_tag.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Meals as a figure, or a dash when the platform cannot tell.
QString mealsText(const std::optional<qint64>& servings)
{
    // Zero is a known figure and reads as "0"; the dash is for an absent value.
    return servings ? ltrIsolate(QString::number(*servings)) : QStringLiteral("—");
}

} // namespace

EstimateItemCard::EstimateItemCard(const EstimateItem& item, const QHash<QString, QString>& sizeNames,
                                   const QString& language, QWidget* parent)
    : VmCard(nullptr, QMargins(16, 12, 16, 12), std::nullopt, 1, parent)
{
    setObjectName(QStringLiteral("estimate-") + item.itemId);
    const InvStrings strings(language);
    const VmColors& colors = vm(this);
    auto* content = new QWidget;
    QHBoxLayout* line = flushRow(content, 12);

    auto* main = new QVBoxLayout;
    main->setSpacing(4);
    QLabel* name = WidgetStyle::label(content, nullptr);
    // A QLabel guesses the format of its text by default; plain text makes a name with markup
    // characters appear as it was typed.
    name->setTextFormat(Qt::PlainText);
    name->setText(item.name.pick(language));
    alignToStart(name, language);
    WidgetStyle::setTextStyle(name, colors.text, language, VmTextRole::bodyLarge, true);
    main->addWidget(name);
    // The tag is added for each status and hides itself when it has nothing to say, so the code
    // here needs no case for that.
    auto* tag = new EstimateStatusTag(item.status, item.enoughToday, language, content);
    tag->setObjectName(QStringLiteral("estimate-status-") + item.itemId);
    main->addWidget(tag);
    if (item.limitingName) {
        main->addWidget(WidgetStyle::bidiText(
            content, strings(u"e_limited_by", {{QStringLiteral("m"), *item.limitingName}}), colors.textMuted, language,
            VmTextRole::bodySmall, false, QStringLiteral("estimate-limit-") + item.itemId));
    }
    // No value for the days means there are no sales to reckon from, and the line says so in the
    // muted colour. The check before the dereference below keeps that case out of the comparison:
    // 1 day takes the error colour, 2 days do not.
    const QString days = item.daysLeft ? estimateDaysText(language, *item.daysLeft) : strings(u"e_no_sales");
    BidiText* daysLine =
        WidgetStyle::bidiText(content, days, item.daysLeft && *item.daysLeft < 2 ? colors.error : colors.textMuted,
                              language, VmTextRole::bodySmall, false, QStringLiteral("estimate-days-") + item.itemId);
    WidgetStyle::setRole(daysLine, language, VmTextRole::bodySmall, 600);
    main->addWidget(daysLine);
    // An item with one size gets no size lines. With two sizes of 5 meals and an unknown number,
    // the lines end in "5" and in a dash.
    if (item.sizes.size() >= 2) {
        auto* sizes = new QWidget(content);
        sizes->setObjectName(QStringLiteral("estimate-sizes-") + item.itemId);
        auto* flow = new FlowLayout(sizes, 12, 2);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const EstimateSize& size : item.sizes) {
            // This name hides the outer row layout inside the loop; the columns are added to the
            // outer one after it.
            auto* line = WidgetStyle::bidiText(
                sizes, sizeNames.value(size.sizeId, size.sizeId) + QStringLiteral(": ") + mealsText(size.servings),
                colors.text, language, VmTextRole::bodySmall);
            line->setObjectName(QStringLiteral("estimate-size-") + item.itemId + u'-' + size.sizeId);
            flow->addWidget(line);
        }
        main->addWidget(sizes);
    }
    line->addLayout(main, 1);

    auto* end = new QVBoxLayout;
    end->setSpacing(0);
    // An empty optional does not equal 0, so an unknown number of meals shows its dash in the
    // normal colour and a real 0 takes the error colour.
    BidiText* servings = WidgetStyle::bidiText(
        content, mealsText(item.servings), item.servings == 0 ? colors.error : colors.text, language,
        VmTextRole::headlineSmall, true, QStringLiteral("estimate-servings-") + item.itemId);
    servings->setAlignment(Qt::AlignTrailing);
    end->addWidget(servings);
    BidiText* meals =
        WidgetStyle::bidiText(content, strings(u"e_servings"), colors.textMuted, language, VmTextRole::bodySmall);
    meals->setAlignment(Qt::AlignTrailing);
    end->addWidget(meals);
    // Being switched off is separate from the stock: an item with 20 meals left can carry this
    // line too.
    if (item.soldOut) {
        BidiText* off =
            WidgetStyle::bidiText(content, strings(u"e_sold_out"), colors.error, language, VmTextRole::bodySmall, true,
                                  QStringLiteral("estimate-off-") + item.itemId);
        off->setAlignment(Qt::AlignTrailing);
        end->addWidget(off);
    }
    // The stretch keeps the figures at the top when the first column is taller.
    end->addStretch();
    line->addLayout(end);
    setChild(content);
}

} // namespace velmora
