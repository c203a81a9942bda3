#include "Obvestila.h"

namespace rv::ui
{

Obvestila &Obvestila::instanca()
{
    // Never destroyed: windows may still disconnect from it while the program ends.
    static auto *o = new Obvestila;
    return *o;
}

void Obvestila::objavi(Sprememba kaj)
{
    emit instanca().spremenjeno(kaj);
}

QMetaObject::Connection Obvestila::poslusaj(Sprememba kaj, QObject *okno, std::function<void()> osvezi)
{
    return connect(&instanca(), &Obvestila::spremenjeno, okno,
                   [kaj, osvezi = std::move(osvezi)](Sprememba k) {
                       if (k == kaj)
                           osvezi();
                   });
}

} // namespace rv::ui
