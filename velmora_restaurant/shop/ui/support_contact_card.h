#pragma once

#include "velmora_restaurant/shop/domain/support_contact.h"

#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace velmora {

class BidiText;
class LocaleController;
class VmCard;

// Who to call for help: the restaurant's agent or the platform's support, its phone, and buttons
// to call it and, when it has a WhatsApp link, to message it. Shows nothing without a phone; the
// call button only for a number that can be dialled.
class SupportContactCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(SupportContactCard)

public:
    using Open = std::function<void(const QUrl&)>;

    // Test keys.
    static constexpr const char* cardKey = "support-card";
    static constexpr const char* agentKey = "help-agent";
    static constexpr const char* phoneKey = "support-phone";
    static constexpr const char* hintKey = "support-hint";
    static constexpr const char* callKey = "support-call";
    static constexpr const char* whatsappKey = "support-whatsapp";

    // `locale` must outlive the card; `open` is given each link to open.
    SupportContactCard(SupportContact contact, Open open, LocaleController& locale, QWidget* parent = nullptr);

    const SupportContact& contact() const { return m_contact; }
    void setContact(const SupportContact& contact);

private:
    void rebuild();

    SupportContact m_contact;
    Open m_open;
    LocaleController& m_locale;

    VmCard* m_card{nullptr};
    QLabel* m_agent{nullptr};
    BidiText* m_phone{nullptr};
    QLabel* m_hint{nullptr};
    QPushButton* m_call{nullptr};
    QPushButton* m_whatsapp{nullptr};
};

} // namespace velmora
