#pragma once
// The rich-text files of letterheads and printed documents. Qt reads and
// writes no RTF, so this is the subset the letterhead editor produces and the
// word processors of the users' machines write for such texts: the font table,
// the colour table, bold, italic, underline, font size and colour, paragraph
// alignment, paragraph and line breaks, tabs, Windows-1250 bytes (\'hh) and
// Unicode characters (\uN), PNG and JPEG pictures, and files embedded as
// package objects (shown by their picture result). Other pictures and embedded
// objects stand in the text as placeholders; pictures and objects read are
// written back byte for byte. Tables, styles and document settings are skipped.

#include <QByteArray>
#include <QString>
#include <optional>

class QImage;
class QTextCursor;
class QTextDocument;
class QTextFormat;

namespace rtf
{

// The document as RTF text in code page 1250; what the Windows-1250 code page
// lacks is written as \uN with "?" for readers without Unicode.
QByteArray toRtf(const QTextDocument &doc);

// Replaces the document's content with the RTF text. Returns false, leaving
// the document as it was, when the text does not start as RTF ("{\rtf").
bool fromRtf(const QByteArray &rtf, QTextDocument *doc);

// The largest file a text carries as an object: a larger one is neither taken in nor handed on.
constexpr qint64 MaxEmbeddedFile = qint64(16) << 20;

// A file carried in the text as an embedded package object.
struct EmbeddedFile {
    QString name;          // the file's name, without a folder
    QByteArray data;       // its bytes
    bool tooLarge = false; // above MaxEmbeddedFile: its bytes were not read (`data` is empty)
};

// The {\object ...} group of a file embedded as a package (the OLE1 "Package"
// class, the file's bytes unchanged inside), with `icon` as the picture that
// readers show in its place.
QByteArray packageObject(const EmbeddedFile &file, const QImage &icon);

// The file an object group holds when it is a package of an embedded file;
// nothing for other objects and for data that does not hold together. A file
// above MaxEmbeddedFile is judged by the object's head alone and comes without
// its bytes.
std::optional<EmbeddedFile> embeddedFile(const QByteArray &objectGroup);

// The RTF bytes a picture or object of a document was read or inserted from
// (empty for a picture added otherwise).
QByteArray keptBytes(const QTextFormat &format);

// Inserts a picture or object group at the cursor, shown as the reader shows it.
void insertKept(QTextCursor &cursor, const QByteArray &group);

} // namespace rtf
