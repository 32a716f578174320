#pragma once

#include "velmora_foundation/ui/leave_guard.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace velmora {

// An opened screen: a title bar with a back button and the title, and a body under it. Back (the
// button, or Escape) closes the page on its navigator. The body is the page's own widget, or a scrolling column that
// the page fills.
//
// A page that holds work not yet saved (quantities typed, a form half filled) answers leaveQuestion():
// before back, or the window's closing, leaves it, the user is asked whether to let that work go.
class TitledPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TitledPage)

public:
    static constexpr const char* backKey = "page-back";
    static constexpr const char* titleKey = "page-title";
    // The widest a scrolling column grows.
    static constexpr int maxColumnWidth = 720;

    // Takes ownership of `body` (which may be null and set later).
    explicit TitledPage(QWidget* body = nullptr, QWidget* parent = nullptr);

    QWidget* body() const { return m_body; }
    void setBody(QWidget* body);
    // Makes the body a column at most `maxWidth` pixels wide, centred, that scrolls, and returns
    // it for the page to fill.
    QVBoxLayout* setScrollingColumn(int maxWidth = maxColumnWidth);
    // The title in the bar, also the widget's window title.
    void setTitle(const QString& title);
    QString title() const;
    // The back button may be hidden when there is no way back (a finished account deletion).
    void setBackVisible(bool visible);
    // The back button's tooltip and accessible name.
    void setBackText(const QString& text);
    // Keys of the back button and the title for a page whose tests know them by other names.
    void setKeys(const QString& backKey, const QString& titleKey);

    // Runs `leave` now when leaving loses nothing, and returns true. Otherwise asks the user (once
    // at a time), returns false, and runs `leave` later if they let the work go.
    bool leaveThen(std::function<void()> leave);
    // Whether leaving now would lose work, so that leaveThen would ask.
    bool holdsWork() const;

    // The question of a page with work not saved: its title and its text, a question that Yes
    // (leave, the work is lost) or No (stay) answers.
    using LeaveQuestion = LeaveGuard::Question;

protected:
    void changeEvent(QEvent* event) override;
    // A page shown as a window of its own asks before it closes, as on a navigator.
    void closeEvent(QCloseEvent* event) override;
    // What back does: closes the page on its navigator, unless the page closes itself otherwise.
    virtual void goBack();
    // What leaving the page now would lose, as a question; none while nothing would be lost.
    virtual std::optional<LeaveQuestion> leaveQuestion() const { return std::nullopt; }

private:
    void restyle();

    QWidget* m_bar{nullptr};
    QToolButton* m_back{nullptr};
    QLabel* m_title{nullptr};
    QWidget* m_body{nullptr};
    LeaveGuard* m_leave{nullptr};
};

} // namespace velmora
