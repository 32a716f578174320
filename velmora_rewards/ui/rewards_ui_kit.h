#pragma once

#include <QString>

#include <functional>

namespace velmora {

// What the rewards cards share: the money formatter they are handed, and the percent they show.
namespace rewards_ui {

// An amount in minor units as the application shows money.
using Money = std::function<QString(qint64 amountMinor)>;

// U+2066 + percent + "%" + U+2069.
QString percentText(const QString& percent);

} // namespace rewards_ui

} // namespace velmora
