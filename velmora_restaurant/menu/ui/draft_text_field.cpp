/*
 * Builds a text field as a label over an editor, with a single-line or a multi-line Qt widget
 * inside, chosen once in the constructor. Exactly one of m_line and m_lines is set afterwards, and
 * value(), editor() and setValue() branch on which. Typing goes out through edited(), while text
 * set by code does not, so an owner can write its stored value back without hearing it as a new
 * edit.
 */
#include "velmora_restaurant/menu/ui/draft_text_field.h"

#include "velmora_foundation/ui/theme/vm_colors.h"
#include "velmora_foundation/ui/theme/vm_theme_context.h"
#include "velmora_foundation/ui/widget_style.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora {

DraftTextField::DraftTextField(const QString& key, Mode mode, int maxLength, int lines, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_label = WidgetStyle::label(this);
    column->addWidget(m_label);
    // Any `lines` of 1 or less gives the single-line editor. This branch ignores `mode` and
    // `maxLength`.
    if (lines > 1) {
        m_lines = new QPlainTextEdit(this);
        m_lines->setTabChangesFocus(true);
        const int lineHeight = QFontMetrics(m_lines->font()).lineSpacing();
        // The height is fixed from the font at construction: with a line spacing of 16 and 3 lines
        // it is 16 * 3 + 34 = 82.
        m_lines->setFixedHeight(lineHeight * lines + 34);
        connect(m_lines, &QPlainTextEdit::textChanged, this, [this] { emit edited(m_lines->toPlainText()); });
        column->addWidget(m_lines);
    } else {
        m_line = new QLineEdit(this);
        if (maxLength > 0)
            m_line->setMaxLength(maxLength);
        // The patterns limit characters, not the form of the number: "1,2.3" goes into a decimal
        // field, and an empty field is valid in both modes, so the owner must parse the text
        // itself.
        if (mode != Mode::text) {
            // Only the characters of the mode go in, typed or pasted.
            const QString pattern = mode == Mode::digits ? QStringLiteral("[0-9]*") : QStringLiteral("[0-9.,]*");
            m_line->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), m_line));
            m_line->setLayoutDirection(Qt::LeftToRight);
            m_line->setInputMethodHints(mode == Mode::digits ? Qt::ImhDigitsOnly : Qt::ImhFormattedNumbersOnly);
        }
        // textEdited fires for the user's changes but not for setText(), so this branch needs no
        // signal blocking in setValue().
        connect(m_line, &QLineEdit::textEdited, this, &DraftTextField::edited);
        column->addWidget(m_line);
    }
    // This has to come after the branch above, because editor() has no widget to name until one of
    // the two exists.
    setKey(key);
}

// The key becomes the object name of the inner editor, not of this wrapper. It can change later,
// as when a row moves to another position.
void DraftTextField::setKey(const QString& key)
{
    if (editor()->objectName() != key)
        editor()->setObjectName(key);
}

void DraftTextField::setLabel(const QString& text, const QString& languageCode)
{
    WidgetStyle::setText(m_label, text);
    WidgetStyle::setTextStyle(m_label, vm(this).textMuted, languageCode, VmTextRole::bodySmall);
}

void DraftTextField::setValue(const QString& text)
{
    if (value() == text)
        return;
    if (m_line) {
        m_line->setText(text);
    } else {
        // QPlainTextEdit has no signal for user edits alone: textChanged also fires for
        // setPlainText(), so without the blocker the new value would be emitted as edited().
        const QSignalBlocker quiet(m_lines);
        m_lines->setPlainText(text);
    }
}

QString DraftTextField::value() const
{
    return m_line ? m_line->text() : m_lines->toPlainText();
}

QWidget* DraftTextField::editor() const
{
    return m_line ? static_cast<QWidget*>(m_line) : m_lines;
}

} // namespace velmora
