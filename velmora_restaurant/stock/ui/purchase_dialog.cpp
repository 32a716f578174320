/*
 * Runs the form for a new purchase around one draft, m_draft. The text fields, the supplier box,
 * the line editors and the scanner write into that draft as they change, and save() checks and
 * sends the draft without reading the widgets. Line editors are bound to their index, so adding or
 * removing a line rebuilds them from the draft, while typing in a line just updates it. When the
 * controller's data changes, follow() refreshes the suppliers and materials on offer.
 */
#include "velmora_restaurant/stock/ui/purchase_dialog.h"

#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/core/text/locale_controller.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/choice_box.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/owned_dialog.h"
#include "velmora_restaurant/stock/ui/payment_dialog.h"
#include "velmora_restaurant/stock/ui/purchase_line_editor.h"
#include "velmora_restaurant/stock/ui/scan_field.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Empty until the controller has a list; follow() brings the materials in once it has.
QList<StockMaterial> loadedMaterials(const StockController& controller)
{
    return controller.list() ? controller.list()->items : QList<StockMaterial>{};
}

} // namespace

PurchaseDialog::PurchaseDialog(StockController& controller, LocaleController& locale, ScanBarcode scan, QWidget* parent)
    : StockFormDialog(controller, locale.locale(), InvStrings(locale.locale())(u"pu_new"), QStringLiteral("purchase"),
                      QStringLiteral("purchase-save"), std::nullopt, parent),
      m_materials(loadedMaterials(controller))
{
    setObjectName(QString::fromLatin1(testKey));
    const InvStrings strings(language());
    const VmColors& colors = vm(this);
    // The draft gets its date here because the date field is filled before its signal is
    // connected, so that first text would not reach the draft.
    m_draft.date = todayText();

    // The scan callback holds a guarded pointer, so a code that arrives after the dialog is gone
    // is dropped.
    QPointer<PurchaseDialog> self(this);
    body()->addWidget(new ScanField(
        [self](const QString& code) {
            if (self)
                self->onScan(code);
        },
        std::move(scan), QStringLiteral("purchase-scan"), locale, this));
    m_scanNote = WidgetStyle::label(this, "purchase-scan-note");
    WidgetStyle::setTextStyle(m_scanNote, colors.textMuted, language(), VmTextRole::bodySmall);
    // Stays hidden until a first scan has something to say.
    m_scanNote->hide();
    body()->addWidget(m_scanNote);

    body()->addWidget(DialogFrame::caption(language(), strings(u"pu_supplier")));
    m_supplier = new ChoiceBox(this);
    m_supplier->setObjectName(QStringLiteral("purchase-supplier"));
    m_supplier->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With this policy the box does not widen to fit its longest entry, so a long supplier name
    // does not stretch the form.
    m_supplier->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated is emitted for the user's choice and not for setCurrentIndex, so fillSuppliers()
    // has to keep the draft right by itself. An entry with an invalid id means no supplier.
    connect(m_supplier, &QComboBox::activated, this, [this](int index) {
        const QVariant id = m_supplier->itemData(index);
        m_draft.supplierId = id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt;
    });
    body()->addWidget(m_supplier);
    fillSuppliers();

    auto* when = new QHBoxLayout;
    when->setSpacing(12);
    auto* dateColumn = new QVBoxLayout;
    m_date = field(dateColumn, strings(u"pu_date"), "purchase-date");
    m_date->setText(m_draft.date);
    connect(m_date, &QLineEdit::textChanged, this, [this](const QString& text) { m_draft.date = text; });
    when->addLayout(dateColumn, 1);
    auto* invoiceColumn = new QVBoxLayout;
    m_invoice = field(invoiceColumn, strings(u"pu_invoice"), "purchase-invoice");
    connect(m_invoice, &QLineEdit::textChanged, this, [this](const QString& text) { m_draft.invoiceNo = text; });
    when->addLayout(invoiceColumn, 1);
    body()->addLayout(when);

    m_lines = new QVBoxLayout;
    m_lines->setSpacing(12);
    body()->addLayout(m_lines);
    QPushButton* addLine = WidgetStyle::button("purchase-add-line", "text", this);
    WidgetStyle::setText(addLine, strings(u"pu_add_line"));
    addLine->setIcon(Icons::icon(IconName::add, colors.link));
    // A full rebuild, not one more editor, because a second line also makes the first one
    // removable.
    connect(addLine, &QPushButton::clicked, this, [this] {
        m_draft.lines.append(PurchaseDraftLine{});
        rebuildLines();
    });
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(addLine);
    addRow->addStretch();
    body()->addLayout(addRow);

    m_total = WidgetStyle::bidiText(this, QString(), colors.text, language(), VmTextRole::titleMedium, true,
                                    QStringLiteral("purchase-total"));
    body()->addWidget(m_total);

    auto* debt = new QHBoxLayout;
    debt->setSpacing(12);
    auto* paidColumn = new QVBoxLayout;
    m_paid = field(paidColumn, strings(u"debt_paid_now"), "purchase-paid");
    // The hint steers an on-screen keyboard and does not limit what can be typed; the text is
    // judged when saving.
    m_paid->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(m_paid, &QLineEdit::textChanged, this, [this](const QString& text) { m_draft.paid = text; });
    QLabel* hint = WidgetStyle::label(this, "purchase-paid-hint");
    hint->setText(strings(u"debt_paid_hint"));
    WidgetStyle::setTextStyle(hint, colors.textMuted, language(), VmTextRole::bodySmall);
    paidColumn->addWidget(hint);
    debt->addLayout(paidColumn, 1);
    auto* dueColumn = new QVBoxLayout;
    m_due = field(dueColumn, strings(u"debt_due_date"), "purchase-due");
    connect(m_due, &QLineEdit::textChanged, this, [this](const QString& text) { m_draft.dueDate = text; });
    // The paid column has a hint under its field. The stretch fills the same space here, so both
    // fields stay level at the top.
    dueColumn->addStretch();
    debt->addLayout(dueColumn, 1);
    body()->addLayout(debt);

    // Comes last because it ends in showTotal(), which needs m_total, and fills m_lines; both must
    // exist by now.
    rebuildLines();
}

// Adds a caption and a field to `into` and returns the field. The text runs left to right whatever
// the interface language, which keeps dates, numbers and invoice codes in order.
QLineEdit* PurchaseDialog::field(QVBoxLayout* into, const QString& caption, const char* key)
{
    into->setSpacing(6);
    QLabel* label = DialogFrame::caption(language(), caption);
    // `into` is not yet part of the dialog's layout when this is called, so adding the label to it
    // would not give the label a parent.
    label->setParent(this);
    into->addWidget(label);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(key));
    edit->setLayoutDirection(Qt::LeftToRight);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    into->addWidget(edit);
    return edit;
}

void PurchaseDialog::fillSuppliers()
{
    StockController* stock = controller();
    QList<std::pair<QString, QString>> active;
    if (stock) {
        for (const Supplier& supplier : stock->suppliers()) {
            if (supplier.active)
                active.append({supplier.id, supplier.name});
        }
    }
    // An unchanged list leaves the box alone. The count matters on the first call: with no active
    // suppliers both lists are empty and equal, yet the box still needs its "no supplier" entry.
    if (active == m_suppliersShown && m_supplier->count() > 0)
        return;
    m_suppliersShown = active;
    m_supplier->clear();
    m_supplier->addItem(InvStrings(language())(u"pu_no_supplier"), QVariant());
    for (const auto& [id, name] : active)
        m_supplier->addItem(name, id);
    // A chosen supplier that is no longer offered is no longer chosen.
    const int shown = m_draft.supplierId ? m_supplier->findData(*m_draft.supplierId) : 0;
    if (shown < 0)
        m_draft.supplierId.reset();
    // findData gives -1 for a supplier that is gone, which becomes 0, the "no supplier" entry.
    m_supplier->setCurrentIndex(qMax(shown, 0));
}

void PurchaseDialog::rebuildLines()
{
    for (const QPointer<PurchaseLineEditor>& editor : std::as_const(m_editors)) {
        // A line's own remove button may have led here.
        if (editor)
            discardLater(editor);
    }
    m_editors.clear();
    // The last line left cannot be removed; removeLine() holds to the same rule.
    const bool removable = m_draft.lines.size() > 1;
    PurchaseLineEditor::Hooks hooks{[this](int index, const PurchaseDraftLine& line) { lineChanged(index, line); },
                                    [this](int index) { removeLine(index); }};
    for (int i = 0; i < m_draft.lines.size(); ++i) {
        auto* editor = new PurchaseLineEditor(i, m_draft.lines[i], m_materials, removable, language(), hooks, this);
        m_lines->addWidget(editor);
        m_editors.append(editor);
    }
    showTotal();
}

// Stores the line without a rebuild, which would replace the editor while the user is typing in
// it.
void PurchaseDialog::lineChanged(int index, const PurchaseDraftLine& line)
{
    if (index < 0 || index >= m_draft.lines.size())
        return;
    m_draft.lines[index] = line;
    showTotal();
}

void PurchaseDialog::removeLine(int index)
{
    if (m_draft.lines.size() <= 1 || index < 0 || index >= m_draft.lines.size())
        return;
    m_draft.lines.removeAt(index);
    rebuildLines();
}

void PurchaseDialog::showTotal()
{
    // A sum too large to hold shows as 0: Save refuses it.
    const qint64 total = draftTotal(m_draft).value_or(0);
    m_total->setText(InvStrings(language())(u"pu_total", {{QStringLiteral("m"), money(language(), total)}}));
}

// Searches the materials this dialog holds and takes the first with this barcode. An unknown code
// changes the note and leaves the draft as it was.
void PurchaseDialog::onScan(const QString& code)
{
    const InvStrings strings(language());
    const StockMaterial* found = nullptr;
    for (const StockMaterial& material : m_materials) {
        if (material.barcode == code) {
            found = &material;
            break;
        }
    }
    if (!found) {
        m_scanNote->setText(strings(u"bc_not_found"));
    } else {
        m_scanNote->setText(strings(u"bc_added_line", {{QStringLiteral("n"), found->name}}));
        // placeScanned edits the lines in place, so a copy is kept to compare with. If the lines
        // come out equal, the editors are not rebuilt.
        const QList<PurchaseDraftLine> before = m_draft.lines;
        placeScanned(m_draft.lines, found->id);
        if (m_draft.lines != before)
            rebuildLines();
    }
    m_scanNote->show();
}

void PurchaseDialog::follow()
{
    StockFormDialog::follow();
    StockController* stock = controller();
    // The first answers may come while the dialog is open: the lists follow them.
    if (!stock || !m_supplier)
        return;
    fillSuppliers();
    const QList<StockMaterial> materials = loadedMaterials(*stock);
    if (materials != m_materials) {
        m_materials = materials;
        // The editors are handed the new list instead of being rebuilt, so they stay in place
        // while the user works in them.
        for (const QPointer<PurchaseLineEditor>& editor : std::as_const(m_editors)) {
            if (editor)
                editor->setMaterials(m_materials);
        }
    }
}

// Finds the widget a refusal is about. The date, supplier, paid and due fields belong to the
// dialog; material, quantity and price belong to the editor of the refused line.
QWidget* PurchaseDialog::fieldOf(const PurchaseRefusal& refused) const
{
    switch (refused.field) {
    case PurchaseField::date:
        return m_date;
    case PurchaseField::supplier:
        return m_supplier;
    case PurchaseField::paid:
        return m_paid;
    case PurchaseField::due:
        return m_due;
    case PurchaseField::material:
    case PurchaseField::qty:
    case PurchaseField::price:
        break;
    }
    // value() gives a null pointer for an index outside the list, so a refusal without a matching
    // editor yields no widget.
    const PurchaseLineEditor* editor = m_editors.value(refused.line);
    return editor ? editor->field(refused.field) : nullptr;
}

void PurchaseDialog::save()
{
    StockController* stock = controller();
    if (!stock)
        return;
    const PurchaseCheck checked = checkPurchase(m_draft);
    if (const PurchaseRefusal* refused = std::get_if<PurchaseRefusal>(&checked)) {
        // The refusal carries a text key and the place it concerns, so the message is set together
        // with its field.
        setOwnError(InvStrings(language())(refused->key), fieldOf(*refused));
        return;
    }
    const PurchaseRequest& request = std::get<PurchaseRequest>(checked);
    send(stock->createPurchase(request.date, request.dueDate, request.invoiceNo, request.lines, request.paidMinor,
                               request.supplierId));
}

QCoro::Task<> showPurchaseDialog(QWidget* parent, StockController* controller, LocaleController& locale,
                                 ScanBarcode scan)
{
    if (!controller)
        co_return;
    // Uses runOwned() directly because this constructor takes the locale controller and the
    // scanner, not the language that showOwned() would pass.
    co_await runOwned(QPointer<PurchaseDialog>(new PurchaseDialog(*controller, locale, std::move(scan), parent)));
}

} // namespace velmora
