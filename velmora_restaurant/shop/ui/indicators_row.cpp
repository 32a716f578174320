/*
 * Lays out three equally wide cards in a row of fixed height and fills them from one optional
 * summary. The cards are built once, in the constructor; a new summary through setSummary() and a
 * language or theme switch then both go through rebuild(), which formats the figures and hands
 * them to Indicator::display(). The cards are told apart by position alone, so the key list in the
 * constructor and the calls in rebuild() must keep the same order.
 */
#include "velmora_restaurant/shop/ui/indicators_row.h"

#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/ui/shop_formatting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

// One indicator: a surface card with the small shadow, the value over the label, centred.
class IndicatorsRow::Indicator : public QWidget
{
public:
    Indicator(const char* key, QWidget* parent)
        : QWidget(parent), m_value(new BidiText(this)), m_label(new QLabel(this))
    {
        m_value->setObjectName(QString::fromLatin1(key));
        m_value->setAlignment(Qt::AlignCenter);
        m_label->setAlignment(Qt::AlignCenter);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 4, 6, 6);
        layout->setSpacing(0);
        layout->addStretch();
        layout->addWidget(m_value);
        layout->addWidget(m_label);
        layout->addStretch();
    }

    void display(const QString& value, const QString& label, const QString& language)
    {
        // The fonts come first because the label is measured with its own font below; measured
        // before that, it would be cut for the wrong letter widths.
        WidgetStyle::keepFont(m_value, language, 18, 800);
        WidgetStyle::keepFont(m_label, language, 11, 500);
        WidgetStyle::keepTextColor(m_value, vm(this).text);
        WidgetStyle::keepTextColor(m_label, vm(this).textMuted);
        m_value->setText(value);
        const QFontMetrics metrics(m_label->font());
        // The 12 are the layout's side margins, 6 and 6: a card 110 wide leaves 98 for the label.
        // The floor of 20 keeps the width positive while the card is still very narrow. The
        // tooltip carries the whole label for when it is cut.
        m_label->setText(metrics.elidedText(label, Qt::ElideRight, qMax(20, width() - 12)));
        m_label->setToolTip(label);
        m_fullLabel = label;
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Cuts from the kept full label, not from the text on show, which may already have lost
        // its end; a card that grows gets its words back.
        m_label->setText(QFontMetrics(m_label->font()).elidedText(m_fullLabel, Qt::ElideRight, qMax(20, width() - 12)));
    }

    void paintEvent(QPaintEvent*) override
    {
        const VmColors& colors = vm(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Leaves 1 at each side and 2 below for the shadow: in a card 100 by 58 the surface spans
        // 1 to 99 across and 0 to 56 down. The shadows are painted first so that the surface
        // covers their middle.
        const QRectF card = QRectF(rect()).adjusted(1, 0, -1, -2);
        for (const VmShadow& shadow : colors.shadowSmall) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(shadow.color);
            painter.drawRoundedRect(card.translated(shadow.offset).adjusted(-0.5, 0, 0.5, 1), 12, 12);
        }
        painter.setBrush(colors.surface);
        painter.setPen(QPen(colors.outlineVariant, 1));
        // The half-pixel inset keeps the outline, 1 wide, wholly inside the card's edge.
        painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    BidiText* m_value;
    QLabel* m_label;
    QString m_fullLabel;
};

IndicatorsRow::IndicatorsRow(std::optional<TodaySummary> summary, LocaleController* locale, QWidget* parent)
    : QWidget(parent), m_summary(std::move(summary)), m_locale(locale)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (const char* key : {"ind-orders", "ind-prep", "ind-rating"}) {
        auto* indicator = new Indicator(key, this);
        layout->addWidget(indicator, 1);
        m_indicators.append(indicator);
    }
    setFixedHeight(rowHeight);
    followLanguageAndTheme(this, locale, &IndicatorsRow::rebuild);
    rebuild();
}

void IndicatorsRow::setSummary(std::optional<TodaySummary> summary)
{
    m_summary = std::move(summary);
    rebuild();
}

void IndicatorsRow::rebuild()
{
    const QString language = shopLanguage(m_locale);
    // The formatters take the optional summary itself, so a summary that goes away also replaces
    // the old figures.
    m_indicators[0]->display(ordersCountText(m_summary), shop_texts::indicatorOrders.pick(language), language);
    m_indicators[1]->display(avgPrepText(language, m_summary), shop_texts::indicatorPrep.pick(language), language);
    m_indicators[2]->display(ratingText(m_summary), shop_texts::indicatorRating.pick(language), language);
    update();
}

} // namespace velmora
