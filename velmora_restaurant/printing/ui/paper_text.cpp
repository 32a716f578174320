#include "velmora_restaurant/printing/ui/paper_text.h"

#include "velmora_foundation/ui/widget_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace velmora {

PaperText::PaperText(const QString& text, const QString& languageCode, Style style, Qt::LayoutDirection direction,
                     Qt::Alignment alignment, QWidget* parent)
    : QWidget{parent}, m_text{text}, m_style{style}, m_font{WidgetStyle::sizedFont(languageCode, style.size,
                                                                                   style.weight)},
      m_direction{direction}, m_alignment{alignment}
{
    // Pixel sizes are whole numbers; the point size keeps the paper's 10.5 and 11.5 exact.
    m_font.setPointSizeF(style.size * 72.0 / logicalDpiY());
    if (style.letterSpacing != 0)
        m_font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    // The height follows the width: a policy of fixed height would hold a wrapped text to one line.
    QSizePolicy policy{QSizePolicy::Preferred, QSizePolicy::Preferred};
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
}

PaperText::~PaperText() = default;

void PaperText::setSingleLine(bool singleLine)
{
    m_singleLine = singleLine;
    m_layout.reset();
    QSizePolicy policy{singleLine ? QSizePolicy::Ignored : QSizePolicy::Preferred,
                       singleLine ? QSizePolicy::Fixed : QSizePolicy::Preferred};
    policy.setHeightForWidth(!singleLine);
    setSizePolicy(policy);
    updateGeometry();
}

const QTextLayout& PaperText::layoutFor(qreal width) const
{
    if (m_layout && m_laidWidth == width)
        return *m_layout;
    m_layout = std::make_unique<QTextLayout>(m_text, m_font);
    QTextOption option;
    option.setTextDirection(m_direction);
    // The text layout places lines by their visual side: the start of a right-to-left paragraph is
    // its right.
    Qt::Alignment side = Qt::AlignHCenter;
    if (m_alignment & (Qt::AlignLeading | Qt::AlignTrailing))
        side =
            bool(m_alignment & Qt::AlignTrailing) == (m_direction == Qt::RightToLeft) ? Qt::AlignLeft : Qt::AlignRight;
    option.setAlignment(side | Qt::AlignAbsolute);
    option.setWrapMode(m_singleLine ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    const qreal spacing = lineSpacing();
    int index = 0;
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(width);
        // As on paper, the glyphs sit in the middle of the line's height, past its edges where they
        // are taller.
        line.setPosition(QPointF{0, index * spacing + (spacing - line.height()) / 2});
        ++index;
    }
    m_layout->endLayout();
    m_laidWidth = width;
    return *m_layout;
}

int PaperText::lineCount() const
{
    return layoutFor(width()).lineCount();
}

void PaperText::draw(QPainter& painter, const QRectF& exposed) const
{
    const QTextLayout& layout = layoutFor(width());
    painter.save();
    painter.setPen(Qt::black);
    if (m_singleLine)
        painter.setClipRect(QRectF{0, -lineSpacing(), qreal(width()), 3 * lineSpacing()}, Qt::IntersectClip);
    // Only the lines in sight: a note thousands of lines long still paints at once.
    layout.draw(&painter, QPointF{0, 0}, {}, exposed);
    painter.restore();
}

int PaperText::heightForWidth(int width) const
{
    if (m_singleLine)
        return int(std::ceil(lineSpacing()));
    return int(std::ceil(layoutFor(width).lineCount() * lineSpacing()));
}

QSize PaperText::sizeHint() const
{
    const int natural = int(std::ceil(QFontMetricsF{m_font}.horizontalAdvance(m_text)));
    return {natural, heightForWidth(natural)};
}

QSize PaperText::minimumSizeHint() const
{
    if (m_singleLine)
        return {0, heightForWidth(0)};
    // A word too long for its line breaks anywhere: one wide letter is enough.
    return {int(std::ceil(QFontMetricsF{m_font}.horizontalAdvance(u'W'))), int(std::ceil(lineSpacing()))};
}

} // namespace velmora
