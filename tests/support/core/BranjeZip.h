#pragma once
// Reads a ZIP package (a workbook, a text document, a package for the authority) back.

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

// A package as its members, each its name and its bytes, in the package's order: what two
// packages written at different times share (the package's own bytes carry the members' times).
inline QByteArray claniPaketa(const QString &pot)
{
    int koda = 0;
    zip_t *z = zip_open(pot.toLocal8Bit().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &koda);
    if (!z)
        return "<ni paketa>";
    QByteArray out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        QByteArray d(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f || zip_fread(f, d.data(), st.size) != zip_int64_t(st.size))
            d = "<ni bralo>";
        if (f)
            zip_fclose(f);
        out += QByteArray(st.name) + '\n' + d + '\n';
    }
    zip_close(z);
    return out;
}

} // namespace testrep
