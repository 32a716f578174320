/*
 * Adds or edits one expense in a modal dialog whose state lives in ExpenseEditor, not in the
 * widgets. build makes the widgets once and wires each input to the editor; the editor's changed
 * signal, like a change of language, leads to rebuild, which writes the editor's state back into
 * the widgets. The amount and note fields are left out of that way back, so typing is not
 * disturbed. Saving goes through the editor as well, and its finished signal closes the dialog
 * through finish.
 */
#include "velmora_restaurant/finance/ui/expense_dialog.h"

#include "velmora_foundation/core/platform/file_picker_io.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/choice_box.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/icon_label_button.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/finance/domain/finance_log_tag.h"
#include "velmora_restaurant/finance/l10n/rp_strings.h"
#include "velmora_restaurant/finance/state/expense_editor.h"
#include "velmora_restaurant/finance/state/finance_controller.h"
#include "velmora_restaurant/finance/ui/figure_blocks.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// Plain text matters here because some captions show outside text, such as the name of a chosen
// photo, which must not be read as markup.
QLabel* caption(QWidget* parent)
{
    QLabel* label = WidgetStyle::label(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// An outlined button whose icon stays beside its label, before it in the reading direction.
QPushButton* fieldButton(const char* key, QWidget* parent)
{
    QPushButton* button = WidgetStyle::button(new IconLabelButton<VmOutlinedButton>(parent), key);
    button->setIconSize(QSize(18, 18));
    return button;
}

} // namespace

// The editor is made in the initialiser list because build already reads its amount and note. The
// signals are connected only after build, so rebuild cannot run before the widgets exist.
ExpenseDialog::ExpenseDialog(FinanceController& finance, std::optional<Expense> existing, LocaleController* locale,
                             const Clock& clock, QWidget* parent)
    : QDialog{parent}, m_editor{std::make_unique<ExpenseEditor>(finance, std::move(existing), clock)}, m_locale{locale}
{
    setObjectName(QString::fromLatin1(key));
    setModal(true);
    build();
    connect(m_editor.get(), &ExpenseEditor::changed, this, &ExpenseDialog::rebuild);
    connect(m_editor.get(), &ExpenseEditor::finished, this, &ExpenseDialog::finish);
    // The finance screen went (another restaurant, a new session): nothing here can be saved.
    connect(&finance, &QObject::destroyed, this, &QDialog::reject);
    if (locale)
        connect(locale, &LocaleController::changed, this, &ExpenseDialog::rebuild);
    // build leaves nearly all texts empty, so this first call gives the dialog its words, icons
    // and visible parts.
    rebuild();
}

// Defined here, where ExpenseEditor is a complete type, as the unique_ptr needs that to delete it.
ExpenseDialog::~ExpenseDialog() = default;

// Without a locale controller the dialog is in Arabic.
QString ExpenseDialog::language() const
{
    return m_locale ? m_locale->locale() : QStringLiteral("ar");
}

// Makes every widget once, in the order they stand on screen. Parts that apply only at times are
// made too, and rebuild shows or hides them.
void ExpenseDialog::build()
{
    const QString code = language();
    const RpStrings t = RpStrings::of(code);
    DialogFrameOptions options;
    options.contentWidth = 420;
    // Save must not close the dialog by itself: it starts the editor's save, and the dialog closes
    // only when the editor reports that it has finished.
    options.confirmAccepts = false;
    options.confirmKey = QStringLiteral("fin-expense-save");
    m_frame =
        DialogFrame::build(this, code, QString(), t(u"e_cancel"), t(u"e_save"), QStringLiteral("fin-expense"), options);
    QWidget* form = new QWidget(this);
    QVBoxLayout* column = flushColumn(form, 6);

    m_categoryCaption = caption(form);
    m_category = new ChoiceBox(form);
    m_category->setObjectName(QStringLiteral("fin-expense-category"));
    // Each item carries its category code as data and gets its text in rebuild, so the choice is
    // read by code and does not depend on the language.
    for (QStringView category : kExpenseCategories)
        m_category->addItem(QString(), category.toString());
    // activated comes only from a user's choice, so the setCurrentIndex calls in rebuild do not
    // return here as edits.
    connect(m_category, &QComboBox::activated, this,
            [this](int index) { m_editor->setCategory(m_category->itemData(index).toString()); });
    column->addWidget(m_categoryCaption);
    column->addWidget(m_category);

    m_amountCaption = caption(form);
    // The field takes the editor's text once, here; afterwards text flows only from the field to
    // the editor.
    m_amount = new QLineEdit(m_editor->amountText(), form);
    m_amount->setObjectName(QStringLiteral("fin-expense-amount"));
    // An amount reads from left to right even when the dialog runs the other way.
    m_amount->setLayoutDirection(Qt::LeftToRight);
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(m_amount, &QLineEdit::textEdited, this, [this](const QString& text) { m_editor->setAmountText(text); });
    column->addWidget(m_amountCaption);
    column->addWidget(m_amount);

    m_date = fieldButton("fin-expense-date", form);
    // The same task serves both dates, with DateField saying which one is meant.
    connect(m_date, &QPushButton::clicked, this,
            [this] { launchTask(pickDate(this, DateField::spentOn), kFinanceLogTag, this); });
    column->addWidget(m_date);

    m_repeatCaption = caption(form);
    column->addWidget(m_repeatCaption);
    auto* repeatRow = new QWidget(form);
    repeatRow->setObjectName(QStringLiteral("fin-expense-repeat"));
    QHBoxLayout* repeat = flushRow(repeatRow, 0);
    // A button group is exclusive by default, so checking one chip unchecks the others.
    auto* group = new QButtonGroup(repeatRow);
    // m_repeat is filled in the order of kExpenseRecurrences, and rebuild relies on that when it
    // finds a chip's code by its index.
    for (QStringView recurrence : kExpenseRecurrences) {
        auto* choice = new VmChipButton(repeatRow);
        choice->setObjectName(QStringLiteral("fin-expense-repeat-") + recurrence.toString());
        choice->setCheckable(true);
        choice->setCursor(Qt::PointingHandCursor);
        // Ignoring the label's own width, together with the equal stretch below, makes all the
        // chips equally wide.
        choice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        group->addButton(choice);
        // The handler keeps its own string, as the loop variable is gone by the time of a click.
        connect(choice, &QPushButton::clicked, this,
                [this, value = recurrence.toString()] { m_editor->setRecurrence(value); });
        repeat->addWidget(choice, 1);
        m_repeat.append(choice);
    }
    column->addWidget(repeatRow);

    // The end date and its clear button share one widget, so rebuild can hide them together when
    // nothing repeats.
    m_untilRow = new QWidget(form);
    auto* untilLine = new QHBoxLayout(m_untilRow);
    untilLine->setContentsMargins(0, 0, 0, 0);
    m_until = fieldButton("fin-expense-until", m_untilRow);
    m_until->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_until, &QPushButton::clicked, this,
            [this] { launchTask(pickDate(this, DateField::until), kFinanceLogTag, this); });
    m_untilClear = new QToolButton(m_untilRow);
    m_untilClear->setObjectName(QStringLiteral("fin-expense-until-clear"));
    m_untilClear->setCursor(Qt::PointingHandCursor);
    m_untilClear->setAutoRaise(true);
    // An absent date stands for a repetition without an end.
    connect(m_untilClear, &QToolButton::clicked, this, [this] { m_editor->setUntil(std::nullopt); });
    untilLine->addWidget(m_until, 1);
    untilLine->addWidget(m_untilClear);
    column->addWidget(m_untilRow);
    m_repeatNote = caption(form);
    column->addWidget(m_repeatNote);

    m_noteCaption = caption(form);
    m_note = new QPlainTextEdit(m_editor->note(), form);
    m_note->setObjectName(QStringLiteral("fin-expense-note"));
    // Tab moves on to the next field instead of putting a tab into the note.
    m_note->setTabChangesFocus(true);
    // Room for two lines plus 14 above and below: a line spacing of 20 gives 40 + 28 = 68.
    m_note->setFixedHeight(2 * m_note->fontMetrics().lineSpacing() + 2 * 14);
    m_noteCount = caption(form);
    m_noteCount->setAlignment(Qt::AlignTrailing);
    alignToReadingSide(m_noteCount);
    // Holds the note to noteMax by cutting what goes beyond it, so a paste 5 too long loses its
    // last 5. The length is QString's, counted in UTF-16 units.
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        QString text = m_note->toPlainText();
        if (text.size() > noteMax) {
            // setPlainText would emit textChanged and enter this handler again; the blocker
            // prevents that until the end of the block.
            const QSignalBlocker quiet(m_note);
            text.truncate(noteMax);
            m_note->setPlainText(text);
            // Replacing the text puts the cursor at the start, so it is moved back to the end,
            // where typing can go on.
            m_note->moveCursor(QTextCursor::End);
        }
        // Runs after the cut, so the editor never gets more than noteMax from this field.
        m_editor->setNote(text);
        m_noteCount->setText(QStringLiteral("%1/%2").arg(text.size()).arg(noteMax));
    });
    column->addWidget(m_noteCaption);
    column->addWidget(m_note);
    column->addWidget(m_noteCount);

    m_attachCaption = caption(form);
    column->addWidget(m_attachCaption);
    auto* attachRow = new QWidget(form);
    auto* attach = new FlowLayout(attachRow, 8, 4);
    attach->setContentsMargins(0, 0, 0, 0);
    m_pick = fieldButton("fin-expense-attach", attachRow);
    connect(m_pick, &QPushButton::clicked, this, [this] { launchTask(pickPhoto(this), kFinanceLogTag, this); });
    m_chosen = caption(attachRow);
    m_chosen->setObjectName(QStringLiteral("fin-expense-attach-chosen"));
    m_have = caption(attachRow);
    m_have->setObjectName(QStringLiteral("fin-expense-attach-have"));
    m_open = WidgetStyle::button("fin-expense-attach-open", "text", attachRow);
    connect(m_open, &QPushButton::clicked, this, [this] { launchTask(download(this), kFinanceLogTag, this); });
    m_remove = WidgetStyle::button("fin-expense-attach-remove", "text", attachRow);
    connect(m_remove, &QPushButton::clicked, m_editor.get(), &ExpenseEditor::markPhotoRemoved);
    // The casts give the list one element type; a braced list of different pointer types would not
    // compile in a range loop.
    for (QWidget* part : {static_cast<QWidget*>(m_pick), static_cast<QWidget*>(m_chosen), static_cast<QWidget*>(m_have),
                          static_cast<QWidget*>(m_open), static_cast<QWidget*>(m_remove)})
        attach->addWidget(part);
    column->addWidget(attachRow);

    m_frame.content->addWidget(form);

    // Under the form but outside its scrolling, just above the actions: a message is read whole
    // wherever the form is scrolled to.
    m_error = caption(this);
    m_error->setObjectName(QStringLiteral("fin-expense-error"));
    m_frame.addFoot(m_error);

    m_delete = WidgetStyle::button("fin-expense-delete", "dangerText", this);
    connect(m_delete, &QPushButton::clicked, this, [this] { launchTask(confirmDelete(this), kFinanceLogTag, this); });
    // Delete goes to the start of the row, and the stretch after it pushes the other buttons to
    // the far end.
    m_frame.actionRow->insertWidget(0, m_delete);
    m_frame.actionRow->insertStretch(1, 1);
    connect(m_frame.confirm, &QPushButton::clicked, m_editor.get(), &ExpenseEditor::save);
}

// Brings the widgets in line with the editor, the language and the theme, and may run as often as
// needed. It calls no editor setter, and the widget calls it makes do not trigger the handlers
// wired in build, so a change cannot loop back.
void ExpenseDialog::rebuild()
{
    const QString code = language();
    const RpStrings t = RpStrings::of(code);
    const VmColors& colors = vm(this);
    const ExpenseEditor& editor = *m_editor;
    m_frame.retitle(this, code, t(editor.editing() ? u"e_edit" : u"e_add"));

    for (QLabel* muted : {m_categoryCaption, m_amountCaption, m_repeatCaption, m_repeatNote, m_noteCaption, m_noteCount,
                          m_attachCaption, m_chosen, m_have})
        WidgetStyle::setTextStyle(muted, colors.textMuted, code, VmTextRole::bodySmall);
    m_categoryCaption->setText(t(u"e_category"));
    // Only the texts change; the codes held as item data stay, so this also translates an item
    // added below by an earlier run.
    for (int i = 0; i < m_category->count(); ++i)
        m_category->setItemText(i, t(QStringLiteral("cat_") + m_category->itemData(i).toString()));
    // findData gives -1 for a code that is not in the list. Once the branch below has added it,
    // later runs find it, so it is added only once.
    const int category = m_category->findData(editor.category());
    if (category < 0) {
        // A code this program does not know, kept as the platform sent it.
        m_category->addItem(t(QStringLiteral("cat_") + editor.category()), editor.category());
        m_category->setCurrentIndex(m_category->count() - 1);
    } else {
        m_category->setCurrentIndex(category);
    }
    m_amountCaption->setText(t(u"e_amount"));

    WidgetStyle::setText(m_date, t(u"e_date") + QStringLiteral(": ") + dayText(editor.spentOn()));
    m_date->setIcon(Icons::icon(IconName::calendar, colors.text));

    m_repeatCaption->setText(t(u"e_repeat"));
    for (int i = 0; i < m_repeat.size(); ++i) {
        const QString value = kExpenseRecurrences[size_t(i)].toString();
        WidgetStyle::setText(m_repeat[i], t(QStringLiteral("e_repeat_") + value));
        // setChecked does not emit clicked, so marking the chip does not call setRecurrence again.
        m_repeat[i]->setChecked(editor.recurrence() == value);
    }
    // NONE is the code of an expense that happens once; it has no use for an end date.
    const bool repeats = editor.recurrence() != u"NONE";
    WidgetStyle::setVisible(m_untilRow, repeats);
    WidgetStyle::setText(m_until, t(u"e_until") + QStringLiteral(": ") +
                                      (editor.until() ? dayText(*editor.until()) : t(u"e_until_none")));
    // The calendar icon stands only while no end date is set; once there is one, the clear button
    // appears beside it.
    m_until->setIcon(editor.until() ? QIcon() : Icons::icon(IconName::calendar, colors.text));
    WidgetStyle::setVisible(m_untilClear, editor.until().has_value());
    m_untilClear->setIcon(Icons::icon(IconName::close, colors.textMuted));
    m_untilClear->setToolTip(t(u"e_until_none"));
    m_untilClear->setAccessibleName(t(u"e_until_none"));
    // The note concerns an existing expense that repeats, so a new one does not show it.
    WidgetStyle::setVisible(m_repeatNote, repeats && editor.editing());
    m_repeatNote->setText(t(u"e_repeat_note"));

    m_noteCaption->setText(t(u"e_note"));
    m_noteCount->setText(QStringLiteral("%1/%2").arg(m_note->toPlainText().size()).arg(noteMax));

    m_attachCaption->setText(t(u"e_attach"));
    // The button is hidden where the platform offers no way to pick images.
    WidgetStyle::setVisible(m_pick, canPickImages());
    WidgetStyle::setText(m_pick, t(u"e_attach_pick"));
    m_pick->setIcon(Icons::icon(IconName::attach, colors.text));
    WidgetStyle::setVisible(m_chosen, editor.chosenPhoto().has_value());
    // Without a chosen photo the old text stays in the hidden label, where nobody sees it.
    if (editor.chosenPhoto())
        m_chosen->setText(t(u"e_attach_chosen", {{QStringLiteral("n"), editor.chosenPhoto()->name}}));
    // The stored photo's caption, open button and remove button appear and go together, by the
    // editor's single answer.
    const bool stored = editor.offersStoredPhoto();
    for (QWidget* part :
         {static_cast<QWidget*>(m_have), static_cast<QWidget*>(m_open), static_cast<QWidget*>(m_remove)})
        WidgetStyle::setVisible(part, stored);
    m_have->setText(t(u"e_attach_have"));
    WidgetStyle::setText(m_open, t(u"e_attach_open"));
    WidgetStyle::setText(m_remove, t(u"e_attach_remove"));

    WidgetStyle::setVisible(m_error, editor.errorKey().has_value());
    // The editor holds a key and not a sentence, so a message already on screen follows a change
    // of language.
    if (editor.errorKey())
        m_error->setText(t(*editor.errorKey()));
    WidgetStyle::setTextStyle(m_error, colors.error, code, VmTextRole::bodyMedium);

    WidgetStyle::setVisible(m_delete, editor.editing());
    WidgetStyle::setText(m_delete, t(u"e_delete"));
    // Delete and save are both disabled while a save is running, so neither can be started on top
    // of it; cancel is left as it is.
    WidgetStyle::setEnabled(m_delete, !editor.saving());
    WidgetStyle::setText(m_frame.cancel, t(u"e_cancel"));
    WidgetStyle::setText(m_frame.confirm, t(u"e_save"));
    WidgetStyle::setEnabled(m_frame.confirm, !editor.saving());
}

// The notice is stored before accept, because accept emits signals and whoever handles them may
// want to read it. A dialog that has already been closed, for example cancelled during a save, is
// not accepted afterwards.
void ExpenseDialog::finish(const QString& noticeKey)
{
    m_closingNotice = noticeKey;
    if (isVisible())
        accept();
}

} // namespace velmora
