#pragma once
// A printed PDF read back as text, for the tests of prints.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testpomoc
{

// The pages of a PDF as text, by pdftotext; nothing when it does not run.
inline QStringList stranePdf(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(30000))
        return {};
    QStringList strani = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!strani.isEmpty() && strani.back().trimmed().isEmpty())
        strani.removeLast();
    return strani;
}

} // namespace testpomoc
