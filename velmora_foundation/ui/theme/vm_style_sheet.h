#pragma once

#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QString>

namespace velmora {

// The one application style sheet, built from the tokens of a colour set and a script. It gives the
// component defaults; widgets choose a variant with the dynamic property "vmKind":
//   QPushButton                   filled button (the default)
//   QPushButton "outlined"        outlined button
//   QPushButton/QToolButton "text"   text button
//   QPushButton/QToolButton "chip"   chip (checkable: checked is selected)
//   QFrame "card"                 card
//   QWidget "appBar"              app bar; QLabel "appBarTitle" its title
//   QWidget "navigationBar"       navigation bar; its checkable QToolButtons are the destinations
//   QWidget "bottomSheet"         bottom sheet
//   QWidget "snackBar"            snack bar; its QLabels are the message
// Inputs (line and text edits, spin boxes, combo boxes) need no kind; "vmError" true gives an
// input the error border. Horizontal and vertical QFrame lines are dividers. Custom widgets that
// should paint a styled background need Qt::WA_StyledBackground.
class VmStyleSheet
{
public:
    static QString build(const VmColors& colors, VmScript script);
};

} // namespace velmora
