/*
 * Builds the material form in its constructor, keeps the picked kind, unit and supplier in
 * members, and turns it all into one request on save. Whether m_existing holds a material decides
 * the shape: controls that shape lacks are not built and their pointers stay null, so later code
 * tests them. Picking a kind runs setKind, which refills the units through fillUnits and hands the
 * unit to the quantity inputs through setUnit. save gathers a MaterialDraft, has it checked, then
 * creates or updates through the controller. Typed, reader and camera barcodes all end in the same
 * field.
 */
#include "velmora_restaurant/stock/ui/material_form.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/ui/choice_box.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/scan_burst.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/material_fields.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/owned_dialog.h"
#include "velmora_restaurant/stock/ui/qty_controller.h"
#include "velmora_restaurant/stock/ui/qty_input.h"
#include "velmora_restaurant/stock/ui/reader_enter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The label is looked up under "kind_" plus the kind's name, so a kind added to kStockKinds also
// needs a string with that key.
QString kindLabel(const InvStrings& strings, StockKind kind)
{
    return strings(QString(QStringLiteral("kind_") + nameOf(kind)));
}

// The key becomes the object name. The box is owned by the parent but not placed: the caller fills
// it and adds it to the body.
QComboBox* dropDown(const char* key, QWidget* parent)
{
    auto* box = new ChoiceBox(parent);
    box->setObjectName(QString::fromLatin1(key));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

} // namespace

// The title reads `existing` in the base initializer, which runs before m_existing moves it away.
// m_kind then reads m_existing, which works because m_existing is declared before it; from here on
// the code must use m_existing, as the parameter has been moved from.
MaterialForm::MaterialForm(StockController& controller, QString language, std::optional<StockMaterial> existing,
                           StockKind initialKind, std::optional<QString> initialBarcode, ScanBarcode scan,
                           QWidget* parent)
    : StockFormDialog(controller, language, existing ? existing->name : InvStrings(language)(u"add_material"),
                      QStringLiteral("material"), QStringLiteral("material-save"), std::nullopt, parent),
      m_existing(std::move(existing)), m_scan(std::move(scan)), m_kind(m_existing ? m_existing->kind : initialKind)
{
    setObjectName(QString::fromLatin1(testKey));
    const InvStrings strings(this->language());
    const QString& lang = this->language();
    const std::optional<StockMaterialList>& list = controller.list();
    // A new raw material starts in grams and any other kind in pieces, which matches what
    // fillUnits offers. An edited one keeps its unit, for which the form then has no control.
    m_unit = m_existing ? m_existing->unit : (m_kind == StockKind::raw ? QStringLiteral("g") : QStringLiteral("pc"));
    m_supplier = m_existing ? m_existing->supplierId : std::nullopt;

    if (!m_existing) {
        body()->addWidget(DialogFrame::caption(lang, strings(u"f_kind")));
        m_kindBox = dropDown("material-kind", this);
        for (StockKind kind : kStockKinds)
            m_kindBox->addItem(kindLabel(strings, kind), toCode(kind));
        // The initial kind is selected without running setKind, since activated reports the user's
        // picks and not changes made by code. The default unit above was therefore chosen from
        // m_kind directly.
        m_kindBox->setCurrentIndex(m_kindBox->findData(toCode(m_kind)));
        connect(m_kindBox, &QComboBox::activated, this,
                [this](int index) { setKind(stockKindOf(m_kindBox->itemData(index).toString())); });
        body()->addWidget(m_kindBox);
    }

    m_name = addField(strings(u"f_name"), "material-name", false, m_existing ? m_existing->name : QString());

    if (!m_existing) {
        body()->addWidget(DialogFrame::caption(lang, strings(u"f_unit")));
        m_unitBox = dropDown("material-unit", this);
        connect(m_unitBox, &QComboBox::activated, this,
                [this](int index) { setUnit(m_unitBox->itemData(index).toString()); });
        body()->addWidget(m_unitBox);
        // Needs m_unitBox in place, as fillUnits returns at once without it.
        fillUnits();
    }

    // On an edit the material's own barcode counts, and initialBarcode is ignored even when the
    // material has none.
    const QString barcode = m_existing ? m_existing->barcode.value_or(QString()) : initialBarcode.value_or(QString());
    body()->addWidget(DialogFrame::caption(lang, strings(u"bc_field")));
    auto* barcodeRow = new QHBoxLayout;
    barcodeRow->setSpacing(8);
    m_barcode = new QLineEdit(barcode, this);
    m_barcode->setObjectName(QStringLiteral("material-barcode"));
    // The code keeps reading from left to right when the form is laid out for a right-to-left
    // language.
    m_barcode->setLayoutDirection(Qt::LeftToRight);
    m_barcode->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A reader types the code here and ends it with Enter, which must not save the form.
    ReaderEnter::install(m_barcode, {});
    ScanBurst::markScanField(m_barcode);
    barcodeRow->addWidget(m_barcode, 1);
    // An empty ScanBarcode leaves the button out, so scanBarcode, which calls m_scan without
    // testing it, cannot be started from the form.
    if (m_scan) {
        auto* camera = new QToolButton(this);
        camera->setObjectName(QStringLiteral("material-barcode-scan"));
        camera->setToolTip(strings(u"bc_camera"));
        camera->setCursor(Qt::PointingHandCursor);
        camera->setIcon(Icons::glyphIcon(u"photo_camera", true, vm(this).text));
        camera->setIconSize(QSize(22, 22));
        connect(camera, &QToolButton::clicked, this, [this] { launchTask(scanBarcode(), kStockLogTag, this); });
        barcodeRow->addWidget(camera);
    }
    body()->addLayout(barcodeRow);

    m_purchaseUnit = addField(strings(u"f_purchase_unit"), "material-purchase-unit", false,
                              m_existing ? m_existing->purchaseUnit : QString());

    // The suppliers come with the purchases section; before it was opened there is nothing to offer.
    if (list && list->canManage && !controller.suppliers().isEmpty()) {
        body()->addWidget(DialogFrame::caption(lang, strings(u"ro_supplier")));
        QComboBox* suppliers = dropDown("material-supplier", this);
        suppliers->addItem(strings(u"pu_no_supplier"), QVariant());
        bool known = false;
        for (const Supplier& supplier : controller.suppliers()) {
            // Set before the active test, so a supplier that stopped counts as known although it
            // gets no entry. With A active and B stopped, a material of B finds no entry, gets
            // index -1 and shows a blank box; a material of an unlisted C gets index 0, "no
            // supplier".
            known = known || (m_supplier && supplier.id == *m_supplier);
            if (supplier.active)
                suppliers->addItem(supplier.name, supplier.id);
        }
        // A supplier no longer listed reads as none; one that stopped is shown as no choice, and
        // either is kept until the user picks another entry.
        suppliers->setCurrentIndex(known ? suppliers->findData(*m_supplier) : 0);
        connect(suppliers, &QComboBox::activated, this, [this, suppliers](int index) {
            const QVariant id = suppliers->itemData(index);
            // The first entry carries an invalid QVariant, which tells "no supplier" apart from an
            // identifier and clears m_supplier.
            m_supplier = id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt;
        });
        body()->addWidget(suppliers);
    }

    // A new material starts with a factor of 1, so the field already holds a number if the user
    // leaves it alone.
    m_factor = addField(strings(u"f_factor"), "material-factor", true,
                        QString::number(m_existing ? m_existing->purchaseFactor : qint64(1)));
    m_factor->setInputMethodHints(Qt::ImhDigitsOnly);
    QLabel* factorHint = WidgetStyle::label(this, "material-factor-hint");
    factorHint->setText(strings(u"f_factor_hint"));
    WidgetStyle::setTextStyle(factorHint, vm(this).textMuted, lang, VmTextRole::bodySmall);
    body()->addWidget(factorHint);

    // A minimum of 0 is shown as an empty field rather than as "0".
    const bool withMinimum = m_existing && m_existing->minQty > 0;
    m_minimum = new QtyController(withMinimum ? QString::number(m_existing->minQty) : QString(), this);
    // The input works on the controller passed to it, so the controller is made first. save later
    // reads the typed amount from the controller, not from the input.
    m_minimumInput = new QtyInput(*m_minimum, m_unit, strings(u"f_min"), QStringLiteral("material-min"), lang, this);
    body()->addWidget(m_minimumInput);

    if (!m_existing) {
        m_opening = new QtyController(QString(), this);
        m_openingInput =
            new QtyInput(*m_opening, m_unit, strings(u"f_opening"), QStringLiteral("material-opening"), lang, this);
        body()->addWidget(m_openingInput);
        // Without the right to see costs m_price stays null, and save then leaves the opening
        // price out of the draft.
        if (controller.canCost()) {
            m_price = addField(strings(u"f_opening_price"), "material-price", true);
            m_price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        }
    } else {
        // In the error colour: the material leaves every list.
        QPushButton* hideButton = WidgetStyle::button("material-hide", "dangerText", this);
        WidgetStyle::setText(hideButton, strings(u"d_deactivate"));
        hideButton->setIcon(Icons::glyphIcon(u"visibility_off", true, vm(this).error));
        connect(hideButton, &QPushButton::clicked, this, &MaterialForm::hideMaterial);
        body()->addWidget(hideButton, 0, Qt::AlignLeading);
    }
    m_name->setFocus();
}

void MaterialForm::setKind(StockKind kind)
{
    // The kind and the unit are both settled before fillUnits runs, because it takes its entries
    // from m_kind and its selection from m_unit. Going from raw in "ml" to another kind gives
    // "pc"; going back to raw offers all three units again with "pc" still selected.
    m_kind = kind;
    // Only raw materials are weighed or poured; choosing raw again keeps the unit chosen.
    if (kind != StockKind::raw)
        m_unit = QStringLiteral("pc");
    fillUnits();
    setUnit(m_unit);
}

// Rebuilds the unit entries for the current kind. m_unit must be one of them, otherwise findData
// gives -1 and the box shows no choice. It does not touch the quantity inputs, so setKind calls
// setUnit afterwards.
void MaterialForm::fillUnits()
{
    if (!m_unitBox)
        return;
    const InvStrings strings(language());
    m_unitBox->clear();
    const QStringList units = m_kind == StockKind::raw
                                  ? QStringList{QStringLiteral("g"), QStringLiteral("ml"), QStringLiteral("pc")}
                                  : QStringList{QStringLiteral("pc")};
    for (const QString& unit : units)
        m_unitBox->addItem(strings(QString(QStringLiteral("unit_name_") + unit)), unit);
    m_unitBox->setCurrentIndex(m_unitBox->findData(m_unit));
}

// Keeps m_unit and the units shown beside the quantities in step. The amounts typed are not
// converted here: only the unit handed to the inputs changes.
void MaterialForm::setUnit(const QString& unit)
{
    m_unit = unit;
    if (m_minimumInput)
        m_minimumInput->setUnit(unit);
    if (m_openingInput)
        m_openingInput->setUnit(unit);
}

void MaterialForm::save()
{
    // The controller is asked for at each save and can be null; then nothing is sent.
    StockController* stock = controller();
    if (!stock)
        return;
    MaterialDraft draft;
    draft.kind = m_kind;
    draft.unit = m_unit;
    draft.name = m_name->text();
    draft.purchaseUnit = m_purchaseUnit->text();
    draft.factor = m_factor->text();
    // The quantity travels as its text together with the controller's big() value, so both are
    // read from the same controller; the opening quantity below is handled in the same way.
    draft.minimum = m_minimum->text();
    draft.minimumBig = m_minimum->big();
    draft.barcode = m_barcode->text();
    draft.supplierId = m_supplier;
    // Both tests stand for controls that an edit does not have. Their draft members then keep
    // their defaults.
    if (m_opening) {
        draft.opening = m_opening->text();
        draft.openingBig = m_opening->big();
    }
    if (m_price)
        draft.openingPrice = m_price->text();
    // The field at fault is brought into view with the keyboard in it.
    if (const std::optional<MaterialField> refused = refusedMaterialField(draft, !m_existing)) {
        // fieldOf can return null for a control this form did not build, so the field passed on
        // may be null while the message is still set.
        setOwnError(InvStrings(language())(u"invalid_input"), fieldOf(*refused));
        return;
    }
    // An edit and a new material have separate builders, and either may give no object. That ends
    // the save without a request and without a message from here.
    const std::optional<QJsonObject> fields = m_existing ? changedMaterialFields(draft) : newMaterialFields(draft);
    if (!fields)
        return;
    if (m_existing)
        send(stock->updateMaterial(m_existing->id, *fields));
    else
        send(stock->createMaterial(*fields));
}

// Maps a refused field to the widget the user types in. For the two quantities that is the inner
// field of the QtyInput, as the input itself is a composite. The result is null when the control
// was not built, such as the opening quantity on an edit.
QWidget* MaterialForm::fieldOf(MaterialField field) const
{
    switch (field) {
    case MaterialField::name:
        return m_name;
    case MaterialField::factor:
        return m_factor;
    case MaterialField::minimum:
        return m_minimumInput ? m_minimumInput->field() : nullptr;
    case MaterialField::opening:
        return m_openingInput ? m_openingInput->field() : nullptr;
    case MaterialField::price:
        return m_price;
    }
    return nullptr;
}

void MaterialForm::hideMaterial()
{
    // Sent at once, even while another write runs: hiding asks nothing of what was typed.
    if (StockController* stock = controller(); stock && m_existing)
        send(stock->updateMaterial(m_existing->id, QJsonObject{{"active", false}}));
}

QCoro::Task<> MaterialForm::scanBarcode()
{
    // The form may be closed and destroyed while the reading is awaited. This guarded pointer
    // turns null then, and no member may be used after the co_await before it has been tested.
    QPointer<MaterialForm> self(this);
    // A copy in the coroutine's frame keeps the callable alive until the reading ends, even if the
    // form and its m_scan are gone.
    const ScanBarcode scan = m_scan;
    auto reading = scan(this);
    const std::optional<QString> code = co_await std::move(reading);
    // No code or an empty one leaves the field as it was, so giving up a scan does not wipe a
    // barcode typed earlier.
    if (!self || !code || code->isEmpty())
        co_return;
    m_barcode->setText(*code);
}

void MaterialForm::onScan(const QString& code)
{
    // Replaces the whole content, so after two readings the later code stands. Nothing is saved
    // until the user asks for it.
    m_barcode->setText(code);
}

// Not a coroutine itself: it moves its arguments on and hands back the task of showOwned, so no
// reference to a local of this function outlives the call.
QCoro::Task<> showMaterialForm(QWidget* parent, StockController* controller, QString language,
                               std::optional<StockMaterial> existing, StockKind initialKind,
                               std::optional<QString> initialBarcode, ScanBarcode scan)
{
    return showOwned<MaterialForm>(parent, controller, std::move(language), std::move(existing), initialKind,
                                   std::move(initialBarcode), std::move(scan));
}

} // namespace velmora
