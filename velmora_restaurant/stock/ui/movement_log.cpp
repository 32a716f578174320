/*
 * Shows the stock movements of one material as a column of lines, in the order the controller
 * delivers them. The constructor loads them at once, and follow() loads them again when the
 * quantity on hand differs from the last one it knew. Both go through load(), which shows the
 * spinner and starts the request; the answer reaches showMoves(), which replaces the lines. Each
 * line is built by line(), with kind and details on the start side, change and resulting quantity
 * on the end side.
 */
#include "velmora_restaurant/stock/ui/movement_log.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/domain/stock_quantity.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora {

namespace {

// "+250", "-1,5", "0": the change in the material's unit (kilograms or litres from 1000 up).
QString deltaText(qint64 delta, const QString& unit)
{
    const QString number = formatQty(delta, unit).number;
    // The formatted number brings its own minus but no plus, so a sign is added to gains only: 250
    // becomes "+250", while 0 stays bare. The isolate keeps the sign in front of the digits in
    // right-to-left text.
    return ltrIsolate(delta > 0 ? QLatin1Char('+') + number : number);
}

// When, why and the note, joined by " · ", leaving out what is missing. A reason shows only when
// it is one the program names.
QString subtitle(const Movement& move, const InvStrings& strings)
{
    QStringList parts;
    if (move.at)
        parts << dateTimeText(move.at);
    if (move.reason) {
        const QString key = QStringLiteral("w_") + *move.reason;
        const QString reason = strings(key);
        // A key without a text comes back unchanged. So a reason "xyz" that has no text gives
        // "w_xyz" again and is left out, rather than shown as a raw key.
        if (reason != key)
            parts << reason;
    }
    if (move.note && !move.note->isEmpty())
        parts << *move.note;
    // With only a note present this is the note alone, without a separator; with nothing present
    // it is empty, and line() then adds no second row.
    return parts.join(QStringLiteral(" · "));
}

} // namespace

MovementLog::MovementLog(StockController& controller, QString materialId, QString unit, qint64 onHand, QString language,
                         QWidget* parent)
    : QWidget(parent), m_controller(&controller), m_materialId(std::move(materialId)), m_unit(std::move(unit)),
      m_onHand(onHand), m_language(std::move(language))
{
    setObjectName(QStringLiteral("detail-log"));
    QVBoxLayout* column = flushColumn(this, 0);
    m_spinner = new ProgressSpinner(28, 3, this);
    m_spinner->setObjectName(QStringLiteral("detail-log-progress"));
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_lines = new QVBoxLayout;
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setSpacing(0);
    column->addLayout(m_lines);
    // Comes last, because load() shows the spinner and the answer fills m_lines; both must exist
    // by then.
    load();
}

// Takes the quantity on hand as the sign that something moved: the same value again costs no
// request.
void MovementLog::follow(qint64 onHand)
{
    if (onHand == m_onHand)
        return;
    m_onHand = onHand;
    load();
}

void MovementLog::load()
{
    if (!m_controller)
        return;
    // The old lines stay below the spinner until the answer replaces them, so the log doesn't go
    // blank while it reloads.
    m_spinner->show();
    // A newer load that begins meanwhile: its answer is the one to show.
    m_loads.start(this, m_controller->loadMovements(m_materialId), &MovementLog::showMoves, kStockLogTag);
}

void MovementLog::showMoves(const QList<Movement>& moves)
{
    m_moves = moves;
    m_spinner->hide();
    // Deleting a layout item leaves its widget alive, so the widget is discarded separately;
    // otherwise old lines would remain on screen under the new ones.
    while (QLayoutItem* item = m_lines->takeAt(0)) {
        if (QWidget* widget = item->widget())
            discardLater(widget);
        delete item;
    }
    if (moves.isEmpty()) {
        QLabel* none = WidgetStyle::label(this, "detail-no-moves");
        none->setText(InvStrings(m_language)(u"d_no_moves"));
        none->setContentsMargins(0, 12, 0, 12);
        WidgetStyle::setTextStyle(none, vm(this).textMuted, m_language, VmTextRole::bodyMedium);
        // Goes into the same layout as the lines, so the next answer clears it in the same way.
        m_lines->addWidget(none);
        return;
    }
    for (int i = 0; i < moves.size(); ++i)
        m_lines->addWidget(line(moves[i], i));
}

// The index only serves to name the widgets: the first line is "movement-0", its change
// "movement-delta-0".
QWidget* MovementLog::line(const Movement& move, int index)
{
    const InvStrings strings(m_language);
    const VmColors& colors = vm(this);
    const QString number = QString::number(index);
    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("movement-") + number);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(12);
    auto* start = new QVBoxLayout;
    start->setSpacing(2);
    QLabel* title = WidgetStyle::label(line);
    title->setObjectName(QStringLiteral("movement-kind-") + number);
    // The kind comes from the data, and one without a text would show as its key. Plain text keeps
    // any markup in it from being interpreted.
    title->setTextFormat(Qt::PlainText);
    title->setText(strings(QString(QStringLiteral("mv_") + move.kind)));
    alignToStart(title, m_language);
    WidgetStyle::setTextStyle(title, colors.text, m_language, VmTextRole::bodyMedium, true);
    start->addWidget(title);
    const QString about = subtitle(move, strings);
    if (!about.isEmpty()) {
        start->addWidget(WidgetStyle::bidiText(line, about, colors.textMuted, m_language, VmTextRole::bodySmall, false,
                                               QStringLiteral("movement-about-") + number));
    }
    // The stretch gives the start side all the width the figures leave free.
    row->addLayout(start, 1);
    auto* end = new QVBoxLayout;
    end->setSpacing(2);
    // Only a loss takes the error colour; a change of 0 is coloured like a gain.
    BidiText* delta =
        WidgetStyle::bidiText(line, deltaText(move.delta, m_unit), move.delta < 0 ? colors.error : colors.success,
                              m_language, VmTextRole::bodyMedium, true, QStringLiteral("movement-delta-") + number);
    delta->setAlignment(Qt::AlignTrailing);
    // The figures keep their whole width; the line's text beside them wraps instead.
    delta->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    end->addWidget(delta, 0, Qt::AlignTrailing);
    BidiText* after = WidgetStyle::bidiText(line, qtyText(strings, move.qtyAfter, m_unit), colors.textMuted, m_language,
                                            VmTextRole::bodySmall, false, QStringLiteral("movement-after-") + number);
    after->setAlignment(Qt::AlignTrailing);
    // Fixed like the change above it, so neither figure is squeezed by a long note.
    after->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    end->addWidget(after, 0, Qt::AlignTrailing);
    row->addLayout(end);
    return line;
}

} // namespace velmora
