#pragma once
// Reads one member of a ZIP package (a workbook or a text document) back.

#include <QByteArray>
#include <QString>
#include <zip.h>

namespace testrep
{

inline QByteArray izZipa(const QString &pot, const char *clan)
{
    int napaka = 0;
    zip_t *z = zip_open(pot.toLocal8Bit().constData(), ZIP_RDONLY, &napaka);
    if (!z)
        return QByteArray("<ni paketa>");
    QByteArray out("<ni clana>");
    zip_stat_t st;
    if (zip_stat(z, clan, 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(z, clan, 0)) {
            out.resize(qsizetype(st.size));
            const zip_int64_t n = zip_fread(f, out.data(), st.size);
            out.resize(n < 0 ? 0 : qsizetype(n));
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

} // namespace testrep
