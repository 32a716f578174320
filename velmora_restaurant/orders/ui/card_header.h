#pragma once

#include "velmora_foundation/ui/laid_out_by_width.h"
#include "velmora_restaurant/orders/ui/order_tag.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

namespace velmora {

// The header line of an order card, painted as one widget: the number, the tag, and at the far end
// of the line the age (with how the guest pays), then the widgets that tick or take a tap (the
// answer countdown, the preparation timer, the mute button), which it places itself. What the width
// cannot hold goes onto the next line in reading order, the end last, so every part keeps its whole
// text as long as it fits the card's width at all; a part wider than the whole width is cut with an
// ellipsis. Each text is measured when it or its font changes, never at a layout pass, and a tick
// of a timer at its end leaves the header's size (and so the card and the board) alone.
class CardHeader : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(CardHeader)
    // Read by the screen checks of the tests: a text is cut as shown.
    Q_PROPERTY(bool elided READ isElided)

public:
    // The widgets at the end of the line, in this order after the age.
    enum EndSlot { countdownEnd, timerEnd, muteEnd };

    explicit CardHeader(QWidget* parent = nullptr);

    void setNumber(const QString& text, const QFont& font, const QColor& color);
    // The tag and the key tests and screen readers know it by ("type-tag-" + id...).
    void setTag(const OrderTag::Look& look, const QFont& font, const QString& key);
    // The age line; an empty text shows none.
    void setAge(const QString& text, const QFont& font, const QColor& color);
    // " · " between the age and the countdown, in the age's font and colour.
    void setDot(bool shown);
    // How wide the part of the end that grows with time alone may get: the advance of the age's
    // longest form (it gains a digit, then a word) where an age shows, else the width of the timer at
    // its slot running late; 0: no such part. The end keeps room for it on its line, so a tick never
    // moves the card.
    void setEndWidest(int widest);
    // Places `widget` (a child of the header; null: none) as the end part `slot` while it is not hidden.
    void setEndWidget(EndSlot slot, QWidget* widget);
    // Measures the line again once the setters above have been given the order, and after the end's
    // widgets were shown or hidden (the header hears of that by itself only while it is on screen):
    // the texts are measured as they are set, the line laid out once for all of them.
    void refit()
    {
        if (remeasure())
            update();
    }

    const QString& number() const { return m_number.text; }
    const OrderTag::Look& tag() const { return m_tag; }
    const QString& tagKey() const { return m_tagKey; }
    // The age line as given, empty when none shows.
    const QString& age() const { return m_age.text; }
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Text
    {
        QString text;
        QFont font;
        QColor color;
        QSize size; // measured when the text or the font changes
        void measure();
    };
    // One part of the line: the number, the tag or the end, its size and the line it goes on.
    struct Placed
    {
        int part;
        QSize size;
        int line;
    };
    // The parts laid out at a width: where each goes, the height of each line and of them all.
    struct Arranged
    {
        QList<Placed> placed;
        QList<int> lineHeights;
        int height{0};
    };
    enum Part { numberPart, tagPart, endPart };

    QSize partSize(int part) const;
    // The end's own parts at their sizes, in reading order: the age, the dot, then the widgets.
    QSize endSize() const;
    // How much wider than now the end keeps room for (setEndWidest()).
    int endSlack() const;
    // Where each shown part goes in `width`, line by line.
    Arranged arrange(int width) const;
    // Places the parts in the current size and the end's widgets with them; whether a painted part
    // moved.
    bool place();
    // The sizes changed: the layout above hears of it only when the header's own size would change.
    // Whether a painted part moved.
    bool remeasure();
    QString readAloud() const;

    Text m_number;
    OrderTag::Look m_tag;
    QFont m_tagFont;
    QSize m_tagSize;
    QString m_tagKey;
    Text m_age;
    QSize m_dotSize;
    bool m_dotShown{false};
    int m_endWidest{0};
    std::array<QPointer<QWidget>, 3> m_ends{};

    // Where the parts went at the current width, laid out as on a left-to-right screen.
    QRect m_numberBox;
    QRect m_tagBox;
    QRect m_ageBox;
    QRect m_dotBox;
    // The size and height the layout above was last told of.
    QSize m_toldHint;
    int m_toldHeight{-1};
    // The line laid out at the widths asked for, until a size changes; laid out again at the next
    // refit().
    LaidOutByWidth<Arranged> m_laidOut{[this](int width) { return arrange(width); }};
};

} // namespace velmora
