#pragma once

#include <QLabel>
#include <QString>

namespace velmora {

// The heading of a part of a stock screen.
class SectionTitle : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(SectionTitle)

public:
    SectionTitle(const QString& text, const QString& language, QWidget* parent = nullptr);
};

} // namespace velmora
