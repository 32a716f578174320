#include "velmora_restaurant/orders/ui/fit_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace velmora {

namespace {
constexpr int kPadding = 8;
}

FitButton::FitButton(QWidget* parent) : QPushButton(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
}

QSize FitButton::minimumSizeHint() const
{
    return {48, QPushButton::minimumSizeHint().height()};
}

void FitButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString text = option.text;
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    QFont shown = font();
    const int room = width() - 2 * kPadding;
    const int needed = QFontMetrics(shown).horizontalAdvance(text);
    if (needed > room && room > 0) {
        const qreal size = shown.pixelSize() > 0 ? shown.pixelSize() : shown.pointSizeF();
        const qreal scaled = std::max<qreal>(7, size * room / needed);
        if (shown.pixelSize() > 0)
            shown.setPixelSize(int(scaled));
        else
            shown.setPointSizeF(scaled);
    }
    painter.setFont(shown);
    painter.setPen(option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
}

} // namespace velmora
