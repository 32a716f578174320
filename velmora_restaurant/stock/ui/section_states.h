#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class QScrollArea;
class QStackedWidget;
class QWidget;

namespace velmora {

class StockMessage;

// The faces a stock section shows in one place: a spinner while its data is first awaited, a
// message card (a failure with Retry, or why there is nothing), and its content in a scroll area.
class SectionStates
{
public:
    // Fills `owner` edge to edge with the three faces, the spinner's face named `loadingKey`.
    static SectionStates fill(QWidget* owner, const QString& loadingKey);

    void showLoading() const;
    // The new content in the scroll area; the old one goes once its events are done (its button
    // may hold the click that led here).
    void showContent(QWidget* content) const;
    // A new message card in place of the last one, which goes the same way (its Retry may have
    // led here). Without `retry` the card has no Retry.
    void showMessage(const QString& text, const QString& key, const QString& language,
                     std::function<void()> retry = {});

    QScrollArea* scroll() const { return m_scroll; }

private:
    QStackedWidget* m_stack{nullptr};
    QWidget* m_loading{nullptr};
    QWidget* m_messageHolder{nullptr};
    QPointer<StockMessage> m_message;
    QScrollArea* m_scroll{nullptr};
};

// A frameless scroll area that fits its content to its width and scrolls only down.
QScrollArea* sectionScroll(QWidget* parent);
// Puts `content` in `scroll`, the old content deleted once its events are done, scrolled to where
// the old one was.
void replaceScrolled(QScrollArea* scroll, QWidget* content);

} // namespace velmora
