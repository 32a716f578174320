#pragma once

#include "velmora_foundation/ui/icons/icon_name.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace velmora {

class LocaleController;
class TableBoardController;

// A table banner over the home's pages, drawn from the table board: a white icon, a white bold text
// and a white text button on a fill, at least 44 pixels high. It draws again whenever the board, the
// language or the theme changes.
class TableBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(TableBar)

public:
    // Hides the bar while it has nothing to show, or shows what the board holds now.
    virtual void rebuild() = 0;

protected:
    // `board` and `locale` must outlive the bar. The bar first draws when its own constructor calls
    // rebuild().
    TableBar(TableBoardController& board, const LocaleController* locale, const char* textKey, const char* actionKey,
             QWidget* parent);

    QString language() const;
    // White on `fill`, or the theme's dark surface where a light fill (the dark theme's) would leave
    // white unreadable. The tables waiting behind the first one shown follow the message as "(+n)".
    void draw(IconName glyph, const QString& message, qsizetype behind, const QString& actionLabel,
              const QString& language, const QColor& fill);

    void paintEvent(QPaintEvent* event) override;

    TableBoardController& m_board;
    QLabel* m_text{nullptr};
    QPushButton* m_action{nullptr};

private:
    const LocaleController* m_locale;
    QLabel* m_icon{nullptr};
    QColor m_fill;
};

} // namespace velmora
