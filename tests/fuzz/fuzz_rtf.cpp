// Rich-text letterheads and documents from the users' word processors.
#include "FuzzSupport.h"
#include "text/Rtf.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application();
    QTextDocument doc;
    if (rtf::fromRtf(fuzz::bytes(data, size), &doc)) {
        // What was read must be written and read again.
        QTextDocument again;
        fuzz::expect(rtf::fromRtf(rtf::toRtf(doc), &again), "written RTF is not read");
        // Control characters have no place in a document and are not written.
        const auto tekst = [](const QTextDocument &d) {
            QString t = d.toPlainText();
            t.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; });
            return t;
        };
        fuzz::expect(tekst(again) == tekst(doc), "text read back differs from the text read");
        // Every object read is asked for an embedded file, as a double-click on it asks.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (const auto f = rtf::embeddedFile(rtf::keptBytes(it.fragment().charFormat())))
                    fuzz::expect(!f->name.contains(u'/') && !f->name.contains(u'\\'),
                                 "an embedded file's name carries a folder");
    }
    return 0;
}
