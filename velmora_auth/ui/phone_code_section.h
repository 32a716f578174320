#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class AuthV2Strings;
class BidiText;

// The code entry of the phone screen: where the code went, the six-character code field, the
// confirm button and Back. It holds only the typed code; PhoneChangeScreen fills it with present()
// and reacts to its signals.
class PhoneCodeSection : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PhoneCodeSection)

public:
    struct Model
    {
        QString phone; // where the code went, international form
        bool changeMode{false};
        bool busy{false};
        bool canConfirm{false};
    };

    explicit PhoneCodeSection(QWidget* parent = nullptr);
    ~PhoneCodeSection() override;

    QLineEdit* field() const { return m_field; }
    void present(const Model& model, const AuthV2Strings& strings);
    void applyStyle(const QString& languageCode);

Q_SIGNALS:
    void edited();
    void returnPressed();
    void confirmClicked();
    void backClicked();

private:
    BidiText* m_sentTo{nullptr};
    QLabel* m_caption{nullptr};
    QLineEdit* m_field{nullptr};
    QPushButton* m_confirm{nullptr};
    QPushButton* m_back{nullptr};
};

} // namespace velmora
