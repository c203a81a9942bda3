#pragma once
// The rich-text files of letterheads and printed documents. Qt reads and
// writes no RTF, so this is the subset the letterhead editor produces and the
// word processors of the users' machines write for such texts: the font table,
// the colour table, bold, italic, underline, font size and colour, paragraph
// alignment, paragraph and line breaks, tabs, Windows-1250 bytes (\'hh) and
// Unicode characters (\uN), PNG and JPEG pictures. Other pictures and embedded
// objects stand in the text as placeholders that are written back byte for
// byte; tables, styles and document settings of a file are skipped.

#include <QByteArray>

class QTextDocument;

namespace rtf
{

// The document as RTF text in code page 1250; what the Windows-1250 code page
// lacks is written as \uN with "?" for readers without Unicode.
QByteArray toRtf(const QTextDocument &doc);

// Replaces the document's content with the RTF text. Returns false, leaving
// the document as it was, when the text does not start as RTF ("{\rtf").
bool fromRtf(const QByteArray &rtf, QTextDocument *doc);

} // namespace rtf
