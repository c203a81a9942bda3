#include "pension/Izpispoksez.h"

#include "Okna.h"
#include "Session.h"
#include "contracts/DialogiObrazcev.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "frmOTISK.h"
#include "text/zubs_text.h"
#include "ui/Namizje.h"
#include "ui/zub_forme.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace returns::pension
{

namespace
{

bool niPraznoSez(const QString &s)
{
    return s > QStringLiteral(" ");
}

// The heading and the condition of one range, in the list's own spacing.
void obsegPoksez(QString &naslov, QString &pogoj, const QString &oznaka, const QString &stolpec,
                 const QString &od, const QString &doV, const QString &predDo)
{
    if (!niPraznoSez(od))
        return;
    naslov += QLatin1Char(' ') + oznaka;
    const QString a = zubs::sqlBesedilo(od), b = zubs::sqlBesedilo(doV);
    if (!niPraznoSez(doV)) {
        naslov += QStringLiteral(": ") + od + QStringLiteral("  ");
        pogoj += QStringLiteral(" and  ") + stolpec + QStringLiteral("='") + a + QStringLiteral("'   ");
    } else {
        naslov += QStringLiteral(" od: ") + od + QStringLiteral(" do: ") + doV + QStringLiteral("   ");
        pogoj += predDo + stolpec + QStringLiteral(">='") + a + QStringLiteral("' and  ") + stolpec +
                 QStringLiteral("<='") + b + QStringLiteral("' ");
    }
}

} // namespace

QVariantList parPoksez(const IzborPoksez &i)
{
    QString naslov = QStringLiteral(" "), pogoj = QStringLiteral("& true "), obdobje = QStringLiteral(" ");
    if (i.doDatuma.isValid()) {
        pogoj += QStringLiteral(" and  datum>=datevalue('") + zubs::formatDate(i.od) +
                 QStringLiteral("') and  datum<=datevalue('") + zubs::formatDate(i.doDatuma) +
                 QStringLiteral("')");
        obdobje = QStringLiteral("v obdobju od: ") + i.datumod + QStringLiteral(" do: ") + i.datumdo +
                  QStringLiteral("  ");
    } else if (i.od.isValid()) {
        pogoj += QStringLiteral(" and  datum= datevalue('") + zubs::formatDate(i.od) + QStringLiteral("') ");
        obdobje = QStringLiteral("na dan: ") + i.datumod + QStringLiteral("  ");
    }
    obsegPoksez(naslov, pogoj, QStringLiteral("Zaposleni"), QStringLiteral("delavec"), i.zap0, i.zap1,
                QStringLiteral(" and  "));
    obsegPoksez(naslov, pogoj, QStringLiteral("STRM"), QStringLiteral("nalog"), i.strm0, i.strm1,
                QStringLiteral(" and "));
    if (niPraznoSez(naslov))
        naslov += QStringLiteral("\r\n");
    return {naslov, pogoj, QStringLiteral("delavec"), obdobje};
}

Izpispoksez::Izpispoksez(QWidget *parent) : PokojninskiObrazec(parent)
{
    setObjectName(QStringLiteral("Izpispoksez"));
    setWindowTitle(QStringLiteral("IZPIS SEZNAMA PREMIJ"));
    rv::Session *seja = &rv::Session::current();
    QGroupBox *fDatum = okvirDatumov(&Datumod, &Datumdo);
    Zap = okvirZaposlenih(this);
    strm = okvirNalogov(this, seja->cnZub.get());
    QHBoxLayout *gumbi = vrstaGumbov(&Dodaj, QStringLiteral("&V redu"), "Dodaj", &Preklici);
    for (ObsegOkvir *o : {Zap, strm})
        o->brezPreverjanja = [this] { return QApplication::focusWidget() == Preklici; };
    auto *l = new QVBoxLayout(this);
    l->addWidget(fDatum);
    l->addWidget(Zap);
    l->addWidget(strm);
    l->addLayout(gumbi);
    nastaviPolja({}, {Datumod, Datumdo}, Preklici);
    connect(Dodaj, &QPushButton::clicked, this, &Izpispoksez::dodaj_Click);
    // The upper bounds start enabled; only clearing a lower bound disables its upper one.
    Zap->box[1]->setEnabled(true);
    strm->box[1]->setEnabled(true);
    zub::citajFormo(this, false);
    adjustSize();
    rv::ui::postaviNaSredino(this);
}

void Izpispoksez::dodaj_Click()
{
    const QDate od = datum(Datumod);
    if (!od.isValid()) {
        QApplication::beep();
        Datumod->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Remembered values fill the boxes without leaving them: each is looked up again.
    if (!Zap->preveriOba() || !strm->preveriOba())
        return;
    IzborPoksez i;
    i.od = od;
    i.doDatuma = datum(Datumdo);
    i.datumod = Datumod->text();
    i.datumdo = Datumdo->text();
    i.zap0 = Zap->od();
    i.zap1 = Zap->do_();
    i.strm0 = strm->od();
    i.strm1 = strm->do_();
    app::Okna::odpri(QStringLiteral("frmOTISK"),
                     reporting::frmOTISK::Vhod{.izpis = QStringLiteral("POR_poksez"),
                                               .par = parPoksez(i),
                                               .vsakaNaSvojoStran = true});
    zub::shraniFormo(this);
    close();
}

} // namespace returns::pension
