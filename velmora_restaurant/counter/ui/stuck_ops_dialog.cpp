/*
 * Lists the queued operations that keep failing, each with a button that gives it up. StuckRows
 * keeps no copy of the list: each changed signal of the controller makes it drop its rows and
 * build them again from the queue. A click therefore only calls giveUp() and leaves the redraw to
 * that signal. Once a rebuild finds nothing to show, it has the dialog accept, which ends the wait
 * in showStuckOperations().
 */
#include "velmora_restaurant/counter/ui/stuck_ops_dialog.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/l10n/pending_op_text.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/state/pos_outbox.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The rows of the list, made again from the controller's queue.
class StuckRows : public QWidget
{
public:
    StuckRows(PosController& controller, QString language, QDialog* dialog)
        : QWidget(dialog), m_controller(controller), m_language(std::move(language)), m_dialog(dialog),
          m_column(new QVBoxLayout(this))
    {
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(8);
        // With this widget as the context object, the connection ends when the rows are destroyed,
        // so a later change of the controller cannot call into them.
        QObject::connect(&m_controller, &PosController::changed, this, [this] { rebuild(); });
        rebuild();
    }

    void rebuild()
    {
        const PosStrings strings(m_language);
        const VmColors& colors = vm(this);
        while (QLayoutItem* item = m_column->takeAt(0)) {
            if (QWidget* row = item->widget()) {
                // A rebuild may run inside the click of a button in one of these rows, when
                // giveUp() reports its change at once. Deleting the row here would destroy the
                // button during its own signal, so it is hidden now and deleted from the event
                // loop.
                row->hide();
                row->deleteLater();
            }
            // takeAt() passes on ownership of the layout item but not of its widget, so the two
            // are released separately.
            delete item;
        }
        // Still zero after the loop means the dialog should close. That call is queued because the
        // first rebuild runs in the constructor, before the dialog is running.
        int shown = 0;
        for (const PendingOp& op : m_controller.queue()) {
            if (!PosOutbox::keepsFailing(op))
                continue;
            auto* row = new QWidget(this);
            // Numbers the rows made, not the queue positions: if the second of three operations is
            // not failing, the rows are pos-stuck-0 and pos-stuck-1.
            row->setObjectName(QStringLiteral("pos-stuck-%1").arg(shown++));
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(8);
            QLabel* text = WidgetStyle::label(row, "pos-stuck-text");
            text->setWordWrap(true);
            WidgetStyle::setText(text, stuckOpText(strings, op, m_language));
            WidgetStyle::setTextStyle(text, colors.text, m_language, VmTextRole::bodyMedium);
            line->addWidget(text, 1);
            QPushButton* stop = WidgetStyle::button("pos-stuck-stop", "text", row);
            WidgetStyle::setText(stop, strings(u"stop_sending"));
            PosController* controller = &m_controller;
            // The operation is captured by value, since the loop's reference is gone by the time
            // of a click.
            QObject::connect(stop, &QPushButton::clicked, row, [controller, op] { controller->giveUp(op); });
            line->addWidget(stop);
            m_column->addWidget(row);
        }
        // Nothing left to look at: the operations went through or were stopped.
        if (shown == 0 && m_dialog)
            QMetaObject::invokeMethod(m_dialog, &QDialog::accept, Qt::QueuedConnection);
    }

private:
    PosController& m_controller;
    QString m_language;
    QPointer<QDialog> m_dialog;
    QVBoxLayout* m_column;
};

} // namespace

QCoro::Task<> showStuckOperations(QWidget* context, PosController& controller, QString language)
{
    QPointer<QDialog> dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("pos-stuck-list"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const PosStrings strings(language);
    const DialogFrame frame = DialogFrame::build(dialog, strings.languageCode(), strings(u"stuck_title"), QString(),
                                                 words::close.pick(language), QStringLiteral("pos-stuck-list"),
                                                 DialogFrameOptions{.contentWidth = 520});
    frame.content->addWidget(new StuckRows(controller, language, dialog));
    auto running = runDialog(dialog);
    co_await std::move(running);
}

} // namespace velmora
