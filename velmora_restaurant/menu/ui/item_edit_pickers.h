#pragma once

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmora {

// The pickers of the item editor, opened over `parent` and answered in `languageCode`.

// The clock at the time of `text` ("HH:MM"; an hour that does not read opens at 12, a minute at 0),
// on the 24-hour clock; the chosen time as "HH:MM", or none when cancelled.
QCoro::Task<std::optional<QString>> pickClock(QPointer<QWidget> parent, QString text, QString languageCode);

// A day between `first` and `last`, showing `initial` first; none when cancelled.
QCoro::Task<std::optional<QDate>> pickDay(QPointer<QWidget> parent, QDate initial, QDate first, QDate last,
                                          QString languageCode);

// The initial time of the clock for `text`.
QTime clockStart(const QString& text);

} // namespace velmora
