/*
 * Builds and paints the card of one kitchen order. The constructor stores the ticket and calls
 * build, which stacks the top row, the origin, the lines, the notes and the buttons, and ends with
 * updateWait for the first colour and minutes. Taps and clicks start a controller action on a copy
 * of the ticket and pass the resulting task to the guard; the card does not change its own state
 * in answer. Later, updateWait and takeWaitOf refresh the wait chip and the stripe, while
 * paintEvent draws the frame from the stored colour and rush flag.
 */
#include "velmora_restaurant/kitchen/ui/ticket_card.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/kitchen/l10n/kitchen_strings.h"
#include "velmora_restaurant/kitchen/state/kitchen_controller.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace velmora {

namespace {

constexpr int kStripe = 6;
constexpr qreal kRadius = 12;
const QString kSeparator = QStringLiteral("  ·  ");

// Makes the object names that set one card's widgets apart: "ticket-" with 42 gives "ticket-42".
QString key(const char* prefix, qint64 value)
{
    return QString::fromLatin1(prefix) + QString::number(value);
}

// The colour is taken by value, so the caller's own keeps its alpha.
QColor ticketCardFaded(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// A text on a rounded fill, or inside a rounded outline, painted by itself: style sheets on every
// pill of sixty cards would cost the display its first frame.
class Pill : public QLabel
{
public:
    // Plain text keeps markup characters in a note as they were typed. The padding is set as
    // contents margins, so it counts in the label's size hint.
    Pill(const QString& text, QMargins padding, qreal radius, QWidget* parent) : QLabel(text, parent), m_radius(radius)
    {
        setTextFormat(Qt::PlainText);
        setContentsMargins(padding);
    }
    // Fill and outline exclude each other: each setter clears the other's colour, because
    // paintEvent looks at the outline first and would ignore a fill set beside it.
    void setFill(const QColor& fill, const QColor& textColor)
    {
        m_fill = fill;
        m_outline = QColor();
        WidgetStyle::setTextColor(this, textColor);
        update();
    }
    void setOutline(const QColor& outline, const QColor& textColor)
    {
        m_outline = outline;
        m_fill = QColor();
        WidgetStyle::setTextColor(this, textColor);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner block ends this painter before QLabel paints the text, since a widget can
            // have one active painter at a time. The shape goes first so that the text lies on top
            // of it.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            // The inset is half of the 1.5 pen width. A pen is centred on its path, so the outer
            // half of the outline would otherwise be cut off at the widget's edge.
            const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
            if (m_outline.isValid()) {
                painter.setPen(QPen(m_outline, 1.5));
                painter.setBrush(Qt::NoBrush);
            } else {
                painter.setPen(Qt::NoPen);
                painter.setBrush(m_fill);
            }
            painter.drawRoundedRect(box, m_radius, m_radius);
        }
        QLabel::paintEvent(event);
    }

private:
    qreal m_radius;
    QColor m_fill;
    QColor m_outline;
};

// A small pill of white text on a colour (dark text where white would not read).
QLabel* pill(const QString& text, const QColor& background, const QString& language, QWidget* parent)
{
    auto* label = new Pill(text, QMargins(8, 2, 8, 2), 8, parent);
    label->setFont(WidgetStyle::font(language, VmTextRole::labelSmall, QFont::Bold));
    label->setFill(background, VmColors::readableOn(background));
    return label;
}

// A row that runs its action when tapped (a line of the ticket).
class TapRow : public QWidget
{
public:
    // An empty function is allowed: the row then keeps the normal cursor and ignores taps, which
    // is how lineRow makes a line that can only be read.
    TapRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release has to land inside the row, so a press dragged off the line before letting
        // go runs nothing.
        if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// An empty circle: a line still waiting.
class WaitingDot : public QWidget
{
public:
    // The size matches the 22 pixel icons of started and finished lines, so the text beside it
    // begins at the same place in each state.
    WaitingDot(const QColor& color, QWidget* parent) : QWidget(parent), m_color(color) { setFixedSize(22, 22); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_color, 2));
        // With the pen of 2, the circle covers 2 to 20 on both axes, centred in the 22 pixel
        // square.
        painter.drawEllipse(QRectF(3, 3, 16, 16));
    }

private:
    QColor m_color;
};

// The rush mark: a filled yellow star on a rushed order, an outlined muted one otherwise.
class RushButton : public QAbstractButton
{
public:
    RushButton(bool rushed, const QColor& color, QWidget* parent)
        : QAbstractButton(parent), m_rushed(rushed), m_color(color)
    {
        // The star reaches 11 pixels from its centre; the rest of the 44 pixel square is there to
        // be tapped.
        setFixedSize(44, 44);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPolygonF star;
        // The star reaches 11 up but its lower tips about 8.9 down, so moving the centre down by 1
        // makes it look centred.
        const QPointF centre(width() / 2.0, height() / 2.0 + 1);
        // Ten corners, 36 degrees apart, alternate between the outer radius 11 and the inner 4.6,
        // starting straight up. Corner 0 lies at (0, -11) from the centre and corner 1 at about
        // (2.7, -3.7).
        for (int i = 0; i < 10; ++i) {
            const double radius = i % 2 == 0 ? 11 : 4.6;
            const double angle = -M_PI / 2 + i * M_PI / 5;
            star << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        }
        if (m_rushed) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_color);
        } else {
            painter.setPen(QPen(m_color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
        }
        painter.drawPolygon(star);
    }

private:
    bool m_rushed;
    QColor m_color;
};

} // namespace

// The strings serve during construction and are not stored. The card keeps their language code,
// from which updateWait makes them again when the minutes change.
TicketCard::TicketCard(KitchenTicket ticket, KitchenController& controller, const KitchenStrings& strings, Guard guard,
                       bool canAct, QWidget* parent)
    : QWidget(parent), m_ticket(std::move(ticket)), m_controller(controller), m_guard(std::move(guard)),
      m_canAct(canAct), m_language(strings.languageCode())
{
    setObjectName(key("ticket-", m_ticket.number));
    build(strings);
}

// The ok case leaves the switch and shares the success colour with any value outside the three
// cases.
QColor TicketCard::urgencyColor(const QWidget* widget, Urgency urgency)
{
    const VmColors& colors = vm(widget);
    switch (urgency) {
    case Urgency::late:
        return colors.error;
    case Urgency::warn:
        return colors.warning;
    case Urgency::ok:
        break;
    }
    return colors.success;
}

// Creates nothing until at least one text remains, so a null result leaves the parent without an
// extra child. Callers must test for null before adding the label to a layout.
QLabel* TicketCard::detailsLabel(const std::optional<LocalizedText>& size, const QList<LocalizedText>& options,
                                 const QString& language, const QString& key, QWidget* parent)
{
    QStringList parts;
    if (size)
        parts << size->pick(language);
    for (const LocalizedText& option : options)
        parts << option.pick(language);
    // Empty names are dropped before joining, so no separator stands alone: "Large", "" and "No
    // onion" give "Large · No onion".
    parts.removeAll(QString());
    if (parts.isEmpty())
        return nullptr;
    auto* label = new QLabel(parts.join(QStringLiteral(" · ")), parent);
    label->setObjectName(key);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    alignToStart(label, language);
    WidgetStyle::setTextStyle(label, vm(parent).textMuted, language, VmTextRole::bodySmall);
    return label;
}

QString TicketCard::waitText(const KitchenStrings& strings, qint64 waitSeconds)
{
    // The division rounds down: 59 seconds show as 0 minutes and 125 as 2.
    return ltrIsolate(QString::number(waitSeconds / 60)) + u' ' + strings(u"min_unit");
}

void TicketCard::build(const KitchenStrings& strings)
{
    const VmColors& colors = vm(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kStripe + 12, 12, 12, 12);
    column->setSpacing(6);
    column->addWidget(topRow(strings));

    auto* origin = new QLabel(originLine(strings), this);
    origin->setObjectName(key("ticket-origin-", m_ticket.number));
    origin->setWordWrap(true);
    alignToStart(origin, m_language);
    origin->setTextFormat(Qt::PlainText);
    WidgetStyle::setTextStyle(origin, colors.textMuted, m_language, VmTextRole::bodySmall, true);
    WidgetStyle::keepAccentsInside(origin);
    column->addWidget(origin);

    // A driver's name wins over the delivery mode. Without one, or with an empty one, mode OWN
    // shows the restaurant's own driver and any other mode shows the search.
    if (m_ticket.type == u"DELIVERY") {
        QString driver;
        if (m_ticket.driverName && !m_ticket.driverName->isEmpty())
            driver = strings(u"driver_label", {{QStringLiteral("n"), *m_ticket.driverName}});
        else
            driver = strings(m_ticket.deliveryMode == u"OWN" ? u"own_driver" : u"driver_searching");
        auto* driverLine = new QLabel(driver, this);
        driverLine->setObjectName(key("ticket-driver-", m_ticket.number));
        driverLine->setTextFormat(Qt::PlainText);
        WidgetStyle::setTextStyle(driverLine, colors.textMuted, m_language, VmTextRole::bodySmall);
        column->addWidget(driverLine);
    }

    for (const KitchenLine& line : std::as_const(m_ticket.lines))
        column->addWidget(lineRow(line, strings));

    // A note of spaces alone gets no pill. The trimmed text serves for this test, and the note
    // itself is shown untrimmed.
    if (m_ticket.note && !m_ticket.note->trimmed().isEmpty()) {
        auto* note = new Pill(*m_ticket.note, QMargins(8, 6, 8, 6), 8, this);
        note->setObjectName(key("ticket-note-", m_ticket.number));
        note->setWordWrap(true);
        alignToStart(note, m_language);
        note->setFont(WidgetStyle::font(m_language, VmTextRole::bodyMedium, QFont::Bold));
        note->setOutline(colors.accent, colors.text);
        column->addWidget(note);
    }
    if (m_canAct) {
        // The buttons row is null for a done order that cannot be recalled, and the column then
        // ends with the lines or the note.
        if (QWidget* row = buttons(strings))
            column->addWidget(row);
    }
    // This comes after topRow, which makes the wait chip. The stripe starts as an invalid colour
    // and the shown minutes as -1, so this first call sets both, even for a wait of 0 minutes.
    updateWait();
}

QWidget* TicketCard::topRow(const KitchenStrings& strings)
{
    const VmColors& colors = vm(this);
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The isolate keeps the sign and the digits in the order "#42" inside right-to-left text.
    auto* number = new QLabel(ltrIsolate(u'#' + QString::number(m_ticket.number)), row);
    number->setObjectName(key("ticket-no-", m_ticket.number));
    WidgetStyle::setTextStyle(number, colors.text, m_language, VmTextRole::titleLarge, true);
    layout->addWidget(number);
    const bool online = m_ticket.channel == u"ONLINE";
    layout->addWidget(pill(strings(online ? u"badge_online" : u"badge_instore"), online ? colors.accent : colors.navy2,
                           m_language, row),
                      0, Qt::AlignVCenter);
    if (m_ticket.hasAdditions())
        layout->addWidget(pill(strings(u"addition"), colors.warning, m_language, row), 0, Qt::AlignVCenter);
    layout->addStretch(1);
    // A done order has neither a wait chip nor a rush button. The chip's pointer then stays null,
    // which updateWait checks before each use.
    if (m_ticket.column != KitchenColumn::done) {
        m_wait = new Pill(QString(), QMargins(10, 3, 10, 3), 10, row);
        m_wait->setObjectName(key("ticket-wait-", m_ticket.number));
        m_wait->setFont(WidgetStyle::font(m_language, VmTextRole::labelLarge, QFont::Bold));
        layout->addWidget(m_wait, 0, Qt::AlignVCenter);
        if (m_canAct) {
            auto* rush = new RushButton(m_ticket.rush, m_ticket.rush ? colors.brand : colors.textMuted, row);
            rush->setObjectName(key("ticket-rush-", m_ticket.number));
            rush->setToolTip(strings(u"rush"));
            KitchenController* controller = &m_controller;
            // The handler holds copies of the guard and the ticket and a pointer to the
            // controller, so it reads no member of the card when it runs. The copy dates from the
            // build: takeWaitOf moves on the card's own ticket but not this one.
            const KitchenTicket ticket = m_ticket;
            connect(rush, &QAbstractButton::clicked, this,
                    [guard = m_guard, controller, ticket] { guard(controller->toggleRush(ticket)); });
            layout->addWidget(rush, 0, Qt::AlignVCenter);
        }
    }
    return row;
}

// Joins up to three parts in a fixed order: the place or type, the people, and the scheduled time.
// The people form one part with a narrower separator inside it, so customer A and guest B read "A
// · B" between the wider gaps.
QString TicketCard::originLine(const KitchenStrings& strings) const
{
    QStringList parts;
    const QString table = m_ticket.tableLabel.value_or(QString());
    // At a table, an order from the customer wins over a staff name, and without either the table
    // stands alone. Types other than TABLE and DELIVERY read as pickup.
    if (m_ticket.type == u"TABLE") {
        if (m_ticket.fromCustomer)
            parts << strings(u"origin_customer", {{QStringLiteral("t"), table}});
        else if (m_ticket.staffName && !m_ticket.staffName->isEmpty())
            parts << strings(u"origin_staff",
                             {{QStringLiteral("t"), table}, {QStringLiteral("n"), *m_ticket.staffName}});
        else
            parts << strings(u"table_n", {{QStringLiteral("t"), table}});
    } else {
        parts << strings(m_ticket.type == u"DELIVERY" ? u"type_delivery" : u"type_pickup");
    }
    QStringList people;
    // The customer's name shows for online orders; a guest's name shows for every channel.
    if (m_ticket.channel == u"ONLINE" && m_ticket.customerName && !m_ticket.customerName->isEmpty())
        people << *m_ticket.customerName;
    if (m_ticket.guestName && !m_ticket.guestName->isEmpty())
        people << *m_ticket.guestName;
    if (!people.isEmpty())
        parts << people.join(QStringLiteral(" · "));
    if (m_ticket.scheduledFor) {
        parts << strings(u"scheduled_at",
                         {{QStringLiteral("t"), ltrIsolate(m_ticket.scheduledFor->toString(QStringLiteral("HH:mm")))}});
    }
    return parts.join(kSeparator);
}

QWidget* TicketCard::lineRow(const KitchenLine& line, const KitchenStrings& strings)
{
    const VmColors& colors = vm(this);
    std::function<void()> onTap;
    // Without the right to act, or once the order is done, the function stays empty and TapRow
    // turns inert.
    if (m_canAct && m_ticket.column != KitchenColumn::done) {
        KitchenController* controller = &m_controller;
        const KitchenTicket ticket = m_ticket;
        onTap = [guard = m_guard, controller, ticket, line] { guard(controller->cycleLine(ticket, line)); };
    }
    auto* row = new TapRow(onTap, this);
    row->setObjectName(key("kline-", line.id));
    row->setMinimumHeight(44);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(10);

    // DONE and PREPARING have icons; any other status falls through to the empty circle and shows
    // as waiting.
    const bool done = line.status == u"DONE";
    if (done || line.status == u"PREPARING") {
        auto* icon = new QLabel(row);
        icon->setFixedSize(22, 22);
        // The device pixel ratio is passed along so that the icon can be drawn for the screen's
        // real resolution.
        icon->setPixmap(Icons::pixmap(done ? IconName::checkCircleFilled : IconName::hourglass,
                                      done ? colors.success : colors.warning, 22, devicePixelRatioF()));
        layout->addWidget(icon, 0, Qt::AlignTop);
    } else {
        layout->addWidget(new WaitingDot(colors.textMuted, row), 0, Qt::AlignTop);
    }

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The count stays "2×" and a Latin name keeps its own order inside an Arabic line.
    BidiText* name = WidgetStyle::bidiText(
        row, ltrIsolate(QString::number(line.quantity) + u'×') + u' ' + isolate(line.names.inOrArabic(m_language)),
        done ? colors.textMuted : colors.text, m_language, VmTextRole::bodyLarge, true, key("kline-name-", line.id));
    if (done) {
        // The strike-out goes on a copy of the font that bidiText has already set, so the size and
        // weight stay. Styling the name again after this point could undo it.
        QFont struck = name->font();
        struck.setStrikeOut(true);
        name->setFont(struck);
    }
    texts->addWidget(name);
    if (QLabel* options =
            detailsLabel(line.sizeName, line.optionNames, m_language, key("kline-details-", line.id), row))
        texts->addWidget(options);
    if (line.note && !line.note->trimmed().isEmpty()) {
        auto* note = new QLabel(QStringLiteral("« ") + *line.note + QStringLiteral(" »"), row);
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
        alignToStart(note, m_language);
        WidgetStyle::setTextStyle(note, colors.accentText, m_language, VmTextRole::bodySmall, true);
        texts->addWidget(note);
    }
    // The texts take all the spare width, which pushes the addition pill to the end of the line.
    layout->addLayout(texts, 1);
    if (line.isAddition)
        layout->addWidget(pill(strings(u"addition"), colors.warning, m_language, row), 0, Qt::AlignTop);
    return row;
}

// Offers the steps that fit the ticket's column and returns null when there are none. Each handler
// captures the ticket by value, as it was when the card was built.
QWidget* TicketCard::buttons(const KitchenStrings& strings)
{
    KitchenController* controller = &m_controller;
    const KitchenTicket ticket = m_ticket;
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(8);
    const QByteArray number = QByteArray::number(m_ticket.number);
    const auto button = [&](const char* prefix, const char* kind, QStringView text) {
        // The name is held in a variable because the pointer taken from it must stay valid while
        // the button is made.
        const QByteArray name = QByteArray(prefix) + number;
        QPushButton* made = WidgetStyle::button(name.constData(), kind, row);
        WidgetStyle::setText(made, strings(text));
        layout->addWidget(made, 1);
        return made;
    };
    switch (m_ticket.column) {
    // A fresh order gets both buttons: it adds start and falls through to done_all, so it can be
    // finished without being started. A preparing order gets done_all alone.
    case KitchenColumn::fresh:
        connect(button("ticket-start-", "regularOutlined", u"start"), &QPushButton::clicked, this,
                [guard = m_guard, controller, ticket] { guard(controller->startOrder(ticket)); });
        [[fallthrough]];
    case KitchenColumn::preparing:
        connect(button("ticket-done-", "regularSuccess", u"done_all"), &QPushButton::clicked, this,
                [guard = m_guard, controller, ticket] { guard(controller->doneOrder(ticket)); });
        break;
    case KitchenColumn::done:
        if (!m_ticket.canRecall) {
            // The row is already a child of the card, so it is deleted here; returning null alone
            // would leave an empty widget on the card.
            delete row;
            return nullptr;
        }
        connect(button("ticket-recall-", "regularOutlined", u"recall"), &QPushButton::clicked, this,
                [guard = m_guard, controller, ticket] { guard(controller->recall(ticket)); });
        break;
    }
    return row;
}

// Can be called as often as wanted: the colour and the text are each written when they differ from
// what is shown, so calls within the same minute and urgency leave the chip and the stripe
// untouched.
void TicketCard::updateWait()
{
    const Urgency urgency = m_controller.urgencyOf(m_ticket);
    const QColor colour = urgencyColor(this, urgency);
    if (colour != m_stripe) {
        m_stripe = colour;
        // The header knows the chip as a plain label. The cast holds because topRow makes it as a
        // Pill, and it must stay one. The chip takes the urgency colour at 14 percent behind text
        // in the full colour.
        if (m_wait)
            static_cast<Pill*>(m_wait)->setFill(ticketCardFaded(colour, 0.14), colour);
        update();
    }
    if (m_wait) {
        const qint64 minutes = m_controller.waitOf(m_ticket) / 60;
        if (minutes != m_shownMinutes) {
            m_shownMinutes = minutes;
            // The minutes go back to seconds because waitText divides again: 5 becomes 300 and
            // shows as 5.
            m_wait->setText(waitText(KitchenStrings(m_language), minutes * 60));
            // A chip of a fixed size repaints its new minutes without laying the column out
            // again; only a text that needs another size (one more digit) resizes it.
            const QSize fits = m_wait->sizeHint();
            if (m_wait->minimumSize() != fits || m_wait->maximumSize() != fits)
                m_wait->setFixedSize(fits);
        }
    }
}

// Copies the two wait fields and nothing else, so the ticket passed in must match in the rest.
// TicketList::setTickets checks this before it calls.
void TicketCard::takeWaitOf(const KitchenTicket& ticket)
{
    m_ticket.waitSeconds = ticket.waitSeconds;
    m_ticket.urgency = ticket.urgency;
    updateWait();
}

void TicketCard::paintEvent(QPaintEvent*)
{
    const VmColors& colors = vm(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = m_ticket.rush ? 2.5 : 1;
    // The frame is drawn on this path with half of its pen on either side, so the inset of half a
    // border keeps it whole: 1.25 for a rushed order, 0.5 otherwise.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(shape, colors.surface);
    // The urgency stripe along the start edge, inside the rounded shape.
    painter.save();
    painter.setClipPath(shape);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // On a card 300 wide with a border of 1, the box runs from 0.5 to 299.5, so a right-to-left
    // stripe starts at 293.5.
    painter.fillRect(QRectF(rtl ? box.right() - kStripe : box.left(), box.top(), kStripe, box.height()), m_stripe);
    // The clip is lifted before the frame is drawn, as it would cut off the outer half of the pen.
    // Drawn last, the frame also covers the stripe's outer edge.
    painter.restore();
    painter.setPen(QPen(m_ticket.rush ? colors.brand : colors.outlineVariant, border));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

} // namespace velmora
