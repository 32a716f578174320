/*
 * Shows one table as a card and reports taps and key presses with the table's id. Data comes in
 * through setTable(), which stores the table, refreshes the labels and the accessible name, and
 * asks for a repaint when the table or the selection changed. paintEvent() draws the fill and the
 * outline from that stored table, and both take their colours from lookOf(). The state and detail
 * texts go through OneLine, which fits them again when its width changes.
 */
#include "velmora_restaurant/tables/ui/table_card.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/l10n/tables_texts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace velmora {

namespace {

struct StateLook
{
    QColor background;
    QColor border;
    QColor label;
};

// stateText() tests in the same order, so the colours and the word on the card agree; change both
// together. An empty table leaves the switch and takes the look at the end.
StateLook lookOf(const DineTable& table, const VmColors& colors)
{
    // As on the live table board: an order waiting for the restaurant says so before the status.
    if (table.awaitingAcceptance())
        return {colors.surface, colors.warning, colors.warning};
    switch (table.status) {
    case TableStatus::occupied:
        return {colors.brandSoft, colors.text, colors.text};
    case TableStatus::billRequested:
        return {colors.surface, colors.error, colors.error};
    case TableStatus::reserved:
        return {colors.surfaceHigh, colors.outline, colors.textMuted};
    case TableStatus::empty:
        break;
    }
    return {colors.surface, colors.success, colors.success};
}

QString seatsText(int seats, const QString& language)
{
    return tables_texts::seats.fill(language, seats);
}

// A label of one line that shrinks its font to fit, down to two thirds of its size, and only then
// ends the text with an ellipsis.
class OneLine final : public QLabel
{
public:
    // The ignored width hint keeps a long text from widening the card: the layout gives the label
    // the room that is left, and fit() adapts to it.
    explicit OneLine(QWidget* parent) : QLabel(parent) { setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); }
    void setFullText(const QString& text, const QFont& font)
    {
        if (text == m_full && font == m_font)
            return;
        m_full = text;
        m_font = font;
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    // Starts from the requested m_font and not from the shrunk font now set, so the text grows
    // back when the label widens. A text of 18 pixels is tried at 18, 17.5 (rounded to 18), 17 and
    // so on down to 12. If even that is too wide, the last size tried stays and the ellipsis takes
    // over.
    void fit()
    {
        const int room = qMax(0, width());
        QFont font = m_font;
        // A font sized in points reports a pixel size of -1. 12 points then count as 16 pixels,
        // the ratio at 96 dots per inch.
        const qreal full = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4 / 3;
        for (qreal size = full; size >= full * 2 / 3; size -= 0.5) {
            font.setPixelSize(qRound(size));
            if (QFontMetrics(font).horizontalAdvance(m_full) <= room)
                break;
        }
        // A new font or text can make the layout resize the label, which calls fit() again;
        // setting them only on a difference lets that settle.
        if (this->font() != font)
            setFont(font);
        const QString shown = QFontMetrics(font).elidedText(m_full, Qt::ElideRight, room);
        setProperty("elided", shown != m_full);
        if (shown != text())
            setText(shown);
    }
    QString m_full;
    QFont m_font;
};

} // namespace

TableCard::TableCard(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    auto* top = new QHBoxLayout;
    m_label = new QLabel(this);
    // m_state and m_detail must stay OneLine objects: they are held as QLabel pointers, and
    // setTable() casts them back without a check.
    m_state = new OneLine(this);
    m_state->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    top->addWidget(m_label);
    top->addWidget(m_state, 1);
    auto* bottom = new QHBoxLayout;
    m_detail = new OneLine(this);
    m_bell = new QLabel(this);
    m_bell->setFixedSize(18, 18);
    bottom->addWidget(m_detail, 1);
    bottom->addWidget(m_bell);
    column->addLayout(top);
    column->addStretch(1);
    column->addLayout(bottom);
    // Assistive technology reads the card as one element.
    for (QLabel* part : {m_label, m_state, m_detail, m_bell})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString TableCard::stateText(const DineTable& table, const QString& language)
{
    if (table.awaitingAcceptance())
        return TableBoardStrings(language)(u"tb_new");
    switch (table.status) {
    case TableStatus::occupied:
        return tables_texts::occupied.pick(language);
    case TableStatus::billRequested:
        return tables_texts::bill.pick(language);
    case TableStatus::reserved:
        return tables_texts::reserved.pick(language);
    case TableStatus::empty:
        break;
    }
    return tables_texts::free.pick(language);
}

// Goes by the status alone, so an order awaiting acceptance does not change this text. Guests'
// minutes follow the total when they are known. A reservation shows its time and party, whichever
// is there, and an empty text when neither is.
QString TableCard::detailText(const DineTable& table, const QString& language)
{
    const QString dot = QStringLiteral(" · ");
    switch (table.status) {
    case TableStatus::empty:
        return seatsText(table.seats, language);
    case TableStatus::occupied:
    case TableStatus::billRequested: {
        QString text = money(language, table.sessionTotalMinor);
        if (table.sessionMinutes)
            text +=
                dot + tables_texts::minutes.fill(language, {{"m", ltrIsolate(QString::number(*table.sessionMinutes))}});
        return text;
    }
    case TableStatus::reserved: {
        QStringList parts;
        if (table.reservedAt)
            parts << clock(table.reservedAt);
        if (table.reservedParty)
            parts << seatsText(*table.reservedParty, language);
        return parts.join(dot);
    }
    }
    return {};
}

void TableCard::setTable(const DineTable& table, bool selected, const QString& language)
{
    const VmColors& colors = vm(this);
    const StateLook look = lookOf(table, colors);
    // Compared before m_table and m_selected are overwritten; afterwards there would be no
    // difference left to see.
    const bool repaint = !(table == m_table) || selected != m_selected;
    m_table = table;
    m_selected = selected;
    setObjectName(QStringLiteral("table-") + table.label);
    m_state->setObjectName(QStringLiteral("table-state-") + table.label);
    const QString state = stateText(table, language);
    WidgetStyle::setText(m_label, table.label);
    m_label->setFont(WidgetStyle::sizedFont(language, 26, 800));
    WidgetStyle::setTextColor(m_label, colors.text);
    static_cast<OneLine*>(m_state)->setFullText(state, WidgetStyle::font(language, VmTextRole::labelSmall, 800));
    WidgetStyle::setTextColor(m_state, look.label);
    static_cast<OneLine*>(m_detail)->setFullText(detailText(table, language),
                                                 WidgetStyle::font(language, VmTextRole::bodySmall));
    WidgetStyle::setTextColor(m_detail, colors.textMuted);
    m_bell->setVisible(table.waiterRequested);
    if (table.waiterRequested) {
        m_bell->setObjectName(QStringLiteral("waiter-") + table.label);
        m_bell->setPixmap(Icons::pixmap(IconName::bell, colors.error, 18, devicePixelRatioF()));
        m_bell->setAccessibleName(tables_texts::waiter.pick(language));
    }
    QString accessible = tables_texts::cardLabel.fill(language, {{"label", table.label}, {"state", state}});
    if (table.waiterRequested)
        accessible += QStringLiteral(" — ") + tables_texts::waiter.pick(language);
    setAccessibleName(accessible);
    if (repaint)
        update();
}

void TableCard::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    const StateLook look = lookOf(m_table, colors);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the outline moves inwards by half the stroke: 1 pixel for a
    // width of 2, 1.5 for the selected card's 3. Otherwise the outer half would fall outside the
    // widget and be cut off.
    const qreal stroke = borderWidth();
    const QRectF outline = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    QPainterPath shape;
    shape.addRoundedRect(outline, radius, radius);
    painter.fillPath(shape, look.background);
    QPen pen(look.border, stroke);
    // A stroke of 2 gives a pattern of 4 and 3 pen widths, and a stroke of 3 gives about 2.67 and
    // 2, so dashes stay 8 pixels and gaps 6 in both.
    if (m_table.status == TableStatus::reserved) {
        // Qt counts dashes in pen widths; every contour starts again with a dash.
        pen.setDashPattern({dash / stroke, gap / stroke});
        // Qt's default square cap would lengthen a dash by half a stroke at both ends, leaving 4
        // of the 6 pixels of gap at a stroke of 2.
        pen.setCapStyle(Qt::FlatCap);
    }
    painter.setPen(pen);
    painter.drawPath(shape);
}

void TableCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The labels let the mouse through, so the card gets presses made on them. Qt sends the
    // release to the widget that was pressed, so letting go outside the card cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped(m_table.id);
    QWidget::mouseReleaseEvent(event);
}

void TableCard::keyPressEvent(QKeyEvent* event)
{
    // Return and the keypad's Enter are separate keys in Qt. The handled keys skip the base class,
    // which would pass the event on to the parent.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit tapped(m_table.id);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace velmora
