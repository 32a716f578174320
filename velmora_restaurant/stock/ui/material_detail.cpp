/*
 * Shows one material in a scrolling sheet and opens the dialogs that act on it. Each controller
 * change leads to rebuild(), which looks the material up by id and either closes the sheet, shows
 * the empty area or hands the material to build(). build() replaces the head, made of figures,
 * actions and the history title, and keeps one MovementLog below it for the life of the sheet. The
 * action buttons start coroutine dialogs through launch(), and the free functions at the end wrap
 * the sheet and two of its dialogs as awaitable tasks.
 */
#include "velmora_restaurant/stock/ui/material_detail.h"

#include "velmora_foundation/core/tasks/launch_task.h"
#include "velmora_foundation/core/text/app_l10n.h"
#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/bidi_text.h"
#include "velmora_foundation/ui/discard_later.h"
#include "velmora_foundation/ui/fitted_scroll.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/scan_burst.h"
#include "velmora_foundation/ui/section_title.h"
#include "velmora_foundation/ui/start_aligned.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/domain/stock_log_tag.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/l10n/stock_texts.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/count_one_dialog.h"
#include "velmora_restaurant/stock/ui/level_pill.h"
#include "velmora_restaurant/stock/ui/material_form.h"
#include "velmora_restaurant/stock/ui/movement_log.h"
#include "velmora_restaurant/stock/ui/owned_dialog.h"
#include "velmora_restaurant/stock/ui/rules_dialog.h"
#include "velmora_restaurant/stock/ui/waste_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Gives a pointer to the list's own element, not a copy, so it must not be kept past a change of
// that list. An absent list and an unknown id both give null, and rebuild() treats them alike.
const StockMaterial* findMaterial(const StockController& controller, const QString& id)
{
    if (!controller.list())
        return nullptr;
    for (const StockMaterial& material : controller.list()->items) {
        if (material.id == id)
            return &material;
    }
    return nullptr;
}

} // namespace

MaterialDetail::MaterialDetail(StockController& controller, QString materialId, QString language, ScanBarcode scan,
                               QWidget* parent)
    : QDialog(parent), m_controller(&controller), m_materialId(std::move(materialId)), m_language(std::move(language)),
      m_scan(std::move(scan))
{
    setObjectName(QString::fromLatin1(testKey));
    setLayoutDirection(AppL10n::of(m_language).layoutDirection());
    WidgetStyle::keepFont(this, m_language, 14, 400);
    setMaximumWidth(maxWidth);
    QScrollArea* scroll = fillWithScroll(this);
    // The bar's room is kept from the start: the log arriving never narrows the sheet, so no action
    // moves from under a finger.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_content = scrolledColumn(scroll, QMargins(24, 20, 24, 20), 10);
    QWidget* page = m_content->parentWidget();

    // This area and m_shown share the column, and rebuild() makes one of them visible at a time;
    // the fixed height gives the empty area some room.
    m_gone = new QWidget(page);
    m_gone->setObjectName(QStringLiteral("detail-gone"));
    m_gone->setFixedHeight(120);
    m_content->addWidget(m_gone);
    m_shown = new QWidget(page);
    flushColumn(m_shown, 10);
    m_content->addWidget(m_shown);
    m_content->addStretch();

    // A sheet three quarters of the screen high, as wide as it may be.
    const int height = screen() ? screen()->availableGeometry().height() * 3 / 4 : 600;
    // An available height of 1080 gives 810; without a screen it is 600. As the width is also the
    // maximum, the sheet can be narrowed but not widened.
    resize(maxWidth, height);
    connect(&controller, &StockController::changed, this, &MaterialDetail::rebuild);
    // The sheet a scan opened is in front when the next code is read: its Enter opens no action,
    // and its code is typed nowhere.
    ScanBurst::keepEnterOffButtons(this);
    ScanBurst::watch(this, {});
    rebuild();
}

void MaterialDetail::rebuild()
{
    // A destroyed controller leaves the guarded pointer null and counts as a material not found.
    const StockMaterial* material = m_controller ? findMaterial(*m_controller, m_materialId) : nullptr;
    // Hidden (or gone) since it was shown: there is nothing left to show or do, and the sheet goes.
    if (!material && m_shownOnce) {
        reject();
        return;
    }
    // Stays true once the material was found. It is still false during construction, so the first
    // rebuild() cannot reject a sheet that is not yet on screen.
    m_shownOnce = m_shownOnce || material;
    m_gone->setVisible(!material);
    m_shown->setVisible(material != nullptr);
    if (!material)
        return;
    // Both dereferences hold here: a found material means that the controller is alive and has a
    // list.
    const StockMaterialList& list = *m_controller->list();
    setWindowTitle(material->name);
    build(*material, list.canOps, list.canManage, list.canCost);
}

void MaterialDetail::build(const StockMaterial& material, bool canOps, bool canManage, bool canCost)
{
    auto* layout = static_cast<QVBoxLayout*>(m_shown->layout());
    // The figures are drawn again at each change; the log stays and reloads only when the
    // quantity moved.
    if (QLayoutItem* old = layout->count() > 0 && layout->itemAt(0)->widget() != m_log ? layout->takeAt(0) : nullptr) {
        // Item 0 is the old head here: the log sits at 1 and slides to 0 until the new head is
        // inserted before it. The item does not own its widget, so each is disposed of separately.
        discardLater(old->widget());
        delete old;
    }
    const InvStrings strings(m_language);
    const VmColors& colors = vm(this);
    auto* head = new QWidget(m_shown);
    QVBoxLayout* column = flushColumn(head, 8);

    auto* titleRow = new QHBoxLayout;
    auto* name = new QLabel(material.name, head);
    name->setObjectName(QStringLiteral("detail-name"));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    alignToStart(name, m_language);
    WidgetStyle::setTextStyle(name, colors.text, m_language, VmTextRole::titleLarge, true);
    titleRow->addWidget(name, 1);
    titleRow->addWidget(new LevelPill(material.level, m_language, head), 0, Qt::AlignVCenter);
    column->addLayout(titleRow);

    // The quantity takes the level's colour, so the figure and the pill agree.
    column->addWidget(WidgetStyle::bidiText(head, qtyText(strings, material.onHand, material.unit),
                                            LevelPill::colorOf(colors, material.level), m_language,
                                            VmTextRole::headlineMedium, true, QStringLiteral("detail-qty")));
    if (material.barcode) {
        column->addWidget(WidgetStyle::bidiText(
            head, strings(u"bc_label", {{QStringLiteral("c"), ltrIsolate(*material.barcode)}}), colors.textMuted,
            m_language, VmTextRole::bodyMedium, false, QStringLiteral("detail-barcode")));
    }
    // A factor of 1 would only say that a pack is one unit. With 12 and "box" the line reads "1
    // box = " followed by the quantity text of 12.
    if (material.purchaseFactor > 1 && !material.purchaseUnit.isEmpty()) {
        const QString pack = QStringLiteral("1 ") + material.purchaseUnit + QStringLiteral(" = ") +
                             qtyText(strings, material.purchaseFactor, material.unit);
        column->addWidget(WidgetStyle::bidiText(head, pack, colors.textMuted, m_language, VmTextRole::bodyMedium, false,
                                                QStringLiteral("detail-pack")));
    }
    // The value is appended to the cost line, so it is shown only when the unit cost is known as
    // well.
    if (canCost && material.unitCostMicro) {
        QString cost = unitCostText(strings, *material.unitCostMicro, material.unit);
        if (material.valueMinor) {
            cost += QStringLiteral(" · ") +
                    strings(u"value_label", {{QStringLiteral("m"), money(m_language, *material.valueMinor)}});
        }
        column->addWidget(WidgetStyle::bidiText(head, cost, colors.text, m_language, VmTextRole::bodyMedium, false,
                                                QStringLiteral("detail-cost")));
    }

    // The actions wrap to a second row rather than cut their texts ("Règles de consommation").
    auto* actions = new FlowLayout(nullptr, 8, 8);
    // Copied, because the click handlers outlive this call while `material` refers to an element
    // of the controller's list. The buttons of a head thus carry the material as it stood at that
    // rebuild.
    const StockMaterial shown = material;
    auto action = [&](const char* key, const char* text, const char* kind) {
        QPushButton* button = WidgetStyle::button(key, kind, head);
        WidgetStyle::setText(button, strings(QString::fromLatin1(text)));
        actions->addWidget(button);
        return button;
    };
    // Rights decide which buttons exist at all, so a change of rights takes effect at the next
    // rebuild. The handlers read the controller pointer at the click, and it may be null by then.
    if (canOps) {
        connect(action("detail-waste", "d_waste", "outlined"), &QPushButton::clicked, this,
                [this, shown] { launch(showWasteDialog(this, m_controller.data(), m_language, shown)); });
        connect(action("detail-count", "d_count", "outlined"), &QPushButton::clicked, this,
                [this, shown] { launch(showCountOneDialog(this, m_controller.data(), m_language, shown)); });
    }
    if (canManage) {
        connect(action("detail-edit", "d_edit", nullptr), &QPushButton::clicked, this, [this, shown] {
            launch(showMaterialForm(this, m_controller.data(), m_language, shown, shown.kind, std::nullopt, m_scan));
        });
    }
    // The rules are offered for consumables alone, and to a manager; a material of another kind
    // gets no such button.
    if (canManage && material.kind == StockKind::consumable) {
        connect(action("detail-rules", "d_rules", "outlined"), &QPushButton::clicked, this,
                [this, shown] { launch(showRulesDialog(this, m_controller.data(), m_language, shown)); });
    }
    column->addLayout(actions);
    column->addSpacing(8);
    column->addWidget(new SectionTitle(strings(u"d_history"), m_language, head));
    QLabel* note = WidgetStyle::label(head, "detail-log-note");
    note->setText(strings(u"d_log_note"));
    WidgetStyle::setTextStyle(note, colors.textMuted, m_language, VmTextRole::bodySmall);
    column->addWidget(note);
    layout->insertWidget(0, head);

    // Made at the first build, since it needs the material's unit and quantity, which the
    // constructor does not have. Later builds pass on the quantity alone.
    if (!m_log) {
        m_log = new MovementLog(*m_controller, material.id, material.unit, material.onHand, m_language, m_shown);
        layout->addWidget(m_log);
    } else {
        m_log->follow(material.onHand);
    }
}

void MaterialDetail::launch(QCoro::Task<> dialog)
{
    launchTask(std::move(dialog), kStockLogTag, this);
}

QCoro::Task<> showMaterialDetail(QWidget* parent, StockController* controller, QString language, QString materialId,
                                 ScanBarcode scan)
{
    // Without a controller the task completes at once and no sheet opens.
    if (!controller)
        co_return;
    co_await runOwned(QPointer<MaterialDetail>(
        new MaterialDetail(*controller, std::move(materialId), std::move(language), std::move(scan), parent)));
}

// Unlike showMaterialDetail() this is no coroutine: it hands back the task of showOwned(), and a
// null controller is passed on to it. showCountOneDialog() works the same way.
QCoro::Task<> showWasteDialog(QWidget* parent, StockController* controller, QString language, StockMaterial material)
{
    return showOwned<WasteDialog>(parent, controller, std::move(language), std::move(material));
}

QCoro::Task<> showCountOneDialog(QWidget* parent, StockController* controller, QString language, StockMaterial material)
{
    return showOwned<CountOneDialog>(parent, controller, std::move(language), std::move(material));
}

} // namespace velmora
