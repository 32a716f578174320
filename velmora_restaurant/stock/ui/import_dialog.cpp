/*
 * Runs a table import in one dialog with two steps, of which one shows at a time: the input, with
 * pasted text or a picked file, and the preview with its rows. Buttons and fields pass what the
 * user does to the session, and the session's changed signal leads back to follow(), which sets
 * visibility, enabled state and texts from it. Separate signals fill the text field, pass on the
 * change of a row and close the dialog after an import. Picking a file and saving the template are
 * coroutines, so the dialog may be closed or gone when a pick returns.
 */
#include "velmora_restaurant/stock/ui/import_dialog.h"

#include "velmora_foundation/core/platform/file_export_io.h"
#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/ui/choice_box.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/leave_guard.h"
#include "velmora_foundation/ui/notice.h"
#include "velmora_foundation/ui/swap_guard.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/inventory_import.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/domain/xlsx_table.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_counts.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/import_session.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/import_row_list.h"
#include "velmora_restaurant/stock/ui/owned_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace import_dialog {

// The isolate keeps the digits and a possible sign in left-to-right order inside a right-to-left
// sentence.
QString number(qint64 value)
{
    return ltrIsolate(QString::number(value));
}

// Whether it was saved is the user's to see in the folder; nothing more is said.
QCoro::Task<> saveTemplateFile(QString language)
{
    // The language is a by-value parameter and so lives in the coroutine's own frame; a reference
    // to the dialog's string could dangle while the save is suspended.
    auto saving = downloadBytes(QString::fromLatin1(InventoryImport::templateFileName),
                                InventoryImport::templateBytes(), std::move(language));
    co_await std::move(saving);
}

} // namespace import_dialog

// Builds both steps up front and leaves it to follow() to show the right one. The session is a
// child of the dialog and exists before the body runs, because the buttons, the kind box and the
// row list are all tied to it there.
ImportDialog::ImportDialog(StockController& controller, QString language, StockKind kind, FilePick pick,
                           QWidget* parent)
    : QDialog(parent), m_session(new ImportSession(controller, kind, this)), m_pick(std::move(pick)),
      m_language(std::move(language))
{
    // The session is asked when the guard calls this function, not when the dialog is built, so
    // fixes typed in the meantime count. An empty result means there is nothing to ask about.
    m_leave = new LeaveGuard(
        this,
        [this]() -> std::optional<LeaveGuard::Question> {
            if (!m_session->holdsFixes())
                return std::nullopt;
            const InvStrings strings(m_language);
            return LeaveGuard::Question{strings(u"imp_leave_title"), strings(u"imp_leave_text")};
        },
        kStockLogTag);
    setObjectName(QString::fromLatin1(testKey));
    const InvStrings strings(m_language);
    const VmColors& colors = vm(this);
    DialogFrameOptions options;
    options.contentWidth = contentWidth;
    // The confirm button leads to the preview, so it must not close the dialog; done() accepts it
    // once the session reports the import.
    options.confirmAccepts = false;
    options.confirmKey = QStringLiteral("import-preview");
    // The preview's rows scroll in the room the dialog has from the start: Preview, and Import
    // in its place, stay where the hand left them.
    options.screenTall = true;
    m_frame = DialogFrame::build(this, m_language, strings(u"imp_title"), strings(u"cancel"), strings(u"imp_preview"),
                                 QStringLiteral("import"), options);
    connect(m_frame.confirm, &QPushButton::clicked, m_session, &ImportSession::toPreview);
    m_recheck = WidgetStyle::button("import-repreview", "outlined", this);
    WidgetStyle::setText(m_recheck, strings(u"imp_repreview"));
    connect(m_recheck, &QPushButton::clicked, m_session, &ImportSession::recheck);
    m_frame.actionRow->addWidget(m_recheck);
    m_commit = WidgetStyle::button("import-commit", nullptr, this);
    connect(m_commit, &QPushButton::clicked, m_session, &ImportSession::commit);
    m_frame.actionRow->addWidget(m_commit);
    // Both show where Preview was: the second click of a double-click on it imports nothing.
    SwapGuard::install(m_recheck);
    SwapGuard::install(m_commit);

    // Needs m_frame and m_session, which are set by now, and adds its widget to the content ahead
    // of the preview step.
    buildInput();

    m_previewStep = new QWidget(this);
    QVBoxLayout* preview = flushColumn(m_previewStep, 8);
    m_summary = WidgetStyle::label(m_previewStep, "import-summary");
    WidgetStyle::keepFont(m_summary, m_language, 15, 700);
    WidgetStyle::keepTextColor(m_summary, colors.text);
    preview->addWidget(m_summary);
    m_fixHint = WidgetStyle::label(m_previewStep, "import-fix-hint");
    m_fixHint->setText(strings(u"imp_fix"));
    WidgetStyle::setTextStyle(m_fixHint, colors.textMuted, m_language, VmTextRole::bodySmall);
    preview->addWidget(m_fixHint);
    m_ignored = WidgetStyle::label(m_previewStep, "import-ignored");
    // Column titles come from the user's table. As plain text, a title like <b>Cost</b> is shown
    // literally instead of being rendered as markup.
    m_ignored->setTextFormat(Qt::PlainText);
    m_ignored->setWordWrap(true);
    WidgetStyle::setTextStyle(m_ignored, colors.text, m_language, VmTextRole::bodySmall);
    preview->addWidget(m_ignored);
    m_rows = new ImportRowList(*m_session, m_language, contentWidth, m_previewStep);
    preview->addWidget(m_rows);
    m_frame.content->addWidget(m_previewStep);

    m_frame.content->addStretch();
    // The error and the progress stay in sight above the actions, however far the rows scroll.
    m_error = WidgetStyle::label(this, "import-error");
    m_error->setTextFormat(Qt::PlainText);
    WidgetStyle::keepFont(m_error, m_language, 14, 700);
    WidgetStyle::keepTextColor(m_error, colors.error);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("import-progress"));
    // An empty range makes the bar a busy indicator: it shows that work goes on, not how much is
    // done.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    m_frame.addFoot(m_error);
    m_frame.addFoot(m_progress);

    connect(m_session, &ImportSession::changed, this, &ImportDialog::follow);
    connect(m_session, &ImportSession::textRead, this, &ImportDialog::fillText);
    connect(m_session, &ImportSession::imported, this, &ImportDialog::done);
    connect(m_session, &ImportSession::rowChanged, m_rows, &ImportRowList::showRowChange);
    // The connections above report later changes only, so the first state is applied by hand. It
    // has to come last, since it touches nearly every widget made above.
    follow();
}

ImportDialog::~ImportDialog() = default;

void ImportDialog::reject()
{
    // The base class is called from inside the callback, so the dialog stays open until the guard
    // lets it go. The qualified name matters: a plain reject() would come back here and ask again.
    // A finished import closes through accept() and does not pass this way.
    m_leave->leaveThen([this] { QDialog::reject(); });
}

void ImportDialog::buildInput()
{
    const InvStrings strings(m_language);
    const VmColors& colors = vm(this);
    m_input = new QWidget(this);
    QVBoxLayout* column = flushColumn(m_input, 10);
    QLabel* help = WidgetStyle::label(m_input, "import-help");
    help->setText(strings(u"imp_help"));
    WidgetStyle::setTextStyle(help, colors.text, m_language, VmTextRole::bodyMedium);
    column->addWidget(help);

    column->addWidget(DialogFrame::caption(m_language, strings(u"imp_default_kind")));
    m_kind = new ChoiceBox(m_input);
    m_kind->setObjectName(QStringLiteral("import-kind"));
    m_kind->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Each item carries the code of its kind as data. Selecting and reading back go by that code,
    // so the order and the translated labels play no part.
    for (StockKind kind : kStockKinds)
        m_kind->addItem(strings(QString(QStringLiteral("kind_") + nameOf(kind))), toCode(kind));
    // The activated signal follows a choice by the user, not a change made in code, so setting the
    // initial kind here does not call setKind().
    m_kind->setCurrentIndex(m_kind->findData(toCode(m_session->kind())));
    connect(m_kind, &QComboBox::activated, this,
            [this](int index) { m_session->setKind(stockKindOf(m_kind->itemData(index).toString())); });
    column->addWidget(m_kind);

    // No dialog can open in a test run: the buttons that would open one are not offered.
    if (canPickTextFile()) {
        auto* files = new QHBoxLayout;
        // Assigned in this branch alone: m_choose stays null when no file can be picked, which is
        // why follow() tests it before use.
        m_choose = WidgetStyle::button("import-pick", "outlined", m_input);
        WidgetStyle::setText(m_choose, strings(u"imp_pick"));
        m_choose->setIcon(Icons::icon(IconName::folder, colors.text));
        connect(m_choose, &QPushButton::clicked, this, &ImportDialog::pick);
        files->addWidget(m_choose, 1);
        QPushButton* model = WidgetStyle::button("import-template", "outlined", m_input);
        WidgetStyle::setText(model, strings(u"imp_template"));
        model->setIcon(Icons::icon(IconName::download, colors.text));
        connect(model, &QPushButton::clicked, this, &ImportDialog::saveTemplate);
        files->addWidget(model, 1);
        column->addLayout(files);
    }

    column->addWidget(DialogFrame::caption(m_language, strings(u"imp_text")));
    m_text = new QPlainTextEdit(m_input);
    m_text->setObjectName(QStringLiteral("import-text"));
    // Columns of a table keep their left-to-right order in every interface language, and without
    // wrapping each row stays on one line.
    m_text->setLayoutDirection(Qt::LeftToRight);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The Tab key types a tab into the field, so a tab-separated table can be edited by hand; the
    // price is that Tab does not leave the field.
    m_text->setTabChangesFocus(false);
    const int line = m_text->fontMetrics().lineSpacing();
    // Six to twelve lines plus 16 pixels: a line spacing of 18 gives a height between 124 and 232.
    m_text->setMinimumHeight(6 * line + 16);
    m_text->setMaximumHeight(12 * line + 16);
    // Passes on what the user types or pastes. Text put in by fillText() comes from the session
    // and is held back by m_filling, or it would return there as if typed.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            m_session->setText(m_text->toPlainText());
    });
    column->addWidget(m_text);
    m_frame.content->addWidget(m_input);
}

void ImportDialog::fillText(const QString& text)
{
    // The session keeps the text it read as it is; the field shows it.
    m_filling = true;
    // setPlainText() emits textChanged before it returns, so the flag needs to be up for this one
    // call only.
    m_text->setPlainText(text);
    m_filling = false;
}

// Gives the text for the session's current problem; an empty string means there is none, and
// follow() then hides the error label.
QString ImportDialog::problemText() const
{
    const InvStrings strings(m_language);
    // There is no default label, so a compiler that checks switches over enums can point out a new
    // problem that has no text yet.
    switch (m_session->problem()) {
    case ImportProblem::none:
        return {};
    case ImportProblem::noRows:
        return strings(u"imp_no_name_col");
    case ImportProblem::tooMany:
        return strings(u"imp_too_many");
    case ImportProblem::badWorkbook:
        return strings(u"imp_bad_xlsx");
    case ImportProblem::noWorkbookReader:
        return strings(u"imp_no_xlsx_reader");
    case ImportProblem::workbookTooLarge:
        return strings(u"imp_xlsx_too_big");
    case ImportProblem::workbookUnpacksTooLarge:
        // Shifting by 20 turns bytes into whole megabytes, rounded down: 10485760 bytes read as
        // 10. The message follows the limit constant, so the two cannot drift apart.
        return strings(u"imp_xlsx_unpacks_too_big",
                       {{QStringLiteral("mb"), import_dialog::number(maxXlsxPartBytes >> 20)}});
    case ImportProblem::notOnFirstSheet:
        return strings(u"imp_not_first_sheet");
    case ImportProblem::emptySheet:
        return strings(u"imp_empty_sheet");
    case ImportProblem::notText:
        return strings(u"imp_not_unicode");
    case ImportProblem::fileTooLarge:
        return strings(u"imp_too_large", {{QStringLiteral("mb"), import_dialog::number(maxTextFileBytes >> 20)}});
    case ImportProblem::fileUnreadable:
        return strings(u"imp_file_unreadable");
    case ImportProblem::server:
        return stockErrorText(strings, m_session->serverError());
    }
    return {};
}

// Sets the dialog from the session's state alone, without regard to what changed, so it can run
// after any change and as often as needed. A state added to the session that the user should see
// belongs here.
void ImportDialog::follow()
{
    const InvStrings strings(m_language);
    const std::optional<ImportPreview>& preview = m_session->preview();
    // The existence of a preview decides the step: the input and its confirm button give way to
    // the rows, Preview again and Import together.
    const bool previewing = preview.has_value();
    const bool loading = m_session->loading();
    WidgetStyle::setVisible(m_input, !previewing);
    WidgetStyle::setVisible(m_previewStep, previewing);
    WidgetStyle::setVisible(m_frame.confirm, !previewing);
    WidgetStyle::setVisible(m_recheck, previewing);
    WidgetStyle::setVisible(m_commit, previewing);
    WidgetStyle::setEnabled(m_frame.confirm, !loading);
    WidgetStyle::setEnabled(m_recheck, !loading);
    // A file picked while a preview runs would replace the table being checked.
    if (m_choose)
        WidgetStyle::setEnabled(m_choose, !loading);
    WidgetStyle::setEnabled(m_commit, m_session->canCommit());
    WidgetStyle::setText(m_commit, stock_counts::importRows.fill(m_language, m_session->toImport()));
    // Changes of the loading state come through here too. Comparing by value hands the rows to the
    // list only when the preview really differs, so cards with half-typed fixes are not replaced
    // for nothing. m_shown is not cleared while there is no preview, so an equal one that follows
    // keeps the rows as well.
    if (preview && (!m_shown || *m_shown != *preview))
        showPreview(*preview);
    const QString problem = problemText();
    WidgetStyle::setText(m_error, problem);
    WidgetStyle::setVisible(m_error, !problem.isEmpty());
    WidgetStyle::setVisible(m_progress, loading);
}

// Call it through follow(), which has checked that the preview differs from the one on show.
void ImportDialog::showPreview(const ImportPreview& preview)
{
    const InvStrings strings(m_language);
    const ImportSummary& summary = preview.summary;
    m_summary->setText(QStringList{stock_counts::importNew.fill(m_language, summary.created),
                                   stock_counts::importUpdated.fill(m_language, summary.updated),
                                   stock_counts::importSame.fill(m_language, summary.same),
                                   stock_counts::importErrors.fill(m_language, summary.errors)}
                           .join(QStringLiteral(" · ")));
    // Only rows in error get fields to type in, so the hint about fixing makes sense from one
    // error up.
    WidgetStyle::setVisible(m_fixHint, summary.errors >= 1);
    const QString ignored = ignoredText();
    m_ignored->setText(ignored);
    WidgetStyle::setVisible(m_ignored, !ignored.isEmpty());
    m_rows->setPreview(preview);
    // Remembered so that the next follow() finds the same preview and leaves the list alone.
    m_shown = preview;
}

QString ImportDialog::ignoredText() const
{
    const QList<std::pair<int, QString>>& columns = m_session->ignoredColumns();
    if (columns.isEmpty())
        return {};
    const InvStrings strings(m_language);
    QStringList names;
    // Columns are counted from zero, while the user counts from one: an untitled column 4 is named
    // with the number 5. A title is isolated so that its own writing direction does not reorder
    // the names around it.
    for (const auto& [column, title] : columns) {
        names << (title.isEmpty() ? strings(u"imp_column", {{QStringLiteral("c"), import_dialog::number(column + 1)}})
                                  : isolate(title));
    }
    return stock_counts::importIgnored.fill(m_language, columns.size(),
                                            {{QStringLiteral("cols"), names.join(strings(u"imp_sep"))}});
}

void ImportDialog::pick()
{
    // A second click while the picker is open starts nothing, and an empty function is never
    // called, which would throw. The flag is set before the launch, so no second pick can slip in
    // between.
    if (m_picking || !m_pick)
        return;
    m_picking = true;
    launchTask(doPick(), kStockLogTag, this);
}

QCoro::Task<> ImportDialog::doPick()
{
    // The dialog can be destroyed while the picker is open. The pointer then turns null, and no
    // member may be touched after the co_await until it has been tested.
    QPointer<ImportDialog> self(this);
    auto picking = m_pick();
    TextFileChoice choice = co_await std::move(picking);
    if (!self)
        co_return;
    // Cleared before the visibility test, so that an early return does not leave the button dead
    // for good.
    m_picking = false;
    // A dialog dismissed during the pick is hidden but may still exist; its session must not start
    // on a file nobody is waiting for.
    if (!isVisible())
        co_return;
    m_session->openFile(std::move(choice));
}

void ImportDialog::saveTemplate()
{
    launchTask(import_dialog::saveTemplateFile(m_language), kStockLogTag, this);
}

void ImportDialog::done(const ImportSummary& summary)
{
    // The notice goes over the parent because this dialog is closing. Without a parent the import
    // still ends normally, only silently.
    QWidget* anchor = parentWidget();
    accept();
    if (!anchor)
        return;
    const InvStrings strings(m_language);
    // New and updated rows go in as counted phrases that fit the language, the errors as a bare
    // number.
    Notice::show(
        anchor,
        strings(u"imp_done", {{QStringLiteral("c"), stock_counts::importNew.fill(m_language, summary.created)},
                              {QStringLiteral("u"), stock_counts::importUpdated.fill(m_language, summary.updated)},
                              {QStringLiteral("e"), import_dialog::number(summary.errors)}}),
        QStringLiteral("import-done"));
}

QCoro::Task<> showImportDialog(QWidget* parent, StockController* controller, QString language, StockKind kind,
                               ImportDialog::FilePick pick)
{
    return showOwned<ImportDialog>(parent, controller, std::move(language), kind, std::move(pick));
}

} // namespace velmora
