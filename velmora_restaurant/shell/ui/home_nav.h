#pragma once

#include "velmora_foundation/ui/text_fit.h"
#include "velmora_restaurant/shell/ui/home_tab.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;
class QHBoxLayout;

namespace velmora {

class ConnectionDotInline;
class LocaleController;

// The wide home's navigation: a 232-pixel navy column at the start side with the restaurant's
// title, the tabs in a fixed order of its own, and the connection state at the bottom. Every item
// is keyed "side-" + the tab's name.
class Sidebar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(Sidebar)

public:
    static constexpr int width = 232;

    // `locale` may be null (Arabic) and must outlive the sidebar or be destroyed first.
    explicit Sidebar(LocaleController* locale, QWidget* parent = nullptr);

    // `selected` is a position in `dests` (none: no item marked).
    void set(const QString& language, const QString& title, bool online, const QList<Dest>& dests,
             std::optional<int> selected);

signals:
    // A position in the destinations list last given.
    void selected(int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title{nullptr};
    QLabel* m_subtitle{nullptr};
    QVBoxLayout* m_items{nullptr};
    QWidget* m_status{nullptr};
    ConnectionDotInline* m_dot{nullptr};
    QLabel* m_statusText{nullptr};
    QList<Dest> m_dests;
    std::optional<int> m_selected;
    QString m_language;
    // Each rebuild of the home sets the restaurant's name again.
    TextFit m_titleFit;
};

// The narrow home's navigation: a floating rounded bar over the bottom of the page, one item of
// equal width per tab in the list's order, keyed "nav-" + the tab's name.
class FloatingNav : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(FloatingNav)

public:
    static constexpr int height = 60;
    static constexpr int margin = 16;

    explicit FloatingNav(QWidget* parent = nullptr);

    void set(const QString& language, const QList<Dest>& dests, std::optional<int> selected);

signals:
    void selected(int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_items{nullptr};
    QList<Dest> m_dests;
    std::optional<int> m_selected;
    QString m_language;
    bool m_built{false};
};

// The narrow home's connection dot: the shop's dot in a small `surface` circle, shown while
// offline; it takes no taps.
class ConnectionBadge : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ConnectionBadge)

public:
    // `locale` may be null (Arabic) and must outlive the badge or be destroyed first.
    explicit ConnectionBadge(LocaleController* locale, QWidget* parent = nullptr);
    void setOnline(bool online);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ConnectionDotInline* m_dot{nullptr};
};

} // namespace velmora
