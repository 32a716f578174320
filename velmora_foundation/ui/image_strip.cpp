/*
 * Keeps a set of child widgets in step with one Fields value. The constructor and setFields both
 * end in rebuild, which reuses, creates or drops children by position, then refreshes their names,
 * texts and places. tileRects alone decides where tiles wrap, and both placeTiles and
 * heightForWidth use it, so the height reported to a layout matches the tiles as placed. A click
 * changes nothing here by itself: it calls the owner's action, and the strip changes when new
 * fields are set.
 */
#include "velmora_foundation/ui/image_strip.h"

#include "velmora_foundation/core/images/image_strip_texts.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/net_image.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>

namespace velmora {

namespace {

constexpr int kRemoveSize = 26;
constexpr qreal kRemoveRing = 2;
constexpr int kCloseIconSize = 15;
constexpr qreal kTileRadius = 10;
constexpr int kAddIconSize = 28;
constexpr int kSpinnerSize = 22;
// The add icon's red: the accent colour, the same in light and dark.
const QColor kAddRed = QColor::fromRgba(0xFFD93A2B);

// The round remove button: `error` disc ringed in `surface`, a cross in `onError`.
class RemoveButton : public QAbstractButton
{
public:
    explicit RemoveButton(QWidget* parent) : QAbstractButton{parent}
    {
        setFixedSize(kRemoveSize, kRemoveSize);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VmColors& colors = vm(this);
        QPainter painter{this};
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The ring is what remains of a full disc after a smaller one is painted over it: 26
        // pixels across, less 2 on each side, leaves a 22-pixel inner disc.
        painter.setBrush(colors.surface);
        painter.drawEllipse(rect());
        painter.setBrush(colors.error);
        painter.drawEllipse(QRectF{rect()}.adjusted(kRemoveRing, kRemoveRing, -kRemoveRing, -kRemoveRing));
        QRectF icon{0, 0, kCloseIconSize, kCloseIconSize};
        icon.moveCenter(QRectF{rect()}.center());
        Icons::paint(painter, IconName::close, icon, colors.onError);
    }
    // Only the disc takes clicks, not the corners of its square. The limit is the squared radius,
    // 26 × 26 / 4 = 169; position (0, 0) is 13 away on both axes, which gives 338 and misses.
    bool hitButton(const QPoint& pos) const override
    {
        const QPointF offset = QPointF{pos} - QRectF{rect()}.center();
        return offset.x() * offset.x() + offset.y() * offset.y() <= kRemoveSize * kRemoveSize / 4.0;
    }
};

// The add tile: an outlined rounded square with an add-a-photo icon, or a spinner while busy.
class AddTile : public QAbstractButton
{
public:
    explicit AddTile(QWidget* parent) : QAbstractButton{parent}, m_spinner{new ProgressSpinner(kSpinnerSize, 2, this)}
    {
        setFixedSize(ImageStrip::tileSize, ImageStrip::tileSize);
        m_spinner->setColor(kAddRed);
        // The tile has a fixed size, so the spinner is centred once: (72 - 22) / 2 = 25 pixels
        // from the left and top.
        m_spinner->move((ImageStrip::tileSize - kSpinnerSize) / 2, (ImageStrip::tileSize - kSpinnerSize) / 2);
    }

    void present(bool busy, bool hasAction)
    {
        m_busy = busy;
        // Kept apart from the enabled state, because paintEvent mutes the icon only when the
        // action is missing; a busy tile paints no icon.
        m_hasAction = hasAction;
        m_spinner->setVisible(busy);
        // Busy or without an action the tile cannot be used; its tooltip still shows.
        setEnabled(hasAction && !busy);
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const VmColors& colors = vm(this);
        QPainter painter{this};
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen{colors.outline, 1});
        painter.setBrush(Qt::NoBrush);
        // Inset by half the pen width, so the 1-pixel outline is not cut off at the widget's edge.
        // The radius shrinks by the same half, which keeps the outer curve at kTileRadius.
        painter.drawRoundedRect(QRectF{rect()}.adjusted(0.5, 0.5, -0.5, -0.5), kTileRadius - 0.5, kTileRadius - 0.5);
        if (m_busy)
            return;
        QRectF icon{0, 0, kAddIconSize, kAddIconSize};
        icon.moveCenter(QRectF{rect()}.center());
        Icons::paint(painter, IconName::addPhoto, icon, m_hasAction ? kAddRed : colors.textMuted);
    }

private:
    ProgressSpinner* m_spinner;
    bool m_busy{false};
    bool m_hasAction{false};
};

} // namespace

// `l10n` is held by pointer, so it must outlive the strip or its replacement through setL10n.
ImageStrip::ImageStrip(const AppL10n& l10n, Fields fields, QWidget* parent)
    : QWidget{parent}, m_l10n{&l10n}, m_fields{std::move(fields)}
{
    QSizePolicy policy{QSizePolicy::Preferred, QSizePolicy::Preferred};
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Created before rebuild runs, which uses m_addTile without testing it.
    auto* add = new AddTile(this);
    m_addTile = add;
    connect(m_addTile, &QAbstractButton::clicked, this, &ImageStrip::addClicked);
    rebuild();
}

void ImageStrip::setFields(Fields fields)
{
    m_fields = std::move(fields);
    rebuild();
}

void ImageStrip::setL10n(const AppL10n& l10n)
{
    m_l10n = &l10n;
    applyTexts();
}

void ImageStrip::rebuild()
{
    // m_photos and m_removeButtons run in parallel: entry i of both belongs to urls[i], so they
    // must grow and shrink together.
    const QStringList& urls = m_fields.urls;
    // Pictures past the new end go; deleteLater, since the list may shrink from inside a click.
    while (m_photos.size() > urls.size()) {
        m_photos.takeLast()->deleteLater();
        m_removeButtons.takeLast()->deleteLater();
    }
    for (qsizetype i = 0; i < urls.size(); ++i) {
        if (i < m_photos.size()) {
            // Widgets are matched by position, not by address. When A, B, C becomes B, C, the
            // third widget goes, the first is given B and the second C.
            m_photos[i]->setUrl(urls[i]);
            continue;
        }
        auto* photo = new NetImage(urls[i], tileSize, kTileRadius, std::nullopt, this);
        // A child added to a parent already on screen stays hidden until it is shown.
        photo->show();
        m_photos.append(photo);
        auto* remove = new RemoveButton(this);
        // Captures the button rather than its index; removeClicked reads the position from the
        // button's property at the time of the click.
        connect(remove, &QAbstractButton::clicked, this, [this, remove] { removeClicked(remove); });
        remove->show();
        m_removeButtons.append(remove);
    }
    for (qsizetype i = 0; i < m_photos.size(); ++i) {
        m_photos[i]->setObjectName(m_fields.keyPrefix + QLatin1Char('-') + QString::number(i));
        m_removeButtons[i]->setObjectName(m_fields.keyPrefix + QStringLiteral("-remove-") + QString::number(i));
        m_removeButtons[i]->setProperty("position", int(i));
        // Remove buttons lie over their neighbours' edges.
        m_removeButtons[i]->raise();
    }
    m_addTile->setObjectName(m_fields.keyPrefix + QStringLiteral("-add"));
    static_cast<AddTile*>(m_addTile)->present(m_fields.busy, bool(m_fields.onAdd));
    m_addTile->setVisible(showsAddTile());
    applyTexts();
    // The tile count may have changed the size hints. The tiles are also placed directly, since no
    // resize event comes when the size stays the same.
    updateGeometry();
    placeTiles();
}

void ImageStrip::applyTexts()
{
    const QString remove = m_l10n->text(image_strip_texts::removePhoto);
    for (QAbstractButton* button : std::as_const(m_removeButtons)) {
        button->setToolTip(remove);
        button->setAccessibleName(remove);
    }
    const QString add = m_l10n->text(image_strip_texts::addPhoto);
    m_addTile->setToolTip(add);
    m_addTile->setAccessibleName(add);
}

bool ImageStrip::showsAddTile() const
{
    return m_fields.urls.size() < m_fields.max;
}

int ImageStrip::tileCount() const
{
    return int(m_fields.urls.size()) + (showsAddTile() ? 1 : 0);
}

// At width 240, 234 is usable: tiles start at x 0, 80 and 160, the third ending at 232. A fourth
// would start at 240, so it wraps to x 0 and y 6 + 72 + 8 = 86.
QList<QRect> ImageStrip::tileRects(int width, int count) const
{
    // Room is kept above the first row and at the end of each row for the remove buttons.
    const int usable = width - overhang;
    QList<QRect> rects;
    int x = 0;
    int y = overhang;
    for (int i = 0; i < count; ++i) {
        // Testing x > 0 lets the first tile of a row stay even when the width is too narrow for
        // it; otherwise it would leave an empty row above.
        if (x > 0 && x + tileSize > usable) {
            x = 0;
            y += tileSize + gap;
        }
        rects.append(QRect{x, y, tileSize, tileSize});
        x += tileSize + gap;
    }
    return rects;
}

void ImageStrip::placeTiles()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QList<QRect> rects = tileRects(width(), tileCount());
    for (qsizetype i = 0; i < rects.size(); ++i) {
        QRect tile = rects[i];
        // Mirrored about the widget's full width: in a 240-pixel strip the tile at x 0 moves to
        // 240 - 0 - 72 = 168.
        if (rtl)
            tile.moveLeft(width() - tile.left() - tileSize);
        // tileCount adds at most one place after the pictures, so an index past m_photos is the
        // add tile. This relies on rebuild having matched m_photos to the addresses.
        if (i >= m_photos.size()) {
            m_addTile->move(tile.topLeft());
            continue;
        }
        m_photos[i]->move(tile.topLeft());
        // The top end corner, reaching `overhang` past the picture.
        const int left = rtl ? tile.left() - overhang : tile.left() + tileSize + overhang - kRemoveSize;
        // Left to right, a tile at x 0 puts its button at 0 + 72 + 6 - 26 = 52; it ends at 78, 6
        // past the picture.
        m_removeButtons[i]->move(left, tile.top() - overhang);
    }
}

QSize ImageStrip::sizeHint() const
{
    const int count = tileCount();
    // Asks for a single row: three tiles need 6 + 216 + 16 = 238, just the width at which
    // tileRects does not wrap them.
    return QSize{overhang + count * tileSize + qMax(0, count - 1) * gap, overhang + tileSize};
}

QSize ImageStrip::minimumSizeHint() const
{
    // The narrowest width puts one tile on each row, so the minimum height grows with the tile
    // count: three tiles need 238.
    return QSize{overhang + tileSize, heightForWidth(overhang + tileSize)};
}

int ImageStrip::heightForWidth(int width) const
{
    const QList<QRect> rects = tileRects(width, tileCount());
    // QRect::bottom() is the last row of pixels inside the tile, hence the 1: a single row gives
    // 77 + 1 = 78.
    return rects.isEmpty() ? overhang : rects.last().bottom() + 1;
}

void ImageStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTiles();
}

void ImageStrip::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A change of direction mirrors the tiles without changing the size, so resizeEvent would not
    // place them again.
    if (event->type() == QEvent::LayoutDirectionChange)
        placeTiles();
}

void ImageStrip::removeClicked(QAbstractButton* button)
{
    // A copy: the action may give the strip new fields, and with them a new action.
    const std::function<void(int)> action = m_fields.onRemove;
    if (action)
        action(button->property("position").toInt());
}

void ImageStrip::addClicked()
{
    if (m_fields.busy)
        return;
    // Copied as in removeClicked: setFields called from inside the action would otherwise destroy
    // the function while it runs.
    const std::function<void()> action = m_fields.onAdd;
    if (action)
        action();
}

} // namespace velmora
