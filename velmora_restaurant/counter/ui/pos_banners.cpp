/*
 * Shows a column of strips about the connection, unsent, failing and refused operations, and carts
 * set aside. rebuild() reads the controller's state afresh and gives the messages strips from a
 * pool by index; its helpers take the same `shown` counter by reference, so the order of the calls
 * is the order on screen. A click runs the action its strip holds at that moment, which calls the
 * controller or opens the list of failing operations. Nothing here listens to the controller, so
 * rebuild() has to be called after its state changes.
 */
#include "velmora_restaurant/counter/ui/pos_banners.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/action_fail_text.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/held_column.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/l10n/pending_op_text.h"
#include "velmora_restaurant/counter/l10n/pos_counts.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/state/pos_outbox.h"
#include "velmora_restaurant/counter/ui/stuck_ops_dialog.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

// One line of the column: a text and a button. Strips are reused for other messages, and set()
// does not touch `onAction`, so whoever calls set() must also assign the action, or null, or the
// button would keep the action of an earlier message.
class PosBanners::Strip : public QWidget
{
public:
    explicit Strip(QWidget* parent) : QWidget(parent)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 8, 8, 8);
        row->setSpacing(8);
        text = WidgetStyle::label(this, "pos-banner-text");
        row->addWidget(text, 1);
        button = WidgetStyle::button("pos-failed-dismiss", "text", this);
        row->addWidget(button);
    }

    void set(const QString& key, const QColor& status, const QString& language, const QString& message,
             const QString& action, const QString& actionKey = QStringLiteral("pos-failed-dismiss"))
    {
        // The object names change with the message, as the same strip may be "pos-pending" now and
        // "pos-failed-0" after the next rebuild.
        setObjectName(key);
        button->setObjectName(actionKey);
        // An earlier message may have left the button disabled, as showSetAside() does when a cart
        // cannot be taken back.
        button->setEnabled(true);
        if (status != m_status) {
            m_status = status;
            update();
        }
        WidgetStyle::setText(text, message);
        WidgetStyle::setTextStyle(text, vm(this).text, language, VmTextRole::bodyMedium, true);
        WidgetStyle::setText(button, action);
        // An empty action text means a message without a button.
        WidgetStyle::setVisible(button, !action.isEmpty());
    }

    QLabel* text{nullptr};
    QPushButton* button{nullptr};
    std::function<void()> onAction;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The status colour is laid at 16% over the opaque surface colour: a channel of 255 in the
        // surface and 0 in the status comes out near 214 (255 × 0.84). Without the first fill,
        // whatever lies behind the strip would show through.
        QColor background = m_status;
        background.setAlphaF(0.16f);
        QPainter painter(this);
        painter.fillRect(rect(), vm(this).surface);
        painter.fillRect(rect(), background);
    }

private:
    QColor m_status;
};

PosBanners::PosBanners(PosController& controller, BoardHold* hold, QWidget* parent)
    : QWidget(parent), m_controller(controller)
{
    // Fixed in height, so the page's layout gives the banners just the height they ask for and
    // leaves the rest to its other widgets.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    m_held = new HeldColumn(content, hold, this, HeldColumn::Closing::whenReleased);
    frame->addWidget(m_held);
}

PosBanners::Strip* PosBanners::strip(int index)
{
    // Makes strips until `index` exists: with two made, strip(3) adds numbers 2 and 3. They are
    // appended to the list and the layout alike, so the index is also the place on screen. None is
    // deleted here, and the click is connected once, reading `onAction` only when it comes.
    while (m_strips.size() <= index) {
        auto* made = new Strip(m_column->parentWidget());
        connect(made->button, &QPushButton::clicked, this, [made] {
            // A copy: the action rebuilds the strips, which may give this one another action.
            const std::function<void()> action = made->onAction;
            if (action)
                action();
        });
        m_column->addWidget(made);
        m_strips.append(made);
    }
    return m_strips[index];
}

void PosBanners::rebuild(const QString& language)
{
    const PosStrings strings(language);
    const VmColors& colors = vm(this);
    // The index of the next free strip, and in the end the number of strips in use.
    int shown = 0;
    showConnection(shown, language);
    // Counts the whole queue, including the operations showStuck() reports on its own: five
    // waiting with two that keep failing show as 5 here and 2 there.
    if (const qsizetype waiting = m_controller.queue().size(); waiting > 0) {
        Strip* pending = strip(shown++);
        pending->set(QStringLiteral("pos-pending"), colors.link, language,
                     pos_counts::syncPending.fill(language, waiting), {});
        pending->onAction = nullptr;
    }
    if (const int others = m_controller.waitingOfOthers(); others > 0) {
        Strip* theirs = strip(shown++);
        theirs->set(QStringLiteral("pos-others"), colors.link, language, pos_counts::syncOthers.fill(language, others),
                    {});
        theirs->onAction = nullptr;
    }
    PosController* controller = &m_controller;
    showStuck(shown, language);
    const QList<PendingOp>& failed = m_controller.failed();
    for (int index = 0; index < failed.size(); ++index) {
        const PendingOp& op = failed[index];
        Strip* refused = strip(shown++);
        // An operation that was never sent is told by its name and the reason; another failure
        // shows just its error code, or nothing in its place when there is none.
        const QString text = op.err == PendingOp::notSent
                                 ? strings(u"sync_not_sent", {{QStringLiteral("e"), pendingOpError(strings, op)},
                                                              {QStringLiteral("t"), pendingOpName(op.label, language)}})
                                 : strings(u"sync_failed", {{QStringLiteral("c"), op.err.value_or(QString())}});
        refused->set(QStringLiteral("pos-failed-%1").arg(index), colors.error, language, text, strings(u"dismiss"));
        // The operation is captured by value, because the list can change before the click and an
        // index or a reference might then point to another entry.
        refused->onAction = [controller, op] { controller->dismissFailed(op); };
    }
    const QList<SetAsideCart>& aside = m_controller.setAside();
    for (int index = 0; index < aside.size(); ++index)
        showSetAside(*strip(shown++), index, aside[index], language);
    // Strips beyond the count are hidden and kept for later: with five made and three in use,
    // numbers 3 and 4 are hidden.
    for (int index = 0; index < m_strips.size(); ++index)
        m_strips[index]->setVisible(index < shown);
    // Laid out now rather than on the next turn of the loop: a dialog that opens right after (the
    // manager's PIN asked as a cart comes back) pictures the page below it as it is.
    m_column->activate();
    // Offline is never held: the strip shows whole at once, whatever the pointer does.
    const bool offline = !m_controller.online();
    // Only on the step from online to offline, which m_offlineShown remembers between rebuilds;
    // later rebuilds while still offline do not ask again. It has to come before settle().
    if (offline && !m_offlineShown)
        m_held->showNextWhole();
    m_offlineShown = offline;
    m_held->settle();
    // The page's layout goes last, once the column has its new height. A parent without a layout
    // is left alone.
    if (QWidget* page = parentWidget(); page && page->layout())
        page->layout()->activate();
}

// Adds at most two strips: one for the connection and storage, one for a damaged queue. Being
// offline and unable to save share a single strip with its own text and the error colour; online
// with working storage shows nothing for the first.
void PosBanners::showConnection(int& shown, const QString& language)
{
    const PosStrings strings(language);
    const VmColors& colors = vm(this);
    const std::optional<StoreProblem>& problem = m_controller.storageProblem();
    const PosStrings::Args reason{{QStringLiteral("r"), problem ? storeProblemText(strings, *problem) : QString()}};
    // Offline, operations are saved to be sent later only while they can be written.
    if (!m_controller.online()) {
        Strip* offline = strip(shown++);
        offline->set(QStringLiteral("pos-offline"), problem ? colors.error : colors.warning, language,
                     problem ? strings(u"offline_unsaved", reason) : strings(u"offline_banner"), {});
        offline->onAction = nullptr;
    } else if (problem) {
        Strip* unsaved = strip(shown++);
        unsaved->set(QStringLiteral("pos-unsaved"), colors.error, language, strings(u"unsaved_banner", reason), {});
        unsaved->onAction = nullptr;
    }
    if (const std::optional<PosQueueDamage>& damage = m_controller.queueDamage()) {
        // When the damaged file was kept aside, the message names that copy, otherwise the file
        // itself. The path is isolated left to right so it stays readable inside Arabic text.
        const bool kept = !damage->keptAside.isEmpty();
        const QString file = ltrIsolate(QDir::toNativeSeparators(kept ? damage->keptAside : damage->file));
        // With a copy kept, one unread entry uses "queue_unread_one", several use the counted text
        // below (3 is filled in by its plural form), and a count of 0 falls to "queue_unread".
        // Without a copy the count is not looked at.
        const QStringView key = !kept                 ? u"queue_unread_left"
                                : damage->unread == 1 ? u"queue_unread_one"
                                                      : u"queue_unread";
        const QString text = kept && damage->unread > 1
                                 ? pos_counts::queueUnread.fill(language, damage->unread, {{QStringLiteral("f"), file}})
                                 : strings(key, {{QStringLiteral("f"), file}});
        Strip* unread = strip(shown++);
        unread->set(QStringLiteral("pos-unread"), colors.error, language, text, strings(u"dismiss"),
                    QStringLiteral("pos-unread-dismiss"));
        PosController* controller = &m_controller;
        unread->onAction = [controller] { controller->dismissQueueDamage(); };
    }
}

void PosBanners::showStuck(int& shown, const QString& language)
{
    const PosStrings strings(language);
    int stuck = 0;
    const PendingOp* oldest = nullptr;
    // Counts the operations that keep failing and finds the one with the earliest time; on a tie
    // the first in the queue stays. The strip gives the count of all but the time and error of the
    // oldest: 09:40, 09:15 and 10:02 show as 3 with 09:15.
    for (const PendingOp& op : m_controller.queue()) {
        if (!PosOutbox::keepsFailing(op))
            continue;
        ++stuck;
        if (!oldest || op.at < oldest->at)
            oldest = &op;
    }
    if (!oldest)
        return;
    // One line however many keep failing, so the tiles below keep their place: the list opens
    // from it, each with its "Stop sending".
    Strip* failing = strip(shown++);
    failing->set(QStringLiteral("pos-stuck"), vm(this).warning, language,
                 pos_counts::syncStuck.fill(language, stuck,
                                            {{QStringLiteral("h"), ltrIsolate(clock(oldest->at))},
                                             {QStringLiteral("e"), pendingOpError(strings, *oldest)}}),
                 strings(u"stuck_review"), QStringLiteral("pos-stuck-open"));
    // The action lives in the strip and opens a task, so it holds a guarded pointer and a copy of
    // the language rather than references into this call.
    const QPointer<PosBanners> self(this);
    failing->onAction = [self, language] {
        if (self)
            launchTask(showStuckOperations(self, self->m_controller, language), kCounterLogTag, self);
    };
}

void PosBanners::showSetAside(Strip& strip, int index, const SetAsideCart& aside, const QString& language)
{
    const PosStrings strings(language);
    const VmColors& colors = vm(this);
    const QString key = QStringLiteral("pos-aside-%1").arg(index);
    // A pickup without a call-out name is known by its amount.
    const QString name =
        aside.label.isEmpty() ? money(language, aside.cart.totalMinor()) : pendingOpName(aside.label, language);
    PosController* controller = &m_controller;
    // Both actions find the cart by this copied key and not by its index, as the carts after one
    // that is removed move up.
    const QString opKey = aside.key;
    // A cart still waiting for its operation can only be told to stop waiting; taking it back is
    // offered once that is over.
    if (aside.waiting) {
        strip.set(key, colors.link, language, strings(u"aside_waiting", {{QStringLiteral("t"), name}}),
                  strings(u"stop_waiting"), QStringLiteral("pos-aside-cancel"));
        strip.onAction = [controller, opKey] { controller->stopWaiting(opKey); };
        return;
    }
    // The text for a cart stopped without a failure, replaced below when there is one. The "not
    // saved" case is tested first, because it is a failure too and would otherwise get the general
    // text.
    QString text = strings(u"aside_stopped", {{QStringLiteral("t"), name}});
    if (aside.failure && aside.failure->notSaved())
        text =
            strings(u"aside_not_saved", {{QStringLiteral("r"), storeProblemText(strings, *aside.failure->notSaved())},
                                         {QStringLiteral("e"), strings(textKey(aside.failure->kind()))},
                                         {QStringLiteral("t"), name}});
    else if (aside.failure)
        text = strings(u"aside_failed",
                       {{QStringLiteral("e"), actionFailText(strings, *aside.failure)}, {QStringLiteral("t"), name}});
    // set() enables the button again, so the check of canTakeBack() has to follow it.
    strip.set(key, colors.warning, language, text, strings(u"resume"), QStringLiteral("pos-aside-back"));
    // Only into an empty cart: the next customer's lines stay theirs.
    strip.button->setEnabled(m_controller.canTakeBack());
    strip.onAction = [controller, opKey] { controller->takeBack(opKey); };
}

} // namespace velmora
