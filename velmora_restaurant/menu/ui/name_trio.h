#pragma once

#include <QString>
#include <QWidget>

namespace velmora {

class DraftTextField;

// The Arabic, French and English names of one thing, one field under the other, 120 characters
// at most each. A change in any of them reports the three texts.
class NameTrio : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(NameTrio)

public:
    // The fields are keyed `keyPrefix` + "-ar", "-fr" and "-en".
    explicit NameTrio(const QString& keyPrefix, QWidget* parent = nullptr);

    void setKeyPrefix(const QString& keyPrefix);
    // Keys of another shape.
    void setKeys(const QString& ar, const QString& fr, const QString& en);
    void setLabels(const QString& ar, const QString& fr, const QString& en, const QString& languageCode);
    void setValues(const QString& ar, const QString& fr, const QString& en);

signals:
    void edited(const QString& ar, const QString& fr, const QString& en);

private:
    DraftTextField* m_fields[3]{};
};

} // namespace velmora
