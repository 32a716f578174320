#pragma once

#include <QColor>
#include <QFont>
#include <QStringView>

class QWidget;

namespace velmora {

// The interface font of a language at a pixel size and weight.
QFont shopFont(QStringView languageCode, qreal size, int weight);

// Sets the widget's font when it differs (a font change re-lays out the widget).
void setShopFont(QWidget* widget, QStringView languageCode, qreal size, int weight);

// Sets the colour the widget writes its text in.
void setInk(QWidget* widget, const QColor& color);

} // namespace velmora
