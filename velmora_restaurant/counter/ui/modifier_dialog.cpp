/*
 * Builds a dialog from one menu item and turns the cashier's choices into a cart line. Apart from
 * the note, which stays in its field until the end, the state lives in m_choice and the widgets
 * only mirror it: a click changes m_choice and then calls showChoice(), which refreshes the chips,
 * the quantity, the price and the confirm button. submit() stores the finished line before it
 * accepts the dialog, and showModifierSheet() reads it from there.
 */
#include "velmora_restaurant/counter/ui/modifier_dialog.h"

#include "velmora_foundation/core/text/bidi_isolates.h"
#include "velmora_foundation/core/text/display_text.h"
#include "velmora_foundation/ui/dialog_frame.h"
#include "velmora_foundation/ui/flow_layout.h"
#include "velmora_foundation/ui/style_kinds.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

QPushButton* chipButton(const QString& key, const QString& text, QWidget* parent)
{
    auto* chip = new VmChipButton(WidgetStyle::literal(text), parent);
    chip->setObjectName(key);
    // Qt flips a checkable button by itself on a click; the showChoice() that follows sets it to
    // what m_choice holds, so the chip cannot drift from the real choice.
    chip->setCheckable(true);
    // In a QDialog, Enter can press an autoDefault button. Switched off, Enter in the note field
    // does not change a choice.
    chip->setAutoDefault(false);
    chip->setCursor(Qt::PointingHandCursor);
    return chip;
}

QPushButton* stepButton(const QString& key, const QString& text, QWidget* parent)
{
    auto* button = new VmCompactOutlinedButton(WidgetStyle::literal(text), parent);
    button->setObjectName(key);
    button->setAutoDefault(false);
    button->setFixedWidth(48);
    return button;
}

} // namespace

// The base class is initialised before the members, so the item's name is read from `choice`
// before it is moved into m_choice. The confirm label starts empty because showChoice() writes it
// together with the price, and confirmAccepts is false because submit() decides when to accept.
ModifierDialog::ModifierDialog(QWidget* context, ModifierChoice choice, const QString& languageCode)
    : PosDialogShell(context, languageCode, choice.item().nameIn(languageCode), PosStrings(languageCode)(u"cancel"),
                     QString(), QStringLiteral("mod"), {.contentWidth = kWidth, .confirmAccepts = false}),
      m_strings{languageCode}, m_choice{std::move(choice)}
{
    content()->setSpacing(12);
    addSizes();
    addGroups();
    addQuantity();
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("mod-note"));
    m_note->setPlaceholderText(m_strings(u"line_note_hint"));
    m_note->setMaxLength(ModifierChoice::kMaxNoteLength);
    content()->addWidget(m_note);
    connect(confirmButton(), &QPushButton::clicked, this, &ModifierDialog::submit);
    // Must come after addQuantity(): it writes through m_quantity, m_minus and m_plus, which are
    // null until then.
    showChoice();
}

void ModifierDialog::addSizes()
{
    const QList<MenuSize>& sizes = m_choice.item().sizes;
    // A single size leaves nothing to choose, so there is neither caption nor chips; m_sizeChips
    // stays empty and its loop in showChoice() does nothing.
    if (sizes.size() < 2)
        return;
    content()->addWidget(DialogFrame::caption(languageCode(), m_strings(u"size")));
    auto* chips = new QWidget(this);
    auto* flow = new FlowLayout(chips, 8, 8);
    for (const MenuSize& size : sizes) {
        const QString label = choiceName(size.name, languageCode(), size.id) + QStringLiteral(" · ") +
                              money(languageCode(), size.priceMinor);
        QPushButton* chip = chipButton(QStringLiteral("mod-size-") + size.id, label, chips);
        // The click handler outlives this loop, so it captures its own copy of the id and not the
        // loop's reference.
        const QString id = size.id;
        connect(chip, &QPushButton::clicked, this, [this, id] {
            m_choice.chooseSize(id);
            showChoice();
        });
        flow->addWidget(chip);
        m_sizeChips.insert(size.id, chip);
    }
    content()->addWidget(chips);
}

void ModifierDialog::addGroups()
{
    for (const MenuGroup& group : m_choice.item().optionGroups) {
        // Limits of 1 and 1 read as "choose one"; any other pair is spelled out, so 0 and 3 fill
        // the range text with a = 0 and b = 3.
        const QString rule = group.min == 1 && group.max == 1
                                 ? m_strings(u"choose_one")
                                 : m_strings(u"choose_range", {{QStringLiteral("a"), QString::number(group.min)},
                                                               {QStringLiteral("b"), QString::number(group.max)}});
        QLabel* heading = DialogFrame::caption(languageCode(), choiceName(group.name, languageCode(), group.id) +
                                                                   QStringLiteral(" — ") + rule);
        heading->setObjectName(QStringLiteral("mod-group-") + group.id);
        content()->addWidget(heading);
        auto* chips = new QWidget(this);
        auto* flow = new FlowLayout(chips, 8, 8);
        for (const MenuOption& option : group.options) {
            // An option with priceMinor 0 shows its name alone; an amount is added only when it is
            // above zero.
            QString label = choiceName(option.name, languageCode(), option.id);
            // The "+" goes inside the amount's left-to-right piece: outside it, an Arabic chip draws
            // it after the digits ("30+").
            if (option.priceMinor > 0)
                label += u' ' + signedMoney(languageCode(), option.priceMinor);
            QPushButton* chip = chipButton(QStringLiteral("mod-option-") + group.id + u'-' + option.id, label, chips);
            const QString groupId = group.id;
            const QString optionId = option.id;
            connect(chip, &QPushButton::clicked, this, [this, groupId, optionId] {
                // The click only reports the option. showChoice() then goes over the chips of all
                // groups, so if m_choice changes another option as well, that shows too.
                m_choice.toggle(groupId, optionId);
                showChoice();
            });
            flow->addWidget(chip);
            // Both ids are kept because a choice is looked up by group and option together; the
            // same option id in two groups makes two separate entries.
            m_optionChips.append({group.id, option.id, chip});
        }
        content()->addWidget(chips);
    }
}

void ModifierDialog::addQuantity()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* label = new QLabel(m_strings(u"quantity"), this);
    WidgetStyle::setRole(label, languageCode(), VmTextRole::titleSmall, 700);
    row->addWidget(label, 1);
    m_minus = stepButton(QStringLiteral("mod-qty-minus"), QStringLiteral("−"), this);
    m_quantity = new QLabel(this);
    m_quantity->setObjectName(QStringLiteral("mod-qty"));
    m_quantity->setAlignment(Qt::AlignCenter);
    m_quantity->setMinimumWidth(36);
    WidgetStyle::setRole(m_quantity, languageCode(), VmTextRole::titleMedium, 800);
    m_plus = stepButton(QStringLiteral("mod-qty-plus"), QStringLiteral("+"), this);
    connect(m_minus, &QPushButton::clicked, this, [this] {
        m_choice.setQuantity(m_choice.quantity() - 1);
        showChoice();
    });
    connect(m_plus, &QPushButton::clicked, this, [this] {
        m_choice.setQuantity(m_choice.quantity() + 1);
        showChoice();
    });
    row->addWidget(m_minus);
    row->addWidget(m_quantity);
    row->addWidget(m_plus);
    content()->addLayout(row);
}

// Copies the state of m_choice to the widgets, and has to run after every change to it.
// setChecked() emits toggled but not clicked, so refreshing the chips does not run their click
// handlers again.
void ModifierDialog::showChoice()
{
    for (auto it = m_sizeChips.cbegin(); it != m_sizeChips.cend(); ++it)
        it.value()->setChecked(it.key() == m_choice.size().id);
    for (const OptionChip& option : std::as_const(m_optionChips))
        option.chip->setChecked(m_choice.isChosen(option.groupId, option.optionId));
    m_quantity->setText(ltrIsolate(QString::number(m_choice.quantity())));
    // These two lines keep the quantity in range for the step buttons, whose handlers add or
    // subtract 1 without a check: at 1 the minus is disabled, at kMaxQuantity the plus is.
    m_minus->setEnabled(m_choice.quantity() > 1);
    m_plus->setEnabled(m_choice.quantity() < ModifierChoice::kMaxQuantity);
    frame().setConfirmLabel(m_strings(u"add_to_order") + QStringLiteral(" · ") +
                            money(languageCode(), m_choice.previewMinor()));
    // While the choices are not valid the line cannot be added, though its price still shows on
    // the button.
    confirmButton()->setEnabled(m_choice.isValid());
}

// The note is read only here, so typing it needs no showChoice().
void ModifierDialog::submit()
{
    if (!m_choice.isValid())
        return;
    // The line is stored before accept(), because line() is the answer once the dialog ends.
    // Leaving in another way never gets here, so m_line stays empty and the caller receives none.
    m_line = m_choice.line(m_note->text());
    accept();
}

QCoro::Task<std::optional<CartLine>> showModifierSheet(QWidget* context, MenuItem item, QString languageCode)
{
    std::optional<ModifierChoice> choice = ModifierChoice::start(std::move(item));
    if (!choice)
        co_return std::nullopt;
    // The dialog takes over the choice by move; from here on the only copy that changes is its
    // m_choice.
    co_return co_await runPosDialog(new ModifierDialog(context, std::move(*choice), languageCode),
                                    &ModifierDialog::line);
}

} // namespace velmora
