/*
 * Lists the held carts and resumes the one picked. showHoldsSheet() refreshes the controller's
 * holds before it opens the sheet, and the sheet builds its rows from them again whenever the
 * controller reports a change. A click on a row goes through resume() to a task that can outlast
 * the sheet, so the task holds guarded pointers and tests them again after waiting. Success closes
 * the sheet; failure leaves it open and refreshes the holds.
 */
#include "velmora_restaurant/counter/ui/holds_sheet.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/action_fail_text.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/top_snack.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/counter/domain/counter_log_tag.h"
#include "velmora_restaurant/counter/domain/hold_summary.h"
#include "velmora_restaurant/counter/l10n/pos_counts.h"
#include "velmora_restaurant/counter/l10n/pos_strings.h"
#include "velmora_restaurant/counter/state/pos_attempt.h"
#include "velmora_restaurant/counter/state/pos_controller.h"
#include "velmora_restaurant/counter/ui/pos_dialog_run.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// A free coroutine with its arguments taken by value: they live in its own frame, so it can finish
// after the sheet and its strings are gone.
QCoro::Task<> resumeHold(QPointer<HoldsSheet> sheet, QPointer<PosController> controller, QString id,
                         QString languageCode)
{
    if (!controller)
        co_return;
    const PosStrings strings(languageCode);
    // The snack outlives the sheet: it goes to the window below.
    QPointer<QWidget> window = sheet ? sheet->parentWidget() : nullptr;
    // attemptPos() brings back either a value or a failure, so both outcomes are handled below as
    // plain branches.
    auto taking = attemptPos(controller->resumeHold(std::move(id)));
    const PosAttempt<int> attempt = co_await std::move(taking);
    if (attempt.value) {
        // The cashier may have closed the sheet during the wait. The hold has been resumed by
        // then, so there is nothing left to close.
        if (!sheet || !sheet->isVisible())
            co_return;
        sheet->accept();
        // The value counts what was skipped in resuming: 0 shows no message, 2 fills the text with
        // 2. The window may have gone during the wait as well.
        if (*attempt.value > 0 && window)
            showTopSnack(window, pos_counts::resumeSkipped.fill(languageCode, *attempt.value));
        co_return;
    }
    // On a failure the sheet stays open, so the message goes on the sheet itself and not on the
    // window below.
    if (sheet && sheet->isVisible())
        showTopSnack(sheet, actionFailText(strings, *attempt.failure));
    // Asks for the holds again after a failure, as the list on screen may no longer match. This
    // does not depend on the sheet still being open, only on the controller.
    if (controller) {
        auto reloading = controller->refreshHolds();
        co_await std::move(reloading);
    }
}

} // namespace

// The empty text and the rows' layout must exist before the first rebuild(), which fills the sheet
// from the holds the controller has at that moment.
HoldsSheet::HoldsSheet(QWidget* context, PosController& controller, const QString& languageCode)
    : BottomSheet(context, languageCode, QStringLiteral("holds"), std::nullopt), m_controller{&controller}
{
    const PosStrings strings(languageCode);
    const VmColors& colors = vm(this);
    auto* title = new QLabel(strings(u"holds"));
    title->setObjectName(QStringLiteral("holds-title"));
    WidgetStyle::setTextStyle(title, colors.text, languageCode, VmTextRole::titleLarge, 800);
    body()->addWidget(title);
    m_empty = new QLabel(strings(u"holds_empty"));
    m_empty->setObjectName(QStringLiteral("holds-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(64);
    WidgetStyle::setTextStyle(m_empty, colors.textMuted, languageCode, VmTextRole::bodyLarge);
    body()->addWidget(m_empty);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(4);
    body()->addLayout(m_rows);
    body()->addStretch(1);
    connect(&controller, &PosController::changed, this, &HoldsSheet::rebuild);
    rebuild();
}

// Runs on any change the controller reports, not only on one of the holds, and makes the rows anew
// each time.
void HoldsSheet::rebuild()
{
    if (!m_controller)
        return;
    const QString& lang = languageCode();
    const PosStrings strings(lang);
    const VmColors& colors = vm(this);
    // Taking an item out of a layout leaves its widget alive, and deleting the item does not
    // delete the widget, so the two are disposed of separately. Always taking index 0 works
    // because the rest move up.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        discardLater(item->widget());
        delete item;
    }
    const QList<QJsonObject>& holds = m_controller->holds();
    m_empty->setVisible(holds.isEmpty());
    for (const QJsonObject& held : holds) {
        const HoldSummary hold = HoldSummary::of(held);
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("hold-") + hold.id);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(4, 6, 4, 6);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* label = new QLabel(hold.label);
        label->setObjectName(QStringLiteral("hold-label-") + hold.id);
        WidgetStyle::setTextStyle(label, colors.text, lang, VmTextRole::titleSmall, 700);
        alignToStart(label, lang);
        texts->addWidget(label);
        auto* count = new QLabel(ltrIsolate(QString::number(hold.lines)));
        count->setObjectName(QStringLiteral("hold-lines-") + hold.id);
        WidgetStyle::setTextStyle(count, colors.textMuted, lang, VmTextRole::bodySmall);
        alignToStart(count, lang);
        texts->addWidget(count);
        line->addLayout(texts, 1);
        auto* resume = new QPushButton(WidgetStyle::literal(strings(u"resume")));
        resume->setObjectName(QStringLiteral("resume-") + hold.id);
        resume->setCursor(Qt::PointingHandCursor);
        // The summary lasts for one turn of the loop, so the button's handler keeps its own copy
        // of the id. `this->` is needed in the handler because the local button hides the method
        // of the same name.
        const QString id = hold.id;
        connect(resume, &QPushButton::clicked, this, [this, id] { this->resume(id); });
        line->addWidget(resume);
        m_rows->addWidget(row);
    }
    // More or fewer rows change the height the sheet needs, so a sheet on screen is placed again.
    // During the constructor it is not visible yet and this is skipped.
    if (isVisible())
        place();
}

void HoldsSheet::resume(const QString& id)
{
    launchTask(resumeHold(this, m_controller, id, languageCode()), kCounterLogTag, m_controller);
}

QCoro::Task<> showHoldsSheet(QWidget* context, PosController& controller, QString languageCode)
{
    // Guards both before the wait: either may be destroyed while the holds load, and then no sheet
    // opens.
    QPointer<QWidget> shown(context);
    QPointer<PosController> counter(&controller);
    auto reloading = controller.refreshHolds();
    co_await std::move(reloading);
    if (!shown || !counter)
        co_return;
    // The sheet is made only after the refresh has ended, so its first rows come from the
    // refreshed holds. The caller's wait lasts until the sheet has run to its end.
    auto running = runPosDialogToEnd(new HoldsSheet(shown, *counter, languageCode));
    co_await std::move(running);
}

} // namespace velmora
