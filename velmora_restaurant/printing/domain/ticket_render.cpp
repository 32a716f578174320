#include "velmora_restaurant/printing/domain/ticket_render.h"

#include "velmora_foundation/core/text/bundled_typefaces.h"

#include "velmora_restaurant/printing/domain/ticket_doc.h"
#include "velmora_restaurant/printing/domain/ticket_too_long.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

namespace {

constexpr double kMm = TicketRender::pxPerMm;

// A text style: size in logical pixels, CSS weight, line height as a factor of the size, and
// letter spacing in logical pixels.
struct TStyle
{
    double size{12};
    int weight{400};
    double lineHeight{1.35};
    double spacing{0};
};

TStyle sized(TStyle style, double size, int weight = 0)
{
    style.size = size;
    if (weight > 0)
        style.weight = weight;
    return style;
}

// Layout measures against a 96-dpi image, so that one font pixel is one logical pixel; painting
// then scales to the printer's 203 dpi.
QPaintDevice* metricsDevice()
{
    thread_local QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &device;
}

QFont fontFor(const TStyle& style)
{
    QFont font;
    // Cairo draws Arabic, the digits and Latin letters; what it lacks comes from Poppins of the same
    // weight.
    font.setFamilies(BundledTypefaces::arabicFirst(std::clamp(style.weight, 100, 900)));
    font.setPointSizeF(style.size * 72.0 / 96.0);
    font.setWeight(QFont::Weight(std::clamp(style.weight, 100, 900)));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    if (style.spacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.spacing);
    return font;
}

// The ink of `text` in `font` on one line, from its baseline, from the glyphs' outlines: the font's
// own boxes are rounded to whole pixels, too coarse at the size of a label.
QRectF inkFromBaseline(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font, metricsDevice());
    QTextOption option;
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    QRectF ink;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            ink |= raw.pathForGlyph(glyphs.at(i)).boundingRect().translated(positions.at(i));
    }
    return ink.translated(0, -line.ascent());
}

// French sets a space inside guillemets and before ":", ";", "!" and "?": that space never starts
// or ends a line, so no mark stands alone at the start of a line.
void tieFrenchPunctuation(QString& text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (text.at(i) != u' ')
            continue;
        const QChar before = i > 0 ? text.at(i - 1) : QChar();
        const QChar after = i + 1 < size ? text.at(i + 1) : QChar();
        if (before == QChar(0x00AB) || after == QChar(0x00BB) || after == u':' || after == u';' || after == u'!' ||
            after == u'?')
            text[i] = QChar(QChar::Nbsp);
    }
}

class Block
{
public:
    Block() = default;
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    virtual ~Block() = default;
    // Lays the block out at `width` and gives its height.
    virtual double layout(double width) = 0;
    virtual void paint(QPainter& painter, QPointF at) const = 0;
    // The width the block takes without wrapping.
    virtual double naturalWidth() { return 0; }
    // The width of its widest word: narrower, a word would break inside.
    virtual double wordWidth() { return 0; }
};
using BlockPtr = std::unique_ptr<Block>;

// One paragraph: a text with formatted ranges and framed tags, laid out by Qt (shaping, line
// breaking and bidirectional order).
class TextBlock final : public Block
{
public:
    TextBlock(TStyle style, Qt::LayoutDirection direction, bool centred)
        : m_style{style}, m_direction{direction}, m_centred{centred}
    {
    }

    void append(QString text, const TStyle& style)
    {
        if (text.isEmpty())
            return;
        tieFrenchPunctuation(text);
        QTextLayout::FormatRange range;
        range.start = int(m_text.size());
        range.length = int(text.size());
        range.format.setFont(fontFor(style));
        m_formats.append(range);
        m_largest = std::max(m_largest, style.size);
        m_text += text;
    }
    void appendRaw(QChar c) { m_text += c; }
    // A framed label: the text between two paddings as wide as en spaces, with a border drawn
    // around a box of the label's line height centred on its glyphs, as a browser draws an
    // inline block (Cairo's glyph box is far taller than its line). The box grows where the
    // label's own ink would reach its border: accents, marks and descenders stay inside whatever
    // font draws them. A label never breaks: its paddings and its own spaces are no-break spaces
    // (the paddings widened by letter spacing), so a line breaks only at the spaces around the
    // label.
    void appendTag(QString text, const TStyle& style)
    {
        const int start = int(m_text.size());
        text.replace(u' ', QChar(QChar::Nbsp));
        const QFontMetricsF metrics(fontFor(style), metricsDevice());
        TStyle pad = style;
        // An en space is half the em, the font's pixel size; asked of the font, the en space would
        // load a fallback font, as the bundled subsets lack it.
        pad.spacing = style.size / 2 - metrics.horizontalAdvance(QChar(QChar::Nbsp));
        append(QString(QChar(QChar::Nbsp)), pad);
        append(text, style);
        append(QString(QChar(QChar::Nbsp)), pad);
        m_tags.append({start, int(m_text.size())});
        // Labels written side by side may go to the next line between them.
        m_text += kBreak;
        m_tagAscent = std::max(m_tagAscent, metrics.ascent());
        m_tagDescent = std::max(m_tagDescent, metrics.descent());
        m_tagLine = std::max(m_tagLine, style.size * style.lineHeight);
        const QRectF ink = inkFromBaseline(text, fontFor(style));
        m_tagInkTop = std::min(m_tagInkTop, ink.top());
        m_tagInkBottom = std::max(m_tagInkBottom, ink.bottom());
    }
    void setNoWrap() { m_wrap = false; }
    // Lines start on the side of `direction` (the document's) whatever the text's own direction:
    // a left-to-right quantity stands at the right edge of a right-to-left ticket.
    void setStartSide(Qt::LayoutDirection direction) { m_startSide = direction; }
    bool isEmpty() const { return m_text.trimmed().isEmpty() && m_tags.isEmpty(); }

    double naturalWidth() override { return widestLine(QTextOption::NoWrap, 1e6); }
    double wordWidth() override { return m_wrap ? widestLine(QTextOption::WordWrap, 0) : naturalWidth(); }

    // Lines break between words; a word wider than the line alone breaks after the characters that
    // fit, however long it is.
    double layout(double width) override
    {
        if (m_text.isEmpty())
            return 0;
        m_layout = std::make_unique<QTextLayout>(m_text, fontFor(m_style), metricsDevice());
        m_layout->setFormats(m_formats);
        // The text layout does not mirror a leading alignment by itself: the start side is chosen here,
        // the document's where it was given.
        const bool fromRight = m_startSide ? *m_startSide == Qt::RightToLeft : m_direction == Qt::RightToLeft;
        const Qt::Alignment start = fromRight ? Qt::AlignRight : Qt::AlignLeft;
        QTextOption option(m_centred ? Qt::AlignHCenter : start);
        option.setTextDirection(m_direction);
        option.setWrapMode(m_wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        option.setUseDesignMetrics(true);
        m_layout->setTextOption(option);
        // As in CSS: every line box is the line height of the largest text of the paragraph, and
        // the glyphs sit centred in it (tall Arabic glyph boxes may reach beyond it). A line of
        // framed labels is at least as high as the frames.
        const double box =
            std::max(std::max(m_style.size, m_largest) * m_style.lineHeight, m_tags.isEmpty() ? 0.0 : tagLineBox());
        double y = 0;
        m_layout->beginLayout();
        for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y + (box - line.height()) / 2));
            y += box;
        }
        m_layout->endLayout();
        return y;
    }

    void paint(QPainter& painter, QPointF at) const override
    {
        if (!m_layout)
            return;
        painter.setPen(Qt::black);
        m_layout->draw(&painter, at);
        if (m_tags.isEmpty())
            return;
        painter.save();
        painter.setPen(QPen(Qt::black, kTagBorder));
        painter.setBrush(Qt::NoBrush);
        for (int i = 0; i < m_layout->lineCount(); ++i) {
            const QTextLine line = m_layout->lineAt(i);
            for (const auto& [start, end] : m_tags) {
                const int from = std::max(start, line.textStart());
                const int to = std::min(end, line.textStart() + line.textLength());
                if (from >= to)
                    continue;
                const double x1 = line.cursorToX(from);
                const double x2 = line.cursorToX(to);
                const double baseline = line.y() + line.ascent();
                const QRectF frame(at.x() + std::min(x1, x2), at.y() + baseline + tagTop() - kTagBorder,
                                   std::abs(x2 - x1), tagBottom() - tagTop() + 2 * kTagBorder);
                const double pen = kTagBorder / 2;
                painter.drawRoundedRect(frame.adjusted(pen, pen, -pen, -pen), 4, 4);
            }
        }
        painter.restore();
    }

private:
    // The widest line of the text laid out in `mode` at `width`: at width 0 with word wrapping,
    // every word is a line.
    double widestLine(QTextOption::WrapMode mode, double width) const
    {
        if (m_text.isEmpty())
            return 0;
        QTextLayout probe(m_text, fontFor(m_style), metricsDevice());
        probe.setFormats(m_formats);
        QTextOption option;
        option.setTextDirection(m_direction);
        option.setWrapMode(mode);
        option.setUseDesignMetrics(true);
        probe.setTextOption(option);
        double widest = 0;
        probe.beginLayout();
        for (QTextLine line = probe.createLine(); line.isValid(); line = probe.createLine()) {
            line.setLineWidth(width);
            widest = std::max(widest, line.naturalTextWidth());
        }
        probe.endLayout();
        return widest;
    }

    // The inside of the labels' borders, from their baseline (downwards positive): their line
    // height centred on the middle of their font's glyph box, each side pushed out where their ink
    // would come closer to it than kTagClearance.
    double tagMiddle() const { return -(m_tagAscent - m_tagDescent) / 2; }
    double tagTop() const { return std::min(tagMiddle() - m_tagLine / 2, m_tagInkTop - kTagClearance); }
    double tagBottom() const { return std::max(tagMiddle() + m_tagLine / 2, m_tagInkBottom + kTagClearance); }
    // The line box a line of labels needs: the glyphs sit centred in it, so it holds the frames
    // as far as they reach on their farther side.
    double tagLineBox() const { return 2 * (std::max(tagMiddle() - tagTop(), tagBottom() - tagMiddle()) + kTagBorder); }

    static constexpr double kTagBorder = 1.5;
    // Half the border: the row of dots inside a frame stays white.
    static constexpr double kTagClearance = kTagBorder / 2;
    static constexpr QChar kBreak{0x200B};

    TStyle m_style;
    Qt::LayoutDirection m_direction;
    bool m_centred;
    std::optional<Qt::LayoutDirection> m_startSide;
    bool m_wrap{true};
    QString m_text;
    QList<QTextLayout::FormatRange> m_formats;
    QList<QPair<int, int>> m_tags;
    double m_tagAscent{0};
    double m_tagDescent{0};
    double m_tagLine{0};
    // The labels' ink from the baseline up (negative) and down.
    double m_tagInkTop{0};
    double m_tagInkBottom{0};
    double m_largest{0};
    std::unique_ptr<QTextLayout> m_layout;
};

// Children one under the other, each at the full width.
class StackBlock final : public Block
{
public:
    void add(BlockPtr block)
    {
        if (block)
            m_children.push_back({std::move(block), 0});
    }
    bool isEmpty() const { return m_children.empty(); }

    double layout(double width) override
    {
        double y = 0;
        for (auto& child : m_children) {
            child.y = y;
            y += child.block->layout(width);
        }
        return y;
    }
    void paint(QPainter& painter, QPointF at) const override
    {
        for (const auto& child : m_children)
            child.block->paint(painter, at + QPointF(0, child.y));
    }

private:
    struct Child
    {
        BlockPtr block;
        double y;
    };
    std::vector<Child> m_children;
};

// Cells side by side, top-aligned, the first on the start side of the direction. Natural cells
// take their own width (at least `minWidth`); the one flexible cell takes what is left.
class RowBlock final : public Block
{
public:
    RowBlock(bool rtl, double gap) : m_rtl{rtl}, m_gap{gap} {}

    void addNatural(BlockPtr block, double minWidth = 0) { m_cells.push_back({std::move(block), false, minWidth}); }
    void addFlexible(BlockPtr block) { m_cells.push_back({std::move(block), true, 0}); }

    double layout(double width) override
    {
        double fixed = m_gap * double(std::max<qsizetype>(0, qsizetype(m_cells.size()) - 1));
        // The flexible cell keeps room for its widest word (up to half the row): a long natural
        // cell wraps in its own column before the flexible one breaks inside a word.
        double kept = 0;
        for (auto& cell : m_cells) {
            if (cell.flexible)
                kept = std::max(kept, cell.block->wordWidth());
        }
        kept = std::min(kept, std::max(0.0, width - fixed) / 2);
        for (auto& cell : m_cells) {
            if (!cell.flexible) {
                cell.width =
                    std::min(std::max(cell.minWidth, cell.block->naturalWidth()), std::max(0.0, width - fixed - kept));
                fixed += cell.width;
            }
        }
        double height = 0;
        double x = 0;
        for (auto& cell : m_cells) {
            if (cell.flexible)
                cell.width = std::max(0.0, width - fixed);
            cell.x = m_rtl ? width - x - cell.width : x;
            x += cell.width + m_gap;
            height = std::max(height, cell.block->layout(cell.width));
        }
        return height;
    }
    void paint(QPainter& painter, QPointF at) const override
    {
        for (const auto& cell : m_cells)
            cell.block->paint(painter, at + QPointF(cell.x, 0));
    }

private:
    struct Cell
    {
        BlockPtr block;
        bool flexible;
        double minWidth;
        double width{0};
        double x{0};
    };
    bool m_rtl;
    double m_gap;
    std::vector<Cell> m_cells;
};

// Margins, border and padding around one block.
struct Frame
{
    double marginTop{0};
    double marginBottom{0};
    double padX{0};
    double padY{0};
    double border{0};
    bool bottomOnly{false};
    double radius{0};
};

class FramedBlock final : public Block
{
public:
    FramedBlock(BlockPtr child, Frame frame) : m_child{std::move(child)}, m_frame{frame} {}

    double layout(double width) override
    {
        m_width = width;
        const double side = m_frame.bottomOnly ? 0 : m_frame.border;
        const double inner = m_child->layout(std::max(0.0, width - 2 * (m_frame.padX + side)));
        m_boxHeight = side + m_frame.padY + inner + m_frame.padY + m_frame.border;
        return m_frame.marginTop + m_boxHeight + m_frame.marginBottom;
    }
    void paint(QPainter& painter, QPointF at) const override
    {
        const double side = m_frame.bottomOnly ? 0 : m_frame.border;
        const QPointF top = at + QPointF(0, m_frame.marginTop);
        m_child->paint(painter, top + QPointF(side + m_frame.padX, side + m_frame.padY));
        if (m_frame.border <= 0)
            return;
        painter.save();
        if (m_frame.bottomOnly) {
            painter.fillRect(QRectF(top.x(), top.y() + m_boxHeight - m_frame.border, m_width, m_frame.border),
                             Qt::black);
        } else {
            const double half = m_frame.border / 2;
            painter.setPen(QPen(Qt::black, m_frame.border));
            painter.setBrush(Qt::NoBrush);
            const QRectF box(top.x() + half, top.y() + half, m_width - m_frame.border, m_boxHeight - m_frame.border);
            if (m_frame.radius > 0)
                painter.drawRoundedRect(box, m_frame.radius, m_frame.radius);
            else
                painter.drawRect(box);
        }
        painter.restore();
    }

private:
    BlockPtr m_child;
    Frame m_frame;
    double m_width{0};
    double m_boxHeight{0};
};

// The dashed separator: 2 high with 7 above and below; strokes from the left edge whatever the
// direction.
class DashedBlock final : public Block
{
public:
    double layout(double width) override
    {
        m_width = width;
        return 16;
    }
    void paint(QPainter& painter, QPointF at) const override
    {
        const double middle = at.y() + 8;
        for (double x = 0; x < m_width; x += 6)
            painter.fillRect(QRectF(at.x() + x, middle - 0.75, std::min(3.5, m_width - x), 1.5), Qt::black);
    }

private:
    double m_width{0};
};

// The logo, centred, one image pixel a logical pixel but reduced to fit 34 × 18 mm.
class ImageBlock final : public Block
{
public:
    explicit ImageBlock(const QImage& image) : m_image{image}
    {
        const double w = image.width();
        const double h = image.height();
        const double scale = std::min({1.0, 34 * kMm / w, 18 * kMm / h});
        m_size = QSizeF(w * scale, h * scale);
    }
    double layout(double width) override
    {
        m_width = width;
        return m_size.height() + 4;
    }
    void paint(QPainter& painter, QPointF at) const override
    {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(at + QPointF((m_width - m_size.width()) / 2, 0), m_size), m_image);
        painter.restore();
    }

private:
    QImage m_image;
    QSizeF m_size;
    double m_width{0};
};

class QrBlock final : public Block
{
public:
    QrBlock(TicketRender::QrRuns runs, double side) : m_runs{std::move(runs)}, m_side{side} {}
    double layout(double width) override
    {
        m_width = width;
        return m_side;
    }
    void paint(QPainter& painter, QPointF at) const override
    {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(at + QPointF((m_width - m_side) / 2, 0));
        const double cell = m_side / m_runs.modules;
        for (const TicketRender::QrRun& run : m_runs.runs) {
            painter.fillRect(QRectF(std::floor(run.x * cell), std::floor(run.y * cell), std::ceil(run.w * cell) + 0.5,
                                    std::ceil(cell) + 0.5),
                             Qt::black);
        }
        painter.restore();
    }

private:
    TicketRender::QrRuns m_runs;
    double m_side;
    double m_width{0};
};

bool hasAny(const TNode& node, std::initializer_list<const char*> names)
{
    const QStringList classes = node.cls();
    return std::any_of(names.begin(), names.end(),
                       [&](const char* name) { return classes.contains(QLatin1String(name)); });
}

// Nodes read left to right whatever the document's direction.
// Left to right whatever the document: numbers, codes and big values. An amount ("amt") reads in
// the document's direction, its figures isolated inside it, as on the screens.
bool isLtr(const TNode& node)
{
    return hasAny(node, {"ltr", "no", "code", "v", "ltr-v"}) && !node.has(QStringLiteral("amt"));
}

QString flattened(QString text)
{
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    }
    return text;
}

class Builder
{
public:
    Builder(const TicketDoc& doc, const std::optional<QImage>& logo) : m_doc{doc}, m_logo{logo} {}

    BlockPtr document()
    {
        auto stack = std::make_unique<StackBlock>();
        for (const TNode& node : m_doc.nodes)
            stack->add(block(node, TStyle{}));
        return stack;
    }

private:
    Qt::LayoutDirection docDirection() const { return m_doc.rtl ? Qt::RightToLeft : Qt::LeftToRight; }

    BlockPtr block(const TNode& node, const TStyle& style)
    {
        if (node.isText()) {
            const QString text = flattened(node.text->trimmed());
            if (text.isEmpty())
                return nullptr;
            auto paragraph = std::make_unique<TextBlock>(style, docDirection(), false);
            paragraph->append(text, style);
            return paragraph;
        }
        if (node.isTag(QLatin1StringView("hr")))
            return std::make_unique<DashedBlock>();
        if (node.isTag(QLatin1StringView("img"))) {
            if (!m_logo || m_logo->isNull())
                return nullptr;
            return std::make_unique<ImageBlock>(*m_logo);
        }
        if (!node.isTag(QLatin1StringView("div")))
            return para(node, style);

        const TStyle own = styleFor(node, style);
        if (node.has(QStringLiteral("line")))
            return line(node, own);
        if (node.has(QStringLiteral("row")))
            return row(node, own);
        if (node.has(QStringLiteral("qr")))
            return qr(node);

        BlockPtr content;
        const bool blocks =
            std::any_of(node.children.begin(), node.children.end(), [](const TNode& child) { return child.isBlock(); });
        if (blocks) {
            auto stack = std::make_unique<StackBlock>();
            for (const TNode& child : node.children)
                stack->add(block(child, own));
            content = std::move(stack);
        } else {
            content = para(node, own);
        }
        return decorate(node, std::move(content));
    }

    static BlockPtr decorate(const TNode& node, BlockPtr content)
    {
        // An empty block (a delivery receipt without footer text) takes no room at all.
        if (!content)
            return content;
        Frame frame;
        if (hasAny(node, {"box", "collect"}))
            frame = Frame{8, 8, 8, 6, 2.5, false, 6};
        else if (node.has(QStringLiteral("note")))
            frame = Frame{5, 5, 6, 4, 1, false, 0};
        else if (node.has(QStringLiteral("st")))
            frame = Frame{8, 3, 0, 0, 2, true, 0};
        else if (node.has(QStringLiteral("name")))
            frame.marginTop = 4;
        else if (hasAny(node, {"foot", "brand"}))
            frame.marginTop = 8;
        else if (node.has(QStringLiteral("cap")))
            frame.marginTop = 3;
        else if (node.has(QStringLiteral("codelabel")))
            frame.marginTop = 5;
        else
            return content;
        return std::make_unique<FramedBlock>(std::move(content), frame);
    }

    TStyle styleFor(const TNode& node, TStyle style) const
    {
        static const QRegularExpression fontSize(QStringLiteral(R"(font-size:(\d+)px)"));
        if (node.has(QStringLiteral("no"))) {
            const QRegularExpressionMatch given =
                fontSize.match(node.attr(QStringLiteral("style")).value_or(QString()));
            style.size = given.hasMatch() ? given.captured(1).toDouble() : (m_doc.widthMm < 80 ? 43 : 54);
            style.weight = 900;
            style.lineHeight = 1.05;
        }
        if (node.has(QStringLiteral("name")))
            style = sized(style, 15, 800);
        if (node.has(QStringLiteral("meta")))
            style = sized(style, 11);
        if (node.has(QStringLiteral("big")))
            style = sized(style, 17, 900);
        if (node.has(QStringLiteral("note")))
            style = sized(style, 11.5, 700);
        if (hasAny(node, {"foot", "brand"}))
            style = sized(style, 10.5, 700);
        if (hasAny(node, {"cap", "codelabel"}))
            style = sized(style, 10.5);
        if (node.has(QStringLiteral("nolabel")))
            style = sized(style, 11, 700);
        if (node.has(QStringLiteral("st")))
            style = sized(style, 14, 900);
        if (node.has(QStringLiteral("code"))) {
            style = sized(style, 26, 900);
            style.spacing = 4;
        }
        if (node.has(QStringLiteral("l")))
            style = sized(style, 12, 800);
        if (node.has(QStringLiteral("v"))) {
            style = sized(style, 24, 900);
            style.lineHeight = 1.2;
        }
        return style;
    }

    BlockPtr para(const TNode& node, const TStyle& style)
    {
        const bool centred =
            hasAny(node, {"no", "name", "meta", "foot", "brand", "cap", "code", "codelabel", "nolabel", "l", "v"});
        auto paragraph = std::make_unique<TextBlock>(style, isLtr(node) ? Qt::LeftToRight : docDirection(), centred);
        if (node.isText())
            inlineSpan(node, style, *paragraph);
        else
            for (const TNode& child : node.children)
                inlineSpan(child, style, *paragraph);
        if (paragraph->isEmpty())
            return nullptr;
        return paragraph;
    }

    static void inlineSpan(const TNode& node, const TStyle& style, TextBlock& out)
    {
        if (node.isText()) {
            out.append(flattened(*node.text), style);
            return;
        }
        if (node.isTag(QLatin1StringView("br"))) {
            out.appendRaw(QChar::LineSeparator);
            return;
        }
        if (node.has(QStringLiteral("tag"))) {
            TStyle tag = sized(style, 11, 800);
            tag.spacing = 0;
            out.appendTag(flattened(node.plain()), tag);
            return;
        }
        TStyle inner = style;
        if (node.isTag(QLatin1StringView("b")) || node.isTag(QLatin1StringView("strong")))
            inner.weight = 800;
        const bool ltr = isLtr(node);
        if (ltr)
            out.appendRaw(QChar(0x2066));
        for (const TNode& child : node.children)
            inlineSpan(child, inner, out);
        if (ltr)
            out.appendRaw(QChar(0x2069));
    }

    static const TNode* firstWith(const TNode& node, const char* className)
    {
        const QString name = QLatin1String(className);
        for (const TNode& child : node.children) {
            if (!child.isText() && child.has(name))
                return &child;
        }
        return nullptr;
    }

    BlockPtr textOf(const QString& text, const TStyle& style, Qt::LayoutDirection direction, bool wrap = true)
    {
        auto paragraph = std::make_unique<TextBlock>(style, direction, false);
        paragraph->append(flattened(text), style);
        if (!wrap)
            paragraph->setNoWrap();
        return paragraph;
    }

    BlockPtr line(const TNode& node, const TStyle& style)
    {
        const TNode* q = firstWith(node, "q");
        const TNode* n = firstWith(node, "n");
        const TNode* p = firstWith(node, "p");

        auto row = std::make_unique<RowBlock>(m_doc.rtl, 6);
        auto quantity = std::make_unique<TextBlock>(sized(style, style.size, 800), Qt::LeftToRight, false);
        quantity->append(flattened(q ? q->plain() : QString()), sized(style, style.size, 800));
        quantity->setNoWrap();
        quantity->setStartSide(docDirection());
        row->addNatural(std::move(quantity), 22);

        auto column = std::make_unique<StackBlock>();
        QString name;
        QList<const TNode*> details;
        if (n) {
            for (const TNode& child : n->children) {
                if (child.isTag(QLatin1StringView("small")))
                    details.append(&child);
                else
                    name += child.plain();
            }
        }
        column->add(textOf(name.trimmed(), sized(style, style.size, 700), docDirection()));
        TStyle detail = sized(style, 10.5);
        detail.weight = 400;
        for (const TNode* small : details)
            column->add(textOf(small->plain().trimmed(), detail, docDirection()));
        row->addFlexible(std::move(column));

        if (p)
            row->addNatural(textOf(p->plain(), sized(style, style.size, 700), docDirection(), false));
        return std::make_unique<FramedBlock>(std::move(row), Frame{4, 4, 0, 0, 0, false, 0});
    }

    BlockPtr row(const TNode& node, TStyle style)
    {
        if (node.has(QStringLiteral("b")))
            style = sized(style, 14, 800);
        QList<const TNode*> elements;
        for (const TNode& child : node.children) {
            if (!child.isText())
                elements.append(&child);
        }
        if (elements.isEmpty())
            return para(node, style);

        auto cells = std::make_unique<RowBlock>(m_doc.rtl, 6);
        auto label = std::make_unique<TextBlock>(style, docDirection(), false);
        inlineSpan(*elements.first(), style, *label);
        cells->addFlexible(std::move(label));
        if (elements.size() >= 2) {
            const TNode& last = *elements.last();
            TStyle valueStyle = style;
            if (last.isTag(QLatin1StringView("b")))
                valueStyle.weight = 800;
            auto value = std::make_unique<TextBlock>(valueStyle, isLtr(last) ? Qt::LeftToRight : docDirection(), false);
            inlineSpan(last, valueStyle, *value);
            // An amount never breaks between its figures and its unit.
            if (last.has(QStringLiteral("amt")))
                value->setNoWrap();
            cells->addNatural(std::move(value));
        }
        return cells;
    }

    BlockPtr qr(const TNode& node) const
    {
        for (const TNode& child : node.children) {
            if (!child.isTag(QLatin1StringView("svg")))
                continue;
            std::optional<TicketRender::QrRuns> runs = TicketRender::qrFromSvg(child);
            if (!runs)
                return nullptr;
            return std::make_unique<QrBlock>(std::move(*runs), (m_doc.widthMm < 80 ? 34 : 40) * kMm);
        }
        return nullptr;
    }

    const TicketDoc& m_doc;
    const std::optional<QImage>& m_logo;
};

} // namespace

double TicketRender::contentWidth(int widthMm)
{
    // A width without room for the margins still draws on a narrow strip instead of nothing.
    return std::max(widthMm - 8, 10) * pxPerMm;
}

namespace {

// A laid-out ticket and its size in device pixels.
struct Laid
{
    BlockPtr root;
    int width{0};
    int height{0};
};

Laid layOut(const TicketDoc& doc, const std::optional<QImage>& logo)
{
    const double width = TicketRender::contentWidth(doc.widthMm);
    Laid laid{Builder(doc, logo).document(), int(std::ceil(width * TicketRender::deviceRatio)), 0};
    const double height = laid.root->layout(width);
    if (height > TicketRender::maxLengthMm * kMm)
        throw TicketTooLong("ticket of " + std::to_string(int(height / kMm)) + " mm");
    laid.height = std::max(1, int(std::ceil(height * TicketRender::deviceRatio)));
    return laid;
}

// Paints the laid-out ticket within its own size on what `painter` paints.
void paintWith(QPainter& painter, const Laid& laid)
{
    painter.save();
    painter.setClipRect(QRect(0, 0, laid.width, laid.height));
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(TicketRender::deviceRatio, TicketRender::deviceRatio);
    laid.root->paint(painter, QPointF(0, 0));
    painter.restore();
}

// Paints the laid-out ticket over the top `laid.height` rows of `canvas`, white first.
void paintOn(QImage& canvas, const Laid& laid)
{
    canvas.setDotsPerMeterX(3780);
    canvas.setDotsPerMeterY(3780);
    const qsizetype used = canvas.bytesPerLine() * laid.height;
    std::memset(canvas.bits(), 0xFF, size_t(used));
    QPainter painter(&canvas);
    paintWith(painter, laid);
}

} // namespace

QImage TicketRender::renderTicketImage(const TicketDoc& doc, const std::optional<QImage>& logo)
{
    const Laid laid = layOut(doc, logo);
    QImage image(laid.width, laid.height, QImage::Format_RGB32);
    paintOn(image, laid);
    return image;
}

QSize TicketRender::paintTicket(const TicketDoc& doc, const std::optional<QImage>& logo, QPainter& painter)
{
    const Laid laid = layOut(doc, logo);
    paintWith(painter, laid);
    return {laid.width, laid.height};
}

TicketBitmap TicketRender::renderTicketBitmap(const TicketDoc& doc, const std::optional<QImage>& logo)
{
    const Laid laid = layOut(doc, logo);
    // One canvas per thread, grown as tickets need and kept for the next one; a very long ticket
    // does not leave its canvas behind.
    thread_local QImage canvas;
    if (canvas.width() != laid.width || canvas.height() < laid.height)
        canvas = QImage(laid.width, laid.height, QImage::Format_RGB32);
    paintOn(canvas, laid);
    TicketBitmap bitmap = ticketBitmap(canvas, doc.widthMm - 8, laid.height);
    constexpr qsizetype keptBytes = 16 * 1024 * 1024;
    if (canvas.sizeInBytes() > keptBytes)
        canvas = QImage();
    return bitmap;
}

void TicketRender::warmUp()
{
    // The typefaces of the ticket style, one for each weight in Latin and one in Arabic script,
    // opened on this thread: laying a line out in each opens them. Nothing is drawn: glyphs are
    // cached for each size apart, tickets come in sizes of their own, and drawing a few sizes here
    // kept about 1 MB on this thread for some 12 ms less on the first ticket.
    const QString sample = QStringLiteral("#0123456789 DA Aa \u00E9 \u0643\u0633\u0643\u0633\u064A");
    for (const int weight : {400, 700, 800, 900}) {
        QTextLayout layout(sample, fontFor(TStyle{12.0, weight}), metricsDevice());
        layout.beginLayout();
        layout.createLine().setLineWidth(1000);
        layout.endLayout();
    }
}

std::optional<TicketRender::QrRuns> TicketRender::qrFromSvg(const TNode& svg)
{
    static const QRegularExpression viewBox(QStringLiteral(R"(0 0 (\d+) (\d+))"));
    static const QRegularExpression run(QStringLiteral(R"(M(\d+) (\d+)h(\d+))"));

    const QRegularExpressionMatch box = viewBox.match(svg.attr(QStringLiteral("viewbox")).value_or(QString()));
    QString data;
    for (const TNode& child : svg.children) {
        if (child.isTag(QLatin1StringView("path")))
            data += child.attr(QStringLiteral("d")).value_or(QString());
    }
    if (!box.hasMatch() || data.isEmpty())
        return std::nullopt;
    QrRuns result;
    result.modules = box.captured(1).toInt();
    if (result.modules <= 0)
        return std::nullopt;
    auto it = run.globalMatch(data);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result.runs.append({m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()});
    }
    return result;
}

} // namespace velmora
