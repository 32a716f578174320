#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace velmora {

struct VmColors;

// The colour of what is left to pay: the accent red while something is, the text colour once
// nothing is (a settled order is no alarm).
QColor posDueColor(const VmColors& colors, qint64 dueMinor);

// One "label ... value" row of the counter's dialogs and sheets: the label takes the free width and
// the value sits at the end, heavier when `bold`, in `color` when given (the theme's text colour
// otherwise). The value is keyed `key`
// when given (the label `key` + "-label").
QWidget* posKvRow(const QString& languageCode, const QString& label, const QString& value, bool bold = false,
                  std::optional<QColor> color = std::nullopt, const QString& key = {});

} // namespace velmora
