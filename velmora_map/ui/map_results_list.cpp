/*
 * Shows found places as a column of clickable rows inside a scroll area. Each call to setResults
 * drops the old rows, builds one button per place and fits the height to them up to a limit. A
 * row's click is turned into the chosen signal with the row's position, so the receiver must still
 * hold the same list in the same order.
 */
#include "velmora_map/ui/map_results_list.h"

#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_map/ui/map_clamped_label.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace velmora {

namespace {

// One found place; the whole row is the button.
class ResultRow : public QAbstractButton
{
public:
    // The labels placed in the row show its icon and text; the button's own text is not painted by
    // paintEvent.
    ResultRow(const GeoPlace& place, const MapPickerColors& colors, QWidget* parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        WidgetStyle::setText(this, place.text);
        setAccessibleName(place.text);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 6, 10, 6);
        row->setSpacing(10);
        auto* icon = new QLabel;
        icon->setPixmap(Icons::pixmap(IconName::mapPin, colors.accent, 22, devicePixelRatioF()));
        // Without this on both labels, presses could land on a label instead of the button that
        // fills the row.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        auto* text = new MapClampedLabel(2);
        text->setText(place.text);
        text->setVerticallyCentered(true);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text, 1, Qt::AlignVCenter);
        m_hover = colors.panel;
    }

protected:
    // QAbstractButton leaves painting to its subclasses. Only the highlight is drawn here, for the
    // mouse or for keyboard focus; otherwise the background shows through.
    void paintEvent(QPaintEvent*) override
    {
        if (!underMouse() && !hasFocus())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_hover);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    }
    // The highlight depends on underMouse(), so entering and leaving must each ask for a repaint.
    void enterEvent(QEnterEvent* event) override
    {
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    QColor m_hover;
};

} // namespace

// m_rows is built on m_content, so m_content has to stay declared before it in the class. The
// content widget has no parent until setWidget takes it over.
MapResultsList::MapResultsList(const MapPickerColors& colors, QWidget* parent)
    : QScrollArea(parent), m_colors{colors}, m_content{new QWidget}, m_rows{new QVBoxLayout(m_content)}
{
    setObjectName(QStringLiteral("map-results"));
    fitToWidth(this);
    setMaximumHeight(maxHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_content->setAutoFillBackground(false);
    setWidget(m_content);
    viewport()->setAutoFillBackground(false);
}

// Replaces all rows, and may be called from within a row's own click. Old rows are therefore
// hidden now and deleted later, and lose their names so that a lookup by name finds the new ones.
void MapResultsList::setResults(const QList<GeoPlace>& results)
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            // The row may be the one whose click is being handled right now.
            row->setObjectName(QString());
            row->hide();
            row->deleteLater();
        }
        // takeAt hands the item to the caller. The trailing stretch is an item without a widget,
        // so it is freed here too.
        delete item;
    }
    for (int i = 0; i < results.size(); ++i) {
        auto* row = new ResultRow(results.at(i), m_colors, m_content);
        row->setObjectName(QStringLiteral("map-result-%1").arg(i));
        // The index is captured by value, so each row keeps its own number after the loop has
        // moved on.
        connect(row, &QAbstractButton::clicked, this, [this, i] { Q_EMIT chosen(i); });
        m_rows->addWidget(row);
    }
    m_rows->addStretch(1);
    // As tall as the rows, up to the limit; then it scrolls.
    m_content->adjustSize();
    // Rows totalling 136 px give a list of 136 px; rows totalling 272 px give 180 px and a scroll
    // bar's worth of hidden rows.
    setFixedHeight(std::min(maxHeight, m_content->sizeHint().height()));
}

} // namespace velmora
