#pragma once
// What the month benchmark's bare sides share to write files as ours writes them, byte for byte: amounts in
// ten-thousandths and hundredths, fixed-width fields in Windows-1250, the XML writers' escaping, UTF-8 text
// cut by characters; with snprintf and plain byte strings. And REK-1's XML writer.

#include "ZbsImenskiProstori.h"
#include "text/codepages.h"
#include "zub_edavki.h"

#include <QDate>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace golipisci
{

inline std::string niz(sqlite3_stmt *st, int c)
{
    const unsigned char *t = sqlite3_column_text(st, c);
    return t ? std::string(reinterpret_cast<const char *>(t), size_t(sqlite3_column_bytes(st, c)))
             : std::string();
}

// An amount read in ten-thousandths, as the program's money takes a sum.
inline qint64 desettisocinke(sqlite3_stmt *st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(st, c) * 10000;
    case SQLITE_NULL:
        return 0;
    default:
        return qint64(std::round((long double)sqlite3_column_double(st, c) * 10000));
    }
}

// Hundredths, rounded half to even.
inline qint64 stotinke(qint64 d)
{
    qint64 q = d / 100;
    const qint64 r = d % 100;
    if (r > 50 || (r == 50 && (q & 1)))
        ++q;
    else if (r < -50 || (r == -50 && (q & 1)))
        --q;
    return q;
}

// The next character of UTF-8 text.
inline char32_t znak(const std::string &s, size_t &i)
{
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80)
        return b;
    int n = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    char32_t c = b & (0x3F >> n);
    while (n-- > 0 && i < s.size())
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return c;
}

inline void v1250(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
        return;
    }
    const int k = zubs::windows1250Code(c);
    out += k < 0 ? '?' : char(k);
}

// The text cut or padded with blanks to `sirina` characters, in Windows-1250.
inline void fs(std::string &out, const std::string &s, size_t sirina)
{
    size_t i = 0, n = 0;
    while (i < s.size() && n < sirina) {
        v1250(out, znak(s, i));
        ++n;
    }
    out.append(sirina - n, ' ');
}

inline std::string obrezan(const std::string &s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

inline std::string cifre(qint64 n, int sirina)
{
    char b[32];
    std::snprintf(b, sizeof b, "%0*lld", sirina, static_cast<long long>(n));
    const std::string s(b);
    return s.size() > size_t(sirina) ? s.substr(s.size() - size_t(sirina)) : s;
}

// The last 15 digits of an account.
inline std::string trr(const std::string &s)
{
    std::string d;
    for (size_t i = s.size(); i-- > 0 && d.size() < 15;)
        if (s[i] >= '0' && s[i] <= '9')
            d.insert(d.begin(), s[i]);
    return d;
}

// Five digits, then the last ten, of an account.
inline std::string racun15(const std::string &r)
{
    return r.substr(0, 5) + (r.size() > 10 ? r.substr(r.size() - 10) : r);
}

inline void zapisi(const QString &pot, const std::string &b)
{
    std::FILE *f = std::fopen(pot.toUtf8().constData(), "wb");
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

// ---- BANKART and its ZBSxml 2.2 ------------------------------------------------------------------------

// The XML writers' escaping of a value (as UTF-8).
inline void xml(std::string &t, const std::string &v)
{
    for (const char c : v)
        switch (c) {
        case '&':
            t += "&amp;";
            break;
        case '<':
            t += "&lt;";
            break;
        case '>':
            t += "&gt;";
            break;
        default:
            t += c;
        }
}

inline void xPolje(std::string &t, const char *tag, const std::string &v)
{
    t += '<';
    t += tag;
    t += '>';
    xml(t, v);
    t += "</";
    t += tag;
    t += ">\r\n";
}

// The first `n` characters of UTF-8 text.
inline std::string levo(const std::string &s, size_t n)
{
    size_t i = 0, k = 0;
    while (i < s.size() && k < n) {
        znak(s, i);
        ++k;
    }
    return s.substr(0, i);
}

inline size_t znakov(const std::string &s)
{
    size_t i = 0, k = 0;
    while (i < s.size()) {
        znak(s, i);
        ++k;
    }
    return k;
}

} // namespace golipisci

namespace golipisci
{

// ---- REK-1's XML ---------------------------------------------------------------------------------------

// One value of the return's record as the template reads it.
struct Rek1Vrednost {
    enum Vrsta { Prazna, Stevilo, Besedilo } vrsta = Prazna;
    double stevilo = 0;
    qint64 znesek = 0;    // ten-thousandths, for the "0.00" format
    std::string besedilo; // without a format
};

// The XML of the return's template written as the program's XML writer writes it: the template read and its
// lines split, conditions, loops and placeholders worked out, values escaped, lines whose values left an
// element empty left out. Its records and the company's are given (GoliRek1.h computes them from the tables).
struct Rek1 {
    std::vector<std::string> imena;                // the return record's fields, in capitals
    std::vector<std::vector<Rek1Vrednost>> zapisi; // the return's records
    std::vector<std::string> imenaPodjetja;        // the company's record (the template's second)
    std::vector<Rek1Vrednost> podjetje;

    struct Vstavek {
        int slot = 0, polje = -1;
        bool znesek = false;
    };
    struct Vrstica {
        bool komentar = false, pogoj = false;
        Vstavek levo;
        std::string op;
        bool desnoPrazno = true;
        double desno = 0;
        int kontrola = 0; // 1 the loop's start, 2 its end, 3 another control line
        bool utf8 = false;
        std::vector<std::string> besedila; // one more than vstavki
        std::vector<Vstavek> vstavki;
    };

    int polje(int slot, const std::string &ime) const
    {
        std::string v = ime;
        for (char &z : v)
            z = char(std::toupper(static_cast<unsigned char>(z)));
        const auto &im = slot == 1 ? imena : imenaPodjetja;
        const auto it = std::find(im.begin(), im.end(), v);
        return it == im.end() ? -1 : int(it - im.begin());
    }

    // "RSn.NAME" into its slot and field.
    Vstavek vstavek(const std::string &izraz, bool znesek) const
    {
        Vstavek x;
        x.znesek = znesek;
        const size_t pika = izraz.find('.');
        if (izraz.compare(0, 2, "RS") != 0 || pika == std::string::npos)
            return x;
        x.slot = std::atoi(izraz.c_str() + 2);
        x.polje = polje(x.slot, izraz.substr(pika + 1));
        return x;
    }

    void razcleni(const std::string &t, Vrstica &v) const
    {
        size_t od = 0, zadnji = 0;
        auto besedilo = [](std::string s) {
            std::replace(s.begin(), s.end(), '&', ' ');
            return s;
        };
        while ((od = t.find("#RS", od)) != std::string::npos) {
            size_t konec = t.find('#', od + 3);
            if (konec == std::string::npos)
                konec = t.size();
            const size_t vejica = t.find(',', od + 3);
            std::string izraz;
            bool znesek = false;
            if (vejica != std::string::npos && vejica < konec) {
                izraz = t.substr(od + 1, vejica - od - 1);
                const size_t narekovaj = t.find("\"#", vejica + 1);
                konec = narekovaj + 1;
                znesek = t.compare(vejica + 1, narekovaj - vejica, "\"0.00\"") == 0;
            } else {
                izraz = t.substr(od + 1, konec - od - 1);
            }
            v.besedila.push_back(besedilo(t.substr(zadnji, od - zadnji)));
            v.vstavki.push_back(vstavek(izraz, znesek));
            od = zadnji = std::min(konec + 1, t.size());
        }
        v.besedila.push_back(besedilo(t.substr(zadnji)));
    }

    const Rek1Vrednost &vrednost(const Vstavek &x, size_t zapis) const
    {
        static const Rek1Vrednost prazna;
        if (x.polje < 0)
            return prazna;
        if (x.slot == 1)
            return zapis < zapisi.size() ? zapisi[zapis][size_t(x.polje)] : prazna;
        return size_t(x.polje) < podjetje.size() ? podjetje[size_t(x.polje)] : prazna;
    }

    static void znaki(std::string &out, const std::string &v)
    {
        for (const char c : v)
            switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
            }
    }

    bool velja(const Vrstica &v, size_t zapis) const
    {
        const Rek1Vrednost &a = vrednost(v.levo, zapis);
        int r;
        if (v.desnoPrazno)
            r = a.vrsta == Rek1Vrednost::Prazna    ? 0
                : a.vrsta == Rek1Vrednost::Stevilo ? (a.stevilo < 0 ? -1 : a.stevilo > 0)
                                                   : (a.besedilo.empty() ? 0 : 1);
        else if (a.vrsta == Rek1Vrednost::Besedilo)
            r = 1; // a text is more than a number
        else {
            const double x = a.vrsta == Rek1Vrednost::Stevilo ? a.stevilo : 0;
            r = x < v.desno ? -1 : v.desno < x;
        }
        if (v.op == "=")
            return r == 0;
        if (v.op == ">")
            return r > 0;
        if (v.op == "<")
            return r < 0;
        if (v.op == ">=")
            return r >= 0;
        if (v.op == "<=")
            return r <= 0;
        if (v.op == "<>")
            return r != 0;
        return true;
    }

    void pisi(const QString &xdf, const QString &pot)
    {
        QFile f(xdf);
        f.open(QIODevice::ReadOnly);
        const QByteArray b = f.readAll();
        // The template's lines, its Windows-1250 characters as UTF-8.
        std::vector<Vrstica> vrstice;
        std::string t;
        bool utf8 = false;
        auto konecVrstice = [&] {
            Vrstica v;
            v.komentar = !t.empty() && t[0] == ';';
            if (!v.komentar) {
                utf8 = utf8 || t.find("utf-8") != std::string::npos;
                v.utf8 = utf8;
                std::string ostanek = t;
                size_t z = 0;
                while (z < t.size() && t[z] == ' ')
                    ++z;
                if (t.compare(z, 7, "<!POGOJ") == 0) {
                    std::string del[4];
                    for (std::string &d : del) {
                        const size_t k = ostanek.find(',');
                        d = obrezan(ostanek.substr(0, k));
                        ostanek = k == std::string::npos ? std::string() : ostanek.substr(k + 1);
                    }
                    v.pogoj = true;
                    v.levo = vstavek(del[1], false);
                    v.op = del[2];
                    v.desnoPrazno = del[3].empty();
                    v.desno = std::strtod(del[3].c_str(), nullptr);
                }
                size_t k = 0;
                while (k < ostanek.size() && ostanek[k] == ' ')
                    ++k;
                if (ostanek.compare(k, 3, "<!#") == 0) {
                    const std::string o = obrezan(ostanek);
                    v.kontrola = o == "<!#RS1.LOOP#-->" ? 1 : o == "<!#RS1.MOVENEXT#-->" ? 2 : 3;
                } else
                    razcleni(ostanek, v);
            }
            vrstice.push_back(std::move(v));
            t.clear();
        };
        for (qsizetype i = 0; i < b.size(); ++i) {
            const auto c = static_cast<unsigned char>(b[i]);
            if (c == '\r' || c == '\n') {
                konecVrstice();
                if (c == '\r' && i + 1 < b.size() && b[i + 1] == '\n')
                    ++i;
                continue;
            }
            if (c < 0x80)
                t += char(c);
            else
                t += QString(zubs::windows1250Char(c)).toStdString();
        }
        if (!t.empty())
            konecVrstice();

        std::string out, vrstica;
        out.reserve(size_t(zapisi.size()) * 3000 + 20000);
        char buf[64];
        size_t zapis = 0, zacetek = 0;
        for (size_t i = 0; i < vrstice.size(); ++i) {
            const Vrstica &v = vrstice[i];
            if (v.komentar || (v.pogoj && !velja(v, zapis)))
                continue;
            if (v.kontrola == 1) {
                zacetek = i;
                if (zapis >= zapisi.size())
                    while (++i < vrstice.size() && vrstice[i].kontrola != 2) {
                    }
                continue;
            }
            if (v.kontrola == 2) {
                if (++zapis < zapisi.size())
                    i = zacetek;
                continue;
            }
            if (v.kontrola == 3)
                continue;
            vrstica = v.besedila[0];
            for (size_t k = 0; k < v.vstavki.size(); ++k) {
                const Rek1Vrednost &x = vrednost(v.vstavki[k], zapis);
                if (v.vstavki[k].znesek) {
                    // The display formats round halves away from zero.
                    const qint64 z = x.vrsta == Rek1Vrednost::Stevilo ? x.znesek : 0;
                    const qint64 c = z < 0 ? -((-z + 50) / 100) : (z + 50) / 100;
                    const qint64 a = c < 0 ? -c : c;
                    vrstica.append(buf,
                                   size_t(std::snprintf(buf, sizeof buf, "%s%lld.%02lld", c < 0 ? "-" : "",
                                                        static_cast<long long>(a / 100),
                                                        static_cast<long long>(a % 100))));
                } else
                    znaki(vrstica, x.besedilo);
                vrstica += v.besedila[k + 1];
            }
            // A value that left its element empty leaves the line out.
            if (!v.vstavki.empty() && vrstica.find("><") != std::string::npos)
                continue;
            out += vrstica;
            out += "\r\n";
        }
        golipisci::zapisi(pot, out);
    }
};

} // namespace golipisci
