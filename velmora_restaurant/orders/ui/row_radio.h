#pragma once

#include "velmora_foundation/ui/widget_style.h"

#include <QRadioButton>

namespace velmora {

// A radio row of the order dialogs: a tap anywhere on the row chooses it, not only on its mark
// and text.
class RowRadio : public QRadioButton
{
    Q_OBJECT
    Q_DISABLE_COPY(RowRadio)

public:
    explicit RowRadio(const QString& text, QWidget* parent = nullptr) : QRadioButton(WidgetStyle::literal(text), parent)
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace velmora
