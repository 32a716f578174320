/*
 * Builds a receipt as a column of widgets and paints the strip of paper behind them. setReceipt
 * replaces the earlier content widget, has Parts fill the new one from top to bottom, and then
 * fixes the widget's size, since the height depends on how the texts wrap at that width. Parts
 * appends each piece to the column as it is called, so the order of calls in setReceipt is the
 * order on the paper. paintEvent draws the shadow, the strip and then the texts it finds inside
 * the current content widget.
 */
#include "velmora_restaurant/printing/ui/receipt_paper.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/qr_view.h"
#include "velmora_restaurant/printing/domain/print_docs.h"
#include "velmora_restaurant/printing/domain/receipt.h"
#include "velmora_restaurant/printing/ui/paper_text.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace velmora {

namespace {

// Pixels kept free on each side of the strip for its shadow: the widget is 12 pixels wider than
// the strip, and the outermost outline in paintEvent just fits in that room.
constexpr int kShadow = 6;
// The dashed rule: "- " as many times as 9 pixels fit in the width, 7 pixels above and below.
constexpr int kDashWidth = 9;
constexpr int kRuleSpace = 7;
// Between the rows of a list (lines, totals).
constexpr int kRowSpace = 4;
constexpr int kRowGap = 6;

using Style = PaperText::Style;

// A frame round a part of the receipt (the note, the amount to collect), drawn in black.
class PaperBox : public QWidget
{
public:
    PaperBox(qreal border, qreal radius, QMargins padding, QWidget* parent)
        : QWidget{parent}, m_border{border}, m_radius{radius}, m_column{new QVBoxLayout{this}}
    {
        // The border is rounded up to whole pixels and added to the padding, so the content stays
        // clear of the frame: a border of 2.5 gives 3, and the collect box's side padding of 8
        // becomes 11.
        const int inset = int(std::ceil(border));
        m_column->setContentsMargins(padding + QMargins{inset, inset, inset, inset});
        m_column->setSpacing(0);
    }
    QVBoxLayout* column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter{this};
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen{Qt::black, m_border});
        painter.setBrush(Qt::NoBrush);
        // A pen draws half its width on each side of its path. Moving the path in by that half,
        // 1.25 pixels for a border of 2.5, keeps the whole stroke inside the widget; otherwise its
        // outer half would be clipped.
        const qreal half = m_border / 2;
        painter.drawRoundedRect(QRectF{rect()}.adjusted(half, half, -half, -half), m_radius, m_radius);
    }

private:
    qreal m_border;
    qreal m_radius;
    QVBoxLayout* m_column;
};

// Lays the parts of one receipt into the paper's column, in its language and width.
class Parts
{
public:
    Parts(QWidget* content, QVBoxLayout* column, QString language, int innerWidth)
        : m_content{content}, m_column{column}, m_language{std::move(language)}, m_innerWidth{innerWidth}
    {
        // Reads m_language because `language` has been moved from by now. The direction must be
        // known before the first text is made, as text() passes it on. Set on the content widget,
        // it also mirrors the rows: in a right-to-left language the quantity stands at the right
        // and the price at the left.
        m_direction = PrintDocs::dir(m_language) == u"rtl" ? Qt::RightToLeft : Qt::LeftToRight;
        content->setLayoutDirection(m_direction);
    }

    // The text belongs to the content widget but is in no layout yet: the caller has to add it to
    // a column or a row.
    PaperText* text(const QString& text, Style style, Qt::Alignment alignment, const char* key = nullptr) const
    {
        return named(new PaperText{text, m_language, style, m_direction, alignment, m_content}, key);
    }
    // A centred number or code, read left to right in every language.
    void leftToRight(const QString& text, Style style, const char* key)
    {
        m_column->addWidget(
            named(new PaperText{text, m_language, style, Qt::LeftToRight, Qt::AlignHCenter, m_content}, key));
    }
    // A centred text across the paper (or inside `column`).
    PaperText* centred(const QString& content, Style style, const char* key = nullptr, QVBoxLayout* column = nullptr)
    {
        PaperText* made = text(content, style, Qt::AlignHCenter, key);
        (column ? column : m_column)->addWidget(made);
        return made;
    }
    void space(int pixels) { m_column->addSpacing(pixels); }

    void rule()
    {
        m_column->addSpacing(kRuleSpace);
        // Whole pairs only: an inner width of 273 (80 mm) gives 273 / 9 = 30 pairs, and 190 (58
        // mm) gives 21.
        const QString dashes = QStringLiteral("- ").repeated(m_innerWidth / kDashWidth);
        PaperText* made = text(dashes, {12, 800}, Qt::AlignLeading);
        made->setSingleLine(true);
        m_column->addWidget(made);
        m_column->addSpacing(kRuleSpace);
    }

    void lines(const QList<ReceiptLine>& lines)
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                m_column->addSpacing(kRowSpace);
            const ReceiptLine& line = lines[i];
            auto* row = new QHBoxLayout;
            row->setSpacing(kRowGap);
            // The isolate keeps the number before its sign inside right-to-left text, so a
            // quantity of 2 reads 2× in every language. The fixed width below makes the names
            // start at the same place in each row, however many digits the quantity has.
            PaperText* quantity = text(ltrIsolate(QString::number(line.quantity) + u'×'), {12, 800}, Qt::AlignLeading);
            quantity->setFixedWidth(ReceiptPaper::quantityWidth);
            row->addWidget(quantity, 0, Qt::AlignTop);
            auto* names = new QVBoxLayout;
            names->setSpacing(0);
            names->addWidget(text(line.name, {12, 700}, Qt::AlignLeading));
            for (const QString& detail : line.details)
                names->addWidget(text(detail, {10.5, 500}, Qt::AlignLeading));
            // The names are the one part of the row with a stretch, so they take the width that
            // the quantity and the price leave over.
            row->addLayout(names, 1);
            row->addWidget(fixed(text(line.price, {12, 700}, Qt::AlignTrailing)), 0, Qt::AlignTop);
            m_column->addLayout(row);
        }
    }

    void note(const QString& note)
    {
        m_column->addSpacing(5);
        auto* box = new PaperBox{1, 0, {6, 4, 6, 4}, m_content};
        box->column()->addWidget(text(note, {11.5, 700}, Qt::AlignLeading));
        m_column->addWidget(box);
    }

    void totals(const QList<ReceiptTotal>& totals)
    {
        for (qsizetype i = 0; i < totals.size(); ++i) {
            if (i > 0)
                m_column->addSpacing(kRowSpace);
            const ReceiptTotal& total = totals[i];
            const Style style = total.bold ? Style{13, 800} : Style{12, 500};
            auto* row = new QHBoxLayout;
            row->setSpacing(kRowGap);
            row->addWidget(text(total.label, style, Qt::AlignLeading), 1, Qt::AlignTop);
            row->addWidget(fixed(text(total.value, style, Qt::AlignTrailing)), 0, Qt::AlignTop);
            m_column->addLayout(row);
        }
    }

    void collect(const ReceiptData& data)
    {
        m_column->addSpacing(8);
        auto* box = new PaperBox{2.5, 6, {8, 6, 8, 6}, m_content};
        centred(data.collectLabel, {12, 800}, nullptr, box->column());
        centred(data.collectValue, {24, 900}, ReceiptPaper::collectKey, box->column());
        centred(data.paymentText, {11, 500}, nullptr, box->column());
        m_column->addWidget(box);
    }

    // Needs both qrPayload and code to be set, as it dereferences them without a test; setReceipt
    // calls it only when showsQr() is true.
    void handover(const ReceiptData& data, bool narrow)
    {
        rule();
        // The view has to exist before it can tell whether the text fits a code. Without one it is
        // deleted and not just left out of the column: a child in no layout would still show, at
        // the content's top left corner.
        auto* qr = new QrView{*data.qrPayload, QString::fromLatin1(ReceiptPaper::qrKey), narrow ? 128 : 150, m_content};
        qr->setModuleColor(Qt::black);
        // A text no QR code can hold leaves the code and its caption without a picture.
        if (qr->hasCode())
            m_column->addWidget(qr, 0, Qt::AlignHCenter);
        else
            delete qr;
        centred(data.qrCaption, {10.5, 500});
        space(5);
        centred(data.codeLabel, {10.5, 500});
        leftToRight(receipt::spacedCode(*data.code), {26, 900, 1.3, 3}, ReceiptPaper::codeKey);
    }

private:
    static PaperText* named(PaperText* text, const char* key)
    {
        if (key)
            text->setObjectName(QString::fromLatin1(key));
        return text;
    }
    // A value that keeps its whole width beside a text that wraps.
    static PaperText* fixed(PaperText* text)
    {
        text->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        return text;
    }

    QWidget* m_content;
    QVBoxLayout* m_column;
    QString m_language;
    int m_innerWidth;
    Qt::LayoutDirection m_direction{Qt::LeftToRight};
};

} // namespace

ReceiptPaper::ReceiptPaper(QWidget* parent) : QWidget{parent}, m_column{new QVBoxLayout{this}}
{
    setObjectName(QString::fromLatin1(testKey));
    m_column->setContentsMargins(kShadow + margin, kShadow + margin, kShadow + margin, kShadow + margin);
    m_column->setSpacing(0);
}

void ReceiptPaper::setReceipt(const ReceiptData& data, const QString& languageCode, int widthMm)
{
    // Stored first, because paperWidth() below computes from m_widthMm.
    m_widthMm = widthMm;
    const bool narrow = widthMm < 80;
    // For 80 mm, 302.4 rounds up to 303 and the shadow's 12 make 315; taking off 21 on each side
    // leaves 273 for the content. For 58 mm the two widths are 232 and 190.
    const int outerWidth = int(std::ceil(paperWidth())) + 2 * kShadow;
    const int innerWidth = outerWidth - 2 * (kShadow + margin);
    if (m_content)
        discardLater(m_content);
    m_content = new QWidget{this};
    auto* column = new QVBoxLayout{m_content};
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Parts parts{m_content, column, languageCode, innerWidth};

    parts.leftToRight(QLatin1Char('#') + data.number, {narrow ? 42.0 : 52.0, 900, 1.05}, numberKey);
    parts.space(4);
    parts.centred(data.restaurantName, {15, 800});
    parts.centred(data.typeDetail + QStringLiteral(" · ") + data.time, {11, 500});
    parts.rule();
    parts.lines(data.lines);
    if (data.note)
        parts.note(*data.note);
    parts.rule();
    parts.totals(data.totals);
    parts.collect(data);
    if (data.showsQr())
        parts.handover(data, narrow);
    parts.space(8);
    parts.centred(QStringLiteral("Velmora"), {10, 700});

    m_column->addWidget(m_content);
    // A child made while its parent is already visible stays hidden until it is shown, and a
    // layout gives hidden widgets no room. This must therefore come before the height is measured
    // below.
    m_content->show();
    setAccessibleName(QLatin1Char('#') + data.number);
    // The height is that of the whole column, margins included, with its texts wrapped at this
    // width, so it can only be taken once all parts are in place.
    setFixedSize(outerWidth, m_column->totalHeightForWidth(outerWidth));
    // A new receipt may come out at exactly the old size, and then the resize alone would cause no
    // repaint.
    update();
}

void ReceiptPaper::paintEvent(QPaintEvent* event)
{
    QPainter painter{this};
    painter.setRenderHint(QPainter::Antialiasing);
    // The strip starts 2 pixels above the middle of its free room, at y = 4, and the outlines are
    // shifted 2 down. The widest, with i = 6, then runs from y = 0 to the widget's full height and
    // is not cut off.
    const QRectF paper{double(kShadow), double(kShadow) - 2, paperWidth(), height() - 2.0 * kShadow};
    // A soft shadow: a few widening translucent outlines under the strip.
    for (int i = kShadow; i > 0; --i) {
        painter.setPen(Qt::NoPen);
        // Each outline is faint by itself. Close to the strip all six overlap and at the outer
        // edge only one is left, which makes the shadow fade outwards.
        painter.setBrush(QColor{0, 0, 0, 10});
        painter.drawRoundedRect(paper.adjusted(-i, -i + 2, i, i + 2), i, i);
    }
    painter.setBrush(Qt::white);
    painter.setPen(QPen{QColor(0xD0, 0xD0, 0xD0), 1});
    painter.drawRect(paper);
    if (!m_content)
        return;
    // Every text of the receipt, glyphs past their line's box included.
    const QRect exposed = event->rect();
    // The search goes through all levels, so texts inside the note and collect boxes are found as
    // well.
    const QList<PaperText*> texts = m_content->findChildren<PaperText*>();
    for (const PaperText* text : texts) {
        if (text->isHidden())
            continue;
        const QPoint origin = text->mapTo(this, QPoint{0, 0});
        // One line's spacing above and below the text's widget counts as part of it, both when
        // testing whether it needs painting and when passing on the exposed area. Without it, a
        // repaint of a narrow band could miss glyphs that reach out of a neighbouring text.
        const qreal reach = text->lineSpacing();
        const QRectF area = QRectF{QPointF{origin}, QSizeF{text->size()}}.adjusted(0, -reach, 0, reach);
        if (!area.intersects(exposed))
            continue;
        painter.save();
        // draw() works in the text's own coordinates, so the painter moves to the text's corner
        // and the exposed area is shifted back by the same amount.
        painter.translate(origin);
        text->draw(painter, QRectF{exposed}.translated(-origin).adjusted(0, -reach, 0, reach));
        painter.restore();
    }
}

} // namespace velmora
