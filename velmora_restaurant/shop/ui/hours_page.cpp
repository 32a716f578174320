/*
 * Edits the weekly opening hours as a local draft and sends them to the shop controller only on
 * save, while closures are added and deleted at once. The day cards report taps, the handlers
 * change the draft, and rebuild() draws everything again from it. Dialogs and requests run as
 * coroutines that hold the page through a guarded pointer, because the page can be closed while
 * they wait. After each wait they must test that pointer before touching the page.
 */
#include "velmora_restaurant/shop/ui/hours_page.h"

#include "velmora_foundation/core/restaurant/algiers_calendar.h"
#include "velmora_foundation/core/tasks/clock.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/date_range_dialog.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/navigator.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/time_picker_dialog.h"
#include "velmora_foundation/ui/titled_page_language.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/domain/shop_log_tag.h"
#include "velmora_restaurant/shop/l10n/hours_texts.h"
#include "velmora_restaurant/shop/state/shop_controller.h"
#include "velmora_restaurant/shop/ui/closure_reason_dialog.h"
#include "velmora_restaurant/shop/ui/closures_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// A stored time the picker cannot read opens it here.
const QTime kUnreadableTimeStart(9, 0);
// How far ahead a closure may be picked, as the upper date handed to the range dialog, counted
// from today.
constexpr int kClosureYears = 2;

} // namespace

HoursPage::HoursPage(ShopController& shop, LocaleController& locale, QWidget* parent)
    : HoursPage(shop, locale, Clock::system(), parent)
{
}

HoursPage::HoursPage(ShopController& shop, LocaleController& locale, const Clock& clock, QWidget* parent)
    : TitledPage(nullptr, parent), m_shop(&shop), m_locale(locale), m_clock(clock)
{
    setObjectName(QString::fromLatin1(pageKey));
    // The hours are read here once. m_drawn stays as they were when the page opened and m_hours
    // takes the edits; save() passes on both. With no state loaded yet, both start from an empty
    // list of windows.
    m_drawn = WeeklyHours::fromWindows(shop.state() ? shop.state()->openingHours : QJsonArray());
    m_hours = m_drawn;

    QVBoxLayout* column = setScrollingColumn();
    column->setSpacing(12);
    m_note = new QLabel;
    m_note->setWordWrap(true);
    column->addWidget(m_note);
    // The order of the cards on screen comes from dayOrder alone. Each card keeps its own day
    // number, so redrawing and signals do not depend on its position.
    for (const int day : dayOrder) {
        auto* card = new HoursDayCard(day);
        connect(card, &HoursDayCard::switched, this, &HoursPage::switchDay);
        connect(card, &HoursDayCard::secondAdded, this, &HoursPage::addSecond);
        connect(card, &HoursDayCard::secondRemoved, this, &HoursPage::removeSecond);
        connect(card, &HoursDayCard::timeTapped, this,
                [this](int tapped, HoursEnd end) { launchTask(pickTime(this, tapped, end), kShopLogTag, this); });
        column->addWidget(card);
        m_days.append(card);
    }
    m_invalidText = new QLabel;
    m_invalidText->setObjectName(QString::fromLatin1(invalidKey));
    m_invalidText->setWordWrap(true);
    column->addWidget(m_invalidText);
    m_save = new QPushButton;
    m_save->setObjectName(QString::fromLatin1(saveKey));
    connect(m_save, &QPushButton::clicked, this, &HoursPage::save);
    column->addWidget(m_save);
    column->addSpacing(16);
    m_closures = new ClosuresSection;
    connect(m_closures, &ClosuresSection::addTapped, this,
            [this] { launchTask(runAddClosure(this), kShopLogTag, this); });
    connect(m_closures, &ClosuresSection::deleteTapped, this,
            [this](const Closure& closure) { launchTask(runDeleteClosure(this, closure), kShopLogTag, this); });
    column->addWidget(m_closures);
    column->addStretch();

    // A change in the shop redraws the page but does not reload the hours, so edits not yet saved
    // survive it.
    connect(&shop, &ShopController::changed, this, &HoursPage::rebuild);
    followLanguageAndTheme(this, &m_locale, &HoursPage::rebuild);
    rebuild();
}

QString HoursPage::language() const
{
    return m_locale.locale();
}

void HoursPage::rebuild()
{
    using namespace hours_texts;
    const QString code = showInLanguage(*this, m_locale, hours_texts::title);
    const VmColors& colors = vm(this);
    m_note->setText(note.pick(code));
    WidgetStyle::setTextColor(m_note, colors.textMuted);
    redrawDays();
    m_invalidText->setText(invalid.pick(code));
    WidgetStyle::setTextColor(m_invalidText, colors.error);
    m_invalidText->setVisible(m_invalid);
    WidgetStyle::setText(m_save, words::save.pick(code));
    m_save->setEnabled(!m_saving);
    // The conditional yields a temporary optional, and binding it to a const reference keeps it
    // alive to the end of the function.
    const std::optional<ShopState>& state = m_shop ? m_shop->state() : std::nullopt;
    // Without a controller the section is drawn as busy with an empty list.
    m_closures->display(code, state ? state->closures : QList<Closure>(), !m_shop || m_shop->busy());
}

void HoursPage::redrawDays()
{
    const QString code = language();
    for (HoursDayCard* card : std::as_const(m_days))
        card->display(code, m_hours.first(card->day()), m_hours.second(card->day()));
}

// Switching a day withdraws the invalid message until the next save checks again. Adding or
// removing a second period leaves the message as it is.
void HoursPage::switchDay(int day, bool open)
{
    m_hours.setOpen(day, open);
    m_invalid = false;
    rebuild();
}

void HoursPage::addSecond(int day)
{
    m_hours.addSecond(day);
    rebuild();
}

void HoursPage::removeSecond(int day)
{
    m_hours.removeSecond(day);
    rebuild();
}

// Asks for a new time for one end of a period and writes it into the draft; nothing is sent to the
// shop. The parameters are held by the coroutine itself, so they stay usable after the wait.
QCoro::Task<> HoursPage::pickTime(QPointer<HoursPage> self, int day, HoursEnd end)
{
    const bool second = end == HoursEnd::secondFrom || end == HoursEnd::secondTo;
    const std::optional<HoursPeriod> period = second ? self->m_hours.second(day) : self->m_hours.first(day);
    // The end that was tapped may belong to a period the draft does not have; there is then
    // nothing to edit.
    if (!period)
        co_return;
    const bool opening = end == HoursEnd::from || end == HoursEnd::secondFrom;
    const QTime initial = parseHoursTime(opening ? period->from : period->to).value_or(kUnreadableTimeStart);
    const QString code = self->language();
    auto* dialog = new TimePickerDialog(initial, words::ok.pick(code), words::cancel.pick(code), self);
    // The dialog can be destroyed during the wait, for instance along with the page, so it is
    // guarded separately from the page.
    QPointer<TimePickerDialog> picker(dialog);
    auto shown = runDialog(dialog);
    const int result = co_await std::move(shown);
    if (!picker)
        co_return;
    const QTime chosen = picker->time();
    // Released before the result is looked at, so a cancelled picker is freed as well. The time
    // has to be read first.
    picker->deleteLater();
    if (!self || result != QDialog::Accepted)
        co_return;
    // The period as it is now: the other end may have changed while the picker was open.
    std::optional<HoursPeriod> now = second ? self->m_hours.second(day) : self->m_hours.first(day);
    // The period may have been removed during the wait, and the chosen time is then dropped.
    if (!now)
        co_return;
    (opening ? now->from : now->to) = fmt(chosen);
    // The whole period is written back with one end replaced: 9:00 to 14:00 with its closing end
    // picked as 15:00 becomes 9:00 to 15:00.
    if (second)
        self->m_hours.setSecond(day, *now);
    else
        self->m_hours.setFirst(day, *now);
    self->m_invalid = false;
    self->rebuild();
}

void HoursPage::save()
{
    if (m_saving || !m_shop)
        return;
    // An invalid draft never reaches the controller: the message is shown and the page stays open
    // with the edits in place.
    if (!m_hours.valid()) {
        m_invalid = true;
        rebuild();
        return;
    }
    // Set before the request starts, so that a second click returns at the top, and the rebuild
    // disables the button.
    m_saving = true;
    rebuild();
    launchTask(runSave(this, m_drawn, m_hours), kShopLogTag, this);
}

QCoro::Task<> HoursPage::runSave(QPointer<HoursPage> self, WeeklyHours drawn, WeeklyHours edited)
{
    // A QCoro task runs at once up to its first wait, so save() has tested the controller just
    // before this use.
    auto saving = self->m_shop->saveHoursEdits(std::move(drawn), std::move(edited));
    const bool saved = co_await std::move(saving);
    if (!self)
        co_return;
    self->m_saving = false;
    const QString code = self->language();
    Notice::show(self, (saved ? hours_texts::saved : words::errorActionFailed).pick(code),
                 QStringLiteral("hours-notice"));
    // Success closes the page, so only a failure needs the redraw, which enables the button again
    // and keeps the edits for another try.
    if (saved)
        Navigator::pop(self);
    else
        self->rebuild();
}

// Asks for the dates, then for the reason, and only then sends the closure. Cancelling either
// dialog ends the run with nothing sent and no notice.
QCoro::Task<> HoursPage::runAddClosure(QPointer<HoursPage> self)
{
    if (!self->m_shop || self->m_shop->busy())
        co_return;
    const QString code = self->language();
    // Today is taken in the Algiers calendar, so a computer set to another time zone still starts
    // the range on the restaurant's own date.
    const QDate today = algiersToday(self->m_clock.now());
    auto asked =
        DateRangeDialog::ask(self, today, sameDayYearsLater(today, kClosureYears), hours_texts::addClosure.pick(code),
                             words::ok.pick(code), words::cancel.pick(code));
    const std::optional<DateRange> range = co_await std::move(asked);
    if (!self || !range)
        co_return;

    auto asking = askClosureReason(self, code);
    const std::optional<QString> reason = co_await std::move(asking);
    // No value here means the dialog was cancelled; an empty text is an accepted answer. The
    // controller is tested again because it may have gone while the dialogs were open.
    if (!self || !reason || !self->m_shop)
        co_return;
    // A reason of spaces only trims to nothing and is passed on as no reason, not as an empty
    // text.
    const QString trimmed = reason->trimmed();
    Closure closure{isoDay(range->first), isoDay(range->last),
                    trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed)};
    auto adding = self->m_shop->addClosure(std::move(closure));
    const bool saved = co_await std::move(adding);
    if (!self)
        co_return;
    // The language is read again, as it may have changed during the request.
    Notice::show(self, (saved ? hours_texts::closureSaved : words::errorActionFailed).pick(self->language()),
                 QStringLiteral("hours-notice"));
}

// The closure is taken by value: a reference to the signal's argument could dangle once the
// coroutine waits. The list is not redrawn here; that happens in rebuild() when the controller
// reports a change.
QCoro::Task<> HoursPage::runDeleteClosure(QPointer<HoursPage> self, Closure closure)
{
    if (!self->m_shop)
        co_return;
    auto deleting = self->m_shop->deleteClosure(std::move(closure));
    const bool deleted = co_await std::move(deleting);
    if (!self)
        co_return;
    Notice::show(self, (deleted ? hours_texts::closureDeleted : words::errorActionFailed).pick(self->language()),
                 QStringLiteral("hours-notice"));
}

} // namespace velmora
