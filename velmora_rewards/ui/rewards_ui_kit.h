#pragma once

#include "velmora_foundation/ui/theme/vm_text_spec.h"

#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace velmora {

class BidiText;
class VmCard;

// What the rewards cards share: the money formatter they are handed, and small label helpers.
namespace rewards_ui {

// An amount in minor units as the application shows money.
using Money = std::function<QString(qint64 amountMinor)>;

// Names `card` `key` and gives it its content: a column, items 8 px apart, that the card fills.
QVBoxLayout* cardColumn(VmCard* card, const QString& key);
// A wrapping plain-text label named `key` when given, added at the end of `column`.
QLabel* addLabel(QVBoxLayout* column, const char* key = nullptr);

// Sets a label's text and style in one step.
void present(QLabel* label, const QString& text, const QColor& color, const QString& language, VmTextRole role,
             bool bold = false);
// The same for a sentence that holds isolated numbers or amounts.
void present(BidiText* text, const QString& value, const QColor& color, const QString& language, VmTextRole role,
             bool bold = false);

// U+2066 + percent + "%" + U+2069.
QString percentText(const QString& percent);

} // namespace rewards_ui

} // namespace velmora
