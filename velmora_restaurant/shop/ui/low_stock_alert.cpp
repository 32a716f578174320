/*
 * Fills a card with a painted sign beside a title and a single line of items. The items are set at
 * construction and do not change afterwards; a language or theme switch runs rebuild(), which sets
 * the border, fonts, colours and texts again. The line itself comes from the static itemsText(),
 * which depends on nothing but the list it is given.
 */
#include "velmora_restaurant/shop/ui/low_stock_alert.h"

#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/ui/shop_formatting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

// A warning sign in the error colour, its mark showing the card through it.
class LowStockAlert::Sign : public QWidget
{
public:
    explicit Sign(QWidget* parent) : QWidget(parent) { setFixedSize(22, 22); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The colour is looked up at each paint, so the sign needs no part in rebuild().
        Icons::paint(painter, IconName::warningFilled, QRectF(rect()), vm(this).error);
    }
};

LowStockAlert::LowStockAlert(QList<LowStockItem> items, LocaleController* locale, QWidget* parent)
    : VmCard(nullptr, QMargins(16, 14, 16, 14), std::nullopt, 2, parent), m_items(std::move(items)), m_locale(locale)
{
    setObjectName(QString::fromLatin1(testKey));
    // Made without a parent and handed to the card by setChild() once its layout is filled.
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new Sign(content), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    m_title = new QLabel(content);
    m_line = new BidiText(content);
    m_line->setObjectName(QStringLiteral("low-stock-items"));
    column->addWidget(m_title);
    column->addWidget(m_line);
    row->addLayout(column, 1);
    setChild(content);
    followLanguageAndTheme(this, locale, &LowStockAlert::rebuild);
    rebuild();
}

// Name and quantity are isolated one by one, so that a right-to-left name next to a left-to-right
// quantity does not move the colon or the separator. Rice with "2 kg" and Oil with "1 L" read
// "Rice: 2 kg · Oil: 1 L"; an empty list gives an empty line.
QString LowStockAlert::itemsText(const QList<LowStockItem>& items)
{
    QStringList parts;
    for (const LowStockItem& item : items)
        parts.append(isolate(item.name) + QStringLiteral(": ") + isolate(item.quantityText));
    return parts.join(QStringLiteral(" · "));
}

void LowStockAlert::rebuild()
{
    const QString language = shopLanguage(m_locale);
    const VmColors& colors = vm(this);
    setBorderColor(colors.error);
    WidgetStyle::keepFont(m_title, language, 15, 800);
    WidgetStyle::keepTextColor(m_title, colors.text);
    m_title->setText(shop_texts::lowStock.pick(language));
    WidgetStyle::keepFont(m_line, language, 13, 500);
    WidgetStyle::keepTextColor(m_line, colors.text);
    // Only the title is picked by language; the names and quantities are shown as they were handed
    // in.
    m_line->setText(itemsText(m_items));
}

} // namespace velmora
