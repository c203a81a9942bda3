#pragma once
// What the two lists of leave used in a year share: the year box above the
// grid and the rebuilding of the list for the year in it.

#include "Sifrant.h"

class QComboBox;

namespace employees
{

class DopustSeznam : public codelists::Razsiritev, public QObject
{
public:
    explicit DopustSeznam(bool poDnevih) : m_poDnevih(poDnevih) {}
    // The settings of the window: `sifdopust` or `sifdopustdnevi`.
    static codelists::Nastavitve nastavitve(bool poDnevih);

    void namesti(codelists::Sifrant &s) override;
    void poOdprtju(codelists::Sifrant &s) override;
    std::optional<codelists::Izid> preveriCelico(codelists::Sifrant &, int, const QVariant &) override;
    bool brisi(codelists::Sifrant &) override { return true; }
    bool insert(codelists::Sifrant &) override { return true; }
    bool eventFilter(QObject *o, QEvent *e) override;

    // Rebuilds the list for the year in Leto; a year that is no whole number is refused with a message.
    void odpri();

    QComboBox *Leto = nullptr;

private:
    codelists::Sifrant *m_okno = nullptr;
    bool m_poDnevih;
    bool m_odpiram = false;
};

} // namespace employees
