#pragma once

#include "velmora_foundation/ui/painted_row.h"
#include "velmora_restaurant/orders/ui/order_tag.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <optional>

namespace velmora {

// Where the parts of a CardFooter go at a width, as on a left-to-right screen, and the texts as
// they are drawn there.
struct CardFooterParts
{
    QRect tag;
    QRect text;
    QRect total;
    QString shownText;
    QString shownTotal;
    int height{0};
};

// The bottom line of a new order's card, painted as one widget: the order's type tag (on the desk's
// cards), then how it is paid or how far it goes, cut with an ellipsis where the line is short, and
// the total at the far end. Each text is measured when it or its font changes.
class CardFooter : public PaintedRowOf<CardFooterParts>
{
    Q_OBJECT
    Q_DISABLE_COPY(CardFooter)

public:
    explicit CardFooter(QWidget* parent = nullptr);

    // The tag and the key tests know it by; none: no tag.
    void setTag(const std::optional<OrderTag::Look>& look, const QFont& font, const QString& key);
    void setText(const QString& text, const QFont& font, const QColor& color);
    // The total and its key; an empty text shows none.
    void setTotal(const QString& text, const QFont& font, const QColor& color, const QString& key);

    const std::optional<OrderTag::Look>& tag() const { return m_tag; }
    const QString& tagKey() const { return m_tagKey; }
    const QString& text() const { return m_text; }
    const QString& total() const { return m_total; }
    const QString& totalKey() const { return m_totalKey; }
    bool isElided() const override;

    QSize minimumSizeHint() const override;

protected:
    int naturalWidth() const override;
    CardFooterParts layOut(int width) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();

    std::optional<OrderTag::Look> m_tag;
    QFont m_tagFont;
    QString m_tagKey;
    QSize m_tagSize;
    QString m_text;
    QFont m_textFont;
    QColor m_textColor;
    QSize m_textSize;
    QString m_total;
    QFont m_totalFont;
    QColor m_totalColor;
    QString m_totalKey;
    QSize m_totalSize;
};

} // namespace velmora
