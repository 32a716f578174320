#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace velmora {

class LocaleController;
class StockController;

// The strip that asks a manager to move the old per-item stock into materials: how many items
// still count the old way, and the button that opens the move. Its owner shows it only while
// something is pending and the user may manage the stock.
class LegacyBanner : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LegacyBanner)

public:
    static constexpr const char* testKey = "legacy-banner";
    static constexpr const char* openKey = "legacy-open";

    // `controller` and `locale` outlive the banner.
    LegacyBanner(StockController& controller, LocaleController& locale, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void openMove();

    StockController& m_controller;
    LocaleController& m_locale;
    QLabel* m_text{nullptr};
    QPushButton* m_open{nullptr};
};

} // namespace velmora
