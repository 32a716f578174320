#pragma once

#include <QLabel>
#include <QString>

namespace velmora {

// The heading over a part of a screen (a group of figures, a log): the medium title at weight 800,
// wrapped, plain text.
class SectionTitle : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(SectionTitle)

public:
    SectionTitle(const QString& text, const QString& language, QWidget* parent = nullptr);
};

} // namespace velmora
