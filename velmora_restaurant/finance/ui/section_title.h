#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace velmora {

// A heading over a group of figures.
class SectionTitle : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(SectionTitle)

public:
    SectionTitle(const QString& text, const QString& languageCode, QWidget* parent = nullptr);

    QString text() const;

private:
    QLabel* m_text{nullptr};
};

} // namespace velmora
