/*
 * Builds the form for a restaurant's counter and kitchen settings and keeps it in step with its
 * controller. The constructor creates the widgets without their texts, wires them and then asks
 * the controller to load. Edits go straight to the controller, or to the local print preferences
 * for the two automatic printing switches, and come back as signals. One signal refills the text
 * fields, while the others redraw captions, check marks, visibility and enabled state. The two
 * paths stay apart: a redraw never writes into a text field, so typing is not disturbed by it.
 */
#include "velmora_restaurant/kitchen/ui/kitchen_settings_page.h"

#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/adopt_child.h"
#include "velmora_foundation/ui/follow_language_and_theme.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/progress_spinner.h"
#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/top_snack.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/kitchen/l10n/kitchen_strings.h"
#include "velmora_restaurant/kitchen/ui/kitchen_settings_stations.h"
#include "velmora_restaurant/printing/data/pos_print_prefs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

using Field = KitchenSettingsForm::Field;

// The two values handed to setKitchenMode. Reading back goes through the form's printOnly(), so
// the page itself never compares these strings.
const QString kKds = QStringLiteral("KDS");
const QString kPrintOnly = QStringLiteral("PRINT_ONLY");

// The fields of the copies section; the others follow the local switches.
bool isCopies(Field field)
{
    // Splits the form's fields between two loops in the constructor, one taking the matches and
    // the other the rest, so each field gets exactly one edit. For example, copiesSale is built
    // under the copies title and discountAmount further down. A field not named here lands in the
    // later group.
    return field == Field::copiesSale || field == Field::copiesKitchen || field == Field::copiesDelivery;
}

} // namespace

QString KitchenSettingsPage::fieldKey(Field field)
{
    return QStringLiteral("set-") + QLatin1String(KitchenSettingsForm::spec(field).name);
}

// The page takes over the controller through adoptChild and works with a plain pointer from then
// on. Order matters in the body: widgets first, then connections, then open(), because fillFields
// and rebuild use the widgets without null checks.
KitchenSettingsPage::KitchenSettingsPage(std::unique_ptr<KitchenSettingsController> controller,
                                         KitchenController& kitchen, PosPrintPrefs& prefs, LocaleController& locale,
                                         QWidget* parent)
    : TitledPage{nullptr, parent}, m_prefs{prefs}, m_locale{locale}, m_controller{
                                                                         adoptChild(std::move(controller), this)}
{
    setObjectName(QStringLiteral("kitchen-settings"));
    QVBoxLayout* outer = setScrollingColumn();
    m_spinner = new ProgressSpinner(32, 3);
    outer->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_loadError = WidgetStyle::label(nullptr, loadErrorKey);
    m_loadError->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_loadError);
    // Everything from here to the stations goes into this one widget, so that rebuild can hide the
    // whole form with a single call while there are no settings to show.
    m_form = new QWidget;
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    outer->addWidget(m_form);
    outer->addStretch(1);

    m_managerOnly = WidgetStyle::label(nullptr, managerOnlyKey);
    column->addWidget(m_managerOnly);

    m_modeTitle = sectionTitle(column);
    m_kds = choice(column, kdsKey);
    m_printOnly = choice(column, printOnlyKey);
    exclusive(m_kds, m_printOnly);
    // clicked comes only from the user, not from setChecked, so the marks that rebuild sets are
    // not sent back to the controller as changes. With the controller as context object, the
    // connection ends when the controller goes.
    connect(m_kds.radio, &QRadioButton::clicked, m_controller, [this] { m_controller->setKitchenMode(kKds); });
    connect(m_printOnly.radio, &QRadioButton::clicked, m_controller,
            [this] { m_controller->setKitchenMode(kPrintOnly); });
    m_notifyMoved = WidgetStyle::label(nullptr, notifyMovedKey);
    column->addWidget(m_notifyMoved);

    m_numberingTitle = sectionTitle(column);
    m_daily = choice(column, dailyKey);
    m_continuous = choice(column, continuousKey);
    exclusive(m_daily, m_continuous);
    connect(m_daily.radio, &QRadioButton::clicked, m_controller,
            [this] { m_controller->setNumberingContinuous(false); });
    connect(m_continuous.radio, &QRadioButton::clicked, m_controller,
            [this] { m_controller->setNumberingContinuous(true); });

    m_copiesTitle = sectionTitle(column);
    for (const KitchenSettingsForm::FieldSpec& spec : KitchenSettingsForm::fields()) {
        if (isCopies(spec.field))
            numberField(column, spec.field);
    }

    m_footerLabel = WidgetStyle::label(nullptr);
    column->addWidget(m_footerLabel);
    m_footer = new QLineEdit;
    m_footer->setObjectName(QString::fromLatin1(footerKey));
    // The limit holds for setText as well as for typing: a longer footer is cut at this length
    // when fillFields puts it in.
    m_footer->setMaxLength(KitchenSettingsForm::footerMaxLength);
    column->addWidget(m_footer);
    // textEdited, unlike textChanged, stays silent on setText, so filling the footer from the form
    // does not come back as an edit.
    connect(m_footer, &QLineEdit::textEdited, m_controller, &KitchenSettingsController::setFooter);

    m_logo = makeSwitch(column, logoKey);
    connect(m_logo.box, &QCheckBox::clicked, m_controller, &KitchenSettingsController::setShowLogo);

    // This computer's own switches: stored at once, whoever flips them.
    m_autoNote = new QWidget;
    auto* note = new QHBoxLayout(m_autoNote);
    note->setContentsMargins(0, 4, 0, 4);
    note->setSpacing(8);
    m_autoNoteIcon = new QLabel;
    m_autoNoteText = WidgetStyle::label(nullptr);
    note->addWidget(m_autoNoteIcon, 0, Qt::AlignTop);
    note->addWidget(m_autoNoteText, 1);
    m_autoNote->setObjectName(QString::fromLatin1(autoNoteKey));
    column->addWidget(m_autoNote);
    m_autoKitchen = makeSwitch(column, autoKitchenKey);
    m_autoReceipt = makeSwitch(column, autoReceiptKey);
    // These two go to the preferences directly and take no part in save(). The preferences'
    // changed signal then redraws the page.
    connect(m_autoKitchen.box, &QCheckBox::clicked, &m_prefs, &PosPrintPrefs::setAutoKitchen);
    connect(m_autoReceipt.box, &QCheckBox::clicked, &m_prefs, &PosPrintPrefs::setAutoReceipt);

    for (const KitchenSettingsForm::FieldSpec& spec : KitchenSettingsForm::fields()) {
        if (!isCopies(spec.field))
            numberField(column, spec.field);
    }

    m_group = makeSwitch(column, groupKey);
    connect(m_group.box, &QCheckBox::clicked, m_controller, &KitchenSettingsController::setGroupSimilarItems);

    m_error = WidgetStyle::label(nullptr, errorKey);
    column->addWidget(m_error);
    m_save = WidgetStyle::button(saveKey, nullptr, nullptr);
    m_save->setFixedHeight(52);
    column->addWidget(m_save);
    connect(m_save, &QPushButton::clicked, m_controller, &KitchenSettingsController::save);
    m_stations = new KitchenSettingsStations(kitchen, *m_controller, m_locale);
    column->addWidget(m_stations);

    // formFilled is the only signal here that writes into the text fields; changed only redraws
    // around them. A change to the form's texts that is announced by changed alone would therefore
    // not show in the edits.
    connect(m_controller, &KitchenSettingsController::formFilled, this, &KitchenSettingsPage::fillFields);
    connect(m_controller, &KitchenSettingsController::changed, this, &KitchenSettingsPage::rebuild);
    // The language is looked up when the signal arrives, so the message follows a switch made
    // after the page was built.
    connect(m_controller, &KitchenSettingsController::saved, this,
            [this] { showTopSnack(this, KitchenStrings(m_locale.locale())(u"saved")); });
    connect(m_controller, &KitchenSettingsController::stationRefused, this,
            [this] { showTopSnack(this, KitchenStrings(m_locale.locale())(u"err_forbidden")); });
    connect(&m_prefs, &PosPrintPrefs::changed, this, &KitchenSettingsPage::rebuild);
    followLanguageAndTheme(this, &m_locale, &KitchenSettingsPage::rebuild);
    // Last, so that whatever the controller signals while opening finds the connections made and
    // the widgets in place.
    m_controller->open();
}

QLabel* KitchenSettingsPage::sectionTitle(QVBoxLayout* column)
{
    QLabel* title = WidgetStyle::label(nullptr);
    title->setContentsMargins(0, 8, 0, 0);
    column->addWidget(title);
    return title;
}

KitchenSettingsPage::Choice KitchenSettingsPage::choice(QVBoxLayout* column, const char* key)
{
    Choice made;
    made.radio = new QRadioButton;
    made.radio->setObjectName(QString::fromLatin1(key));
    made.radio->setCursor(Qt::PointingHandCursor);
    made.hint = WidgetStyle::label(nullptr);
    column->addWidget(made.radio);
    column->addWidget(made.hint);
    return made;
}

// A QButtonGroup is exclusive by default: checking one radio unchecks the other. styleChoice
// relies on this when the choice moves.
void KitchenSettingsPage::exclusive(const Choice& first, const Choice& second)
{
    // Both sections' choices share one parent: each pair needs a group of its own.
    auto* group = new QButtonGroup(this);
    group->addButton(first.radio);
    group->addButton(second.radio);
}

// The box and its subtitle share a row widget so that both can be hidden together, as rebuild does
// with the automatic kitchen switch. The returned struct holds plain pointers; the widgets belong
// to the layout's parent.
KitchenSettingsPage::Switch KitchenSettingsPage::makeSwitch(QVBoxLayout* column, const char* key)
{
    Switch made;
    made.row = new QWidget;
    auto* inner = new QVBoxLayout(made.row);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    made.box = new QCheckBox;
    made.box->setObjectName(QString::fromLatin1(key));
    made.box->setCursor(Qt::PointingHandCursor);
    made.subtitle = WidgetStyle::label(nullptr);
    inner->addWidget(made.box);
    inner->addWidget(made.subtitle);
    column->addWidget(made.row);
    return made;
}

// Adds a label and an edit to the column and records both in m_fields, the list that fillFields
// and rebuild walk. Both stay empty here: the caption comes from rebuild and the value from
// fillFields.
void KitchenSettingsPage::numberField(QVBoxLayout* column, Field field)
{
    NumberField made{field};
    made.label = WidgetStyle::label(nullptr);
    made.edit = new QLineEdit;
    made.edit->setObjectName(fieldKey(field));
    // Numbers are typed and read left to right, also in Arabic.
    made.edit->setLayoutDirection(Qt::LeftToRight);
    // The hints only steer an on-screen keyboard and do not filter what is typed, so the
    // controller receives the text as it stands. The discount amount gets the wider hint, which
    // also allows a decimal separator.
    made.edit->setInputMethodHints(field == Field::discountAmount ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    made.edit->setMaximumWidth(280);
    column->addWidget(made.label);
    column->addWidget(made.edit);
    connect(made.edit, &QLineEdit::textEdited, m_controller,
            [this, field](const QString& text) { m_controller->setText(field, text); });
    m_fields.append(made);
}

// Copies the form's texts into the edits, and does nothing before there is a form. setText raises
// no textEdited, so the values are not reported back to the controller.
void KitchenSettingsPage::fillFields()
{
    const std::optional<KitchenSettingsForm>& form = m_controller->form();
    if (!form)
        return;
    // Only what differs, so that a field being typed in keeps its cursor.
    for (const NumberField& field : std::as_const(m_fields)) {
        if (field.edit->text() != form->text(field.field))
            field.edit->setText(form->text(field.field));
    }
    if (m_footer->text() != form->footer())
        m_footer->setText(form->footer());
}

void KitchenSettingsPage::styleChoice(const Choice& choice, const QString& title, const QString& hint, bool chosen)
{
    const QString lang = m_locale.locale();
    const VmColors& c = vm(this);
    WidgetStyle::setText(choice.radio, title);
    WidgetStyle::setTextStyle(choice.radio, c.text, lang, VmTextRole::titleSmall, true);
    // An exclusive group ignores unchecking its checked radio, so the pair must be styled with
    // opposite values. If KDS is marked and printOnly() turns true, setChecked(false) on KDS has
    // no effect; setChecked(true) on the other radio then moves the mark.
    choice.radio->setChecked(chosen);
    WidgetStyle::setEnabled(choice.radio, m_controller->mayEdit());
    WidgetStyle::setVisible(choice.hint, !hint.isEmpty());
    WidgetStyle::setText(choice.hint, hint);
    // The explanation sits under the title, past the radio's mark, on the side the line starts.
    const int indent = 26;
    // Contents margins are not mirrored by Qt, so the side is picked by hand: 26 px on the right
    // for right-to-left, otherwise 26 px on the left.
    choice.hint->setContentsMargins(layoutDirection() == Qt::RightToLeft ? QMargins(0, 0, indent, 0)
                                                                         : QMargins(indent, 0, 0, 0));
    WidgetStyle::setTextStyle(choice.hint, c.textMuted, lang, VmTextRole::bodySmall);
}

void KitchenSettingsPage::styleSwitch(const Switch& item, const QString& title, const QString& subtitle, bool on,
                                      bool enabled)
{
    const QString lang = m_locale.locale();
    const VmColors& c = vm(this);
    WidgetStyle::setText(item.box, title);
    WidgetStyle::setTextStyle(item.box, c.text, lang, VmTextRole::bodyLarge);
    // A click has already flipped the box by itself; this puts it back to the stored value, so the
    // box shows what was accepted rather than what was clicked.
    item.box->setChecked(on);
    WidgetStyle::setEnabled(item.box, enabled);
    WidgetStyle::setVisible(item.subtitle, !subtitle.isEmpty());
    WidgetStyle::setText(item.subtitle, subtitle);
    const int indent = 26;
    item.subtitle->setContentsMargins(layoutDirection() == Qt::RightToLeft ? QMargins(0, 0, indent, 0)
                                                                           : QMargins(indent, 0, 0, 0));
    WidgetStyle::setTextStyle(item.subtitle, c.textMuted, lang, VmTextRole::bodySmall);
}

// An empty result means no error, and rebuild hides the label on it. The text is looked up at each
// call, so a shown error changes with the language.
QString KitchenSettingsPage::errorText() const
{
    const KitchenStrings t(m_locale.locale());
    switch (m_controller->error()) {
    case KitchenSettingsController::Error::none:
        return {};
    case KitchenSettingsController::Error::invalid:
        return t(u"err_invalid");
    case KitchenSettingsController::Error::forbidden:
        return t(u"err_forbidden");
    case KitchenSettingsController::Error::planLocked:
        return t(u"err_plan_locked");
    case KitchenSettingsController::Error::network:
        return t(u"err_network");
    }
    return {};
}

void KitchenSettingsPage::rebuild()
{
    const QString lang = m_locale.locale();
    const KitchenStrings t(lang);
    const VmColors& c = vm(this);
    // Must come before the styling below: styleChoice, styleSwitch and the alignment of the number
    // fields all read layoutDirection().
    setLayoutDirection(m_locale.l10n().layoutDirection());
    setTitle(t(u"set_title"));

    const std::optional<KitchenSettingsForm>& form = m_controller->form();
    const bool failed = m_controller->loadFailed();
    // The spinner shows only with neither a form nor a failure. The error and the form are decided
    // separately, so a failure reported while a form is held shows both.
    WidgetStyle::setVisible(m_spinner, !form && !failed);
    WidgetStyle::setVisible(m_loadError, failed);
    WidgetStyle::setText(m_loadError, t(u"err_network"));
    WidgetStyle::setTextStyle(m_loadError, c.error, lang, VmTextRole::bodyMedium, true);
    WidgetStyle::setVisible(m_form, form.has_value());
    // Everything below reads the form. The local switches wait for it too, since they sit inside
    // the hidden form widget.
    if (!form)
        return;
    const bool mayEdit = m_controller->mayEdit();

    WidgetStyle::setVisible(m_managerOnly, !mayEdit);
    WidgetStyle::setText(m_managerOnly, t(u"set_manager_only"));
    WidgetStyle::setTextStyle(m_managerOnly, c.textMuted, lang, VmTextRole::bodyMedium);

    for (QLabel* title : {m_modeTitle, m_numberingTitle, m_copiesTitle})
        WidgetStyle::setTextStyle(title, c.text, lang, VmTextRole::titleMedium, true);
    WidgetStyle::setText(m_modeTitle, t(u"km_title"));
    // One flag drives both radios with opposite values, so exactly one ends up marked.
    styleChoice(m_kds, t(u"km_kds"), t(u"km_kds_hint"), !form->printOnly());
    styleChoice(m_printOnly, t(u"km_print"), t(u"km_print_hint"), form->printOnly());
    WidgetStyle::setVisible(m_notifyMoved, mayEdit);
    WidgetStyle::setText(m_notifyMoved, t(u"notify_ready_moved"));
    WidgetStyle::setTextStyle(m_notifyMoved, c.textMuted, lang, VmTextRole::bodySmall);

    WidgetStyle::setText(m_numberingTitle, t(u"set_numbering"));
    styleChoice(m_daily, t(u"set_numbering_daily"), {}, !form->numberingContinuous());
    styleChoice(m_continuous, t(u"set_numbering_cont"), {}, form->numberingContinuous());

    WidgetStyle::setText(m_copiesTitle, t(u"set_copies"));
    for (const NumberField& field : std::as_const(m_fields)) {
        WidgetStyle::setText(field.label, t(QString::fromLatin1(KitchenSettingsForm::spec(field.field).label)));
        WidgetStyle::setTextStyle(field.label, c.text, lang, VmTextRole::bodyMedium);
        // At the start of the line: the field itself reads left to right, so its place follows
        // the page's direction by hand.
        m_form->layout()->setAlignment(field.edit,
                                       layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
        field.edit->setReadOnly(!mayEdit);
        WidgetStyle::setEnabled(field.edit, mayEdit);
    }
    WidgetStyle::setText(m_footerLabel, t(u"set_footer"));
    WidgetStyle::setTextStyle(m_footerLabel, c.text, lang, VmTextRole::bodyMedium);
    m_footer->setReadOnly(!mayEdit);
    WidgetStyle::setEnabled(m_footer, mayEdit);
    styleSwitch(m_logo, t(u"set_logo"), {}, form->showLogo(), mayEdit);

    // In print-only mode every kitchen ticket prints anyway: the switch would only print a second.
    WidgetStyle::setVisible(m_autoNote, form->printOnly());
    m_autoNoteIcon->setPixmap(Icons::pixmap(IconName::printer, c.textMuted, 20, devicePixelRatioF()));
    WidgetStyle::setText(m_autoNoteText, t(u"km_auto_note"));
    WidgetStyle::setTextStyle(m_autoNoteText, c.textMuted, lang, VmTextRole::bodyMedium);
    // The note and the switch trade places on the same flag. The stored preference is only hidden,
    // not changed, and shows again when the mode goes back.
    WidgetStyle::setVisible(m_autoKitchen.row, !form->printOnly());
    // The local switches pass true instead of mayEdit, so they stay usable for staff who cannot
    // change the restaurant's settings.
    styleSwitch(m_autoKitchen, t(u"print_kitchen"), t(u"send_kitchen"), m_prefs.autoKitchen(), true);
    styleSwitch(m_autoReceipt, t(u"print_receipt"), t(u"paid_full"), m_prefs.autoReceipt(), true);

    styleSwitch(m_group, t(u"set_group"), {}, form->groupSimilarItems(), mayEdit);

    const QString error = errorText();
    WidgetStyle::setVisible(m_error, !error.isEmpty());
    WidgetStyle::setText(m_error, error);
    WidgetStyle::setTextStyle(m_error, c.error, lang, VmTextRole::bodyMedium, true);
    WidgetStyle::setVisible(m_save, mayEdit);
    WidgetStyle::setText(m_save, t(u"save"));
    // Disabled while a save is running, so that a second click does not call save() again.
    WidgetStyle::setEnabled(m_save, !m_controller->saving());
    m_stations->rebuild();
}

} // namespace velmora
