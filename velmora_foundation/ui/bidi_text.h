#pragma once

#include "velmora_foundation/core/text/bidi_isolates.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class QTextDocument;

namespace velmora {

// Shows a sentence whose phone numbers, codes, counts and amounts are marked U+2066 ... U+2069.
// Each marked piece is laid out left to right by this view itself, as one unbreakable inline
// element placed by the surrounding paragraph, so that "0555 12 34 56" keeps its order inside an
// Arabic sentence whatever the text engine makes of the marks. The paragraph runs in the widget's
// layout direction and wraps at its width; the style is the widget's font and text colour.
// A word joined to a piece as money() joins an amount's unit stays on the piece's line.
// A text without marked pieces is shown unchanged, marks included.
class BidiText : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(BidiText)

public:
    explicit BidiText(QWidget* parent = nullptr);
    explicit BidiText(const QString& text, QWidget* parent = nullptr);
    ~BidiText() override;

    QString text() const { return m_text; }
    void setText(const QString& text);

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    // Where each left-to-right piece was drawn by the last paint, in widget coordinates, in the
    // order of the text (pieces outside the painted area are left out).
    QList<QRectF> ltrRunRects() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Splits a new text into its pieces and names the view for assistive technology after it.
    void readText();
    // The text, font, colour, direction or alignment changed: the document is made again when next
    // needed.
    void rebuild();
    // Makes the document anew when something changed since it was made.
    void build() const;
    void layoutForWidth(qreal width) const;

    QString m_text;
    // The text's pieces, split when it was set (readText()).
    QList<BidiRun> m_runs;
    Qt::Alignment m_alignment{Qt::AlignLeading};
    QTextDocument* m_document{nullptr};
    QObject* m_runHandler{nullptr};
    mutable bool m_stale{true};
    // Heights by width, and the size hint, since the last rebuild.
    mutable QHash<int, int> m_heights;
    mutable std::optional<QSize> m_sizeHint;
};

} // namespace velmora
