#pragma once

#include "velmora_foundation/ui/busy_button.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace velmora {

// The variants of the application style sheet, told apart by class. The sheet names these classes
// ("velmora--VmOutlinedButton" ...): polishing a widget matches its rules by the widget's class
// alone, where a rule on a dynamic property made Qt look that property up on every widget at every
// polish. A screen makes the variant it shows; a button class of its own takes one as its base.
//   QPushButton              filled button (the default)
//   VmOutlinedButton         outlined button;  VmOutlinedStrongButton with a 2 px outline;
//                            VmSlimOutlinedButton 32 px high, beside a line of text;
//                            VmKeypadButton a key of a keypad, its digit in the Latin bold at
//                            22 px in every language
//   VmTextButton             text button (VmTextToolButton for a tool button)
//   VmInkTextButton          text button whose label takes its palette's colour, as
//                            WidgetStyle::keepTextColor sets it: on a banner or a fill of its own
//   VmChipButton             chip (checkable: checked is selected)
//   VmSuccessButton          filled in the success colour
//   VmDangerButton           filled in the error colour, for what cannot be undone
//                            (VmDangerBusyButton: the same as a BusyButton)
//   VmDangerTextButton       text button in the error colour while enabled
//   VmAccentButton           filled in the accent red: offers, sending an order, setting the
//                            restaurant up. Its shapes: VmAccentPillButton (a 44 px pill),
//                            VmAccentBannerButton (on a banner), VmStrongAccentButton (a heavier
//                            label); VmAccentBusyButton: a 52 px pill BusyButton that keeps its
//                            red while busy
//   VmOnAccentButton         white with an accent label, on an accent fill (VmOnAccentPillButton:
//                            a 40 px pill)
//   VmStrongButton           filled, with a heavier label: the counter's full-width buttons
//   VmSmallButton            filled, 40 px high, on a banner
//   VmSmallTextButton        text button 28 px high in a heavier label, inside a line of text
//   VmLargeChipButton        chip in the large label's size, outlined, for a screen read from a
//                            distance (checkable: checked is selected)
//   VmTileButton             a tile in the card's colours, with content of its own
//   VmPillToolButton         outlined pill tool button, 44 px high
//   The sizes of buttons in a row of a card, 16 px bold labels: VmCompactButton (44 px high) and
//   VmRegularButton (48 px, rounder, wider padding), filled; VmCompact/VmRegular + OutlinedButton,
//   OutlinedStrongButton, SuccessButton: the same sizes of those variants. A size is a class like
//   any variant: a button that changes size is made again.
//   VmCompactLineEdit        line edit with half the padding, 44 px high rows
//   VmCardFrame              card;  VmBoxFrame: a box outlined inside a card, not filled
//   VmDivider                horizontal divider, 1 px of outlineVariant
//   VmAppBar, VmAppBarTitle  app bar and its title
//   VmBottomSheet            bottom sheet (a dialog)
//   VmSnackBar               snack bar; its QLabels are the message, its text buttons the action
//                            (VmSnackBarClose: the button that closes it)
// Containers paint the styled background themselves (Qt::WA_StyledBackground).

class VmOutlinedButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmOutlinedButton)

public:
    using QPushButton::QPushButton;
};

class VmOutlinedStrongButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmOutlinedStrongButton)

public:
    using QPushButton::QPushButton;
};

class VmSlimOutlinedButton : public VmOutlinedButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmSlimOutlinedButton)

public:
    using VmOutlinedButton::VmOutlinedButton;
};

class VmKeypadButton : public VmOutlinedButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmKeypadButton)

public:
    using VmOutlinedButton::VmOutlinedButton;
};

class VmTextButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmTextButton)

public:
    using QPushButton::QPushButton;
};

class VmChipButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmChipButton)

public:
    using QPushButton::QPushButton;
};

class VmSuccessButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmSuccessButton)

public:
    using QPushButton::QPushButton;
};

class VmInkTextButton : public VmTextButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmInkTextButton)

public:
    using VmTextButton::VmTextButton;
};

class VmDangerButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmDangerButton)

public:
    using QPushButton::QPushButton;
};

class VmDangerBusyButton : public BusyButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmDangerBusyButton)

public:
    using BusyButton::BusyButton;
};

class VmDangerTextButton : public VmTextButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmDangerTextButton)

public:
    using VmTextButton::VmTextButton;
};

class VmSnackBarClose : public VmTextButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmSnackBarClose)

public:
    using VmTextButton::VmTextButton;
};

class VmAccentButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmAccentButton)

public:
    using QPushButton::QPushButton;
};

class VmAccentPillButton : public VmAccentButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmAccentPillButton)

public:
    using VmAccentButton::VmAccentButton;
};

class VmAccentBannerButton : public VmAccentButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmAccentBannerButton)

public:
    using VmAccentButton::VmAccentButton;
};

class VmStrongAccentButton : public VmAccentButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmStrongAccentButton)

public:
    using VmAccentButton::VmAccentButton;
};

class VmAccentBusyButton : public BusyButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmAccentBusyButton)

public:
    using BusyButton::BusyButton;
};

class VmOnAccentButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmOnAccentButton)

public:
    using QPushButton::QPushButton;
};

class VmOnAccentPillButton : public VmOnAccentButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmOnAccentPillButton)

public:
    using VmOnAccentButton::VmOnAccentButton;
};

class VmStrongButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmStrongButton)

public:
    using QPushButton::QPushButton;
};

class VmSmallButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmSmallButton)

public:
    using QPushButton::QPushButton;
};

class VmSmallTextButton : public VmTextButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmSmallTextButton)

public:
    using VmTextButton::VmTextButton;
};

class VmLargeChipButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmLargeChipButton)

public:
    using QPushButton::QPushButton;
};

class VmTileButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmTileButton)

public:
    using QPushButton::QPushButton;
};

class VmPillToolButton : public QToolButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmPillToolButton)

public:
    using QToolButton::QToolButton;
};

class VmTextToolButton : public QToolButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmTextToolButton)

public:
    using QToolButton::QToolButton;
};

class VmCardFrame : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(VmCardFrame)

public:
    explicit VmCardFrame(QWidget* parent = nullptr) : QFrame(parent) {}
};

class VmBoxFrame : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(VmBoxFrame)

public:
    explicit VmBoxFrame(QWidget* parent = nullptr) : QFrame(parent) {}
};

class VmDivider : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(VmDivider)

public:
    explicit VmDivider(QWidget* parent = nullptr) : QFrame(parent) { setFrameShape(QFrame::HLine); }
};

class VmAppBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(VmAppBar)

public:
    explicit VmAppBar(QWidget* parent = nullptr) : QWidget(parent) { setAttribute(Qt::WA_StyledBackground); }
};

class VmAppBarTitle : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(VmAppBarTitle)

public:
    using QLabel::QLabel;
};

class VmBottomSheet : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(VmBottomSheet)

public:
    explicit VmBottomSheet(QWidget* parent = nullptr) : QDialog(parent) {}
};

class VmSnackBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(VmSnackBar)

public:
    explicit VmSnackBar(QWidget* parent = nullptr) : QWidget(parent) { setAttribute(Qt::WA_StyledBackground); }
};

class VmCompactButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmCompactButton)

public:
    using QPushButton::QPushButton;
};

class VmRegularButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmRegularButton)

public:
    using QPushButton::QPushButton;
};

class VmCompactOutlinedButton : public VmOutlinedButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmCompactOutlinedButton)

public:
    using VmOutlinedButton::VmOutlinedButton;
};

class VmRegularOutlinedButton : public VmOutlinedButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmRegularOutlinedButton)

public:
    using VmOutlinedButton::VmOutlinedButton;
};

class VmCompactOutlinedStrongButton : public VmOutlinedStrongButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmCompactOutlinedStrongButton)

public:
    using VmOutlinedStrongButton::VmOutlinedStrongButton;
};

class VmRegularOutlinedStrongButton : public VmOutlinedStrongButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmRegularOutlinedStrongButton)

public:
    using VmOutlinedStrongButton::VmOutlinedStrongButton;
};

class VmCompactSuccessButton : public VmSuccessButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmCompactSuccessButton)

public:
    using VmSuccessButton::VmSuccessButton;
};

class VmRegularSuccessButton : public VmSuccessButton
{
    Q_OBJECT
    Q_DISABLE_COPY(VmRegularSuccessButton)

public:
    using VmSuccessButton::VmSuccessButton;
};

class VmCompactLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY(VmCompactLineEdit)

public:
    using QLineEdit::QLineEdit;
};

} // namespace velmora
