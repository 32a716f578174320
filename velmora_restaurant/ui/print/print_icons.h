#pragma once

#include <QColor>
#include <QIcon>

namespace velmora {

// The small line icons of the printing screens, drawn in the colour of the text they stand by.
class PrintIcons
{
public:
    PrintIcons() = delete;

    static QIcon printer(const QColor& color);
};

} // namespace velmora
