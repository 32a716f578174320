#include "velmora_foundation/ui/choice_box.h"

#include "velmora_foundation/ui/focused_wheel.h"

namespace velmora {

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent)
{
    FocusedWheel::install(this);
}

} // namespace velmora
