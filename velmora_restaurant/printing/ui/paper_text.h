#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <memory>

class QPainter;
class QRectF;
class QTextLayout;

namespace velmora {

// One text of the receipt on screen: plain text in one font, black, wrapped at its width (inside a
// word too long for a line as well), its lines `lineHeight` × the font size apart with the glyphs
// centred in each line as on paper. It paints nothing itself: the paper draws every text
// (ReceiptPaper), so that the tall Arabic glyphs that reach past a line's box, as they do in print,
// are not cut at the edges of this widget.
class PaperText : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PaperText)

public:
    struct Style
    {
        qreal size{12};
        int weight{500};
        qreal lineHeight{1.3};
        qreal letterSpacing{0};
    };

    // `direction` is the paragraph's; `alignment` is Qt::AlignHCenter, Qt::AlignLeading (the start
    // of that direction) or Qt::AlignTrailing (its end).
    PaperText(const QString& text, const QString& languageCode, Style style, Qt::LayoutDirection direction,
              Qt::Alignment alignment, QWidget* parent = nullptr);
    ~PaperText() override;

    QString text() const { return m_text; }
    const Style& style() const { return m_style; }
    // The font drawn with: the interface's typeface of the language at exactly the style's size.
    const QFont& textFont() const { return m_font; }
    // The distance between two lines, in logical pixels.
    qreal lineSpacing() const { return m_style.size * m_style.lineHeight; }
    // One line only, cut at the widget's width (the dashed rules).
    void setSingleLine(bool singleLine);
    // How many lines the text takes at the widget's width.
    int lineCount() const;

    // Draws the lines that cross `exposed` (in the widget's coordinates) with the painter's origin
    // at the widget's top left corner.
    void draw(QPainter& painter, const QRectF& exposed) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return !m_singleLine; }
    int heightForWidth(int width) const override;

private:
    // The text laid out at `width` (kept until the width changes).
    const QTextLayout& layoutFor(qreal width) const;

    QString m_text;
    Style m_style;
    QFont m_font;
    Qt::LayoutDirection m_direction;
    Qt::Alignment m_alignment;
    bool m_singleLine{false};
    mutable std::unique_ptr<QTextLayout> m_layout;
    mutable qreal m_laidWidth{-1};
};

} // namespace velmora
