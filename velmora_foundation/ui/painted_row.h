#pragma once

#include "velmora_foundation/ui/laid_out_by_width.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

namespace velmora {

// A row of a long list that lays out and paints its texts itself, as plain text: lists of hundreds
// of lines made of one label per text took too long to show. The row's height follows its width;
// a layout asks for it at a few widths again and again. This part answers the layout's questions,
// carries the texts for assistive tools, says whether a text is cut short (the "elided" property
// the screen checks of the tests read) and lays out again when the screen turns to the other
// reading direction; the theme's colours are read when painting, so a palette change repaints.
// A row lays out and paints its own content (PaintedRowOf).
class PaintedRow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PaintedRow)
    Q_PROPERTY(bool elided READ isElided)

public:
    // A text of the row does not fit as shown at the current width.
    virtual bool isElided() const = 0;

    // The width the row asks for when nothing constrains it, at the height that width takes (the
    // row's own width once it has one).
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    explicit PaintedRow(QWidget* parent);

    // What assistive tools read: the row's main text, then its other texts.
    void setSpoken(const QString& name, const QString& description);
    // A box laid out as on a left-to-right screen, where the screen shows it.
    QRect onScreen(const QRect& laidOut) const;
    // What the row shows changed: lay out again and repaint.
    void relayout();

    virtual int naturalWidth() const = 0;
    virtual int heightAt(int width) const = 0;
    virtual void forgetLayout() = 0;

    void changeEvent(QEvent* event) override;
};

// A painted row whose content is laid out into `Parts` (which say the height they take, `height`)
// once per width.
template <class Parts> class PaintedRowOf : public PaintedRow
{
protected:
    using PaintedRow::PaintedRow;

    // The content laid out for `width`, as on a left-to-right screen.
    virtual Parts layOut(int width) const = 0;
    // The content as laid out at the row's current width.
    const Parts& parts() const { return m_laidOut.at(width()); }

    int heightAt(int width) const final { return m_laidOut.heightAt(width); }
    void forgetLayout() final { m_laidOut.forget(); }

private:
    LaidOutByWidth<Parts> m_laidOut{[this](int width) { return layOut(width); }};
};

} // namespace velmora
