/*
 * Paints and measures a clickable row by hand. Positions are worked out as if the row read left to
 * right, then mirrored through QStyle::visualRect. Setters store a value and ask for a repaint;
 * those for the title and subtitle also call updateGeometry, as the size hint depends on them. The
 * trailing widget is placed again when it is set, when the row is resized and when the direction
 * turns, and textBox keeps the text clear of it.
 */
#include "velmora_foundation/ui/list_row.h"

#include "velmora_foundation/core/text/bidi_isolates.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace velmora {

namespace {
constexpr int kSide = 16;
constexpr int kIcon = 24;
constexpr int kGap = 16;
constexpr int kChevron = 20;
} // namespace

ListRow::ListRow(IconName icon, const QString& title, QWidget* parent) : QAbstractButton{parent}, m_icon{icon}
{
    WidgetStyle::setText(this, title);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the row on enter and leave, which the highlight drawn from underMouse() in
    // paintEvent depends on.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString ListRow::title() const
{
    return WidgetStyle::shownText(this);
}

void ListRow::setTitle(const QString& title)
{
    WidgetStyle::setText(this, title);
    updateGeometry();
    update();
}

void ListRow::setSubtitle(const QString& subtitle, bool leftToRight)
{
    m_subtitle = subtitle;
    m_subtitleLtr = leftToRight;
    updateGeometry();
    update();
}

void ListRow::setIconKind(IconName icon)
{
    m_icon = icon;
    update();
}

void ListRow::setIconColor(std::optional<QColor> color)
{
    m_iconColor = std::move(color);
    update();
}

void ListRow::setTitleColor(std::optional<QColor> color)
{
    m_titleColor = std::move(color);
    update();
}

void ListRow::setBold(bool bold)
{
    m_bold = bold;
    update();
}

// sizeHint counts the chevron's room whether it is shown or not, so a repaint is enough.
void ListRow::setChevron(bool shown)
{
    m_chevron = shown;
    update();
}

void ListRow::setTrailing(QWidget* widget)
{
    // The row owns the widget and destroys the earlier one at once, so this must not be called
    // from one of that widget's own handlers. Null leaves the row without one, and the chevron may
    // show again.
    delete m_trailing;
    m_trailing = widget;
    if (widget) {
        widget->setParent(this);
        widget->show();
    }
    placeTrailing();
    update();
}

QSize ListRow::sizeHint() const
{
    const QFontMetrics metrics{font()};
    const int lines = m_subtitle.isEmpty() ? 1 : 2;
    // With a font 20 pixels high, one line needs 40 and is raised to 52; two lines need 60.
    const int height = qMax(minHeight, lines * metrics.height() + 20);
    return {2 * kSide + kIcon + 2 * kGap + metrics.horizontalAdvance(WidgetStyle::shownText(this)) + kChevron, height};
}

QSize ListRow::minimumSizeHint() const
{
    return {2 * kSide + kIcon + 2 * kGap + kChevron, sizeHint().height()};
}

QRect ListRow::textBox() const
{
    // In a row 400 wide with a chevron, the end takes 36 and the text starts at 56, which leaves
    // 292. A trailing widget 60 wide takes 76 instead of 36. The qMax below keeps a very narrow
    // row from a negative width.
    const int end = m_trailing ? m_trailing->sizeHint().width() + kGap : (m_chevron ? kChevron + kGap : 0);
    const int left = kSide + kIcon + kGap;
    return {left, 0, qMax(0, width() - left - kSide - end), height()};
}

void ListRow::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // The row's end changes sides with the direction: what stands there follows.
    if (event->type() == QEvent::LayoutDirectionChange)
        placeTrailing();
}

void ListRow::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    placeTrailing();
}

void ListRow::placeTrailing()
{
    if (!m_trailing)
        return;
    const QSize size = m_trailing->sizeHint();
    // In a row 400 wide, a widget 60 wide stands at 324, or at 16 once mirrored for right to left.
    const QRect box{width() - kSide - size.width(), (height() - size.height()) / 2, size.width(), size.height()};
    m_trailing->setGeometry(QStyle::visualRect(layoutDirection(), rect(), box));
}

void ListRow::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    QPainter painter{this};
    painter.setRenderHint(QPainter::Antialiasing);
    if (isEnabled() && (isDown() || underMouse()))
        painter.fillRect(rect(), colors.surfaceLow);
    if (hasFocus()) {
        // A pen 2 wide is centred on its path: the inset of one pixel keeps the whole line inside
        // the row.
        painter.setPen(QPen{colors.focus, 2});
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    const auto visual = [this](const QRect& box) { return QStyle::visualRect(layoutDirection(), rect(), box); };
    const QColor iconColor = isEnabled() ? m_iconColor.value_or(colors.textMuted) : colors.textMuted;
    const QRect lead{kSide, (height() - kIcon) / 2, kIcon, kIcon};
    painter.drawPixmap(visual(lead), Icons::pixmap(m_icon, iconColor, kIcon, devicePixelRatioF()));
    if (m_chevron && !m_trailing) {
        const QRect end{width() - kSide - kChevron, (height() - kChevron) / 2, kChevron, kChevron};
        painter.drawPixmap(visual(end), Icons::pixmap(IconName::chevron, colors.textMuted, kChevron,
                                                      devicePixelRatioF(), layoutDirection()));
    }

    QFont titleFont = font();
    titleFont.setBold(m_bold);
    const QRect box = textBox();
    // Eliding has to be measured in the font that is drawn, since bold changes the widths.
    const QFontMetrics titleMetrics{titleFont};
    painter.setFont(titleFont);
    painter.setPen(isEnabled() ? m_titleColor.value_or(colors.text) : colors.textMuted);
    if (m_subtitle.isEmpty()) {
        painter.drawText(visual(box), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine,
                         titleMetrics.elidedText(WidgetStyle::shownText(this), Qt::ElideRight, box.width()));
        return;
    }
    // The style sheet sets fonts in pixels, and then the point size reads -1.
    QFont small = font();
    if (small.pixelSize() > 0)
        small.setPixelSize(qMax(1, qRound(small.pixelSize() * 0.85)));
    else
        small.setPointSizeF(small.pointSizeF() * 0.85);
    const QFontMetrics smallMetrics{small};
    // The two lines and the 2 pixels between them are centred as one block: in a height of 60 with
    // lines of 20 and 17, the title starts at 10 and the subtitle at 32.
    const int top = (height() - titleMetrics.height() - smallMetrics.height() - 2) / 2;
    const QRect titleBox{box.left(), top, box.width(), titleMetrics.height()};
    painter.drawText(visual(titleBox), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine,
                     titleMetrics.elidedText(WidgetStyle::shownText(this), Qt::ElideRight, box.width()));
    painter.setFont(small);
    painter.setPen(colors.textMuted);
    const QRect subBox{box.left(), top + titleMetrics.height() + 2, box.width(), smallMetrics.height()};
    // Elided first and isolated after, so that the cut cannot take away part of what ltrIsolate
    // adds.
    QString shown = smallMetrics.elidedText(m_subtitle, Qt::ElideRight, box.width());
    if (m_subtitleLtr)
        shown = ltrIsolate(shown);
    painter.drawText(visual(subBox), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, shown);
}

} // namespace velmora
