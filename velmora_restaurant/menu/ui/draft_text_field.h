#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace velmora {

// One text field of the item editor: a label over the field. What the user types is reported at
// once and checked by nobody until Save. A field keeps its text, focus and cursor through every
// redraw of the page: setValue() leaves a field that already shows the text alone.
class DraftTextField : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(DraftTextField)

public:
    // Which characters the field takes; numeric fields are written left to right in every language.
    enum class Mode { text, digits, decimal };

    // `lines` above 1 makes a field of several lines (without a length limit); `maxLength` 0 is none.
    DraftTextField(const QString& key, Mode mode = Mode::text, int maxLength = 0, int lines = 1,
                   QWidget* parent = nullptr);

    void setKey(const QString& key);
    void setLabel(const QString& text, const QString& languageCode);
    void setValue(const QString& text);
    QString value() const;
    // The field itself (a QLineEdit, or a QPlainTextEdit for several lines).
    QWidget* editor() const;

signals:
    void edited(const QString& text);

private:
    QLabel* m_label{nullptr};
    QLineEdit* m_line{nullptr};
    QPlainTextEdit* m_lines{nullptr};
};

} // namespace velmora
