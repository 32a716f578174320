#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <optional>

namespace velmora {

// Text cut to at most `maxLines` lines, the last one ending with an ellipsis when the text is
// longer: the items of an order card (a few lines), an age, guest or driver line (1 line). It
// follows the layout direction and keeps each line's own bidirectional order.
class ElidedText : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ElidedText)
    // Read by the screen checks of the tests: the text does not fit as shown.
    Q_PROPERTY(bool elided READ isElided)

public:
    explicit ElidedText(int maxLines = 1, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return m_text; }
    void setColor(const QColor& color);
    // Whether the text shown at the current size lacks part of the text.
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_maxLines > 1; }
    int heightForWidth(int width) const override;

    // The lines of `text` in `font` that fit in `width`, at most `maxLines`, the last one elided;
    // wrapped as a text of the base `direction` reads. For widgets that paint such a text among
    // others.
    static QStringList linesFor(const QString& text, const QFont& font, int width, int maxLines,
                                Qt::LayoutDirection direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The lines that fit in `width`; the last one elided.
    QStringList lines(int width) const;
    // The advance of the whole text on one line, rounded up.
    int advance() const;
    // The same, unrounded.
    qreal naturalWidth() const;
    // The height of one line: the font's own, or taller where letters of another script come from
    // a fallback font whose ascent or descent reaches past it (an Arabic item name in a French
    // summary), so that no letter is cut at the widget's edge.
    int lineHeight() const;
    // The ascent and descent of the text's line where a fallback font draws part of it; 0 where the
    // widget's font draws it all.
    int fallbackHeight() const;
    // Forgets what was measured of the text in its font.
    void forgetMeasures();

    int m_maxLines;
    // heightForWidth() is asked for again and again, at several widths, whenever the board is laid
    // out: its answers until the text or the font changes.
    mutable QHash<int, int> m_heights;
    // Both size hints are asked for at every layout pass, and painting asks for the lines at the
    // width the layout gave: the advance and the last lines laid out, until the text, the font or
    // the direction changes. A text that fits is whole at any width its advance fits, with no need
    // to shape it again.
    mutable std::optional<qreal> m_naturalWidth;
    mutable std::optional<int> m_fallbackHeight;
    mutable int m_linesWidth = -1;
    mutable QStringList m_lines;
    QString m_text;
    QColor m_color;
};

} // namespace velmora
