#include "tests/support/drawn_texts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace velmora::test {

namespace {

// A paint engine that keeps the texts it is asked to draw, where, and within what clip, and draws
// nothing. It claims every feature, so that the painter hands it each text run as it is, in the
// painter's own coordinates, rather than turning text into shapes.
class TextRecorder final : public QPaintEngine
{
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // A run of marks alone (direction isolates, joiners) shows nothing.
        const QString text = item.text();
        const bool seen = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
            return !c.isSpace() && !c.isMark() && c.category() != QChar::Other_Format;
        });
        if (!seen)
            return;
        const QPainter* shown = painter();
        const QTransform toPaper = shown->deviceTransform();
        // Across, the run's advance; up and down, its ink: a font's own box (Cairo's is far taller
        // than its line) reaches past room the glyphs never use.
        const QFontMetricsF metrics(item.font(), paintDevice());
        const QRectF ink = metrics.tightBoundingRect(text);
        QRectF box(at.x(), at.y() + ink.top(), item.width(), ink.height());
        // The spaces ending a run (at its left when it runs right to left) show nothing.
        qsizetype kept = text.size();
        while (kept > 0 && text.at(kept - 1).isSpace())
            --kept;
        const qreal blank = metrics.horizontalAdvance(text.mid(kept));
        if (item.renderFlags() & QTextItem::RightToLeft)
            box.setLeft(box.left() + blank);
        else
            box.setRight(box.right() - blank);
        QRectF clip;
        if (shown->hasClipping())
            clip = toPaper.mapRect(shown->clipBoundingRect());
        texts.append({item.text(), toPaper.mapRect(box), toPaper.map(at).y(), clip, item.font()});
    }

    QList<DrawnText> texts;
};

class Paper final : public QPaintDevice
{
public:
    Paper(const QSize& size, int dpi) : m_size(size), m_dpi(dpi) {}
    QPaintEngine* paintEngine() const override { return &m_recorder; }
    QList<DrawnText> texts() const { return m_recorder.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return qRound(m_size.width() * 25.4 / m_dpi);
        case PdmHeightMM:
            return qRound(m_size.height() * 25.4 / m_dpi);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    int m_dpi;
    mutable TextRecorder m_recorder;
};

} // namespace

QList<DrawnText> recordTexts(const QSize& size, int dpi, const std::function<void(QPainter&)>& paint)
{
    Paper paper(size, dpi);
    {
        QPainter painter(&paper);
        paint(painter);
    }
    return paper.texts();
}

QList<DrawnText> drawnTexts(QWidget* widget)
{
    Paper paper(widget->size(), widget->logicalDpiY());
    // Its own face only: each child is read on its own.
    widget->render(&paper, QPoint(), QRegion(), QWidget::RenderFlags());
    return paper.texts();
}

QString readText(QList<DrawnText> runs, bool rightToLeft)
{
    std::stable_sort(runs.begin(), runs.end(),
                     [](const DrawnText& a, const DrawnText& b) { return a.baseline < b.baseline; });
    QList<QList<DrawnText>> lines;
    for (const DrawnText& run : runs) {
        if (run.text.trimmed().isEmpty())
            continue;
        if (!lines.isEmpty() && run.baseline - lines.last().first().baseline < 2)
            lines.last().append(run);
        else
            lines.append({run});
    }
    QStringList read;
    for (QList<DrawnText>& line : lines) {
        std::stable_sort(line.begin(), line.end(), [rightToLeft](const DrawnText& a, const DrawnText& b) {
            return rightToLeft ? a.box.center().x() > b.box.center().x() : a.box.center().x() < b.box.center().x();
        });
        QString text;
        for (const DrawnText& run : line)
            text += run.text;
        read.append(text);
    }
    return read.join(QLatin1Char('\n'));
}

} // namespace velmora::test
