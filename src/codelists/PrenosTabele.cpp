#include "PrenosTabele.h"

#include "ui/Sporocilo.h"

namespace codelists
{

namespace
{
IzvajalecPrenosa &tiskanje()
{
    static IzvajalecPrenosa f;
    return f;
}
IzvajalecPrenosa &word()
{
    static IzvajalecPrenosa f;
    return f;
}
IzvajalecPrenosa &excel()
{
    static IzvajalecPrenosa f;
    return f;
}
void izvedi(const IzvajalecPrenosa &f, const PrenosTabele &p)
{
    if (f)
        f(p);
    else
        rv::sporocilo::pokazi(niNaVoljo, rv::sporocilo::OK | rv::sporocilo::Informacija, p.naslov, p.okno);
}
} // namespace

void nastaviTiskanje(IzvajalecPrenosa f)
{
    tiskanje() = std::move(f);
}
void nastaviPrenosWord(IzvajalecPrenosa f)
{
    word() = std::move(f);
}
void nastaviPrenosExcel(IzvajalecPrenosa f)
{
    excel() = std::move(f);
}

bool imaPrenos(bool vWord)
{
    return bool(vWord ? word() : excel());
}

void tiskajTabelo(const PrenosTabele &p)
{
    izvedi(tiskanje(), p);
}
void prenesiVWord(const PrenosTabele &p)
{
    izvedi(word(), p);
}
void prenesiVExcel(const PrenosTabele &p)
{
    izvedi(excel(), p);
}
void prenesi(bool word, const PrenosTabele &p)
{
    izvedi(word ? codelists::word() : excel(), p);
}

} // namespace codelists
