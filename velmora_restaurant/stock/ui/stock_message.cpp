/*
 * Builds a column with one text, and a button below it when a callback is given, between two equal
 * stretches that keep the group in the vertical middle. setText() replaces the text alone; the
 * button keeps the language and the callback it was built with.
 */
#include "velmora_restaurant/stock/ui/stock_message.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

StockMessage::StockMessage(const QString& text, const QString& key, QString language, std::function<void()> onRetry,
                           QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    column->addStretch();
    m_label = WidgetStyle::label(this);
    m_label->setObjectName(key);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setText(text);
    WidgetStyle::setTextStyle(m_label, vm(this).text, language, VmTextRole::bodyLarge);
    column->addWidget(m_label);
    // Without a callback m_retry stays null, so a caller of retry() must expect that.
    if (onRetry) {
        m_retry = WidgetStyle::button(nullptr, "outlined", this);
        m_retry->setObjectName(key + QStringLiteral("-retry"));
        WidgetStyle::setText(m_retry, InvStrings(language)(u"retry"));
        // The connection owns the callback from here on.
        connect(m_retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] { onRetry(); });
        column->addWidget(m_retry, 0, Qt::AlignHCenter);
    }
    column->addStretch();
}

void StockMessage::setText(const QString& text)
{
    WidgetStyle::setText(m_label, text);
}

} // namespace velmora
