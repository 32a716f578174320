/*
 * Shows the materials as one full-height list that leaves scrolling to the scroll area around it.
 * fitRows turns the row count and the delegate's row height into a fixed height whenever the model
 * resets or changes. paintEvent draws the card below and above the rows of the base class. Clicks
 * and keys both end in open, which emits the material's identifier. enclosingScroll finds the
 * outer area for two uses: currentChanged scrolls it to the keyboard's row, and showEvent ties its
 * scroll bar to followPointer so that the hover keeps up.
 */
#include "velmora_restaurant/stock/ui/material_list.h"

#include "velmora_restaurant/stock/ui/material_row_delegate.h"
#include "velmora_restaurant/stock/ui/materials_model.h"

#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/vm_card.h"

#include <QCoreApplication>
#include <QCursor>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace velmora {

namespace {

// The corners of the cards of every screen.
constexpr qreal cardRadius = VmCard::radius;

} // namespace

MaterialList::MaterialList(MaterialsModel& model, QWidget* parent)
    : QListView(parent), m_model(model), m_delegate(new MaterialRowDelegate(this))
{
    setObjectName(QStringLiteral("materials-list"));
    setModel(&model);
    setItemDelegate(m_delegate);
    // Every row is as tall as the others: the list places 20,000 rows without asking each.
    setUniformItemSizes(true);
    // Rows are not selected, but a click or an arrow key still moves the current index, which
    // keyPressEvent and currentChanged rely on.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The card behind shows through.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // Lets the viewport receive hover events, the same kind that followPointer sends to it.
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    connect(this, &QAbstractItemView::clicked, this, &MaterialList::open);
    connect(&model, &QAbstractItemModel::modelReset, this, &MaterialList::fitRows);
    // Changed data can bring a new language and with it another font height, so the height is
    // worked out again here too.
    connect(&model, &QAbstractItemModel::dataChanged, this, &MaterialList::fitRows);
    fitRows();
}

void MaterialList::fitRows()
{
    // Uniform rows make this a plain product: 20,000 rows at the minimum of 56 pixels give
    // 1,120,000.
    const int height = m_model.rowCount() * m_delegate->rowHeight(m_model.language());
    // Most data changes leave the height alone, and returning here spares the surrounding layout a
    // new pass.
    if (height == m_height)
        return;
    m_height = height;
    setFixedHeight(height);
    updateGeometry();
}

QSize MaterialList::sizeHint() const
{
    return {320, m_height};
}

QSize MaterialList::minimumSizeHint() const
{
    return {200, m_height};
}

QRect MaterialList::rowRect(const QString& materialId) const
{
    const int row = m_model.rowOf(materialId);
    // visualRect answers in viewport coordinates, so the viewport's position is added to reach the
    // list's own. An unknown identifier gives row -1 and an empty rectangle.
    return row < 0 ? QRect() : visualRect(m_model.index(row)).translated(viewport()->pos());
}

void MaterialList::paintEvent(QPaintEvent* event)
{
    const VmColors& colors = vm(this);
    const QRectF card = QRectF(viewport()->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    {
        // The inner block ends this painter before the base class opens its own on the same
        // viewport, as a widget takes one active painter at a time.
        QPainter painter(viewport());
        painter.setClipRegion(event->region());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.surface);
        painter.drawRoundedRect(card, cardRadius, cardRadius);
    }
    QListView::paintEvent(event);
    // The outline comes after the rows, so a tinted row cannot cover it.
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.outlineVariant, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(card, cardRadius - 0.5, cardRadius - 0.5);
}

void MaterialList::open(const QModelIndex& index)
{
    if (index.isValid())
        emit materialOpened(index.data(MaterialsModel::IdRole).toString());
}

void MaterialList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Without a current row the key goes on to the base class.
        if (currentIndex().isValid()) {
            open(currentIndex());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

QScrollArea* MaterialList::enclosingScroll() const
{
    // Climbs to the nearest scroll area whose content widget contains the list. An area that has
    // the list itself as its content does not match, since a widget is not its own ancestor.
    for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(above);
        if (area && area->widget() && area->widget()->isAncestorOf(this))
            return area;
    }
    return nullptr;
}

void MaterialList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    // Without the focus the change did not come from the user's keys here, and the section stays
    // where it is.
    if (!current.isValid() || !hasFocus())
        return;
    // The list does not scroll itself: the section around it brings the row into view.
    if (QScrollArea* area = enclosingScroll()) {
        const QRect row = visualRect(current);
        const QPoint middle = viewport()->mapTo(area->widget(), row.center());
        // The margin counts from the row's middle: for a row of 56 pixels it is 28 + 8 = 36, which
        // shows the whole row and about 8 pixels beyond it.
        area->ensureVisible(middle.x(), middle.y(), 0, row.height() / 2 + 8);
    }
}

void MaterialList::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    // Looked up on showing, when the list has its place among its parents. Later shows in the same
    // area return early, so the scroll bar is not connected twice.
    QScrollArea* area = enclosingScroll();
    if (!area || area == m_followed)
        return;
    // A list moved to another area stops listening to the old one. m_followed turns null by itself
    // if that area was destroyed.
    if (m_followed)
        disconnect(m_followed->verticalScrollBar(), nullptr, this, nullptr);
    m_followed = area;
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &MaterialList::followPointer);
}

void MaterialList::followPointer()
{
    // A wheel turned over the list moves the rows under a pointer that stays where it was: the
    // hovered row is the one under it now, not the one it entered.
    const QPointF global = QCursor::pos();
    const QPointF at = viewport()->mapFromGlobal(global);
    const bool inside = viewport()->isVisible() && viewport()->rect().contains(at.toPoint());
    // Outside the viewport a leave event is sent instead, which clears the hovered row once the
    // list has scrolled away from the pointer.
    QHoverEvent hover(inside ? QEvent::HoverMove : QEvent::HoverLeave, at, global, at);
    QCoreApplication::sendEvent(viewport(), &hover);
}

} // namespace velmora
