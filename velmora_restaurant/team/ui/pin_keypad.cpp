/*
 * Builds a grid of four rows of push buttons and passes each click to one of two callbacks,
 * keeping no typed digits itself. The constructor creates the keys and their connections;
 * restyle() then finds the backspace key by its object name and gives it its icon and texts. That
 * key has none of these until restyle() is first called.
 */
#include "velmora_restaurant/team/ui/pin_keypad.h"

#include "velmora_foundation/ui/icons/icons.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"
#include "velmora_restaurant/team/l10n/staff_screen_texts.h"

#include <QGridLayout>
#include <QPushButton>

namespace velmora {

// Both callbacks must be callable, since a click invokes them without testing for an empty
// function.
PinKeypad::PinKeypad(std::function<void(const QString& digit)> onDigit, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pin-keypad"));
    // Left to right whatever the interface language.
    setLayoutDirection(Qt::LeftToRight);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    const auto key = [this](const QString& name) {
        // Its digit in the Latin bold at 22 whatever the language, as the style sheet sets it.
        QPushButton* button = WidgetStyle::button(nullptr, "keypad", this);
        button->setObjectName(name);
        button->setFixedHeight(keyHeight);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return button;
    };
    const QString digits = QStringLiteral("1234567890");
    for (int i = 0; i < digits.size(); ++i) {
        const QString digit = digits.mid(i, 1);
        QPushButton* button = key(QStringLiteral("pin-") + digit);
        WidgetStyle::setText(button, digit);
        // The first nine digits fill three rows of three: "5" has i = 4, so row 1, column 1. "0"
        // has i = 9 and goes to row 3, column 1, leaving column 0 empty and column 2 for
        // backspace.
        const int row = i < 9 ? i / 3 : 3;
        const int column = i < 9 ? i % 3 : 1;
        grid->addWidget(button, row, column);
        connect(button, &QPushButton::clicked, this, [onDigit, digit] { onDigit(digit); });
    }
    QPushButton* back = key(QString::fromLatin1(backKey));
    back->setIconSize(QSize(26, 26));
    grid->addWidget(back, 3, 2);
    connect(back, &QPushButton::clicked, this, [onBack] { onBack(); });
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
}

void PinKeypad::restyle(const QString& languageCode)
{
    // The result is used without a null test: the constructor must keep naming this key with
    // backKey.
    auto* back = findChild<QPushButton*>(QString::fromLatin1(backKey));
    back->setIcon(Icons::icon(IconName::backspace, vm(this).text));
    const QString name = staff_screen_texts::backspace.pick(languageCode);
    back->setToolTip(name);
    back->setAccessibleName(name);
}

} // namespace velmora
