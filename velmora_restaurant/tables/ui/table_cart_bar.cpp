/*
 * Shows the cart of an order being composed and passes the user's edits to its
 * TableOrderController. rebuild() reads the controller and writes the widgets, while the note
 * field, the remove buttons and the send button call the controller directly. The bar does not
 * listen for the controller's changes itself, so its owner has to call rebuild() after them. The
 * line rows are made anew only when what they were drawn from differs.
 */
#include "velmora_restaurant/tables/ui/table_cart_bar.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/tables/l10n/table_board_strings.h"
#include "velmora_restaurant/tables/state/table_order_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// "⁨name⁩ × ⁦2⁩ (options) — note", as the waiter checks the order, read from the screen's start
// whatever the script of its options and note.
QString lineText(const CartLine& line, const QString& language)
{
    // U+2068 isolates the name in the direction of its own first strong letter, U+2066 holds the
    // quantity left to right, and U+2069 closes both, so an Arabic name cannot pull the number to
    // its other side.
    QString text = QChar(0x2068) + line.item.nameIn(language) + QChar(0x2069) + QStringLiteral(" × ") + QChar(0x2066) +
                   QString::number(line.quantity) + QChar(0x2069);
    if (!line.options.isEmpty()) {
        QStringList names;
        for (const MenuOption& option : line.options) {
            const QString name = option.name.inOrArabic(language);
            // An option whose name comes back empty is shown by its id, so the waiter still sees
            // that something was chosen.
            names << (name.isEmpty() ? option.id : name);
        }
        text += QStringLiteral(" (") + names.join(listSep(language)) + QLatin1Char(')');
    }
    if (!line.note.isEmpty())
        text += QStringLiteral(" — ") + line.note;
    return inDirection(AppL10n::of(language).layoutDirection(), text);
}

} // namespace

TableCartBar::TableCartBar(TableOrderController& order, QWidget* parent) : QWidget(parent), m_order(order)
{
    setObjectName(QStringLiteral("to-cart"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 12);
    column->setSpacing(8);
    m_empty = WidgetStyle::label(this, "to-cart-empty");
    column->addWidget(m_empty);
    m_linesArea = fittedScroll(this, Qt::ScrollBarAsNeeded);
    m_linesArea->setMaximumHeight(160);
    m_linesColumn = scrolledColumn(m_linesArea, QMargins(), 2);
    m_lines = m_linesColumn->parentWidget();
    column->addWidget(m_linesArea);
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("to-note"));
    m_note->setMaxLength(TableOrderController::maxNoteLength);
    // textEdited fires on typing but not on setText(), so the note that rebuild() writes does not
    // come back to the controller as an edit.
    connect(m_note, &QLineEdit::textEdited, &m_order, &TableOrderController::setNote);
    column->addWidget(m_note);
    m_error = WidgetStyle::label(this, "to-error");
    column->addWidget(m_error);
    m_send = WidgetStyle::button("to-send", nullptr, this);
    m_send->setMinimumHeight(48);
    // The layout sits inside the button, so the spinner takes its middle while rebuild() blanks
    // the button's text.
    auto* sendRow = new QHBoxLayout(m_send);
    sendRow->setContentsMargins(0, 0, 0, 0);
    m_sending = new ProgressSpinner(20, 2.5, m_send);
    sendRow->addWidget(m_sending, 0, Qt::AlignCenter);
    connect(m_send, &QPushButton::clicked, &m_order, &TableOrderController::send);
    column->addWidget(m_send);
}

void TableCartBar::rebuild(const QString& language)
{
    const TableBoardStrings t(language);
    const VmColors& colors = vm(this);
    const bool empty = m_order.lines().isEmpty();
    m_empty->setVisible(empty);
    WidgetStyle::setText(m_empty, t(u"cart_empty"));
    WidgetStyle::setTextStyle(m_empty, colors.textMuted, language, VmTextRole::bodyMedium);
    m_linesArea->setVisible(!empty);
    rebuildLines(language);
    // setText() moves the cursor to the end, so it is left out when the field already holds the
    // note, as it does while the user types.
    if (m_note->text() != m_order.note())
        m_note->setText(m_order.note());
    m_note->setPlaceholderText(t(u"note_hint"));
    const std::optional<QString>& error = m_order.errorKey();
    m_error->setVisible(error.has_value());
    WidgetStyle::setText(m_error, error ? t(*error) : QString());
    WidgetStyle::setTextStyle(m_error, colors.error, language, VmTextRole::bodyMedium);
    const bool sending = m_order.sending();
    WidgetStyle::setText(m_send, sending ? QString() : t(u"to_send"));
    m_sending->setVisible(sending);
    WidgetStyle::setEnabled(m_send, m_order.ready());
}

void TableCartBar::rebuildLines(const QString& language)
{
    // The rows depend on the language, on whether a send is running (it disables the remove
    // buttons) and on a signature with quantity per line, such as "abc#2". The list has two
    // entries even for an empty cart, so it differs from the empty list that redrawAll() leaves.
    QStringList drawn{language, m_order.sending() ? QStringLiteral("sending") : QString()};
    for (const CartLine& line : m_order.lines())
        drawn << line.signature() + QLatin1Char('#') + QString::number(line.quantity);
    if (drawn == m_drawnLines)
        return;
    m_drawnLines = drawn;
    while (QLayoutItem* item = m_linesColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const TableBoardStrings t(language);
    const VmColors& colors = vm(this);
    for (int index = 0; index < m_order.lines().size(); ++index) {
        auto* row = new QWidget(m_lines);
        row->setObjectName(QStringLiteral("to-line-%1").arg(index));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* text = new QLabel(lineText(m_order.lines().at(index), language), row);
        text->setWordWrap(true);
        WidgetStyle::setTextStyle(text, colors.text, language, VmTextRole::bodyMedium);
        layout->addWidget(text, 1);
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("to-remove-%1").arg(index));
        remove->setIcon(Icons::icon(IconName::removeCircle, colors.error));
        remove->setToolTip(t(u"remove"));
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setEnabled(!m_order.sending());
        TableOrderController* order = &m_order;
        connect(remove, &QToolButton::clicked, row, [order, index] { order->removeAt(index); });
        layout->addWidget(remove);
        m_linesColumn->addWidget(row);
    }
}

} // namespace velmora
