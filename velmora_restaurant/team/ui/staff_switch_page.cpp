/*
 * Signs in one of the staff by PIN: a chip picks the member, the keypad types the code and the
 * button sends it. The page holds the chosen member, the digits and whether they are shown; the
 * list, the last error and the busy state are the controller's. Choosing, typing, erasing and the
 * toggle change the page's state and then call rebuild(), which draws from both, as it also does
 * when the controller, language or theme changes. The code is sent by runSubmit(), which waits for
 * the answer.
 */
#include "velmora_restaurant/team/ui/staff_switch_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/choice_chips.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/plan_page_link.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/titled_page_language.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/team/domain/team_log_tag.h"
#include "velmora_restaurant/team/l10n/staff_screen_texts.h"
#include "velmora_restaurant/team/l10n/staff_texts.h"
#include "velmora_restaurant/team/state/staff_controller.h"
#include "velmora_restaurant/team/ui/pin_keypad.h"
#include "velmora_restaurant/team/ui/pin_toggle.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr int kDot = 14;

namespace texts = staff_screen_texts;

// The person before each member's name.
void paintPerson(QPainter& painter, const QRectF& box, const QColor& color)
{
    Icons::paint(painter, IconName::person, box, color);
}

// A chip's label: the name when there is one, else the phone, then the role.
QString chipLabel(const StaffMember& member, const QString& language)
{
    // A name of spaces counts as none, so the chip shows the phone instead of a blank before the
    // dot.
    const bool named = member.fullName && !member.fullName->trimmed().isEmpty();
    return (named ? *member.fullName : member.phone) + QStringLiteral(" · ") + label(member.role, language);
}

} // namespace

StaffSwitchPage::StaffSwitchPage(StaffController& controller, LocaleController& locale, QWidget* parent)
    : TitledPage(nullptr, parent), m_controller(controller), m_locale(locale)
{
    setObjectName(QString::fromLatin1(key));
    QVBoxLayout* column = setScrollingColumn(columnWidth);
    column->setSpacing(16);

    m_spinner = new ProgressSpinner(36, 3);
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_error = WidgetStyle::label(nullptr, errorKey);
    m_error->setAlignment(Qt::AlignCenter);
    column->addWidget(m_error);
    m_plan = PlanPageLink::makeButton(nullptr, planKey);
    column->addWidget(m_plan, 0, Qt::AlignCenter);
    m_none = WidgetStyle::label(nullptr, noneKey);
    m_none->setAlignment(Qt::AlignCenter);
    column->addWidget(m_none);

    m_content = new QWidget;
    QVBoxLayout* content = flushColumn(m_content, 16);
    m_pick = WidgetStyle::label(m_content, "switch-pick");
    m_pick->setAlignment(Qt::AlignCenter);
    content->addWidget(m_pick);
    m_chipsHolder = new QWidget(m_content);
    (new QVBoxLayout(m_chipsHolder))->setContentsMargins(0, 0, 0, 0);
    content->addWidget(m_chipsHolder);

    m_chosenArea = new QWidget(m_content);
    QVBoxLayout* chosen = flushColumn(m_chosenArea, 12);
    auto* display = new QWidget(m_chosenArea);
    QHBoxLayout* displayRow = flushRow(display, 8);
    displayRow->addStretch(1);
    m_visible = WidgetStyle::label(display, visibleKey);
    m_visible->setWordWrap(false);
    // A code reads from left to right on a right-to-left page too, and the dots below follow the
    // same order.
    m_visible->setLayoutDirection(Qt::LeftToRight);
    m_visible->setTextFormat(Qt::PlainText);
    displayRow->addWidget(m_visible);
    m_dots = new QWidget(display);
    m_dots->setLayoutDirection(Qt::LeftToRight);
    QHBoxLayout* dotsRow = flushRow(m_dots, 10);
    // One dot for each digit a code may have, made once; the index in m_dotLabels is the digit's
    // position.
    for (int i = 0; i < maxDigits; ++i) {
        auto* dot = new QLabel(m_dots);
        dot->setObjectName(QStringLiteral("pin-dot-%1").arg(i));
        dot->setFixedSize(kDot, kDot);
        dotsRow->addWidget(dot);
        m_dotLabels.append(dot);
    }
    displayRow->addWidget(m_dots);
    m_toggle = new PinToggle(toggleKey, display);
    m_toggle->setFocusPolicy(Qt::NoFocus);
    displayRow->addWidget(m_toggle);
    displayRow->addStretch(1);
    chosen->addWidget(display);
    m_pinError = WidgetStyle::label(m_chosenArea, pinErrorKey);
    m_pinError->setAlignment(Qt::AlignCenter);
    // The line keeps the room of a refusal from the start: one shown or cleared never moves the
    // keys below it, which a finger may be about to tap.
    WidgetStyle::keepRoomWhenHidden(m_pinError);
    m_pinError->installEventFilter(this);
    chosen->addWidget(m_pinError);
    m_keypad = new PinKeypad([this](const QString& typed) { digit(typed); }, [this] { backspace(); }, m_chosenArea);
    chosen->addWidget(m_keypad);
    m_submit = WidgetStyle::button(submitKey, nullptr, m_chosenArea);
    m_submit->setFixedHeight(52);
    m_submit->setFocusPolicy(Qt::NoFocus);
    chosen->addWidget(m_submit);
    content->addWidget(m_chosenArea);
    column->addWidget(m_content);
    column->addStretch(1);

    connect(m_toggle, &QToolButton::clicked, this, [this] {
        m_showPin = !m_showPin;
        rebuild();
    });
    connect(m_submit, &QPushButton::clicked, this, &StaffSwitchPage::submit);
    connect(&m_controller, &StaffController::changed, this, &StaffSwitchPage::rebuild);
    followLanguageAndTheme(this, &m_locale, &StaffSwitchPage::rebuild);
    rebuild();
    launchTask(m_controller.load(true), kTeamLogTag, &m_controller);
}

StaffSwitchPage::~StaffSwitchPage() = default;

void StaffSwitchPage::rebuild()
{
    const QString language = showInLanguage(*this, m_locale, texts::switchTitle);
    const VmColors& colors = vm(this);

    const auto& members = m_controller.members();
    const bool waiting = !members && m_controller.loading();
    // Of these four one is shown at a time: the spinner while waiting, the error when there is no
    // list, a line for an empty list, or the content.
    WidgetStyle::setVisible(m_spinner, waiting);
    WidgetStyle::setVisible(m_error, !members && !waiting);
    WidgetStyle::setVisible(m_none, members && members->isEmpty());
    WidgetStyle::setVisible(m_content, members && !members->isEmpty());
    // Stands before the early returns, so the link follows the error in all four states.
    PlanPageLink::follow(m_plan, m_controller.error() == StaffError::planLocked, language);
    if (!members) {
        setStyledText(m_error, staffErrorText(language, m_controller.error()), colors.error, language,
                      VmTextRole::bodyLarge);
        return;
    }
    if (members->isEmpty()) {
        setStyledText(m_none, texts::switchNone.pick(language), colors.textMuted, language, VmTextRole::bodyLarge);
        return;
    }
    setStyledText(m_pick, texts::switchPick.pick(language), colors.textMuted, language, VmTextRole::bodyMedium);
    rebuildChips(language);
    WidgetStyle::setVisible(m_chosenArea, m_chosen.has_value());
    if (m_chosen)
        rebuildDisplay(language);
}

// Makes the chips again only for a new list or language, since rebuild() also runs for each digit
// typed; in other cases only the selection is set.
void StaffSwitchPage::rebuildChips(const QString& language)
{
    const QList<StaffMember>& members = *m_controller.members();
    if (m_chipsFor != members || m_chipsIn != language || !m_chips) {
        // The chips keep their own copy of the list, so an index from a click still means the
        // member it was drawn for after the controller's list changes.
        m_chipsFor = members;
        m_chipsIn = language;
        // This can run inside a chip's own click, through choose() and rebuild(), so the old chips
        // are not deleted on the spot.
        if (m_chips)
            discardLater(m_chips);
        m_chips = new ChoiceChips(
            {}, std::nullopt, QStringLiteral("switch"), [this](int index) { choose(m_chipsFor->at(index)); },
            m_chipsHolder);
        m_chips->setCentred(true);
        m_chipsHolder->layout()->addWidget(m_chips);
        // A whole restaurant's staff is a long list: the chips come as it is scrolled.
        auto* lazy = new LazyRows(m_chips, [this, chips = m_chips](int index) {
            // The lazy rows of discarded chips may still call; the comparison keeps them from
            // adding to the new ones.
            if (chips == m_chips)
                addChip(index);
        });
        lazy->setCount(int(members.size()));
    }
    // The selection is found by id, not remembered as an index: a member chosen at 3 who stands at
    // 2 after a reload gets chip 2. If the id is gone, no chip is selected.
    std::optional<int> selected;
    for (qsizetype i = 0; m_chosen && i < members.size(); ++i) {
        if (members[i].userId == m_chosen->userId)
            selected = static_cast<int>(i);
    }
    m_chips->setSelected(selected);
}

void StaffSwitchPage::addChip(int index)
{
    const StaffMember& member = m_chipsFor->at(index);
    QAbstractButton* chip = m_chips->add({chipLabel(member, m_chipsIn), member.userId, &paintPerson});
    if (!member.pinLocked)
        return;
    // A locked member stays in the list but cannot be clicked, and is drawn at 0.45 of full
    // opacity. The chip takes ownership of the effect.
    chip->setEnabled(false);
    auto* faded = new QGraphicsOpacityEffect(chip);
    faded->setOpacity(0.45);
    chip->setGraphicsEffect(faded);
}

void StaffSwitchPage::rebuildDisplay(const QString& language)
{
    const VmColors& colors = vm(this);
    WidgetStyle::setVisible(m_visible, m_showPin);
    WidgetStyle::setVisible(m_dots, !m_showPin);
    WidgetStyle::setText(m_visible, m_pin.isEmpty() ? QStringLiteral("—") : m_pin);
    QFont large = WidgetStyle::sizedFont(u"en", 30, 700);
    large.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    m_visible->setFont(large);
    WidgetStyle::setTextColor(m_visible, colors.text);
    for (int i = 0; i < m_dotLabels.size(); ++i) {
        // With three digits typed, dots 0 to 2 are filled and the rest take the outline colour.
        const bool filled = i < m_pin.size();
        m_dotLabels[i]->setProperty("filled", filled);
        WidgetStyle::setFill(m_dotLabels[i], filled ? colors.accent : colors.outlineVariant, kDot / 2);
    }
    m_toggle->present(m_showPin, language, colors.textMuted);

    const StaffError error = m_controller.error();
    WidgetStyle::setVisible(m_pinError, error != StaffError::none);
    setStyledText(m_pinError, staffErrorText(language, error), colors.error, language, VmTextRole::bodyMedium);
    // Measures with the label's font, so it must follow setStyledText(), which styles the label.
    keepErrorRoom();
    m_keypad->restyle(language);
    WidgetStyle::setText(m_submit, texts::signIn.pick(language));
    WidgetStyle::setEnabled(m_submit, m_pin.size() >= minDigits && !m_controller.busy());
}

// Sets the label's minimum height to that of the tallest refusal. If the texts need 20, 40 and 60
// at this width, 60 is kept.
void StaffSwitchPage::keepErrorRoom()
{
    // The tallest any refusal is at the line's width, in the line's font.
    const QString language = m_locale.locale();
    const int width = m_pinError->width() > 0 ? m_pinError->width() : columnWidth;
    const QFontMetrics metrics(m_pinError->font());
    int tallest = metrics.height();
    // Covers the values after none up to generic, so a new kind of error must be placed between
    // them to be measured.
    for (int error = int(StaffError::none) + 1; error <= int(StaffError::generic); ++error) {
        const QString text = staffErrorText(language, StaffError(error));
        tallest = std::max(
            tallest, metrics.boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), Qt::AlignCenter | Qt::TextWordWrap, text)
                         .height());
    }
    // A new minimum can resize the label and bring eventFilter() back here; with the same height
    // found, nothing is set and the round ends.
    if (m_pinError->minimumHeight() != tallest)
        m_pinError->setMinimumHeight(tallest);
}

bool StaffSwitchPage::eventFilter(QObject* watched, QEvent* event)
{
    // Narrower, a refusal may take more lines.
    if (watched == m_pinError && event->type() == QEvent::Resize)
        keepErrorRoom();
    return TitledPage::eventFilter(watched, event);
}

void StaffSwitchPage::choose(const StaffMember& member)
{
    // Copied first, because member refers into m_chipsFor, which the calls below can replace.
    m_chosen = member;
    m_pin.clear();
    // The last refusal was about someone else's code.
    m_controller.clearError();
    rebuild();
}

void StaffSwitchPage::digit(const QString& digit)
{
    // Digits are refused while the controller is busy, so typing does not mix with a code being
    // sent, and at maxDigits, where no dot is left to fill.
    if (!m_chosen || m_controller.busy() || m_pin.size() >= maxDigits)
        return;
    m_pin += digit;
    rebuild();
}

void StaffSwitchPage::backspace()
{
    if (m_pin.isEmpty())
        return;
    m_pin.chop(1);
    rebuild();
}

void StaffSwitchPage::submit()
{
    // The same conditions that enable the button, tested again so that no other caller gets past
    // them.
    if (!m_chosen || m_pin.size() < minDigits || m_controller.busy())
        return;
    launchTask(runSubmit(m_chosen->userId, m_pin), kTeamLogTag, this);
}

// The id and code are copies, so the request keeps its own values whatever is chosen or typed
// during the wait.
QCoro::Task<> StaffSwitchPage::runSubmit(QString userId, QString pin)
{
    const QPointer<StaffSwitchPage> self(this);
    auto signing = m_controller.pinLogin(userId, pin);
    const bool switched = co_await std::move(signing);
    // A switch is the home's to finish (it closes this page); a refusal empties what was typed.
    if (!self || switched)
        co_return;
    // The member stays chosen, so the code can be typed again at once; rebuild() shows the
    // controller's reason above the keypad.
    m_pin.clear();
    rebuild();
}

} // namespace velmora
