// The users of a program: a user name unique per program code, hashed
// passwords, and a guard that keeps at least one user at the level "00".

#include "Prijava.h"
#include "Razsiritve.h"
#include "Session.h"
#include "SifrantModel.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "ui/Sporocilo.h"

#include <QTableView>

namespace codelists
{

namespace
{

namespace sp = rv::sporocilo;

const QString kNivoSprememba = QStringLiteral(
    "Vsaj en uporabnik mora imeti definiran najvišji nivo (00), sprememba nivoja ni dovoljena");
const QString kNivoBrisanje = QStringLiteral(
    "Vsaj en uporabnik mora imeti definiran najvišji nivo (00), brisanje uporabnika ni dovoljena");

class Uporabniki : public Razsiritev
{
public:
    explicit Uporabniki(QString tip) : m_tip(std::move(tip)) {}

    // Stored rows of the program, and those of them at level "00".
    int stevilo(bool samoNajvisji) const
    {
        db::Connection *cn = rv::Session::current().cnZub.get();
        const QString sql = samoNajvisji
                                ? QStringLiteral("SELECT COUNT(*) FROM uporabniki WHERE tip=? AND nivo='00'")
                                : QStringLiteral("SELECT COUNT(*) FROM uporabniki WHERE tip=?");
        return cn ? cn->scalar(sql, {m_tip}).toInt() : 0;
    }

    std::optional<Izid> preveriCelico(Sifrant &s, int k, const QVariant &v) override
    {
        Izid izid;
        const int vrstica = s.trenutnaVrstica();
        const QString t = v.toString();
        if (k == 0) {
            if (s.iskalnik().obstaja(QStringLiteral("najdiUporabnika"), QVariantList{t, m_tip}) ==
                KljucIskalnik::Najden)
                izid.zavrni(QString());
            return izid;
        }
        if (s.model()->vrednost(vrstica, 0).toString().isEmpty()) {
            izid.zavrni(QString());
            return izid;
        }
        if (k == 2) {
            if (t.size() != 2 || !t[0].isDigit() || !t[1].isDigit()) {
                izid.zavrni(QStringLiteral("Nivo mora biti dvomestna številka (npr. 00 ali 01)!"));
                return izid;
            }
            const QString star = s.model()->vrednost(vrstica, 2).toString();
            try {
                if (star == QLatin1String("00") && t != QLatin1String("00") && stevilo(true) < 2) {
                    s.sporoci(kNivoSprememba, sp::OK | sp::Opozorilo, QStringLiteral("Opozorilo"));
                    izid.zavrni(QString());
                    izid.povrni = true;
                }
            } catch (const db::DbError &e) {
                izid.zavrni(e.description());
            }
        }
        return izid;
    }

    void predShranjevanjem(Sifrant &s, db::Recordset &rs, bool nova, int k) override
    {
        if (nova) {
            rs.setValue(QStringLiteral("tip"), m_tip);
            if (rs.value(QStringLiteral("nivo")).isNull())
                rs.setValue(QStringLiteral("nivo"),
                            stevilo(false) == 0 ? QStringLiteral("00") : QStringLiteral("01"));
        } else if (k != 0 && k != 2 && s.dodanaVrstica() >= 0 && s.dodanaVrstica() == s.trenutnaVrstica()) {
            // The row is still being added: every change of another cell sets its level's default again.
            rs.setValue(QStringLiteral("tip"), m_tip);
            rs.setValue(QStringLiteral("nivo"),
                        stevilo(false) < 2 ? QStringLiteral("00") : QStringLiteral("01"));
        }
        // Only this program reads its own users' passwords: they are kept as hashes.
        if ((k == 1 || nova) && m_tip == QLatin1String("RV")) {
            const QString geslo = rs.text(QStringLiteral("geslo"));
            if (!geslo.isEmpty())
                rs.setValue(QStringLiteral("geslo"), app::zgostiGeslo(geslo));
        }
    }

    bool brisi(Sifrant &s) override
    {
        const int r = s.trenutnaVrstica();
        db::Recordset *rs = s.rs();
        if (r < 0 || r >= s.model()->steviloZapisov())
            return true;
        if (s.model()->vrednost(r, 2).toString() == QLatin1String("00")) {
            try {
                // The program's last user may go: an empty list means no login and level "00"
                // for whoever starts the program, so nobody is locked out.
                if (stevilo(false) > 1 && stevilo(true) < 2) {
                    s.sporoci(kNivoBrisanje, sp::OK | sp::Opozorilo, QStringLiteral("Opozorilo"));
                    return true;
                }
            } catch (const db::DbError &) {
                return true;
            }
        }
        s.Tabela->setEnabled(false);
        try {
            rs->setAbsolutePosition(r + 1);
            rs->deleteCurrent();
        } catch (const db::DbError &e) {
            s.napakaTabele(e.number(), e.description());
        }
        s.Tabela->setEnabled(true);
        s.model()->osvezi();
        s.iskalnik().pozabi();
        const int n = s.model()->steviloZapisov();
        s.Tabela->setCurrentIndex(s.model()->index(std::min(r, std::max(0, n - 1)), 0));
        return true;
    }

    void obAktivaciji(Sifrant &s) override
    {
        if (s.rs() && s.rs()->isOpen() && s.rs()->recordCount() == 0 && !m_opozarjam) {
            m_opozarjam = true;
            s.sporoci(
                QStringLiteral("UPORABNIKI ŠE NISO DEFINIRANI. VNOS UPORABNIKOV VPELJE ZAHTEVO PO PRIJAVI V "
                               "PROGRAM OB VSAKEM ZAGONU!\r\nVSAJ EN UPORABNIK MORA IMETI VPISAN NIVO 00, "
                               "DRUGAČE NE BO VEČ MOŽNA SPREMEMBA UPORABNIŠKIH NASTAVITEV!"),
                sp::OK | sp::Opozorilo, QStringLiteral("Opozorilo"));
            m_opozarjam = false;
        }
    }

    QStringList skritaPolja() const override { return {QStringLiteral("geslo")}; }

private:
    QString m_tip;
    bool m_opozarjam = false;
};

} // namespace

std::unique_ptr<Razsiritev> razsiritevUporabnikov(const QString &tipPrograma)
{
    return std::make_unique<Uporabniki>(tipPrograma);
}

} // namespace codelists
