#pragma once

#include "velmora_foundation/ui/icons/icons.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace velmora {

// A small box with rounded corners holding an optional icon and a short bold text on one line,
// cut with an ellipsis when space runs out: the type, source and table tags of order cards and
// the schedule tags. Painted by itself, so a board of many cards stays cheap.
class OrderTag : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(OrderTag)

public:
    struct Look
    {
        QString text;
        std::optional<IconName> icon;
        QColor foreground;
        QColor background;
        qreal radius{6};

        bool operator==(const Look&) const = default;
    };

    explicit OrderTag(QWidget* parent = nullptr);

    void setLook(const Look& look);
    const Look& look() const { return m_look; }
    QString text() const { return m_look.text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The size a tag of `look` asks for in `font`, and the tag painted into `box`: for a widget that
    // paints a tag among its other texts (the card's header).
    static QSize sizeFor(const Look& look, const QFont& font);
    static void paint(QPainter& painter, const QRect& box, const Look& look, const QFont& font,
                      Qt::LayoutDirection direction, qreal pixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Tells screen checks whether the text is cut ("elided" property).
    void noteElided();

    Look m_look;
};

struct Order;
struct VmColors;

// The three tags of an order card: the type with its icon, where the order came from (the house
// or the platform), and the table the order came from.
OrderTag::Look orderTypeTagLook(const QString& language, const Order& order, const VmColors& colors);
OrderTag::Look sourceTagLook(const QString& language, bool isTable, const VmColors& colors);
OrderTag::Look tableTagLook(const QString& language, const QString& label, bool fromQr, const VmColors& colors);

} // namespace velmora
