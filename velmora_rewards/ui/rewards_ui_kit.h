#pragma once

#include <QString>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace velmora {

class VmCard;

// What the rewards cards share: the money formatter they are handed, their column and its labels.
namespace rewards_ui {

// An amount in minor units as the application shows money.
using Money = std::function<QString(qint64 amountMinor)>;

// Names `card` `key` and gives it its content: a column, items 8 px apart, that the card fills.
QVBoxLayout* cardColumn(VmCard* card, const QString& key);
// A wrapping plain-text label named `key` when given, added at the end of `column`.
QLabel* addLabel(QVBoxLayout* column, const char* key = nullptr);

// U+2066 + percent + "%" + U+2069.
QString percentText(const QString& percent);

} // namespace rewards_ui

} // namespace velmora
