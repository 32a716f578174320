#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace velmora {

// The yellow band at the top of the invite page, its lower corners rounded, in navy in both themes:
// "Velmora partners" with the back button at its end when the page has a way back, then the title
// and the line under it.
class InviteHeader : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(InviteHeader)

public:
    static constexpr const char* key = "invite-header";
    static constexpr const char* backKey = "invite-back";

    // No back button when `back` is empty.
    explicit InviteHeader(std::function<void()> back, QWidget* parent = nullptr);

    void display(const QString& language);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> m_back;
    QLabel* m_partners{nullptr};
    QToolButton* m_backButton{nullptr};
    QLabel* m_title{nullptr};
    QLabel* m_line{nullptr};
};

} // namespace velmora
