/*
 * Lets the user change how order alerts sound: volume, new-order tone, repeat interval and quiet
 * hours. The constructor builds the cards once, leaves their texts empty and wires the controls to
 * write into the AlertPrefs reached through the AlertController. rebuild() does the reading: it
 * copies prefs, sound state and language into the widgets, and runs again when controller, prefs
 * or locale signal a change. A user's change thus goes out to the prefs and comes back through
 * rebuild(), which must not cause a write of its own. The quiet-hour bounds go through a coroutine
 * that waits for a time dialog.
 */
#include "velmora_restaurant/orders/ui/alert_settings_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/core/text/text_table.h"
#include "velmora_foundation/ui/centred_column.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/swap_guard.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/time_picker_dialog.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_foundation/ui/wrapping_check_box.h"
#include "velmora_restaurant/orders/data/alert_prefs.h"
#include "velmora_restaurant/orders/domain/orders_log_tag.h"
#include "velmora_restaurant/orders/l10n/alert_texts.h"
#include "velmora_restaurant/orders/state/alert_controller.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <array>

namespace velmora {

namespace {

// rebuild() indexes this array by a chip's position in m_repeats, which the constructor fills by
// walking the same array. The number also ends the chip's object name, so changing a value changes
// that key.
constexpr std::array<int, 4> kRepeatSeconds{6, 12, 20, 30};
constexpr int kMaxWidth = 720;

QLabel* wrapped(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    return label;
}

// Checkable but in no exclusive group, so a click toggles the clicked chip and leaves its
// neighbours alone. Which chip shows as chosen is settled by rebuild(), from the prefs.
QPushButton* chip(QWidget* parent, const QString& key)
{
    auto* button = new VmChipButton(parent);
    button->setObjectName(key);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(18, 18));
    return button;
}

QPushButton* tall(QWidget* parent, const char* key)
{
    auto* button = new VmOutlinedButton(parent);
    button->setObjectName(QString::fromLatin1(key));
    button->setMinimumHeight(44);
    button->setCursor(Qt::PointingHandCursor);
    // The Maximum policy keeps the button from growing past its size hint when the row is wider.
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return button;
}

// "HH:mm" as a time; midnight when it cannot be read.
QTime readClock(const QString& text)
{
    // "22:30" gives two parts and the time 22:30. "22" has one part and "24:00" is no valid QTime,
    // so both come out as midnight.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return QTime(0, 0);
    const QTime time(parts[0].toInt(), parts[1].toInt());
    return time.isValid() ? time : QTime(0, 0);
}

} // namespace

// `locale` may be null, and language() then uses its fallback. The handlers test m_alerts because
// they run later than this constructor, which can rely on the reference it was given.
AlertSettingsPage::AlertSettingsPage(AlertController& alerts, LocaleController* locale, QWidget* parent)
    : TitledPage{nullptr, parent}, m_alerts{&alerts}, m_locale{locale}
{
    auto* scroll = fittedScroll(nullptr, Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    auto* centre = new QHBoxLayout(content);
    centre->setContentsMargins(16, 16, 16, 16);
    QVBoxLayout* cards = centredColumn(centre, kMaxWidth, 12);
    QWidget* column = cards->parentWidget();

    // Adds one card to the column. The layout for its contents comes back through `inner` and the
    // widget to parent them to is returned, so both variables are reused from card to card and
    // refer to the one made last.
    const auto card = [&](QVBoxLayout*& inner) {
        auto* body = new QWidget;
        inner = new QVBoxLayout(body);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(8);
        inner->setAlignment(Qt::AlignTop);
        cards->addWidget(new VmCard(body, QMargins{16, 16, 16, 16}, std::nullopt, 1, column));
        return body;
    };
    // The order of calls matters: rebuild() pairs m_headings with its texts by position, so a new
    // heading needs its text at the same place in the array there.
    const auto heading = [this](QWidget* parent) {
        QLabel* label = wrapped(parent);
        m_headings.append(label);
        return label;
    };
    // Paired by position like the headings. Only the tone and repeat cards call this, so index 0
    // is the tone hint and index 1 the repeat hint.
    const auto hint = [this](QWidget* parent) {
        QLabel* label = wrapped(parent);
        m_hints.append(label);
        return label;
    };

    // Volume.
    QVBoxLayout* inner = nullptr;
    QWidget* body = card(inner);
    inner->addWidget(heading(body));
    auto* sliderRow = new QHBoxLayout;
    m_volume = new QSlider(Qt::Horizontal, body);
    m_volume->setObjectName(QString::fromLatin1(volumeKey));
    m_volume->setRange(0, volumeSteps);
    m_volume->setPageStep(1);
    m_volume->setTickPosition(QSlider::TicksBelow);
    m_volume->setTickInterval(1);
    // The slider counts steps while the prefs hold a level: position 0 stores minVolume and
    // position volumeSteps stores maxVolume. rebuild() does the reverse conversion, so the two
    // formulas must change together.
    connect(m_volume, &QSlider::valueChanged, this, [this](int position) {
        if (m_alerts)
            m_alerts->prefs().setVolume(AlertPrefs::minVolume +
                                        position * (AlertPrefs::maxVolume - AlertPrefs::minVolume) / volumeSteps);
    });
    m_volumeValue = new QLabel(body);
    m_volumeValue->setObjectName(QString::fromLatin1(volumeValueKey));
    m_volumeValue->setMinimumWidth(48);
    sliderRow->addWidget(m_volume, 1);
    sliderRow->addWidget(m_volumeValue);
    inner->addLayout(sliderRow);
    m_test = tall(body, testKey);
    m_test->setIconSize(QSize(20, 20));
    // One button with two roles. soundEnabled() is asked at the moment of the click, the same test
    // that picks the caption in rebuild().
    connect(m_test, &QPushButton::clicked, this, [this] {
        if (!m_alerts)
            return;
        if (m_alerts->soundEnabled())
            m_alerts->testSound();
        else
            m_alerts->enable();
    });
    inner->addWidget(m_test, 0, Qt::AlignLeading);
    m_soundOff = wrapped(body);
    m_soundOff->setObjectName(QString::fromLatin1(soundOffKey));
    inner->addWidget(m_soundOff);

    // New-order tone.
    body = card(inner);
    inner->addWidget(heading(body));
    inner->addWidget(hint(body));
    auto* toneChips = new QWidget(body);
    auto* toneWrap = new FlowLayout(toneChips, 8, 8);
    toneWrap->setRowAlignment(Qt::AlignTop);
    // m_tones follows the order of allNewOrderTones(), and rebuild() relies on that when it
    // matches chips to tones and names by index.
    for (const NewOrderTone tone : allNewOrderTones()) {
        QPushButton* button = chip(toneChips, QString::fromLatin1(toneKeyPrefix) + toName(tone));
        connect(button, &QPushButton::clicked, this, [this, tone] {
            if (!m_alerts)
                return;
            // The tone is previewed on each tap, also on the chip already chosen. Such a tap
            // unchecks the chip although the choice is the same, so rebuild() is called directly
            // to check it again without relying on a change signal.
            m_alerts->prefs().setNewOrderTone(tone);
            m_alerts->previewTone(tone);
            rebuild();
        });
        toneWrap->addWidget(button);
        m_tones.append(button);
    }
    inner->addWidget(toneChips);

    // Loud ring repeat.
    body = card(inner);
    inner->addWidget(heading(body));
    inner->addWidget(hint(body));
    auto* repeatChips = new QWidget(body);
    auto* repeatWrap = new FlowLayout(repeatChips, 8, 8);
    repeatWrap->setRowAlignment(Qt::AlignTop);
    for (const int seconds : kRepeatSeconds) {
        QPushButton* button = chip(repeatChips, QString::fromLatin1(repeatKeyPrefix) + QString::number(seconds));
        // The direct rebuild() serves the same purpose as for the tones: tapping the chosen
        // interval would otherwise leave its chip unchecked.
        connect(button, &QPushButton::clicked, this, [this, seconds] {
            if (m_alerts)
                m_alerts->prefs().setRepeat(seconds);
            rebuild();
        });
        repeatWrap->addWidget(button);
        m_repeats.append(button);
    }
    inner->addWidget(repeatChips);

    // Quiet hours: the switch beside its title, at the start of the line, as every check box is;
    // the subtitle under them.
    body = card(inner);
    auto* quiet = new WrappingCheckBox(QString(), QString::fromLatin1(quietKey), body);
    // The check box's label serves as the fourth heading and gets its text in rebuild(), which is
    // why the box is created with an empty string. It has to be appended after the other three.
    m_headings.append(quiet->label());
    m_quiet = quiet->box();
    // toggled also fires when the box is set from code, hence the signal blocker around
    // setChecked() in rebuild().
    connect(m_quiet, &QCheckBox::toggled, this, [this](bool on) {
        if (m_alerts)
            m_alerts->prefs().setQuietEnabled(on);
    });
    inner->addWidget(quiet);
    m_quietSubtitle = wrapped(body);
    inner->addWidget(m_quietSubtitle);
    // The two buttons and the warning share one container, so rebuild() shows or hides them with a
    // single call as quiet hours go on or off.
    m_quietTimes = new QWidget(body);
    auto* times = new QVBoxLayout(m_quietTimes);
    times->setContentsMargins(0, 4, 0, 0);
    auto* timeRow = new QHBoxLayout;
    timeRow->setSpacing(8);
    m_quietFrom = tall(m_quietTimes, quietFromKey);
    m_quietTo = tall(m_quietTimes, quietToKey);
    connect(m_quietFrom, &QPushButton::clicked, this, [this] { pickTime(Bound::from); });
    connect(m_quietTo, &QPushButton::clicked, this, [this] { pickTime(Bound::to); });
    timeRow->addWidget(m_quietFrom);
    timeRow->addWidget(m_quietTo);
    timeRow->addStretch();
    times->addLayout(timeRow);
    m_warning = wrapped(m_quietTimes);
    m_warning->setObjectName(QString::fromLatin1(quietWarningKey));
    times->addWidget(m_warning);
    inner->addWidget(m_quietTimes);

    cards->addStretch();
    scroll->setWidget(content);
    setBody(scroll);

    connect(&alerts, &AlertController::changed, this, &AlertSettingsPage::rebuild);
    connect(&alerts.prefs(), &AlertPrefs::changed, this, &AlertSettingsPage::rebuild);
    if (locale)
        connect(locale, &LocaleController::changed, this, &AlertSettingsPage::rebuild);
    // Fills in texts and states for the first time. It comes last because rebuild() uses the
    // widgets and lists without null tests, so they must all exist by now.
    rebuild();
}

AlertSettingsPage::~AlertSettingsPage() = default;

// Arabic is the fallback when the page was given no locale controller.
QString AlertSettingsPage::language() const
{
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

// Refreshes the whole page from the current state and can be repeated freely. It writes to widgets
// and not to prefs; where setting a widget would emit a signal whose handler stores a value, that
// signal is blocked.
void AlertSettingsPage::rebuild()
{
    if (!m_alerts)
        return;
    const QString code = language();
    const VmColors& colors = vm(this);
    const AlertPrefs& prefs = m_alerts->prefs();
    setLayoutDirection(code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    setTitle(alert_texts::settingsTitle.pick(code));

    // Read by position in m_headings without a bounds check, so the four entries must match what
    // the constructor appends: volume, tone, repeat, quiet hours.
    const std::array<const UiText*, 4> headings{&alert_texts::volume, &alert_texts::toneHeading,
                                                &alert_texts::repeatHeading, &alert_texts::quietHeading};
    for (qsizetype i = 0; i < m_headings.size(); ++i) {
        m_headings[i]->setText(headings[i]->pick(code));
        WidgetStyle::setRole(m_headings[i], code, VmTextRole::titleMedium, QFont::Bold);
    }
    const std::array<const UiText*, 2> hints{&alert_texts::toneHint, &alert_texts::repeatHint};
    for (qsizetype i = 0; i < m_hints.size(); ++i) {
        m_hints[i]->setText(hints[i]->pick(code));
        WidgetStyle::setRole(m_hints[i], code, VmTextRole::bodyMedium);
        WidgetStyle::keepTextColor(m_hints[i], colors.textMuted);
    }

    {
        // A stored volume may lie between two steps: 2.4 steps above the minimum puts the slider
        // at 2. Without the blocker valueChanged would then write that rounded level back over the
        // stored one.
        const QSignalBlocker block(m_volume);
        const double step = (AlertPrefs::maxVolume - AlertPrefs::minVolume) / volumeSteps;
        m_volume->setValue(qRound((prefs.volume() - AlertPrefs::minVolume) / step));
    }
    // Shows the stored level and not the slider's step, so 0.55 reads 55%. The isolate keeps the
    // number and the percent sign in left-to-right order inside Arabic text.
    m_volumeValue->setText(ltrIsolate(QString::number(qRound(prefs.volume() * 100)) + QLatin1Char('%')));
    WidgetStyle::setRole(m_volumeValue, code, VmTextRole::bodyMedium);
    const bool sound = m_alerts->soundEnabled();
    WidgetStyle::setText(m_test, (sound ? alert_texts::testSound : alert_texts::enableSound).pick(code));
    // A failed test turns the button into Enable: the test's second click does not enable.
    SwapGuard::standFor(m_test, sound ? 0 : 1);
    m_test->setIcon(Icons::icon(IconName::speaker, colors.text));
    m_soundOff->setVisible(!sound);
    m_soundOff->setText(alert_texts::noSoundHeard.pick(code));
    WidgetStyle::setRole(m_soundOff, code, VmTextRole::bodySmall);
    WidgetStyle::keepTextColor(m_soundOff, colors.warning);

    const QList<NewOrderTone> tones = allNewOrderTones();
    for (qsizetype i = 0; i < m_tones.size(); ++i) {
        const bool chosen = tones[i] == prefs.newOrderTone();
        WidgetStyle::setText(m_tones[i], alert_texts::toneNames[size_t(i)].pick(code));
        // setChecked() can emit toggled but not clicked, and the chips' handlers listen to
        // clicked. So this needs no blocker and a refresh does not play a tone.
        m_tones[i]->setChecked(chosen);
        m_tones[i]->setIcon(
            Icons::icon(chosen ? IconName::speaker : IconName::note, chosen ? colors.navy : colors.textMuted));
    }
    for (qsizetype i = 0; i < m_repeats.size(); ++i) {
        const int seconds = kRepeatSeconds[size_t(i)];
        WidgetStyle::setText(m_repeats[i], alert_texts::seconds.fill(code, seconds));
        m_repeats[i]->setChecked(seconds == prefs.repeatSeconds());
    }

    m_quietSubtitle->setText(alert_texts::quietSubtitle.pick(code));
    WidgetStyle::setRole(m_quietSubtitle, code, VmTextRole::bodySmall);
    WidgetStyle::keepTextColor(m_quietSubtitle, colors.textMuted);
    {
        // Keeps the refresh from running the toggled handler, which would write to the prefs
        // again, possibly from inside their own change signal.
        const QSignalBlocker block(m_quiet);
        m_quiet->setChecked(prefs.quietEnabled());
    }
    m_quietTimes->setVisible(prefs.quietEnabled());
    WidgetStyle::setText(m_quietFrom, alert_texts::from.pick(code) + QLatin1Char(' ') + ltrIsolate(prefs.quietFrom()));
    WidgetStyle::setText(m_quietTo, alert_texts::to.pick(code) + QLatin1Char(' ') + ltrIsolate(prefs.quietTo()));
    m_warning->setText(alert_texts::quietWarning.pick(code));
    WidgetStyle::setRole(m_warning, code, VmTextRole::bodySmall);
    WidgetStyle::keepTextColor(m_warning, colors.warning);
}

// Returns without waiting for the user's choice; the rest happens in the launched task.
void AlertSettingsPage::pickTime(Bound bound)
{
    launchTask(runPickTime(this, bound), kOrdersLogTag, this);
}

// Asks for one bound and stores it if accepted. The page is held by QPointer because it can be
// destroyed while the dialog is open. Before the await `self` is used untested, so this has to be
// started from a live page, as pickTime() does.
QCoro::Task<> AlertSettingsPage::runPickTime(QPointer<AlertSettingsPage> self, Bound bound)
{
    if (!self->m_alerts)
        co_return;
    const QString code = self->language();
    const AlertPrefs& prefs = self->m_alerts->prefs();
    // The starting time is copied out before the wait. The `prefs` reference must not be used
    // after it, as the controller may be gone by then; the storing below goes through `self`
    // again.
    const QTime initial = readClock(bound == Bound::from ? prefs.quietFrom() : prefs.quietTo());
    auto* dialog = new TimePickerDialog(initial, words::ok.pick(code), words::cancel.pick(code), self);
    QPointer<TimePickerDialog> picker(dialog);
    auto shown = runDialog(dialog);
    const int result = co_await std::move(shown);
    // The dialog is a child of the page, so a page destroyed during the wait takes the dialog with
    // it and this test covers that case too.
    if (!picker)
        co_return;
    // Read before letting the dialog go: it belongs to the page until then.
    const QString chosen = picker->time().toString(QStringLiteral("HH:mm"));
    // Comes before the tests below so that the dialog is released on cancel as well as on accept.
    picker->deleteLater();
    if (!self || !self->m_alerts || result != QDialog::Accepted)
        co_return;
    // Only the bound that was asked for gets a value, in the two-digit form readClock() reads
    // back, such as "07:05"; the other is passed as nullopt.
    if (bound == Bound::from)
        self->m_alerts->prefs().setQuiet(chosen, std::nullopt);
    else
        self->m_alerts->prefs().setQuiet(std::nullopt, chosen);
}

} // namespace velmora
