/*
 * Edits the consumption rules of one material as a list of rows. The drafts in m_rows are the
 * state: each row's widgets write into the draft at their index, and adding or removing a rule
 * changes m_rows and builds all the rows again from it. save() checks the drafts together and
 * sends them through the controller. showRulesDialog() is the way in that reloads the rules first,
 * because the constructor takes its drafts from whatever the controller holds at that moment.
 */
#include "velmora_restaurant/stock/ui/rules_dialog.h"

#include "velmora_foundation/ui/flush_layout.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/stock/l10n/inv_strings.h"
#include "velmora_restaurant/stock/state/stock_controller.h"
#include "velmora_restaurant/stock/ui/owned_dialog.h"
#include "velmora_restaurant/stock/ui/usage_form_parts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

RulesDialog::RulesDialog(StockController& controller, QString language, StockMaterial material, QWidget* parent)
    : StockFormDialog(controller, language, InvStrings(language)(u"r_title", {{QStringLiteral("name"), material.name}}),
                      QStringLiteral("rules"), QStringLiteral("rules-save"), std::nullopt, parent),
      m_material(std::move(material)), m_rows(ruleDrafts(controller.rules(), m_material.id))
{
    setObjectName(QString::fromLatin1(testKey));
    const InvStrings strings(this->language());
    for (const char* key : {"r_hint", "r_example"}) {
        QLabel* hint = WidgetStyle::label(this, key);
        hint->setText(strings(QString::fromLatin1(key)));
        WidgetStyle::setTextStyle(hint, vm(this).textMuted, this->language(), VmTextRole::bodySmall);
        body()->addWidget(hint);
    }
    // A fixed place in the body for the rows, so that rebuilding them leaves the hints above and
    // the add button below where they are.
    m_rowsBox = new QWidget(this);
    body()->addWidget(m_rowsBox);
    m_add = usage_parts::addButton("rule-add", strings(u"r_add"), this);
    connect(m_add, &QPushButton::clicked, this, [this] {
        // Proposes a type that no row uses yet. With none left, or with the rows at their limit,
        // the click does nothing.
        const std::optional<QString> type = nextRuleType(m_rows);
        if (type && m_rows.size() < maxRows) {
            m_rows.append(RuleDraft{*type, QString(), QString()});
            rebuildRows();
        }
    });
    body()->addWidget(m_add, 0, Qt::AlignLeading);
    // Comes last because it also sets the state of m_add, which must exist by then.
    rebuildRows();
}

void RulesDialog::rebuildRows()
{
    rebuildInBody(m_rowsBox, 16, [this](QVBoxLayout* column) {
        for (int i = 0; i < m_rows.size(); ++i)
            column->addWidget(makeRow(i, m_rowsBox));
    });
    // Fewer than four rows always leave one of the four types free.
    WidgetStyle::setEnabled(m_add, m_rows.size() < maxRows);
}

// Builds the widgets for the draft at `index`. The handlers keep the index and not the `row`
// reference, which a later append or removal in m_rows could leave dangling.
QWidget* RulesDialog::makeRow(int index, QWidget* parent)
{
    const QString& language = this->language();
    const InvStrings strings(language);
    const RuleDraft& row = m_rows.at(index);
    auto* box = new QWidget(parent);
    QVBoxLayout* column = flushColumn(box, 8);

    auto* top = new QHBoxLayout;
    QComboBox* type = usage_parts::choiceBox(usage_parts::keyed("rule-type-", index), box);
    for (const QString& code : kRuleOrderTypes)
        type->addItem(strings(QStringLiteral("r_") + code), code);
    // A type the platform knows and this program does not: shown by its code, kept as it is.
    if (!kRuleOrderTypes.contains(row.orderType))
        type->addItem(row.orderType, row.orderType);
    // Finds a match in every case, as an unknown type was added just above. The activated signal
    // comes only from a user's choice, so setting the index here writes nothing back.
    type->setCurrentIndex(type->findData(row.orderType));
    connect(type, &QComboBox::activated, this,
            [this, index, type] { m_rows[index].orderType = type->currentData().toString(); });
    top->addWidget(type, 1);
    QToolButton* remove = usage_parts::removeButton(usage_parts::keyed("rule-remove-", index), language, box);
    connect(remove, &QToolButton::clicked, this, [this, index] {
        // The drafts after the removed one move down by one: with row 0 of three gone, the old row
        // 1 is draft 0. The rows are rebuilt at once because the old handlers still hold the
        // former indexes.
        m_rows.removeAt(index);
        rebuildRows();
    });
    top->addWidget(remove);
    column->addLayout(top);

    auto* amounts = new QHBoxLayout;
    amounts->setSpacing(12);
    const auto field = [&](const char* key, const char* label, const QString& text) {
        QVBoxLayout* cell = usage_parts::captionedCell(language, strings(QString::fromLatin1(label)), box);
        QLineEdit* edit = usage_parts::numberField(usage_parts::keyed(key, index), text, box);
        cell->addWidget(edit);
        amounts->addLayout(cell, 1);
        return edit;
    };
    QLineEdit* perOrder = field("rule-order-", "r_per_order", row.perOrder);
    // The draft keeps the text just as typed, so a half-written number is no error until save()
    // checks it.
    connect(perOrder, &QLineEdit::textEdited, this,
            [this, index](const QString& text) { m_rows[index].perOrder = text; });
    QLineEdit* perMeal = field("rule-meal-", "r_per_meal", row.perMeal);
    connect(perMeal, &QLineEdit::textEdited, this,
            [this, index](const QString& text) { m_rows[index].perMeal = text; });
    column->addLayout(amounts);
    return box;
}

void RulesDialog::save()
{
    StockController* stock = controller();
    if (!stock)
        return;
    // One draft that does not pass leaves no list at all, so nothing is sent and the rows stay as
    // typed for the user to correct.
    const std::optional<QList<ConsumeRule>> rules = checkedRules(m_rows, m_material.id);
    if (!rules) {
        setOwnError(InvStrings(language())(u"invalid_input"));
        return;
    }
    send(stock->saveRules(m_material.id, *rules));
}

QCoro::Task<> showRulesDialog(QWidget* parent, StockController* controller, QString language, StockMaterial material)
{
    if (!controller)
        co_return;
    // Both objects may be destroyed during the reload, so after the wait only these guarded
    // pointers may be used, not the raw parameters.
    QPointer<QWidget> caller(parent);
    QPointer<StockController> stock(controller);
    // The rows are made from the rules as they are now, not as they were when the section loaded.
    auto reloading = controller->loadRecipes();
    co_await std::move(reloading);
    // The user may have left the section meanwhile; a dialog must not open over a page that is
    // gone or hidden. A null `parent` ends here too.
    if (!stock || !caller || !caller->isVisible())
        co_return;
    QPointer<RulesDialog> dialog = new RulesDialog(*stock, std::move(language), std::move(material), caller);
    co_await runOwned(dialog);
}

} // namespace velmora
