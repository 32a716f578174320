/*
 * Edits one time window inside a list that the card only references. The card keeps the window's
 * uid rather than a pointer or index, and looks the row up again at each use, because the list may
 * grow, shrink or move its rows in between. A click writes to the list first and then emits
 * changed(); the new state reaches the buttons and chips through refresh(), which also supplies
 * their texts and the language of the clock picker. It therefore has to run before the card is
 * first shown and after each change.
 */
#include "velmora_restaurant/menu/ui/window_card.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/menu/domain/draft_window.h"
#include "velmora_restaurant/menu/domain/menu_log_tag.h"
#include "velmora_restaurant/menu/l10n/item_edit_texts.h"
#include "velmora_restaurant/menu/ui/editor_controls.h"
#include "velmora_restaurant/menu/ui/item_edit_pickers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

WindowCard::WindowCard(QList<DraftWindow>& windows, const QString& uid, const QString& keyPrefix, QWidget* parent)
    : VmCardFrame(parent), m_windows(windows), m_uid(uid), m_prefix(keyPrefix)
{
    setObjectName(keyPrefix + QStringLiteral("-card/") + uid);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    m_from = WidgetStyle::button(nullptr, "outlined", this);
    m_to = WidgetStyle::button(nullptr, "outlined", this);
    // Times read left to right in every language.
    m_from->setLayoutDirection(Qt::LeftToRight);
    m_to->setLayoutDirection(Qt::LeftToRight);
    m_remove = editor_controls::removeButton({}, this);
    top->addWidget(m_from);
    top->addWidget(m_to);
    top->addStretch(1);
    top->addWidget(m_remove);
    column->addLayout(top);
    auto* days = new QWidget(this);
    auto* flow = new FlowLayout(days);
    // The loop index is at once the value stored in the window's weekdays, the chip's place in
    // m_days and the index into words::weekdays, so the three must keep the same order.
    for (int day = 0; day < 7; ++day) {
        auto* chip = WidgetStyle::button(nullptr, "chip", days);
        chip->setCheckable(true);
        flow->addWidget(chip);
        m_days.append(chip);
        // Bound to clicked, which setChecked() does not emit: otherwise refresh() would write its
        // own values back and emit changed() again.
        connect(chip, &QPushButton::clicked, this, [this, day](bool on) {
            if (DraftWindow* window = findRow(m_windows, m_uid)) {
                if (on)
                    window->weekdays.insert(day);
                else
                    window->weekdays.remove(day);
            }
            emit changed();
        });
    }
    column->addWidget(days);
    m_everyDay = WidgetStyle::label(this);
    column->addWidget(m_everyDay);

    connect(m_from, &QPushButton::clicked, this, [this] { launchTask(pickTime(true), kMenuLogTag, this); });
    connect(m_to, &QPushButton::clicked, this, [this] { launchTask(pickTime(false), kMenuLogTag, this); });
    // Only the row goes here, not the card. Until the card is taken away, its refresh() and
    // pickTime() find no row and return early.
    connect(m_remove, &QToolButton::clicked, this, [this] {
        m_windows.removeIf([this](const DraftWindow& window) { return window.uid == m_uid; });
        emit changed();
    });
}

QCoro::Task<> WindowCard::pickTime(bool from)
{
    // The card can be destroyed while the picker is open; the QPointer then turns null and shows
    // that no member may be touched.
    QPointer<WindowCard> self(this);
    const DraftWindow* window = findRow(m_windows, m_uid);
    if (!window)
        co_return;
    auto picking = pickClock(self.data(), from ? window->from : window->to, m_language);
    const std::optional<QString> chosen = co_await std::move(picking);
    // The card is tested first, before anything reads a member. Without a chosen time the window
    // stays as it was and changed() is not emitted.
    if (!self || !chosen)
        co_return;
    // Looked up again: the pointer taken before the wait dangles if the list has reallocated or
    // lost the row meanwhile.
    if (DraftWindow* now = findRow(m_windows, m_uid)) {
        (from ? now->from : now->to) = *chosen;
        emit changed();
    }
}

// Names the controls by position, so they must be renamed when cards shift: with prefix "hours"
// and position 2, the from button is "hours-from-2" and the chip of day 3 is "hours-day-2-3". The
// card's own name keeps the uid instead.
void WindowCard::refresh(int position, const QString& languageCode, bool enabled)
{
    const DraftWindow* window = findRow(m_windows, m_uid);
    if (!window)
        return;
    m_language = languageCode;
    const QString i = QString::number(position);
    m_from->setObjectName(m_prefix + QStringLiteral("-from-") + i);
    m_to->setObjectName(m_prefix + QStringLiteral("-to-") + i);
    m_remove->setObjectName(m_prefix + QStringLiteral("-remove-") + i);
    // A time of 09:00 reads "From: 09:00" in English, isolated so that right-to-left text around
    // it cannot reorder it; an unset time shows a dash.
    const auto timeText = [&](const UiText& label, const QString& time) {
        return label.pick(languageCode) +
               (time.isEmpty() ? QStringLiteral(": —") : QStringLiteral(": ") + ltrIsolate(time));
    };
    WidgetStyle::setText(m_from, timeText(item_edit_texts::from, window->from));
    WidgetStyle::setText(m_to, timeText(item_edit_texts::to, window->to));
    WidgetStyle::setEnabled(m_from, enabled);
    WidgetStyle::setEnabled(m_to, enabled);
    editor_controls::restyleRemove(m_remove, languageCode, enabled);
    for (int day = 0; day < 7; ++day) {
        QPushButton* chip = m_days[day];
        chip->setObjectName(m_prefix + QStringLiteral("-day-") + i + u'-' + QString::number(day));
        WidgetStyle::setText(chip, words::weekdays[day].pick(languageCode));
        chip->setChecked(window->weekdays.contains(day));
        WidgetStyle::setEnabled(chip, enabled);
    }
    WidgetStyle::setVisible(m_everyDay, window->weekdays.isEmpty());
    WidgetStyle::setText(m_everyDay, item_edit_texts::everyDay.pick(languageCode));
    editor_controls::styleHint(m_everyDay, languageCode);
}

} // namespace velmora
