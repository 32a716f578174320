#pragma once

#include "velmora_foundation/ui/theme/vm_theme.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>
#include <QtTest>

namespace velmora::test {

// Saves what a screen test rendered as $VELMORA_SCREENS_DIR/<name>.png, so anyone can look at
// the screens without running the program. Does nothing when the variable is not set; false when
// the file could not be written.
inline bool saveScreen(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("VELMORA_SCREENS_DIR");
    if (dir.isEmpty())
        return true;
    QDir().mkpath(dir);
    return image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

inline bool saveScreen(QWidget* widget, const QString& name)
{
    return saveScreen(widget->grab().toImage(), name);
}

// The rows of a screen test: Arabic and one Latin language, each light and dark. Columns "code"
// (QString) and "brightness" (VmBrightness); rows "ar-light", "ar-dark", "fr-light", "fr-dark".
inline void addScreenRows()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<VmBrightness>("brightness");
    for (const char* code : {"ar", "fr"}) {
        QTest::addRow("%s-light", code) << QString::fromLatin1(code) << VmBrightness::light;
        QTest::addRow("%s-dark", code) << QString::fromLatin1(code) << VmBrightness::dark;
    }
}

} // namespace velmora::test
