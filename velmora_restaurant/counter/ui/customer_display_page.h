#pragma once

#include "velmora_restaurant/counter/domain/display_snapshot.h"

#include <QPointer>
#include <QWidget>

namespace velmora {

class DisplayChannel;

// The screen the customer faces: the welcome, the cart being rung up with its total, or the
// thank-you with the change. It draws the last snapshot the channel brought, in the snapshot's
// language and direction whatever the program's own language; amounts follow the program's.
class CustomerDisplayPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(CustomerDisplayPage)

public:
    static constexpr const char* testKey = "customer-display";

    // `channel` may go first: the page then keeps what it shows.
    CustomerDisplayPage(DisplayChannel& channel, DisplaySnapshot initial, QWidget* parent = nullptr);

    const DisplaySnapshot& shown() const { return m_shown; }
    // The program's language, for the amounts ("ar" at first).
    void setAmountLanguage(const QString& languageCode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void display(const DisplaySnapshot& snapshot);
    void rebuild();
    QWidget* idle();
    QWidget* cart();
    QWidget* paid();

    DisplaySnapshot m_shown;
    QString m_amountLanguage{QStringLiteral("ar")};
    QWidget* m_content{nullptr};
};

} // namespace velmora
