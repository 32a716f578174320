#pragma once

#include <QString>

namespace velmora {

// The ticket document: the small HTML text that every receipt, kitchen ticket and Z report is
// written as before it is printed. Readers rely on three things it carries: the paper width in
// the "@page" rule, the writing direction on the html element, and the class names of the blocks.
// These helpers write the head and the style sheet of the server documents and escape data.
class PrintDocs
{
public:
    PrintDocs() = delete;

    // Makes the text valid (validText), then replaces "&", "<", ">" and the double quote, in this
    // order, with their entities; the apostrophe stays. Every text that comes from data (names,
    // notes, labels, amounts, titles) goes through it once it is complete (a filled label is
    // escaped after filling), so no value can change the document's structure.
    static QString esc(QString text);

    // The text with every lone UTF-16 surrogate (a text cut inside an emoji) replaced by U+FFFD,
    // so that it is valid Unicode; a valid text comes back unchanged. esc applies it too.
    static QString validText(QString text);

    // The style sheet of the server documents for a paper width of `widthMm` (80 or 58): it begins
    // with "@page{size:W mm auto;margin:4mm}", from which readers take the width.
    static QString style(int widthMm);

    // The document from "<!doctype html>" up to and including "<body>": language and direction on
    // the html element ("rtl" for "ar"), the escaped title and the style sheet.
    static QString head(const QString& lang, const QString& title, int widthMm);

    // What closes every document.
    static QString end() { return QStringLiteral("</body></html>"); }

    // "rtl" for Arabic, "ltr" for every other language code.
    static QString dir(const QString& lang);
};

} // namespace velmora
