/*
 * Asks how long to pause and for what reason, and gives the answer back from a coroutine. The
 * chips' callbacks write each pick into the dialog, and the confirm button stays disabled until
 * there is a reason. showPauseDialog() makes the dialog, waits for it to end, reads the picks from
 * it and then disposes of it; a cancelled dialog yields no choice.
 */
#include "velmora_restaurant/shop/ui/pause_dialog.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_restaurant/shop/l10n/shop_texts.h"
#include "velmora_restaurant/shop/ui/shop_formatting.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {
const QList<int> kDurations{15, 30, 60, 120};
} // namespace

PauseDialog::PauseDialog(const QString& languageCode, QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(testKey));
    const DialogFrame frame = DialogFrame::build(this, languageCode, shop_texts::pauseTitle.pick(languageCode),
                                                 words::cancel.pick(languageCode),
                                                 shop_texts::pauseNow.pick(languageCode), QStringLiteral("pause"));
    m_confirm = frame.confirm;

    frame.content->addWidget(DialogFrame::caption(languageCode, shop_texts::duration.pick(languageCode)));
    m_durations = ChoiceChips::of<int>(
        kDurations, m_minutes, [languageCode](const int& m) { return durationLabel(languageCode, m); },
        [this](const int& m) {
            m_minutes = m;
            // Chips are marked by position, so the index must come from the same list they were
            // built from: 60 minutes is index 2.
            m_durations->setSelected(static_cast<int>(kDurations.indexOf(m)));
        },
        QStringLiteral("pause-min"), [](const int& m) { return QString::number(m); });
    frame.content->addWidget(m_durations);

    frame.content->addWidget(DialogFrame::caption(languageCode, words::reason.pick(languageCode)));
    const QList<PauseReason> reasons = choiceValues<PauseReason>();
    m_reasons = ChoiceChips::of<PauseReason>(
        reasons, std::nullopt, [languageCode](const PauseReason& r) { return label(r, languageCode); },
        [this, reasons](const PauseReason& r) {
            m_reason = r;
            m_reasons->setSelected(static_cast<int>(reasons.indexOf(r)));
            m_confirm->setEnabled(true);
        },
        QStringLiteral("pause-reason"), [](const PauseReason& r) { return toCode(r); });
    frame.content->addWidget(m_reasons);
    frame.content->addStretch();

    // No reason is selected at the start. The first pick enables the button, and no later pick
    // takes the reason away.
    m_confirm->setEnabled(false);
}

QCoro::Task<std::optional<PauseChoice>> showPauseDialog(QWidget* parent, QString languageCode)
{
    // Guarded because the dialog can be destroyed during the wait, for instance together with its
    // parent; the pointer is then null and the result is no choice.
    QPointer<PauseDialog> dialog = new PauseDialog(languageCode, parent);
    auto running = runDialog(dialog);
    const int result = co_await std::move(running);
    std::optional<PauseChoice> choice;
    if (dialog && result == QDialog::Accepted && dialog->reason())
        choice = PauseChoice{dialog->minutes(), *dialog->reason()};
    if (dialog)
        dialog->deleteLater();
    co_return choice;
}

} // namespace velmora
