#pragma once
// The month benchmark's bare bank's file: the run's first payment date, each employee's pay (the net pay
// and the material costs, summed from the run's rows with statements of its own) and the employee's name,
// address and account read with the SQLite C API, and BANKART with its ZBSxml 2.2 written from them with
// snprintf and plain byte strings, byte for byte as ours writes them.

#include "GoleBaze.h"
#include "GoliPisci.h"

#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace golibanke
{

using golebaze::Stavek;
using namespace golipisci;

struct Bankart {
    // The company and the panel, as the step gives them to ours.
    std::string davcna, ziro, naziv, naslov, posta, kraj, mopr = "001", paket = "01", cas;

    struct Delavec {
        std::string oznaka, priimek, ime, ulica, posta, kraj, racun;
        bool nerezident = false;
        qint64 znesek = 0;
    };
    struct Odtegljaj {
        std::string delavec, prejemnik, stevilka;
        qint64 vrednost;
    };
    struct Partner {
        std::string naziv, ziro, ulica, posta, kraj;
    };
    std::string datumi;
    std::vector<Delavec> delavci;
    std::unordered_map<std::string, size_t> indeks;
    std::vector<Odtegljaj> odt;
    std::unordered_map<std::string, Partner> partner;

    // The first run of the day `datum` ("yyyy-MM-dd"), its employees with their pay (the net pay and the
    // material costs of the run), in number order.
    void beri(golebaze::Baze &b, const std::string &datum)
    {
        datumi.clear();
        delavci.clear();
        indeks.clear();
        odt.clear();
        partner.clear();
        std::string tip = "P";
        {
            Stavek r(b.rv, "SELECT datumi, UPPER(COALESCE(TIP, 'P')) FROM datumobr WHERE datumo >= ? AND "
                           "datumo <= ? ORDER BY datumo");
            r.tekst(1, datum).tekst(2, datum);
            if (!r.vrstica())
                throw std::runtime_error("the bare bank's file found no run");
            datumi = niz(r, 0).substr(0, 10);
            tip = niz(r, 1);
        }
        if (datumi.empty())
            throw std::runtime_error("the run has no payment date");
        {
            Stavek z(b.rv, "SELECT oznaka, priimek, ime, ulica, posta, kraj, tek_racun, nerezident FROM "
                           "sifzaposleni WHERE razmerje = 'D'");
            while (z.vrstica()) {
                std::string oz = niz(z, 0);
                if (indeks.count(oz))
                    continue;
                indeks.emplace(oz, delavci.size());
                const int t = sqlite3_column_type(z, 7);
                const std::string n = t == SQLITE_TEXT ? obrezan(niz(z, 7)) : std::string();
                const bool ner = t == SQLITE_TEXT ? (n == "True" || n == "true" || n == "TRUE" ||
                                                     (n != "False" && n != "false" && n != "FALSE" &&
                                                      std::strtod(n.c_str(), nullptr) != 0))
                                                  : t != SQLITE_NULL && sqlite3_column_double(z, 7) != 0;
                delavci.push_back({std::move(oz), niz(z, 1), niz(z, 2), niz(z, 3), niz(z, 4), niz(z, 5),
                                   niz(z, 6), ner, 0});
            }
        }
        // A line or withheld row copied from the advance was paid with it.
        const std::string a = tip != "A" ? " AND COALESCE(tipobracuna, '') <> 'A'" : "";
        const std::string pogoj = " WHERE status = 'O' AND datumo = ?";
        auto vsote = [&](const std::string &sql, int predznak, bool dva) {
            Stavek s(b.rv, sql.c_str());
            s.tekst(1, datum);
            while (s.vrstica()) {
                const auto it = indeks.find(niz(s, 0));
                if (it == indeks.end())
                    continue;
                qint64 v = desettisocinke(s, 1);
                if (dva)
                    v += desettisocinke(s, 2);
                delavci[it->second].znesek += predznak * v;
            }
        };
        vsote("SELECT delavec, rv_csum(vrednost) FROM prometvp" + pogoj + a + " GROUP BY delavec", 1, false);
        vsote("SELECT delavec, rv_csum(vrednost) FROM prometo" + pogoj + " GROUP BY delavec", -1, false);
        vsote("SELECT delavec, rv_csum(vrednost), rv_csum(neplacano) FROM prometp" + pogoj +
                  " AND tip IN ('1', '3', '5')" + a + " GROUP BY delavec",
              -1, true);
        vsote("SELECT delavec, rv_csum(vrednost) FROM prometd" + pogoj + " GROUP BY delavec", 1, false);
    }

    void pisi(const QString &pot, const QString &potXml)
    {
        if (!std::is_sorted(delavci.begin(), delavci.end(),
                            [](const Delavec &a, const Delavec &b) { return a.oznaka < b.oznaka; }))
            std::sort(delavci.begin(), delavci.end(),
                      [](const Delavec &a, const Delavec &b) { return a.oznaka < b.oznaka; });
        const std::string dav = davcna.substr(davcna.size() - 8), zr = obrezan(ziro).substr(0, 16);
        const std::string komitent = racun15(zr);
        const std::string yyyyMMdd = datumi.substr(0, 4) + datumi.substr(5, 2) + datumi.substr(8, 2);
        const std::string idZapisa = dav + yyyyMMdd.substr(2) + "03" + paket;
        std::string b = "90" + idZapisa + "0000000" + cas + std::string(152, ' ') + "\r\n";
        b.reserve((delavci.size() + odt.size() + 2) * 197);

        // The XML's head and the payer's part every order repeats.
        const std::string placnik = "SI56" + trr(zr);
        std::string x = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Document xmlns:xsi=\"" +
                        payments::zbs::kXsiNs.toStdString() + "\" xmlns:xsd=\"" +
                        payments::zbs::kXsdNs.toStdString() + "\" xmlns=\"" +
                        payments::zbs::kDocNs20.toStdString() +
                        "\">\r\n<Data>\r\n<DataFormat>\r\n<MimeType>text/xml</MimeType>\r\n</DataFormat>\r\n"
                        "<Content>\r\n<EmbeddedData>\r\n<Paket xmlns=\"" +
                        payments::zbs::kNs22.toStdString() + "\">\r\n<VodilniZapis>\r\n";
        xPolje(x, "StevilkaRacunaNalogodajalca", placnik);
        xPolje(x, "StevilkaPaketa", std::string(6 - std::min<size_t>(6, paket.size()), '0') + paket);
        xPolje(x, "DatumPaketa", datumi); // every payment's date, the last one's among them
        xPolje(x, "NacinObdelave", "GRPD");
        x += "</VodilniZapis>\r\n<StandardniNalogiVEvrih>\r\n";
        std::string nalogodajalec = "<StandardniNalogVEvrih>\r\n";
        xPolje(nalogodajalec, "ReferencnaOznakaNalogaNalogodajalca", "SI0099-03");
        xPolje(nalogodajalec, "Prioriteta", "51");
        xPolje(nalogodajalec, "StevilkaRacunaNalogodajalca", placnik);
        nalogodajalec += "<Nalogodajalec>\r\n";
        xPolje(nalogodajalec, "Naziv", naziv);
        xPolje(nalogodajalec, "Naslov", naslov);
        xPolje(nalogodajalec, "Naslov1", posta + " " + kraj);
        xPolje(nalogodajalec, "Drzava", "SI");
        nalogodajalec += "</Nalogodajalec>\r\n<IdentifikacijaNalogodajalca>\r\n<PravnaOseba>\r\n"
                         "<DrugaIdentifikacija>\r\n";
        xPolje(nalogodajalec, "Identifikacija", dav);
        nalogodajalec += "<Shema>\r\n<Koda>TXID</Koda>\r\n</Shema>\r\n</DrugaIdentifikacija>\r\n"
                         "</PravnaOseba>\r\n</IdentifikacijaNalogodajalca>\r\n";
        const std::string datumObdelave = datumi;
        std::string biki[100];
        bool imaBik[100] = {};
        x.reserve(x.size() + (delavci.size() + odt.size()) * 2300);

        int stevilo = 0;
        qint64 skupaj = 0;
        char v[64];
        auto placilo = [&](qint64 c, const std::string &referenca, const std::string &sifra,
                           const std::string &racun, const char *enota, const std::string &posel,
                           const std::string &partija, const std::string &pnaziv, const std::string &pulica,
                           const std::string &pkraj, const char *namen, const char *koda,
                           const std::string &sklic) {
            ++stevilo;
            skupaj += c;
            b += "03" + idZapisa + cifre(stevilo, 6) + "0" + yyyyMMdd + cifre(c, 15) + "978" + komitent +
                 "   ";
            fs(b, referenca, 20);
            b.append(35, ' ');
            b += sifra + racun + enota + posel + partija + "     0101" + std::string(25, ' ') + "\r\n";

            const std::string prejemnik = trr(obrezan(racun));
            x += nalogodajalec;
            xPolje(x, "StevilkaRacunaPrejemnika", "SI56" + prejemnik);
            x += "<Prejemnik>\r\n";
            xPolje(x, "Naziv", pnaziv);
            xPolje(x, "Naslov", pulica);
            xPolje(x, "Naslov1", pkraj);
            xPolje(x, "Drzava", "SI");
            const int k = prejemnik.size() >= 2 && prejemnik.rfind("01000000", 0) != 0
                              ? (prejemnik[0] - '0') * 10 + prejemnik[1] - '0'
                              : -1;
            if (k < 0)
                xPolje(x, "KodaSWIFT", zub::BICizTRR(QString::fromStdString(prejemnik)).toStdString());
            else {
                if (!imaBik[k]) {
                    biki[k] = zub::BICizTRR(QString::fromStdString(prejemnik)).toStdString();
                    imaBik[k] = true;
                }
                xPolje(x, "KodaSWIFT", biki[k]);
            }
            x += "</Prejemnik>\r\n<VrstaPlacilnegaInstrumenta>SEPA</VrstaPlacilnegaInstrumenta>\r\n"
                 "<PodatkiONakazilu>\r\n<StrukturiranaReferenca>\r\n";
            xPolje(x, "Referenca", sklic);
            xPolje(x, "DodatenOpisNamena", namen);
            x += "</StrukturiranaReferenca>\r\n</PodatkiONakazilu>\r\n<ZnesekPlacila>\r\n<Znesek>";
            x.append(v, size_t(std::snprintf(v, sizeof v, "%lld.%02lld", static_cast<long long>(c / 100),
                                             static_cast<long long>(c % 100))));
            x += "</Znesek>\r\n<OznakaValute>EUR</OznakaValute>\r\n</ZnesekPlacila>\r\n";
            xPolje(x, "DatumObdelave", datumObdelave);
            xPolje(x, "KodaEksterna", koda);
            x += "<VrstaSporocila>0</VrstaSporocila>\r\n</StandardniNalogVEvrih>\r\n";
        };
        const char *namen = mopr == "017" ? "REGRES" : "PLAČA";
        for (const Delavec &e : delavci) {
            const qint64 c = std::max<qint64>(0, stotinke(e.znesek));
            if (c <= 0)
                continue;
            const std::string ime = e.priimek + " " + e.ime;
            placilo(c, ime, mopr, racun15(e.racun), "000", e.nerezident ? "10" : "00", "0000000000",
                    levo(ime, 25), levo(e.ulica, 30), levo(e.posta + " " + e.kraj, 30), namen, "SALA",
                    "SI99");
        }
        for (const Odtegljaj &o : odt) {
            const qint64 c = std::max<qint64>(0, stotinke(o.vrednost));
            if (c <= 0)
                continue;
            const auto it = partner.find(o.prejemnik);
            const Partner pr = it == partner.end() ? Partner() : it->second;
            const std::string pz = obrezan(pr.ziro).substr(0, 16);
            const std::string st = obrezan(o.stevilka);
            const size_t n = znakov(st);
            const std::string partija = n >= 10 ? st.substr(st.size() - 10) : std::string(10 - n, '0') + st;
            const std::string sklic =
                st.find(' ') == 2 ? "SI" + st.substr(0, 2) + levo(st.substr(3), 24) : "SI00" + levo(st, 24);
            placilo(c, obrezan(pr.naziv), "066", racun15(pz), "172", "88", partija, levo(pr.naziv, 25),
                    levo(pr.ulica, 30), levo(pr.posta + " " + pr.kraj, 30), "Plačilo anuitete", "ANNY",
                    sklic);
        }
        b += "99" + idZapisa + cifre(stevilo, 6) + "0" + cas.substr(0, 8) + cifre(skupaj, 15) + "978" +
             std::string(140, ' ') + "\r\n";
        x += "</StandardniNalogiVEvrih>\r\n</Paket>\r\n</EmbeddedData>\r\n</Content>\r\n</Data>\r\n"
             "</Document>\r\n";
        zapisi(pot, b);
        zapisi(potXml, x);
    }
};

} // namespace golibanke
