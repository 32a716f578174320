#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace velmora {

// An opened screen: a title bar with a back button and the title, and a body under it. Back (the
// button, or Escape) closes the page on its navigator. The body is the page's own widget, or a scrolling column that
// the page fills.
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

protected:
    void changeEvent(QEvent* event) override;
    // What back does: closes the page on its navigator, unless the page closes itself otherwise.
    virtual void goBack();

private:
    void restyle();

    QWidget* m_bar{nullptr};
    QToolButton* m_back{nullptr};
    QLabel* m_title{nullptr};
    QWidget* m_body{nullptr};
};

} // namespace velmora
