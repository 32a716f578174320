/*
 * Lays out the counter's cart and keeps it in step with the controller. The constructor builds the
 * widgets once; rebuild() then reads the cart and the active tab and sets the texts, states and
 * visibility. Taps and typing go straight to the controller, except discount, hold, send and pay,
 * which leave as signals for the owner to act on. Line rows are pooled: they are added when the
 * cart grows and hidden when it shrinks, and one spare is made ahead. After a rebuild the changed
 * row is scrolled into view once the layout has settled.
 */
#include "velmora_restaurant/counter/ui/pos_cart_panel.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/top_snack.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/l10n/order_title.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/ui/pos_cart_line_row.h"
#include "velmora_restaurant/counter/ui/pos_scroll_bar.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {

// These values are both sent to setType() and compared with the cart's type in rebuild(), so the
// two uses must keep the same spelling.
const QString kPosCartPanelTable = QStringLiteral("TABLE");
const QString kPickup = QStringLiteral("PICKUP");

QFrame* divider(QWidget* parent)
{
    auto* line = new VmDivider(parent);
    return line;
}

QLineEdit* field(const char* key, int maxLength, QWidget* parent)
{
    auto* edit = new VmCompactLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(key));
    edit->setMaxLength(maxLength);
    edit->setMinimumHeight(44);
    // As high as its text needs: the lines give way first.
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return edit;
}

// The field shows the cart's value unless the two agree once the field is trimmed.
void follow(QLineEdit* edit, const QString& value)
{
    // With "A4 " in the field and "A4" in the cart nothing is written, so a space typed before the
    // next word survives and the cursor stays put. Writing each time would remove that space while
    // the user is still typing.
    if (edit->text().trimmed() != value)
        edit->setText(value);
}

} // namespace

// Makes everything without texts: labels, hints and visibility come from rebuild(), which has to
// run before the panel shows anything meaningful.
PosCartPanel::PosCartPanel(PosController& controller, QWidget* parent) : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("pos-cart"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);

    // Header.
    m_header = new QBoxLayout(QBoxLayout::LeftToRight);
    m_header->setSpacing(8);
    auto* titleRow = new QHBoxLayout;
    m_title = WidgetStyle::label(this, "pos-cart-title");
    titleRow->addWidget(m_title, 1);
    m_cancelTab = WidgetStyle::button("pos-cancel-tab", "text", this);
    titleRow->addWidget(m_cancelTab);
    m_header->addLayout(titleRow, 1);
    column->addLayout(m_header);
    connect(m_cancelTab, &QPushButton::clicked, this, [this] { m_controller.closeTab(); });

    m_typeRow = new QWidget(this);
    auto* types = new QHBoxLayout(m_typeRow);
    types->setContentsMargins(0, 0, 0, 0);
    types->setSpacing(8);
    m_typeTable = WidgetStyle::button("pos-type-table", "chip", m_typeRow);
    m_typePickup = WidgetStyle::button("pos-type-pickup", "chip", m_typeRow);
    for (QPushButton* chip : {m_typeTable, m_typePickup}) {
        chip->setCheckable(true);
        types->addWidget(chip);
    }
    types->addStretch(1);
    m_header->addWidget(m_typeRow);
    connect(m_typeTable, &QPushButton::clicked, this, [this] { m_controller.setType(kPosCartPanelTable); });
    connect(m_typePickup, &QPushButton::clicked, this, [this] { m_controller.setType(kPickup); });
    m_table = field("pos-table", 20, this);
    m_guest = field("pos-guest", 60, this);
    column->addWidget(m_table);
    column->addWidget(m_guest);
    // textEdited fires for typing only, not for setText(), so the values that rebuild() writes
    // into the fields do not come back to the controller as edits.
    connect(m_table, &QLineEdit::textEdited, this, [this](const QString& text) { m_controller.setTable(text); });
    connect(m_guest, &QLineEdit::textEdited, this, [this](const QString& text) { m_controller.setGuest(text); });

    // Lines.
    m_empty = WidgetStyle::label(this, "pos-cart-empty");
    m_empty->setAlignment(Qt::AlignCenter);
    // This label and the scroll area below both take the spare height; rebuild() shows one or the
    // other, never both, so the footer stays at the foot.
    column->addWidget(m_empty, 1);
    m_scroll = fittedScroll(this);
    m_scroll->setVerticalScrollBar(new PosScrollBar(Qt::Vertical));
    auto* lines = new QWidget;
    m_lineColumn = new QVBoxLayout(lines);
    m_lineColumn->setContentsMargins(0, 0, 0, 0);
    m_lineColumn->setSpacing(0);
    // The column's order is a rule that the inserts rely on: the tab's earlier lines, this
    // divider, the cart rows, then the stretch that keeps them at the top.
    m_tabDivider = divider(lines);
    m_lineColumn->addWidget(m_tabDivider);
    m_lineColumn->addStretch(1);
    m_scroll->setWidget(lines);
    // A range change means that the rows or the viewport got another height, which may have pushed
    // the changed row out of view, so it is revealed again.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &PosCartPanel::revealLine);
    // Room for a line at least, whatever the footer takes.
    m_scroll->setMinimumHeight(72);
    column->addWidget(m_scroll, 1);

    // Footer.
    m_footer = new QWidget(this);
    auto* foot = new QVBoxLayout(m_footer);
    foot->setContentsMargins(0, 0, 0, 0);
    foot->setSpacing(4);
    foot->addWidget(divider(m_footer));
    m_note = field("pos-note", 300, m_footer);
    foot->addWidget(m_note);
    connect(m_note, &QLineEdit::textEdited, this, [this](const QString& text) { m_controller.setNote(text); });
    auto* sums = new QGridLayout;
    sums->setContentsMargins(0, 0, 0, 0);
    sums->setVerticalSpacing(0);
    m_subtotalLabel = WidgetStyle::label(m_footer);
    m_subtotal = WidgetStyle::label(m_footer, "pos-subtotal");
    m_discountLabel = WidgetStyle::label(m_footer);
    m_discountAmount = WidgetStyle::label(m_footer, "pos-discount-amount");
    m_totalLabel = WidgetStyle::label(m_footer);
    m_total = WidgetStyle::label(m_footer, "pos-total");
    int row = 0;
    for (auto [label, value] : {std::pair{m_subtotalLabel, m_subtotal}, std::pair{m_discountLabel, m_discountAmount},
                                std::pair{m_totalLabel, m_total}}) {
        label->setWordWrap(false);
        value->setWordWrap(false);
        sums->addWidget(label, row, 0);
        sums->addWidget(value, row, 1, Qt::AlignTrailing);
        ++row;
    }
    foot->addLayout(sums);
    auto* actionsHolder = new QWidget(m_footer);
    m_actions = actionsHolder;
    auto* actions = new FlowLayout(actionsHolder, 8, 8);
    m_discount = WidgetStyle::button("pos-discount", "outlined", actionsHolder);
    m_rush = WidgetStyle::button("pos-rush", "chip", actionsHolder);
    m_rush->setCheckable(true);
    m_hold = WidgetStyle::button("pos-hold", "outlined", actionsHolder);
    m_clear = WidgetStyle::button("pos-clear", "text", actionsHolder);
    for (QPushButton* button : {m_discount, m_rush, m_hold, m_clear}) {
        button->setMinimumHeight(44);
        actions->addWidget(button);
    }
    // Narrower than the outlined buttons elsewhere: the four stay on one row in French too.
    for (QPushButton* button : {m_discount, m_hold})
        button->setStyleSheet(QStringLiteral("QPushButton { padding: 0px 12px; }"));
    foot->addWidget(actionsHolder);
    m_send = WidgetStyle::button("pos-send", "strongAccent", m_footer);
    m_pay = WidgetStyle::button("pos-pay", "strong", m_footer);
    for (QPushButton* button : {m_send, m_pay}) {
        button->setFixedHeight(52);
        foot->addWidget(button);
    }
    column->addWidget(m_footer);
    connect(m_discount, &QPushButton::clicked, this, &PosCartPanel::discountRequested);
    connect(m_rush, &QPushButton::clicked, this, [this] { m_controller.toggleRush(); });
    connect(m_hold, &QPushButton::clicked, this, &PosCartPanel::holdRequested);
    connect(m_clear, &QPushButton::clicked, this, [this] { m_controller.clearCart(); });
    // Both buttons share one signal; the flag tells whether payment was asked for along with
    // sending.
    connect(m_send, &QPushButton::clicked, this, [this] { emit sendRequested(false); });
    connect(m_pay, &QPushButton::clicked, this, [this] { emit sendRequested(true); });
}

// Safe to repeat with the same cart: it sets every state from the controller and `inputs` and
// keeps none of its own but the shown lines and the row to reveal. While a tab is active, the type
// chips, table, guest, note, discount, rush, hold and pay are hidden, leaving the lines, sums,
// clear and send.
void PosCartPanel::rebuild(const QString& language, const Inputs& inputs)
{
    const PosStrings strings(language);
    const VmColors& colors = vm(this);
    const Cart& cart = m_controller.cart();
    const std::optional<PosOrder>& tab = m_controller.activeTab();
    const bool ready = m_controller.cartReady();

    // The typed fields follow the cart before anything is drawn.
    follow(m_table, cart.tableLabel);
    follow(m_guest, cart.guestName);
    follow(m_note, cart.note);

    WidgetStyle::setText(m_title, tab ? strings(u"tab_adding", {{QStringLiteral("t"), orderTitle(strings, *tab)}})
                                      : strings(u"cart_title"));
    WidgetStyle::setTextStyle(m_title, colors.text, language, VmTextRole::titleSmall, true);
    WidgetStyle::setText(m_cancelTab, strings(u"cancel_tab_edit"));
    WidgetStyle::setVisible(m_cancelTab, tab.has_value());

    const bool table = cart.type == kPosCartPanelTable;
    WidgetStyle::setVisible(m_typeRow, !tab);
    WidgetStyle::setText(m_typeTable, strings(u"type_table"));
    WidgetStyle::setText(m_typePickup, strings(u"type_pickup"));
    m_typeTable->setChecked(table);
    m_typePickup->setChecked(cart.type == kPickup);
    m_table->setPlaceholderText(strings(u"table_hint"));
    m_guest->setPlaceholderText(strings(u"guest_hint"));
    // At most one of the two fields shows: the table for a table order, the guest for any other
    // type, and neither while adding to a tab.
    WidgetStyle::setVisible(m_table, !tab && table);
    WidgetStyle::setVisible(m_guest, !tab && !table);
    // Comes after the title's text and font and the chips' texts and visibility are set, because
    // it measures them.
    placeTypes();

    const bool empty = cart.isEmpty();
    WidgetStyle::setText(m_empty, strings(u"cart_empty"));
    WidgetStyle::setTextColor(m_empty, colors.textMuted);
    WidgetStyle::setVisible(m_empty, empty);
    WidgetStyle::setVisible(m_scroll, !empty);
    if (!empty)
        rebuildLines(language);
    else {
        // Forgetting the shown lines makes the first line of the next cart count as new, even if
        // it equals the last one shown. The pooled rows stay, hidden along with the scroll area.
        m_shownLines.clear();
        m_reveal = nullptr;
    }

    WidgetStyle::setVisible(m_footer, !empty);
    // The footer is hidden now, so its texts may stay as they were; the next rebuild with a line
    // in the cart sets them again.
    if (empty)
        return;
    m_note->setPlaceholderText(strings(u"note_hint"));
    WidgetStyle::setVisible(m_note, !tab);
    WidgetStyle::setText(m_subtotalLabel, strings(u"subtotal"));
    WidgetStyle::setText(m_subtotal, money(language, cart.linesTotalMinor()));
    const bool discounted = cart.discount.has_value();
    WidgetStyle::setText(m_discountLabel, strings(u"discount"));
    // Negated so that it reads as a deduction: a discount of 500 minor units is formatted from
    // -500. Both discount labels are hidden when there is none.
    WidgetStyle::setText(m_discountAmount, money(language, -cart.discountMinor()));
    // Small above the total: the lines keep the room.
    for (QLabel* label : {m_subtotalLabel, m_subtotal})
        WidgetStyle::setTextStyle(label, colors.text, language, VmTextRole::bodySmall);
    for (QLabel* label : {m_discountLabel, m_discountAmount})
        WidgetStyle::setTextStyle(label, colors.accentText, language, VmTextRole::bodySmall);
    WidgetStyle::setVisible(m_discountLabel, discounted);
    WidgetStyle::setVisible(m_discountAmount, discounted);
    WidgetStyle::setText(m_totalLabel, strings(u"total"));
    WidgetStyle::setText(m_total, money(language, cart.totalMinor()));
    WidgetStyle::setTextStyle(m_totalLabel, colors.text, language, VmTextRole::titleMedium, true);
    WidgetStyle::setTextStyle(m_total, colors.text, language, VmTextRole::titleMedium, true);

    // Room for the tick from the start: Rush, Hold and Clear beside it stay where they are.
    const QString ticked = strings(u"discount") + QStringLiteral(" ✓");
    WidgetStyle::setTextKeepingRoom(m_discount, discounted ? ticked : strings(u"discount"), ticked);
    WidgetStyle::setText(m_rush, strings(u"rush"));
    m_rush->setChecked(cart.rush);
    WidgetStyle::setText(m_hold, strings(u"hold"));
    WidgetStyle::setText(m_clear, strings(u"clear"));
    WidgetStyle::setTextColor(m_clear, colors.error);
    for (QPushButton* button : {m_discount, m_rush, m_hold})
        WidgetStyle::setVisible(button, !tab);
    WidgetStyle::setEnabled(m_hold, !inputs.holding);

    WidgetStyle::setText(m_send, tab ? strings(u"send_add") : strings(u"send_kitchen"));
    // Sending needs a cart the controller calls ready and no send already under way; the pay
    // button below follows the same rule, so a second tap during a send does nothing.
    WidgetStyle::setEnabled(m_send, ready && !inputs.sending);
    WidgetStyle::setText(m_pay, strings(u"pay_now") + QStringLiteral(" · ") + money(language, cart.totalMinor()));
    WidgetStyle::setVisible(m_pay, inputs.canTakePayment && !tab);
    WidgetStyle::setEnabled(m_pay, ready && !inputs.sending);
}

// The part of the panel a notice may cover, in the panel's own coordinates and from its top. With
// the actions starting at y = 500 it is 492 high; an empty panel 700 high gives 684.
QRect PosCartPanel::noticeArea() const
{
    // The totals end where the actions begin; an empty cart shows neither.
    const int foot = m_footer->isVisible() ? m_actions->mapTo(this, QPoint()).y() - 8 : height() - 16;
    return QRect(0, 0, QWidget::width(), foot);
}

void PosCartPanel::showNotice(QWidget* context, const QString& text)
{
    Notice::Placement placement = topSnackPlacement();
    // The panel is looked up each time the area is asked for instead of being captured, so no
    // pointer to a destroyed panel is kept. The first visible one in the window counts, with its
    // place translated to window coordinates; with none visible the area is an empty rectangle.
    placement.area = [](const QWidget* window) {
        for (const PosCartPanel* panel : window->findChildren<PosCartPanel*>()) {
            if (panel->isVisible())
                return QRect(panel->mapTo(window, QPoint()), panel->noticeArea().size());
        }
        return QRect();
    };
    Notice::show(context, text, QStringLiteral("pos-snack"), placement);
}

void PosCartPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The room beside the title depends on the width, so the choice is made again at each resize
    // and not only in rebuild().
    placeTypes();
}

void PosCartPanel::placeTypes()
{
    // The chips stand beside the title when both fit on one line: the lines keep that row's height.
    const QMargins margins = layout()->contentsMargins();
    // For a 400 px panel with margins of 12 the room is 376. A 150 px title, the spacing of 8 and
    // 200 px of chips need 358 and share a line; a 180 px title needs 388, and the chips go below.
    // The cancel button is left out of the sum because it shows only with a tab, when the chips
    // are hidden.
    const int room = QWidget::width() - margins.left() - margins.right();
    const int needed = QFontMetrics(m_title->font()).horizontalAdvance(m_title->text()) + m_header->spacing() +
                       m_typeRow->sizeHint().width();
    // isVisibleTo() asks whether the chips would show once the panel does, so the answer is right
    // before the panel is first shown, when isVisible() is still false.
    const QBoxLayout::Direction direction =
        !m_typeRow->isVisibleTo(this) || needed <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_header->direction() != direction)
        m_header->setDirection(direction);
}

void PosCartPanel::rebuildLines(const QString& language)
{
    const VmColors& colors = vm(this);
    QWidget* holder = m_scroll->widget();
    // A selected tab's earlier lines, muted, above a divider.
    const std::optional<PosOrder>& tab = m_controller.activeTab();
    const QList<PosLine> earlier = tab ? tab->lines : QList<PosLine>();
    // Labels are only ever added; those beyond the tab's lines are hidden below and used again for
    // a longer tab. Inserting at the current count puts each new one after the others and above
    // the divider.
    while (m_tabLines.size() < earlier.size()) {
        auto* label = WidgetStyle::label(holder, "pos-tab-line");
        m_lineColumn->insertWidget(int(m_tabLines.size()), label);
        m_tabLines.append(label);
    }
    for (int index = 0; index < m_tabLines.size(); ++index) {
        QLabel* label = m_tabLines[index];
        if (index >= earlier.size()) {
            label->hide();
            continue;
        }
        const PosLine& line = earlier[index];
        const QString name = line.name.inOrArabic(language);
        // U+2068 and U+2069 isolate the name, so an Arabic name in a French line, or the reverse,
        // cannot reorder the quantity and the amount around it.
        WidgetStyle::setText(label, QString::number(line.quantity) + QStringLiteral("× ") + QChar(0x2068) + name +
                                        QChar(0x2069) + QStringLiteral("  ·  ") + money(language, line.totalMinor));
        WidgetStyle::setTextStyle(label, colors.textMuted, language, VmTextRole::bodySmall);
        label->show();
    }
    WidgetStyle::setVisible(m_tabDivider, !earlier.isEmpty());

    const QList<CartLine>& lines = m_controller.cart().lines;
    while (m_rows.size() < lines.size())
        addRow();
    // The line last added or changed is the one to keep in view: a new line comes at the end, an
    // equal one adds to its quantity.
    PosCartLineRow* changed = nullptr;
    for (int index = 0; index < m_rows.size(); ++index) {
        PosCartLineRow* row = m_rows[index];
        if (index >= lines.size()) {
            row->hide();
            continue;
        }
        // Only the first difference counts. From A×1, B×1 to A×1, B×2 it is row 1; a third line
        // added is row 2, past the end of the shown lines. Removing the last line leaves no
        // difference, so nothing scrolls; removing a middle one marks the row that its successor
        // moved into.
        if (!changed && (index >= m_shownLines.size() || m_shownLines[index] != lines[index]))
            changed = row;
        // The name follows the position in the cart. Rows keep their place in the layout and are
        // refilled in order, so a row may stand for another line after a removal.
        row->setObjectName(QStringLiteral("pos-line-%1").arg(index));
        row->set(lines[index], language);
        row->show();
    }
    // Stored only after the loop, which compares against the lines of the previous rebuild.
    m_shownLines = lines;
    // The rows take their places once the layouts settle: the list's range changes when it grows or
    // when the footer takes more room (a discount), or an equal line only changes in place.
    if (changed) {
        m_reveal = changed;
        QTimer::singleShot(0, this, &PosCartPanel::revealLine);
    }
    // A row for the next line is made once the counter is idle: the tap that adds it then only
    // fills and shows it, instead of making and styling it and laying out every row again.
    if (m_rows.size() <= lines.size() && !m_spareAsked) {
        // Several rebuilds can run before the timer fires; the flag keeps them from queuing more
        // than one spare row.
        m_spareAsked = true;
        QTimer::singleShot(0, this, &PosCartPanel::addSpareRow);
    }
}

PosCartLineRow* PosCartPanel::addRow()
{
    auto* row = new PosCartLineRow(m_controller, m_scroll->widget());
    // Hidden until a line fills it: a widget put into a shown layout is shown by it otherwise, and
    // the row made beforehand would stand empty under the last line.
    row->hide();
    // Counted from the divider, since the number of labels above it varies: with 2 tab labels the
    // divider is at 2, and a fourth row goes to 2 + 1 + 3 = 6, just before the stretch. It must be
    // worked out before the row is appended to m_rows.
    m_lineColumn->insertWidget(m_lineColumn->indexOf(m_tabDivider) + 1 + int(m_rows.size()), row);
    m_rows.append(row);
    return row;
}

// Counts again because the cart may have changed since the timer was set: with 3 lines and 3 rows
// it adds a fourth, with 4 rows already there it adds nothing. Polishing now applies the row's
// style ahead of its first showing.
void PosCartPanel::addSpareRow()
{
    m_spareAsked = false;
    if (m_rows.size() <= m_controller.cart().lines.size())
        addRow()->ensurePolished();
}

// Runs from the zero timer and at every range change. The row stays remembered after it is
// revealed, so a footer that grows later brings it back into view; a null or hidden row is
// ignored. With margins of 0 the list moves no further than needed.
void PosCartPanel::revealLine()
{
    if (m_reveal && m_reveal->isVisible())
        m_scroll->ensureWidgetVisible(m_reveal, 0, 0);
}

} // namespace velmora
