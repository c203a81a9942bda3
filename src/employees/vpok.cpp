#include "vpok.h"

#include "Session.h"
#include "db/DbError.h"
#include "text/zubs_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

vpok::vpok(QWidget *parent) : UrejevalnikZapisov(parent)
{
    setObjectName(QStringLiteral("vpok"));
    setWindowTitle(QStringLiteral("Vnos podatkov zavarovancev"));

    auto *prikaz = new QGroupBox(QStringLiteral("Prikazani zaposleni"), this);
    prikaz->setObjectName(QStringLiteral("Frame3"));
    auto *hp = new QHBoxLayout(prikaz);
    const char *napisi[] = {"&Aktivni", "&Zavarov.", "&Vsi"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(napisi[i]), prikaz);
        Option1[i]->setObjectName(QStringLiteral("Option1"));
        Option1[i]->setProperty("index", i);
        hp->addWidget(Option1[i]);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { prikazani(i); });
    }
    hp->addStretch(1);

    auto *polja = new QWidget(this);
    auto *g = new QGridLayout(polja);
    g->setContentsMargins(0, 0, 0, 0);
    auto oznaka = [&](QWidget *stars, QGridLayout *l, int vrsta, int stolpec, const char *napis, QWidget *w) {
        auto *lab = new QLabel(QString::fromUtf8(napis), stars);
        lab->setBuddy(w);
        l->addWidget(lab, vrsta, stolpec);
        l->addWidget(w, vrsta, stolpec + 1);
    };
    pokzavarovan = new QComboBox(polja);
    pokzavarovan->setObjectName(QStringLiteral("pokzavarovan"));
    pokzavarovan->setEditable(true);
    pokzavarovan->setInsertPolicy(QComboBox::NoInsert);
    pokzavarovan->addItems({QStringLiteral("D"), QStringLiteral("N")});
    pokzavarovan->setCompleter(nullptr);
    pokzavarovan->setMaximumWidth(60);
    izbor(pokzavarovan, QStringLiteral("pokzavarovan"), true);
    oznaka(polja, g, 0, 0, "&Zavarovan:", pokzavarovan);
    oznaka(polja, g, 1, 0, "Znesek v &breme podjetja:",
           znesek(polja, QStringLiteral("Pokznesekp"), QStringLiteral("pokznesekp"), 2, 2));

    auto *nacin =
        new QGroupBox(QStringLiteral("Način izračuna premije - vnesi samo en znesek ali procent:"), polja);
    nacin->setObjectName(QStringLiteral("Frame1"));
    auto *gn = new QGridLayout(nacin);
    oznaka(nacin, gn, 0, 0, "Znesek v breme &zaposlenega:",
           znesek(nacin, QStringLiteral("pokznesekd"), QStringLiteral("pokznesekd"), 2, 2));
    oznaka(nacin, gn, 1, 0, "&Skupni znesek (delavec + podjetje):",
           znesek(nacin, QStringLiteral("pokzneseks"), QStringLiteral("pokzneseks"), 2, 2));
    oznaka(nacin, gn, 2, 0, "%  od &novega bruta:",
           znesek(nacin, QStringLiteral("pokprocentd"), QStringLiteral("pokprocentd"), 2, 4));
    oznaka(nacin, gn, 3, 0, "% zni&žanja osnovnega bruta:",
           znesek(nacin, QStringLiteral("pokprocentp"), QStringLiteral("pokprocentp"), 2, 2, true));
    g->addWidget(nacin, 2, 0, 1, 2);

    auto *dodatni = new QGroupBox(QStringLiteral("Dodatni podatki:"), polja);
    dodatni->setObjectName(QStringLiteral("Frame2"));
    auto *gd = new QGridLayout(dodatni);
    oznaka(dodatni, gd, 0, 0,
           "&Pričetek:", datum(dodatni, QStringLiteral("pokdatumzac"), QStringLiteral("pokdatumzac")));
    oznaka(dodatni, gd, 1, 0,
           "&Izstop:", datum(dodatni, QStringLiteral("pokdatumkon"), QStringLiteral("pokdatumkon")));
    oznaka(dodatni, gd, 2, 0, "Po&godba:",
           besedilo(dodatni, QStringLiteral("pokpogodba"), QStringLiteral("pokpogodba"), 0, false));
    oznaka(dodatni, gd, 3, 0,
           "&Račun:", besedilo(dodatni, QStringLiteral("pokracun"), QStringLiteral("pokracun"), 25, false));
    g->addWidget(dodatni, 0, 2, 3, 1);
    g->setColumnStretch(3, 1);

    zgradi({{QStringLiteral("oznaka"), QStringLiteral("ŠTEVILKA"), 1000},
            {QStringLiteral("priimek"), QStringLiteral("Priimek"), 1800},
            {QStringLiteral("ime"), QStringLiteral("Ime"), 1400},
            {QStringLiteral("pokzavarovan"), QStringLiteral("Zav."), 500},
            {QStringLiteral("pokznesekd"), QStringLiteral("Znesek delavca"), 1300, 2, 2},
            {QStringLiteral("pokzneseks"), QStringLiteral("Skupni znesek"), 1300, 2, 2},
            {QStringLiteral("pokprocentd"), QStringLiteral("% bruta"), 1000, 2, 4},
            {QStringLiteral("pokprocentp"), QStringLiteral("% znižanja"), 1000, 2, 2}},
           polja, prikaz);
    shrani->setText(QStringLiteral("&Shrani "));
    setTabOrder(pokzavarovan, polje(QStringLiteral("Pokznesekp")));
    QWidget *prej = polje(QStringLiteral("Pokznesekp"));
    for (const char *ime : {"pokznesekd", "pokzneseks", "pokprocentd", "pokprocentp", "pokdatumzac",
                            "pokdatumkon", "pokpogodba", "pokracun"}) {
        QWidget *w = polje(QString::fromLatin1(ime));
        setTabOrder(prej, w);
        prej = w;
    }
    setTabOrder(prej, shrani);
    setTabOrder(shrani, opusti);
    setTabOrder(opusti, Tabela);

    rv::Session &s = rv::Session::current();
    if (!s.cnRV)
        throw db::DbError(db::ErrClosed, QStringLiteral("Povezava z bazo ni odprta."));
    rs.open(QStringLiteral("Select * from sifzaposleni "), s.cnRV.get(), db::adLockOptimistic, db::adCmdText);
    sortPolje = QStringLiteral("oznaka");
    if (rs.recordCount() > 0)
        rs.setSort(sortPolje);
    povezi();
    Option1[0]->setChecked(true);
    prikazani(0);
    resize(980, 640);
}

void vpok::prikazani(int izbira)
{
    // Another selection would carry the open edit away unchecked.
    if (urejanje() && !zapustiVrstico()) {
        return;
    }
    static const char *filtri[] = {"aktiven = #true# ", "pokzavarovan = 'D' ", ""};
    try {
        rs.setFilter(QString::fromLatin1(filtri[izbira]));
    } catch (const db::DbError &) {
    }
    rs_MoveComplete();
    Tabela->setFocus(Qt::OtherFocusReason);
}

bool vpok::preveriPolje(QWidget *w)
{
    if (w != pokzavarovan)
        return true;
    const QString t = pokzavarovan->currentText();
    if (t == QLatin1String("D") || t == QLatin1String("N"))
        return true;
    sporoci(QStringLiteral("Nepravilna oznaka, ali je zaposleni zavarovan D-Da/N-ne"),
            QStringLiteral("Napaka"));
    return false;
}

bool vpok::kontrola()
{
    if (!rs.isOpen() || rs.bof() || rs.eof())
        return false;
    const char *metode[] = {"pokprocentd", "pokprocentp", "pokznesekd", "pokzneseks"};
    for (const char *m : metode)
        if (praznoBesedilo(besediloPolja(polje(QString::fromLatin1(m)))))
            rs.setValue(QString::fromLatin1(m), 0.0);
    if (praznoBesedilo(pokzavarovan->currentText()))
        rs.setValue(QStringLiteral("pokzavarovan"), QStringLiteral("N"));
    int metod = 0;
    for (const char *m : metode)
        if (zubs::vZnesek(rs.value(QString::fromLatin1(m))) > Money())
            ++metod;
    if (metod > 1) {
        sporoci(QStringLiteral("Vnesete lahko samo en nacin izračuna premije!"), naslovNapakeZapisa,
                polje(QStringLiteral("pokznesekd")));
        return false;
    }
    // A flag other than D or N is never stored, however the save was reached.
    const QString zastavica = zubs::vNiz(rs.value(QStringLiteral("pokzavarovan")));
    if (zastavica != QLatin1String("D") && zastavica != QLatin1String("N")) {
        sporoci(QStringLiteral("Nepravilna oznaka, ali je zaposleni zavarovan D-Da/N-ne"),
                QStringLiteral("Napaka"), pokzavarovan);
        return false;
    }
    return zapisiVrstico();
}
