#pragma once

#include <QString>
#include <QWidget>

namespace velmora {

class BidiText;

// A short note of the verification screens in a tinted rounded box; its sentence is shown with
// BidiText, so phone numbers and times inside it keep their order in Arabic. An error note is
// tinted and written in the error colour, any other in the theme's low surface and text colour.
class VerifyNote : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(VerifyNote)

public:
    explicit VerifyNote(QWidget* parent = nullptr);
    ~VerifyNote() override;

    QString text() const;
    void setText(const QString& text);
    bool isError() const { return m_error; }
    void setError(bool error);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColours();

    BidiText* m_text{nullptr};
    bool m_error{false};
};

} // namespace velmora
