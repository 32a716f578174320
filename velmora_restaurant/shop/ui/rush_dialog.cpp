/*
 * Asks for two numbers, each by a row of chips, and hands them back as one awaited answer. A tap
 * stores the value in the dialog and moves the mark; showRushDialog reads the stored pair only
 * after the dialog was accepted.
 */
#include "velmora_restaurant/shop/ui/rush_dialog.h"

#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_restaurant/shop/ui/shop_formatting.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {
// The dialog's initial 10 and 120 are values from these lists, so each row opens with a chip to
// mark.
const QList<int> kExtras{5, 10, 15, 30};
const QList<int> kRushDialogDurations{60, 120, 240};
} // namespace

RushDialog::RushDialog(const QString& languageCode, QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(testKey));
    const DialogFrame frame = DialogFrame::build(this, languageCode, shop_texts::rushTitle.pick(languageCode),
                                                 words::cancel.pick(languageCode),
                                                 shop_texts::turnOn.pick(languageCode), QStringLiteral("rush"));

    frame.content->addWidget(DialogFrame::caption(languageCode, shop_texts::rushExtra.pick(languageCode)));
    // The tap handler reads m_extras only when it runs, after this assignment. Chips are marked by
    // position, so the value is looked up in the list: 15 gives setSelected(2).
    m_extras = ChoiceChips::of<int>(
        kExtras, m_extraMinutes, [languageCode](const int& m) { return extraMinutesText(languageCode, m); },
        [this](const int& m) {
            m_extraMinutes = m;
            m_extras->setSelected(static_cast<int>(kExtras.indexOf(m)));
        },
        QStringLiteral("rush-extra"), [](const int& m) { return QString::number(m); });
    frame.content->addWidget(m_extras);

    frame.content->addWidget(DialogFrame::caption(languageCode, shop_texts::rushDuration.pick(languageCode)));
    m_durations = ChoiceChips::of<int>(
        kRushDialogDurations, m_minutes, [languageCode](const int& m) { return durationLabel(languageCode, m); },
        [this](const int& m) {
            m_minutes = m;
            m_durations->setSelected(static_cast<int>(kRushDialogDurations.indexOf(m)));
        },
        QStringLiteral("rush-min"), [](const int& m) { return QString::number(m); });
    frame.content->addWidget(m_durations);
    frame.content->addStretch();
}

QCoro::Task<std::optional<RushChoice>> showRushDialog(QWidget* parent, QString languageCode)
{
    // The parent can delete the dialog during the wait; the pointer then turns null, the answer is
    // none and nothing is deleted twice.
    QPointer<RushDialog> dialog = new RushDialog(languageCode, parent);
    auto running = runDialog(dialog);
    const int result = co_await std::move(running);
    std::optional<RushChoice> choice;
    if (dialog && result == QDialog::Accepted)
        choice = dialog->choice();
    if (dialog)
        dialog->deleteLater();
    co_return choice;
}

} // namespace velmora
