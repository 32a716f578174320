/*
 * Shows the restaurant's verified details and lets the user ask for a change or withdraw one. The
 * controller owns the data: it loads when the page is first shown, and its changed signal makes
 * rebuild() read the state again and refresh the widgets, which are created once in the
 * constructor. The two buttons start static coroutines that work through the controller and hold
 * the page by a guarded pointer. Until a state exists, a load frame with a spinner or an error
 * takes the place of the content.
 */
#include "velmora_restaurant/shop/ui/profile_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/first_shown.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/load_frame.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/run_dialog.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/titled_page_language.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/shop/domain/shop_log_tag.h"
#include "velmora_restaurant/shop/l10n/profile_texts.h"
#include "velmora_restaurant/shop/state/profile_request_controller.h"
#include "velmora_restaurant/shop/ui/profile_request_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace velmora {

namespace {

constexpr int kIconSize = 24;

// Ties one row to its widget key, to the name its value goes by in a request's changes, and to its
// label.
struct ValueSpec
{
    const char* key;
    const char* member;
    const UiText* label;
};

// The constructor adds one row per entry in this order and rebuild() pairs entry i with row i, so
// the order here is the order on screen. The member names must match both the tests in valueOf()
// and the keys of a request's changes.
const std::array<ValueSpec, 5> kValues{{
    {ProfilePage::nameKey, "displayName", &ProfileTexts::nameLabel},
    {ProfilePage::nameFrKey, "displayNameFr", &ProfileTexts::nameFrLabel},
    {ProfilePage::nameEnKey, "displayNameEn", &ProfileTexts::nameEnLabel},
    {ProfilePage::addressKey, "address", &ProfileTexts::addressLabel},
    {ProfilePage::phoneKey, "phone", &ProfileTexts::phoneLabel},
}};

// Gives the value in force for a member name, or none when it is not set. The phone is the
// fallback for a name that matches no test, so a new entry in kValues needs its own branch here.
std::optional<QString> valueOf(const ProfileValues& values, const QString& member)
{
    // The main name is a plain string, so empty has to stand for "not set"; the other values are
    // optional already.
    if (member == u"displayName")
        return values.displayName.isEmpty() ? std::nullopt : std::optional(values.displayName);
    if (member == u"displayNameFr")
        return values.displayNameFr;
    if (member == u"displayNameEn")
        return values.displayNameEn;
    if (member == u"address")
        return values.address;
    return values.phone;
}

// The fixed size equals that of the pixmaps drawn later, so the text beside the icon does not move
// when the pixmap is set.
QLabel* iconLabel(QWidget* parent)
{
    auto* icon = new QLabel(parent);
    icon->setFixedSize(kIconSize, kIconSize);
    return icon;
}

// A value in the direction of its own script (a Latin address in the Arabic interface keeps its
// number first), still starting where the interface's lines start.
void showValue(BidiText* text, const QString& value, const QString& languageCode)
{
    text->setText(value);
    // The direction is judged on the value without the arrow rebuild() puts before a requested
    // one: "→ 12 Rue" is judged as "12 Rue", hence left to right. Text without any letters also
    // comes out left to right.
    QString letters = value;
    letters.remove(QStringLiteral("→ "));
    text->setLayoutDirection(letters.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // AlignAbsolute stops Qt from mirroring left and right under a right-to-left widget. A Latin
    // value in the Arabic interface thus runs left to right but sits at the right edge, and an
    // Arabic value in a French interface sits at the left.
    text->setAlignment(Qt::AlignAbsolute | (languageCode == u"ar" ? Qt::AlignRight : Qt::AlignLeft));
}

VmCard* card(QWidget* child, QWidget* parent)
{
    return new VmCard(child, QMargins{16, 16, 16, 16}, std::nullopt, 1, parent);
}

} // namespace

// The page becomes the controller's QObject parent, which is why a plain pointer to it is enough
// from here on.
ProfilePage::ProfilePage(std::unique_ptr<ProfileRequestController> controller, LocaleController& locale,
                         QWidget* parent)
    : TitledPage{nullptr, parent}, m_locale{locale}, m_controller{adoptChild(std::move(controller), this)}
{
    QVBoxLayout* column = setScrollingColumn();

    m_loadFrame = new LoadFrame({.spinnerMargins = QMargins(),
                                 .messageMargins = QMargins(),
                                 .messagePadding = QMargins(0, 24, 0, 0),
                                 .centred = false,
                                 .textRole = VmTextRole::bodyMedium,
                                 .textColor = &VmColors::error});
    m_loadFrame->setKeys(QString(), QString::fromLatin1(errorKey), QString::fromLatin1(refreshKey));
    // The button under an error message simply loads again; the page then follows through the
    // changed signal.
    connect(m_loadFrame, &LoadFrame::buttonClicked, m_controller, &ProfileRequestController::load);
    column->addWidget(m_loadFrame);

    m_content = new QWidget;
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(12);

    m_notice = WidgetStyle::label(nullptr);
    content->addWidget(card(m_notice, m_content));

    auto* values = new QWidget;
    auto* valueColumn = new QVBoxLayout(values);
    valueColumn->setContentsMargins(0, 0, 0, 0);
    valueColumn->setSpacing(10);
    for (const ValueSpec& spec : kValues) {
        // m_rows grows at the end of each pass, so it is empty only for the first row: five rows
        // get four dividers, none above the first.
        if (!m_rows.isEmpty()) {
            auto* divider = new VmDivider(values);
            valueColumn->addWidget(divider);
        }
        ValueRow row{WidgetStyle::label(values), new BidiText(values), new BidiText(values)};
        row.value->setObjectName(QString::fromLatin1(spec.key));
        row.requested->setObjectName(QString::fromLatin1(spec.key) + QString::fromLatin1(requestedSuffix));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(row.label);
        texts->addWidget(row.value);
        texts->addWidget(row.requested);
        valueColumn->addLayout(texts);
        m_rows.append(row);
    }
    content->addWidget(card(values, m_content));

    auto* pending = new QWidget;
    auto* pendingRow = new QHBoxLayout(pending);
    pendingRow->setContentsMargins(0, 0, 0, 0);
    pendingRow->setSpacing(12);
    m_pendingIcon = iconLabel(pending);
    pendingRow->addWidget(m_pendingIcon, 0, Qt::AlignTop);
    auto* pendingTexts = new QVBoxLayout;
    pendingTexts->setSpacing(6);
    m_pendingTitle = WidgetStyle::label(pending, pendingKey);
    m_pendingText = WidgetStyle::label(pending);
    m_cancel = WidgetStyle::button(cancelKey, "outlined", pending);
    // The request is looked up at the moment of the click, not when the button is made, because
    // the state may have been replaced since. With no state or nothing pending the click does
    // nothing.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (const std::optional<ProfileRequestsState>& state = m_controller->state()) {
            if (const std::optional<ProfileRequest> request = state->pending())
                launchTask(cancelPending(this, request->id), kShopLogTag, this);
        }
    });
    pendingTexts->addWidget(m_pendingTitle);
    pendingTexts->addWidget(m_pendingText);
    pendingTexts->addWidget(m_cancel, 0, Qt::AlignLeading);
    pendingRow->addLayout(pendingTexts, 1);
    m_pendingCard = new VmCard(pending, QMargins{16, 16, 16, 16}, std::nullopt, 2, m_content);
    content->addWidget(m_pendingCard);

    auto* decided = new QWidget;
    auto* decidedRow = new QHBoxLayout(decided);
    decidedRow->setContentsMargins(0, 0, 0, 0);
    decidedRow->setSpacing(12);
    m_decidedIcon = iconLabel(decided);
    m_decided = WidgetStyle::label(decided, decidedKey);
    decidedRow->addWidget(m_decidedIcon, 0, Qt::AlignTop);
    decidedRow->addWidget(m_decided, 1);
    m_decidedCard = card(decided, m_content);
    content->addWidget(m_decidedCard);

    m_request = WidgetStyle::button(requestKey, nullptr, m_content);
    connect(m_request, &QPushButton::clicked, this, [this] { launchTask(requestChange(this), kShopLogTag, this); });
    content->addWidget(m_request);
    column->addWidget(m_content);
    column->addStretch(1);

    connect(m_controller, &ProfileRequestController::changed, this, &ProfilePage::rebuild);
    followLanguageAndTheme(this, &m_locale, &ProfilePage::rebuild);
    // Loading waits for the first showing, so a page that is built but never opened asks for
    // nothing.
    whenFirstShown(this, [this] { m_controller->load(); });
    // Comes after all widgets are made, since rebuild() uses them without null checks.
    rebuild();
}

ProfilePage::~ProfilePage() = default;

QString ProfilePage::language() const
{
    return m_locale.locale();
}

// Brings the widgets in line with the controller's state, the language and the theme. It only sets
// properties on existing widgets, so it can run any number of times and in any order of those
// changes.
void ProfilePage::rebuild()
{
    const QString code = showInLanguage(*this, m_locale, ProfileTexts::title);
    const VmColors& colors = vm(this);
    const std::optional<ProfileRequestsState>& state = m_controller->state();

    // Exactly one of the two is visible. Once a state is held the content stays, even while a
    // reload runs or after one fails, because loading and error are looked at only without a
    // state.
    WidgetStyle::setVisible(m_loadFrame, !state);
    WidgetStyle::setVisible(m_content, state.has_value());
    if (!state) {
        if (m_controller->loading())
            m_loadFrame->showLoading();
        else
            m_loadFrame->showMessage(profileErrorText(code, m_controller->error()), code, words::refresh.pick(code));
        return;
    }

    WidgetStyle::setText(m_notice, ProfileTexts::notice.pick(code));
    WidgetStyle::setTextStyle(m_notice, colors.textMuted, code, VmTextRole::bodyMedium);

    const std::optional<ProfileRequest> pending = state->pending();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const ValueSpec& spec = kValues[i];
        const ValueRow& row = m_rows[i];
        const bool phone = qstrcmp(spec.member, "phone") == 0;
        // Only the phone is isolated as left to right, so its digit groups and a leading plus keep
        // their order next to Arabic text.
        const auto shown = [phone](const QString& text) { return phone ? ltrIsolate(text) : text; };
        WidgetStyle::setText(row.label, spec.label->pick(code));
        WidgetStyle::setTextStyle(row.label, colors.textMuted, code, VmTextRole::labelMedium, true);
        const QString member = QLatin1String(spec.member);
        const std::optional<QString> value = valueOf(state->current, member);
        // A missing value shows the "not set" text, and the style below gives it the muted colour
        // and no emphasis so that it is not taken for real data.
        showValue(row.value, value ? shown(*value) : ProfileTexts::notSet.pick(code), code);
        WidgetStyle::setTextStyle(row.value, value ? colors.text : colors.textMuted, code, VmTextRole::titleMedium,
                                  value.has_value());
        // Only the members named in the pending request get a second line: a request that changes
        // just the phone shows "→ " and the new number under the phone and nothing under the other
        // rows.
        const bool requested = pending && pending->changes.contains(member);
        row.requested->setVisible(requested);
        // Cleared when nothing is requested, so the text of an earlier request does not stay in
        // the hidden label.
        showValue(row.requested, requested ? QStringLiteral("→ ") + shown(pending->changes.value(member)) : QString(),
                  code);
        WidgetStyle::setTextStyle(row.requested, colors.accentText, code, VmTextRole::bodyMedium, true);
    }

    m_pendingCard->setVisible(pending.has_value());
    m_pendingCard->setBorderColor(colors.warning);
    m_pendingIcon->setPixmap(Icons::pixmap(IconName::hourglass, colors.warning, kIconSize, devicePixelRatioF()));
    WidgetStyle::setText(m_pendingTitle, ProfileTexts::pendingTitle.pick(code));
    WidgetStyle::setTextStyle(m_pendingTitle, colors.text, code, VmTextRole::titleSmall, true);
    WidgetStyle::setText(m_pendingText, ProfileTexts::pendingText.pick(code));
    WidgetStyle::setTextStyle(m_pendingText, colors.text, code, VmTextRole::bodyMedium);
    WidgetStyle::setText(m_cancel, ProfileTexts::cancelRequest.pick(code));
    // Disabled while the controller is busy, so a second click cannot send the same cancellation
    // again.
    WidgetStyle::setEnabled(m_cancel, !m_controller->busy());

    // A pending request hides the last decision, so the page never shows an old outcome beside a
    // request still waiting for its own.
    const std::optional<ProfileRequest> decided = pending ? std::nullopt : state->lastDecided();
    m_decidedCard->setVisible(decided.has_value());
    if (decided) {
        // Any status other than approved takes the declined icon, colour and text; the reviewer's
        // reason follows the text, or nothing when none was given.
        const bool approved = decided->status == ProfileRequestStatus::approved;
        m_decidedIcon->setPixmap(Icons::pixmap(approved ? IconName::checkCircle : IconName::crossCircle,
                                               approved ? colors.success : colors.error, kIconSize,
                                               devicePixelRatioF()));
        WidgetStyle::setText(m_decided,
                             approved ? ProfileTexts::approved.pick(code)
                                      : ProfileTexts::declined.pick(code) + decided->reviewReason.value_or(QString()));
        WidgetStyle::setTextStyle(m_decided, colors.text, code, VmTextRole::bodyMedium);
    }

    WidgetStyle::setText(m_request, ProfileTexts::requestChange.pick(code));
    // One request at a time: the button comes back when the pending one is decided or cancelled
    // and the changed signal runs this again.
    WidgetStyle::setEnabled(m_request, !pending.has_value());
}

// Static and given a guarded pointer, because the page can be destroyed while the dialog is open;
// a plain `this` would then dangle after the wait.
QCoro::Task<> ProfilePage::requestChange(QPointer<ProfilePage> self)
{
    if (!self || !self->m_controller->state())
        co_return;
    // The dialog takes its own copy of the values in force, so a reload behind it does not change
    // what the typed values are compared with. Controller and locale are only referenced, and both
    // are still used by the dialog.
    auto* dialog =
        new ProfileRequestDialog(*self->m_controller, self->m_controller->state()->current, self->m_locale, self);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto shown = runDialog(dialog);
    const int result = co_await std::move(shown);
    // Accepted means the request was taken. The language is read after the wait, so the notice
    // follows a switch made while the dialog was open.
    if (self && result == QDialog::Accepted)
        Notice::show(self, ProfileTexts::sent.pick(self->language()), QString::fromLatin1(sentKey));
}

// The id is taken by value so that it lives in the coroutine, whatever happens to the state it was
// read from.
QCoro::Task<> ProfilePage::cancelPending(QPointer<ProfilePage> self, QString requestId)
{
    if (!self)
        co_return;
    // A refusal leaves the controller's error set and the button enabled again; the page shows no
    // text for it.
    auto cancelling = self->m_controller->cancel(requestId);
    // Nothing of the page is touched after this wait, so `self` needs no second check; the page
    // learns the result from the changed signal.
    co_await std::move(cancelling);
}

} // namespace velmora
