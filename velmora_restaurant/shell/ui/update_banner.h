#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace velmora {

class LocaleController;
class UpdateController;

// The strip that offers a newer build (key "update-banner"): the version, "Later" (puts that
// version off for good) and "Download" (opens the download page in the browser). Follows the
// controller by itself: hidden unless it has something to show.
class UpdateBanner : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UpdateBanner)

public:
    // `controller` and `locale` must outlive the banner or be destroyed first.
    UpdateBanner(UpdateController* controller, LocaleController* locale, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void download();

    QPointer<UpdateController> m_controller;
    QPointer<LocaleController> m_locale;
    QLabel* m_text{nullptr};
    QPushButton* m_later{nullptr};
    QPushButton* m_download{nullptr};
};

} // namespace velmora
