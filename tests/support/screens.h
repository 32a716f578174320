#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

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

} // namespace velmora::test
