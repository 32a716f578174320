#pragma once

#include <QString>
#include <QWidget>

namespace velmora {

class BidiText;

// The busy-mode badge: a soft-yellow pill with a flame and a bold text. The short form (on the
// narrow header's pill) shows "+N min" and is read as the busy-mode sentence; the long form (the
// wide bar) shows the sentence itself, "Busy mode +N min".
class RushBadge : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(RushBadge)

public:
    static constexpr const char* testKey = "rush-status";

    explicit RushBadge(bool longForm, QWidget* parent = nullptr);

    // The extra minutes in a language.
    void setExtraMinutes(int extraMinutes, const QString& languageCode);
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Room for the flame on the leading side.
    void placeText();

    bool m_longForm;
    BidiText* m_text{nullptr};
};

} // namespace velmora
