/*
 * Shows the restaurant's staff as a list and starts adding, editing and removing members. The
 * constructor makes the widgets once; after that rebuild() fills them from the controller's list
 * and error whenever the controller, the language or the theme changes. It shows either the load
 * frame or the list, and rebuildRows() compares the members and look with those last shown before
 * touching a row. Clicks on a row's buttons come back as signals to edit() or remove(), which hand
 * the work to the dialog or the controller.
 */
#include "velmora_restaurant/team/ui/staff_page.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/common_words.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/lazy_rows.h"
#include "velmora_foundation/ui/load_frame.h"
#include "velmora_foundation/ui/message_box.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/plan_page_link.h"
#include "velmora_foundation/ui/styled_text.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/titled_page_language.h"
#include "velmora_foundation/ui/vm_card.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/team/domain/team_log_tag.h"
#include "velmora_restaurant/team/l10n/staff_screen_texts.h"
#include "velmora_restaurant/team/l10n/staff_texts.h"
#include "velmora_restaurant/team/state/staff_controller.h"
#include "velmora_restaurant/team/ui/staff_dialog.h"
#include "velmora_restaurant/team/ui/staff_row.h"

#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace velmora {

namespace {

namespace texts = staff_screen_texts;

// Asks whether the member is to be removed: true only for the confirming button.
QCoro::Task<bool> confirmRemoval(QWidget* parent, const QString& language, const QString& name)
{
    MessageBox::Confirmation asked;
    asked.language = language;
    asked.title = texts::removeMember.pick(language);
    asked.text = texts::removeQuestion.fill(language, {{QStringLiteral("name"), name}});
    asked.cancelLabel = words::cancel.pick(language);
    asked.confirmLabel = texts::removeMember.pick(language);
    asked.dialogKey = QStringLiteral("staff-remove");
    asked.keyPrefix = QStringLiteral("staff-remove");
    asked.frame.confirmKey = QString::fromLatin1(StaffPage::removeConfirmKey);
    return MessageBox::confirm(parent, std::move(asked));
}

} // namespace

StaffPage::StaffPage(StaffController& controller, LocaleController& locale, QWidget* parent)
    : TitledPage(nullptr, parent), m_controller(controller), m_locale(locale)
{
    setObjectName(QString::fromLatin1(key));
    QVBoxLayout* column = setScrollingColumn();
    // The foot margin of 88 covers the button's 52 and its gap of 16, with 20 to spare.
    column->setContentsMargins(16, 16, 16, addButtonRoom);
    column->setSpacing(12);

    m_loadFrame = new LoadFrame(
        {.spinnerMargins = QMargins(), .messageSpacing = 16, .textColor = &VmColors::error, .roomOfShown = true});
    m_loadFrame->setKeys(QString(), QString::fromLatin1(errorKey), QString::fromLatin1(refreshKey));
    m_loadFrame->button()->setMinimumSize(160, 48);
    m_plan = PlanPageLink::makeButton(m_loadFrame, planKey);
    m_loadFrame->addUnderMessage(m_plan);
    column->addWidget(m_loadFrame);
    connect(m_loadFrame, &LoadFrame::buttonClicked, this,
            [this] { launchTask(m_controller.load(false), kTeamLogTag, &m_controller); });

    m_list = new QWidget;
    QVBoxLayout* listColumn = flushColumn(m_list, 12);
    m_rules = WidgetStyle::label(nullptr, "staff-rules");
    listColumn->addWidget(new VmCard(m_rules));
    m_empty = WidgetStyle::label(m_list, emptyKey);
    m_empty->setAlignment(Qt::AlignCenter);
    listColumn->addWidget(m_empty);
    auto* rowsHolder = new QWidget;
    m_rows = new QVBoxLayout(rowsHolder);
    m_rows->setContentsMargins(0, 4, 0, 4);
    m_rows->setSpacing(0);
    m_lazy = new LazyRows(rowsHolder, [this](int index) { placeRow(index); });
    listColumn->addWidget(new VmCard(rowsHolder, QMargins(0, 0, 0, 0)));
    column->addWidget(m_list);
    column->addStretch(1);

    // The floating button at the foot of the page, over the list.
    m_add = WidgetStyle::button(addKey, nullptr, this);
    // It is added to no layout, so placeAddButton() must set its size and place.
    m_add->setMinimumHeight(52);
    connect(m_add, &QPushButton::clicked, this, [this] { edit(std::nullopt); });

    connect(&m_controller, &StaffController::changed, this, &StaffPage::rebuild);
    followLanguageAndTheme(this, &m_locale, &StaffPage::rebuild);
    // Comes after the widgets are made, since rebuild() uses them without checking for null.
    rebuild();
    launchTask(m_controller.load(false), kTeamLogTag, &m_controller);
}

StaffPage::~StaffPage()
{
    // The dialog belongs to the window; it must not outlive the page whose controller it shows.
    delete m_dialog;
}

void StaffPage::rebuild()
{
    const QString language = showInLanguage(*this, m_locale, texts::title);
    const VmColors& colors = vm(this);

    WidgetStyle::setText(m_add, texts::addMember.pick(language));
    m_add->setIcon(Icons::icon(IconName::add, colors.navy));
    placeAddButton();

    const auto& members = m_controller.members();
    // A reload with a list already held is not waiting: the old list stays in view, and the load
    // frame shows only while there is none.
    const bool waiting = !members && m_controller.loading();
    WidgetStyle::setVisible(m_loadFrame, !members);
    WidgetStyle::setVisible(m_list, members.has_value());
    if (!members) {
        if (waiting)
            m_loadFrame->showLoading();
        else
            m_loadFrame->showMessage(staffErrorText(language, m_controller.error()), language,
                                     words::refresh.pick(language));
        PlanPageLink::follow(m_plan, m_controller.error() == StaffError::planLocked, language);
        return;
    }
    setStyledText(m_rules, texts::rules.pick(language), colors.textMuted, language, VmTextRole::bodySmall);
    // Fewer than two, not zero: a list of one member still shows the empty text above that
    // member's row.
    WidgetStyle::setVisible(m_empty, members->size() < 2);
    setStyledText(m_empty, texts::empty.pick(language), colors.textMuted, language, VmTextRole::bodyMedium);
    rebuildRows(language);
}

void StaffPage::rebuildRows(const QString& language)
{
    const VmColors& colors = vm(this);
    // One string for what styles a row, such as "ar/#202020/1" for Arabic, that text colour and
    // right to left; a change in any part makes the rows present themselves again.
    const QString look = language + u'/' + colors.text.name() + u'/' + QString::number(int(layoutDirection()));
    if (m_shown == m_controller.members() && m_shownIn == look)
        return;
    // Set before placeRow() and setCount(), because rows are filled by reading these members, not
    // the controller.
    m_shown = m_controller.members();
    m_shownIn = look;
    m_language = language;
    const QList<StaffMember>& members = *m_shown;
    // The rows already made are moved and told their member, each changing only what changed; the
    // rest come as the list is scrolled.
    const int kept = std::min(m_lazy->made(), int(members.size()));
    // With 10 rows made and 7 members left, kept is 7: indexes 0 to 6 are filled here, and the
    // rows of members not among them are dropped below.
    for (int i = 0; i < kept; ++i)
        placeRow(i);
    m_lazy->setCount(int(members.size()));
    // The rows of members gone, or now beyond the rows made, go.
    QSet<QString> placed;
    for (int i = 0; i < m_lazy->made(); ++i)
        placed.insert(members[i].userId);
    for (auto it = m_rowsById.begin(); it != m_rowsById.end();) {
        if (placed.contains(it.key())) {
            ++it;
            continue;
        }
        discardLater(it.value());
        it = m_rowsById.erase(it);
    }
}

// Finds the member's row by id, makes it if needed, moves it to the index and fills it. With A, B,
// C turned into A, C, index 1 still holds B, so C is taken out and put in at 1; B slides to 2 and
// rebuildRows() discards it.
void StaffPage::placeRow(int index)
{
    const StaffMember& member = m_shown->at(index);
    QPointer<StaffRow>& row = m_rowsById[member.userId];
    if (!row) {
        row = new StaffRow(member.userId);
        StaffRow* made = row;
        // The member is read from the row at the click, so a row reused after a reload hands over
        // its latest data.
        connect(made, &StaffRow::editAsked, this, [this, made] { edit(made->member()); });
        connect(made, &StaffRow::removeAsked, this, [this, made] { remove(made->member()); });
    }
    QLayoutItem* there = m_rows->itemAt(index);
    if (!there || there->widget() != row) {
        m_rows->removeWidget(row);
        m_rows->insertWidget(index, row);
    }
    // Filled after it is in the layout, since present() reads the layout direction, which Qt
    // passes down from the parent.
    row->present(member, m_language, m_shownIn, index > 0);
}

void StaffPage::edit(const std::optional<StaffMember>& member)
{
    // One dialog at a time: an open one is closed before the next is made. A missing member means
    // adding, as the floating button asks.
    if (m_dialog)
        m_dialog->close();
    m_dialog = new StaffDialog(m_controller, member, m_locale, this);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->open();
}

void StaffPage::remove(const StaffMember& member)
{
    launchTask(runRemove(member), kTeamLogTag, this);
}

// The member is taken by value because the row it came from may be refilled or discarded while the
// question is open.
QCoro::Task<> StaffPage::runRemove(StaffMember member)
{
    // The page can be destroyed during either wait, so self is tested before any member is touched
    // again.
    const QPointer<StaffPage> self(this);
    auto asking = confirmRemoval(this, m_locale.locale(), member.displayName());
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    StaffController* controller = &m_controller;
    auto removing = controller->remove(member.userId);
    // Nothing is done here on success: the list is redrawn when the controller signals a change.
    const bool removed = co_await std::move(removing);
    // The list stays as it was; the page tells why in the language shown now.
    if (self && !removed)
        Notice::show(this, staffErrorText(m_locale.locale(), m_controller.error()), QStringLiteral("staff-notice"));
}

void StaffPage::resizeEvent(QResizeEvent* event)
{
    TitledPage::resizeEvent(event);
    placeAddButton();
}

void StaffPage::placeAddButton()
{
    m_add->adjustSize();
    // With a hint of 150 by 40 the button is 174 by 52; on a page of 400 by 700 it stands at x 210
    // and y 632, or at x 16 when the layout runs from right to left.
    const QSize size(m_add->sizeHint().width() + 24, std::max(52, m_add->sizeHint().height()));
    m_add->resize(size);
    const int x = layoutDirection() == Qt::RightToLeft ? 16 : width() - size.width() - 16;
    m_add->move(x, height() - size.height() - 16);
    m_add->raise();
}

} // namespace velmora
