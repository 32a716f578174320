#include "velmora_foundation/ui/bidi_text.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHash>
#include <QMap>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextObjectInterface>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {
constexpr int kLtrRunObject = QTextFormat::UserObject + 0x2066;
constexpr int kRunTextProperty = QTextFormat::UserProperty + 1;
// U+034F COMBINING GRAPHEME JOINER: invisible and without width, it gives the line the font's descent.
// Being a combining mark it belongs to the piece before it, so line breaking and direction are
// unchanged.
constexpr QChar kDescentStrut{0x034F};

// The font of an inline piece: what its format sets, the document's default for the rest.
QFont runFont(const QTextDocument* document, const QTextFormat& format)
{
    return format.toCharFormat().font().resolve(document->defaultFont());
}

// The join of an amount to its unit and the letters that follow it at the start of `text` (" دج"
// of " دج." after the joiner); empty when `text` does not start so.
QString gluedWord(const QString& text)
{
    if (!text.startsWith(kUnitJoin))
        return {};
    qsizetype end = 1;
    while (end < text.size() && (text[end].isLetter() || text[end].isMark()))
        ++end;
    return end > 1 ? text.left(end) : QString();
}

// Lays one marked piece out left to right on a single line.
void layoutRun(QTextLayout& layout)
{
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e6);
    layout.endLayout();
}

// Sizes and draws the inline elements that hold the marked pieces.
//
// The text layout puts the bottom of an inline element on the line's baseline and gives it no
// descent, whatever vertical alignment is asked for. So an element is as tall as its font's ascent
// and the piece is drawn with its baseline on the element's bottom edge: it shares the baseline of
// the surrounding text exactly, also when that text comes from a fallback font with other metrics.
// Its descenders go below the element, into the line's descent. A line made only of pieces would
// have none, so each piece is followed by kDescentStrut in the widget's font.
class LtrRunHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit LtrRunHandler(QObject* parent) : QObject(parent) {}

    // A piece's size depends on its text and font only, and the document asks for it at every
    // layout: it is measured once per rebuild.
    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override
    {
        const QString text = format.property(kRunTextProperty).toString();
        const QFont font = runFont(document, format);
        const QString key = font.key() + QChar(0) + text;
        if (const auto known = m_sizes.constFind(key); known != m_sizes.cend())
            return *known;
        QTextLayout layout(text, font);
        layoutRun(layout);
        const QTextLine line = layout.lineAt(0);
        const QSizeF size(line.naturalTextWidth(), line.ascent());
        m_sizes.insert(key, size);
        return size;
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override
    {
        QTextLayout layout(format.property(kRunTextProperty).toString(), runFont(document, format));
        layoutRun(layout);
        const QTextLine line = layout.lineAt(0);
        const QPointF origin(rect.left(), rect.bottom() - line.ascent());
        m_drawn.insert(position, QRectF(origin, QSizeF(line.naturalTextWidth(), line.ascent() + line.descent())));
        painter->save();
        const QBrush foreground = format.toCharFormat().foreground();
        if (foreground.style() != Qt::NoBrush)
            painter->setPen(foreground.color());
        layout.draw(painter, origin);
        painter->restore();
    }

    // Where each piece was drawn by the last paint (ascent and descent of its font), by position.
    QMap<int, QRectF> m_drawn;
    // The pieces' sizes, by font and text.
    QHash<QString, QSizeF> m_sizes;
};
} // namespace

BidiText::BidiText(QWidget* parent) : BidiText(QString(), parent) {}

BidiText::BidiText(const QString& text, QWidget* parent)
    : QWidget(parent), m_text{text}, m_document{new QTextDocument(this)}, m_runHandler{new LtrRunHandler(this)}
{
    m_document->setDocumentMargin(0);
    m_document->setUndoRedoEnabled(false);
    m_document->documentLayout()->registerHandler(kLtrRunObject, m_runHandler);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    readText();
    rebuild();
}

BidiText::~BidiText() = default;

void BidiText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    readText();
    rebuild();
}

void BidiText::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    rebuild();
}

void BidiText::readText()
{
    // Split once for each text: the pieces give the accessible name now and the document when made.
    m_runs = splitIsolates(m_text);
    const bool anyLtr = std::any_of(m_runs.cbegin(), m_runs.cend(), [](const BidiRun& run) { return run.ltr; });
    setAccessibleName(anyLtr ? joinRuns(m_runs) : m_text);
}

void BidiText::rebuild()
{
    // The document is made again when the text is next measured or painted: a view whose text, font,
    // colour and direction all arrive while it is being set up is made once, not once for each.
    m_stale = true;
    static_cast<LtrRunHandler*>(m_runHandler)->m_drawn.clear();
    m_heights.clear();
    m_sizeHint.reset();
    // Laid out when a size is asked or on the next paint, at the width it is asked for.
    updateGeometry();
    update();
}

void BidiText::build() const
{
    if (!m_stale)
        return;
    m_stale = false;
    QTextOption option = m_document->defaultTextOption();
    option.setAlignment(m_alignment);
    option.setTextDirection(layoutDirection());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_document->setDefaultTextOption(option);
    m_document->setDefaultFont(font());
    m_document->clear();
    static_cast<LtrRunHandler*>(m_runHandler)->m_sizes.clear();

    QTextCharFormat plain;
    plain.setFont(font());
    plain.setForeground(palette().color(foregroundRole()));

    const QList<BidiRun>& runs = m_runs;
    const bool anyLtr = std::any_of(runs.cbegin(), runs.cend(), [](const BidiRun& run) { return run.ltr; });
    QTextCursor cursor(m_document);
    if (!anyLtr) {
        cursor.insertText(m_text, plain);
        return;
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QString carried;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const BidiRun& run = runs[i];
        if (!run.ltr) {
            cursor.insertText(run.text.mid(carried.size()), plain);
            carried.clear();
            continue;
        }
        // The line may break after any inline element: a word the text joins to the piece (an
        // amount's unit) is drawn inside it, on the side the paragraph reads it, so that the two
        // never part. The figures stay isolated: after an Arabic word, digits count as Arabic
        // numbers, which would put them to the word's left (read before it in Arabic) and a minus
        // sign after them.
        carried = i + 1 < runs.size() && !runs[i + 1].ltr ? gluedWord(runs[i + 1].text) : QString();
        const QString word = carried.mid(1);
        QString shown = run.text;
        if (!word.isEmpty())
            shown = rtl ? word + kUnitJoin + ltrIsolate(run.text) : run.text + kUnitJoin + word;
        QTextCharFormat piece = plain;
        piece.setObjectType(kLtrRunObject);
        piece.setProperty(kRunTextProperty, shown);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), piece);
        cursor.insertText(QString(kDescentStrut), plain);
    }
}

void BidiText::layoutForWidth(qreal width) const
{
    build();
    if (!qFuzzyCompare(m_document->textWidth(), width))
        m_document->setTextWidth(width);
}

QList<QRectF> BidiText::ltrRunRects() const
{
    return static_cast<const LtrRunHandler*>(m_runHandler)->m_drawn.values();
}

// Layouts asked for by the widget's layout are kept per width: a layout pass asks the same widths
// several times, and laying the document out is the costly part. Nothing is laid out back at the
// widget's own width here; painting lays out at that width before it draws.
QSize BidiText::sizeHint() const
{
    if (!m_sizeHint) {
        build();
        // One layout without a width: at its ideal width the text breaks its lines the same, so
        // its height is the one to give.
        m_document->setTextWidth(-1);
        const qreal ideal = std::ceil(m_document->idealWidth());
        m_sizeHint = QSize(int(ideal), int(std::ceil(m_document->size().height())));
    }
    return *m_sizeHint;
}

QSize BidiText::minimumSizeHint() const
{
    return {0, fontMetrics().height()};
}

int BidiText::heightForWidth(int width) const
{
    if (const auto known = m_heights.constFind(width); known != m_heights.cend())
        return *known;
    layoutForWidth(width);
    const int height = int(std::ceil(m_document->size().height()));
    // A window dragged wider asks for every width on the way: only the latest few are worth keeping.
    if (m_heights.size() >= 8)
        m_heights.clear();
    m_heights.insert(width, height);
    return height;
}

void BidiText::paintEvent(QPaintEvent*)
{
    layoutForWidth(width());
    QPainter painter(this);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    context.clip = rect();
    static_cast<LtrRunHandler*>(m_runHandler)->m_drawn.clear();
    m_document->documentLayout()->draw(&painter, context);
}

void BidiText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutForWidth(width());
}

void BidiText::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::LayoutDirectionChange:
        rebuild();
        break;
    default:
        break;
    }
}

} // namespace velmora

#include "bidi_text.moc"
