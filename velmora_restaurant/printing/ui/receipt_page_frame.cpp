/*
 * Builds a page with a title bar that stays in place above a scrolling, centred column of limited
 * width. Content is added to m_column, and setTitle() fills in the title and the back arrow, which
 * are empty until then.
 */
#include "velmora_restaurant/printing/ui/receipt_page_frame.h"

#include "velmora_foundation/ui/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

// Widgets and layouts made here without a parent get one when they are added to a layout or scroll
// area, which then deletes them with the page.
ReceiptPageFrame::ReceiptPageFrame(QWidget* parent)
    : QWidget{parent}, m_title{new QLabel}, m_back{new QToolButton}, m_column{new QVBoxLayout}
{
    auto* bar = new QWidget;
    bar->setProperty("vmKind", "appBar");
    auto* barRow = new QHBoxLayout{bar};
    barRow->setContentsMargins(8, 8, 16, 8);
    m_back->setObjectName(QStringLiteral("page-back"));
    m_back->setProperty("vmKind", "text");
    m_back->setAutoRaise(true);
    QFont arrow = m_back->font();
    arrow.setPixelSize(22);
    m_back->setFont(arrow);
    connect(m_back, &QToolButton::clicked, this, [this] { Navigator::pop(this); });
    m_title->setProperty("vmKind", "appBarTitle");
    barRow->addWidget(m_back);
    barRow->addWidget(m_title, 1);

    auto* content = new QWidget;
    content->setMaximumWidth(maxContentWidth);
    content->setLayout(m_column);
    m_column->setContentsMargins(16, 16, 16, 24);
    m_column->setSpacing(16);
    auto* centre = new QWidget;
    auto* centreRow = new QHBoxLayout{centre};
    centreRow->setContentsMargins(0, 0, 0, 0);
    centreRow->addStretch(1);
    // The column takes nearly all the room until it reaches its maximum: a 510-pixel row splits
    // into 5, 500 and 5. Beyond the maximum the two side stretches share the rest equally, which
    // centres it.
    centreRow->addWidget(content, 100);
    centreRow->addStretch(1);
    auto* scroll = new QScrollArea;
    // Lets the inner widget follow the viewport's width, which the side stretches need to centre
    // the column.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(centre);

    auto* page = new QVBoxLayout{this};
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(bar);
    page->addWidget(scroll, 1);
}

// The arrow is chosen here from the current layout direction, so call this again after the
// direction changes, even if the title stays the same.
void ReceiptPageFrame::setTitle(const QString& title)
{
    // Back points to where the reading starts.
    m_back->setText(layoutDirection() == Qt::RightToLeft ? QStringLiteral("→") : QStringLiteral("←"));
    m_title->setText(title);
    setWindowTitle(title);
}

} // namespace velmora
