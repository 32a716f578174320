#pragma once

#include <QWidget>

class QLabel;

namespace velmora {

class LocaleController;

// The page of a section this build does not offer yet: one centred sentence (key "coming-soon").
class SoonPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(SoonPage)

public:
    // `locale` may be null (Arabic).
    explicit SoonPage(LocaleController* locale, QWidget* parent = nullptr);

private:
    void rebuild();

    LocaleController* m_locale;
    QLabel* m_text{nullptr};
};

} // namespace velmora
