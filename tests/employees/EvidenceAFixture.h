#pragma once
// The test company with deduction kinds, pay types and employees in units, and
// helpers that type into a list window's grid as an operator would.

#include "MrezaSifranta.h"
#include "RegistracijaZaposleni.h"
#include "Sifrant.h"
#include "SifrantModel.h"
#include "Slike.h"
#include "TestPomoc.h"
#include "ZaposleniFixture.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

namespace testsupport
{

namespace sp = rv::sporocilo;

class EvidenceAFixture : public ZaposleniFixture
{
protected:
    void SetUp() override
    {
        ZaposleniFixture::SetUp();
        db::Connection &r = *session.cnRV;
        r.execute("INSERT INTO odteg (sifra, naziv, tip) VALUES ('01', 'Kredit', '2')");
        r.execute("INSERT INTO odteg (sifra, naziv, tip) VALUES ('02', 'Sindikat', '4')");
        r.execute("INSERT INTO vp (sifra, naziv, ure_proc, dopust) VALUES ('10', 'Stimulacija', 'D', 0)");
        r.execute("INSERT INTO vp (sifra, naziv, ure_proc, dopust) VALUES ('11', 'Ocena', 'D', 0)");
        r.execute("INSERT INTO vp (sifra, naziv, ure_proc, dopust) VALUES ('20', 'Letni dopust', 'U', 1)");
        r.execute("INSERT INTO vp (sifra, naziv, ure_proc, dopust) VALUES ('30', 'Redno delo', 'U', 0)");
        dodajZaposlenega("0001", "Novak");
        dodajZaposlenega("0002", "Kranjc");
        dodajZaposlenega("0003", "Zupan");
        odgovor(sp::Ok);
        sp::pocistiZgodovino();
    }
    void TearDown() override
    {
        delete okno.data();
        ZaposleniFixture::TearDown();
    }
    void odgovor(int o)
    {
        sp::nastaviScenarij({[o](const sp::Zahteva &) { return o; }, {}});
    }
    void deduction(const QString &delavec, const QString &sifra, const QString &prejemnik,
                   const QString &stevilka, double znesek, const QString &aktiven = "D")
    {
        session.cnRV->execute(
            "INSERT INTO odtegdel (DELAVEC, sifra, prejemnik, STEVILKA, znesek, procent, osnova, "
            "placano, obrokov, pobrokov, aktiven) VALUES (?, ?, ?, ?, ?, 0, 1000, 100, 10, 1, ?)",
            {delavec, sifra, prejemnik, stevilka, znesek, aktiven});
    }
    template <typename Okno> Okno *odpri()
    {
        auto *w = new Okno;
        okno = w;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w))
            << "the window manager did not activate the window";
        pump();
        return w;
    }
    codelists::Sifrant &sifrant() { return *static_cast<codelists::Sifrant *>(okno.data()); }
    QLineEdit *urejevalnik() { return urejevalnikMreze(sifrant()); }
    // Puts a value into the cell of field `polje` the way a paste does (see vnesiVMrezo).
    void vnesi(int vrstica, const QString &polje, const QString &vnos)
    {
        vnesiVMrezo(sifrant(), vrstica, sifrant().stolpec(polje), vnos, polje.toStdString());
    }
    // Types keys into a cell one by one and gives back what the cell shows.
    QString tipkaj(int vrstica, const QString &polje, const QString &tipke)
    {
        return tipkajVMrezo(sifrant(), vrstica, sifrant().stolpec(polje), tipke);
    }
    // Types into a cell as an operator does: a click into it, the keys (the first opens its editor; no
    // keys empty it), then Enter (`nato` < 0) or a click into row `nato`. Gives back what the editor a
    // refusal kept open shows, and leaves it with Esc; "<zaprt>" when the cell was taken.
    QString tipkajInZapusti(int vrstica, const QString &polje, const QString &tipke, int nato)
    {
        codelists::Sifrant &w = sifrant();
        const int stolpec = w.stolpec(polje);
        w.Tabela->setFocus();
        klikniCelico(w, vrstica, stolpec);
        const QString prve = tipke.isEmpty() ? QStringLiteral("X") : tipke.left(1);
        QTest::keyClick(w.Tabela, prve.at(0).toLatin1());
        if (tipke.isEmpty())
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Backspace);
        else
            QTest::keyClicks(testpomoc::kamTipke(), tipke.mid(1));
        if (nato < 0)
            QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
        else
            klikniCelico(w, nato, stolpec);
        pump();
        // The cell was taken when the cursor left it (Enter may open the next cell's editor).
        QLineEdit *e = urejevalnik();
        if (!e || (nato < 0 && w.Tabela->currentIndex() != w.model()->index(vrstica, stolpec)))
            return QStringLiteral("<zaprt>");
        const QString t = e->hasFocus() ? e->text() : QStringLiteral("<brez fokusa>");
        QTest::keyClick(e, Qt::Key_Escape);
        pump();
        return t;
    }
    QString celica(int vrstica, const QString &polje)
    {
        codelists::Sifrant &w = sifrant();
        return w.model()->index(vrstica, w.stolpec(polje)).data().toString();
    }
    QString sporocila() const { return testpomoc::sporocilaZNaslovi(); }
    void posnetek(const QString &ime)
    {
        QDir().mkpath(testpomoc::slike());
        pump();
        EXPECT_TRUE(okno->grab().save(testpomoc::slike() + "/" + ime + ".png"));
    }
    QVariant vrednost(const QString &sql, const QVariantList &par = {})
    {
        return session.cnRV->scalar(sql, par);
    }

    QPointer<QWidget> okno;
};

} // namespace testsupport
