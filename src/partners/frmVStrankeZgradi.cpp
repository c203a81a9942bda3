// The frames of the partner editor built: the tabs of the basic data, the additional data and the
// pictures (the contract and Intrastat frames are built beside what they do).

#include "frmVStranke.h"

#include "Okna.h"
#include "Prenosioffice.h"
#include "sifStranke.h"
#include "ui/GridR.h"
#include "ui/PloscaRtf.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace partners
{

void frmVStranke::zgradi()
{
    auto *lay = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(zgradiOsnovne(), QStringLiteral("Osnovni podatki"));
    SSTab1->addTab(zgradiPogodbo(), QStringLiteral("Pogodbeni podatki"));
    SSTab1->addTab(zgradiDodatno(), QStringLiteral("Dodatno"));
    SSTab1->addTab(zgradiSlike(), QStringLiteral("Slike,..."));
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            polnipogodbo();
        if (i == 3) {
            // A failure is of no consequence: the folder serves the other programs.
            const QString mapa = mapaSlik(tekst(QStringLiteral("Idepa")));
            if (!mapa.isEmpty() && !QFileInfo::exists(mapa))
                QDir().mkdir(mapa);
        }
    });
    lay->addWidget(SSTab1);
    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    for (const auto &[ime, napis] :
         {std::pair{"Dodaj", "&Posodobi"}, {"Preklici", "&Prekliči"}, {"Zapri", "&Zapri"}}) {
        auto *b = new QPushButton(QString::fromUtf8(napis), this);
        b->setObjectName(QString::fromLatin1(ime));
        gumbi->addWidget(b);
    }
    lay->addLayout(gumbi);
    connect(findChild<QPushButton *>("Dodaj"), &QPushButton::clicked, this, &frmVStranke::Dodaj_Click);
    connect(findChild<QPushButton *>("Preklici"), &QPushButton::clicked, this, &frmVStranke::Preklici_Click);
    connect(findChild<QPushButton *>("Zapri"), &QPushButton::clicked, this, &frmVStranke::Zapri_Click);
    resize(760, 600);
}

QWidget *frmVStranke::zgradiOsnovne()
{
    auto *stran = new QWidget;
    auto *g = new QGridLayout(stran);
    int vrstica = 0;
    auto dodaj = [&](QWidget *w, const char *ime, const char *stolpec, const QString &oznaka, int stolp = 0,
                     int razpon = 3) -> QLabel * {
        w->setObjectName(QString::fromLatin1(ime));
        QLabel *l = nullptr;
        if (!oznaka.isEmpty()) {
            l = new QLabel(oznaka, stran);
            l->setBuddy(w);
            g->addWidget(l, vrstica, stolp);
        }
        g->addWidget(w, vrstica, stolp + 1, 1, razpon);
        if (stolpec)
            m_polja << Polje{w, QString::fromLatin1(stolpec)};
        w->installEventFilter(this);
        return l;
    };
    auto besedilo = [stran] { return new QLineEdit(stran); };
    auto spustno = [this, stran] {
        auto *c = new LookupCombo(stran);
        c->setEditable(true);
        connect(c, &LookupCombo::dropDown, this, [this, c] { odpriSeznam(c); });
        return c;
    };
    auto gumb = [&](const char *ime, int stolp) {
        auto *b = new QToolButton(stran);
        b->setObjectName(QString::fromLatin1(ime));
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        b->setFocusPolicy(Qt::NoFocus);
        g->addWidget(b, vrstica, stolp);
        return b;
    };
    dodaj(besedilo(), "Idepa", "idepa", QStringLiteral("Šifra stranke:"), 0, 1);
    ++vrstica;
    dodaj(besedilo(), "Naziv", "naziv", QStringLiteral("Naziv:"), 0, 5);
    ++vrstica;
    dodaj(spustno(), "skupina", "skupina", QStringLiteral("Skupina:"), 0, 1);
    connect(gumb("skupine", 2), &QToolButton::clicked, this, [this] {
        m_osveziSkupine = true;
        if (!app::Okna::odpri(QStringLiteral("sifskupine")))
            niNaVoljo(this);
    });
    ++vrstica;
    dodaj(besedilo(), "Naziv1", "naziv1", QStringLiteral("Dod. naziv:"), 0, 5);
    ++vrstica;
    dodaj(besedilo(), "Konos1", "konos1", QStringLiteral("Kontaktna oseba 1:"), 0, 1);
    dodaj(besedilo(), "Funkcija1", "funkcija1", QStringLiteral("Funkcija :"), 3, 1);
    ++vrstica;
    dodaj(besedilo(), "Konos2", "konos2", QStringLiteral("Kontaktna oseba 2:"), 0, 1);
    m_lblFunkcija2 = dodaj(besedilo(), "Funkcija2", "funkcija2", QStringLiteral("Funkcija:"), 3, 1);
    ++vrstica;
    dodaj(besedilo(), "Konos3", "konos3", QStringLiteral("Kontaktna oseba 3:"), 0, 1);
    m_lblFunkcija3 = dodaj(besedilo(), "Funkcija3", "funkcija3", QStringLiteral("Funkcija:"), 3, 1);
    ++vrstica;
    dodaj(besedilo(), "Ulica", "ulica", QStringLiteral("Ulica:"), 0, 5);
    ++vrstica;
    dodaj(besedilo(), "DRZ", "Drz", QStringLiteral("Država:"), 0, 1);
    dodaj(besedilo(), "Drzava", "Drzava", QString(), 2, 3);
    ++vrstica;
    dodaj(spustno(), "PostneStevilke", "posta", QStringLiteral("Pošta:"), 0, 1);
    connect(gumb("Poste", 2), &QToolButton::clicked, this, [this] {
        m_osveziPoste = true;
        if (!app::Okna::odpri(QStringLiteral("sifposte")))
            niNaVoljo(this);
    });
    ++vrstica;
    dodaj(spustno(), "ImeKraja", "kraj", QStringLiteral("Kraj:"), 0, 3);
    ++vrstica;
    dodaj(spustno(), "Valuta", "Valuta", QStringLiteral("Valuta:"), 0, 1);
    ++vrstica;
    dodaj(besedilo(), "Ziro", "ziro", QStringLiteral("Trans. račun:"), 0, 3);
    ++vrstica;
    dodaj(besedilo(), "Davst", "davst", QStringLiteral("ID številka:"), 0, 1);
    ++vrstica;
    dodaj(new QCheckBox(QStringLiteral("Zavezanec za DDV"), stran), "Zavezanec", "Zavezanec", QString(), 0,
          2);
    dodaj(new QCheckBox(QStringLiteral("Vpis številke v I-RAČ"), stran), "iracdavcna", "iracdavcna",
          QString(), 3, 2);
    ++vrstica;
    dodaj(besedilo(), "TRK", "TRK2", QStringLiteral("Dodatni Trr:"), 0, 3);
    ++vrstica;
    dodaj(besedilo(), "Telefon1", "telefon1", QStringLiteral("Telefoni:"), 0, 1);
    dodaj(besedilo(), "Telefon2", "telefon2", QString(), 2, 1);
    dodaj(besedilo(), "Telefon3", "telefon3", QString(), 4, 1);
    ++vrstica;
    dodaj(besedilo(), "Sektor", "Sektor", QStringLiteral("Sektor:"), 0, 1);
    dodaj(besedilo(), "Fax", "fax", QStringLiteral("Fax:"), 3, 1);
    ++vrstica;
    dodaj(besedilo(), "Email", "email", QStringLiteral("Email:"), 0, 1);
    dodaj(besedilo(), "Oznaka", "Oznaka", QStringLiteral("Oznaka:"), 3, 1);
    ++vrstica;
    auto *opis = new QPlainTextEdit(stran);
    opis->setMaximumHeight(70);
    dodaj(opis, "Opismemo", "opis", QStringLiteral("Opis:"), 0, 5);
    return stran;
}

QWidget *frmVStranke::zgradiDodatno()
{
    auto *stran = new QWidget;
    auto *lay = new QVBoxLayout(stran);
    m_oddelki = new QGroupBox(QStringLiteral("Oddelki"), stran);
    m_oddelki->setObjectName(QStringLiteral("FrameOddelki"));
    auto *lo = new QVBoxLayout(m_oddelki);
    auto *oddelki = new QPlainTextEdit(m_oddelki);
    oddelki->setObjectName(QStringLiteral("oddelki"));
    oddelki->installEventFilter(this);
    m_polja << Polje{oddelki, QStringLiteral("oddelki")};
    lo->addWidget(oddelki);
    auto *c2 = new QPushButton(QStringLiteral("Posodobi"), m_oddelki);
    c2->setObjectName(QStringLiteral("Command2"));
    connect(c2, &QPushButton::clicked, this, &frmVStranke::Command2_Click);
    lo->addWidget(c2, 0, Qt::AlignRight);
    lay->addWidget(m_oddelki);
    for (const auto &[okvir, ime, stolpec] :
         {std::tuple{"WWW", "www", "www"}, std::tuple{"EAN", "ean", "ean"}}) {
        auto *f = new QGroupBox(QString::fromLatin1(okvir), stran);
        auto *l = new QVBoxLayout(f);
        auto *e = new QLineEdit(f);
        e->setObjectName(QString::fromLatin1(ime));
        e->installEventFilter(this);
        m_polja << Polje{e, QString::fromLatin1(stolpec)};
        l->addWidget(e);
        lay->addWidget(f);
    }
    lay->addWidget(zgradiIntra(stran));
    lay->addStretch();
    return stran;
}

QWidget *frmVStranke::zgradiSlike()
{
    auto *stran = new QWidget;
    auto *lay = new QVBoxLayout(stran);
    auto *okvir = new QGroupBox(QStringLiteral("Besedila,Slike,..."), stran);
    okvir->setObjectName(QStringLiteral("FrameSlike"));
    auto *lo = new QVBoxLayout(okvir);
    PloscaRtf::Moznosti m;
    m.predlogShrani = QStringLiteral("Slike.rtf");
    m.spusceneDatoteke = true;
    // An embedded sound clip goes to the desktop's player the way every written file goes to its program.
    m.odpriDatoteko = [](const QString &pot) {
        const auto &odpri = reporting::odpiralnikDokumentov();
        return odpri && odpri(pot);
    };
    ORTF = new PloscaRtf(m, okvir);
    ORTF->setObjectName(QStringLiteral("ORTF"));
    m_polja << Polje{ORTF, QStringLiteral("OBJEKTI")};
    lo->addWidget(ORTF, 1);
    auto *namig = new QLabel(
        QStringLiteral("Uvozi slike, zvočne izseke, besedila,... z metodo povleči in spusti."), okvir);
    namig->setObjectName(QStringLiteral("Label5"));
    lo->addWidget(namig);
    auto *c3 = new QPushButton(QStringLiteral("Posodobi"), okvir);
    c3->setObjectName(QStringLiteral("Command3"));
    connect(c3, &QPushButton::clicked, this, &frmVStranke::Command3_Click);
    lo->addWidget(c3, 0, Qt::AlignRight);
    lay->addWidget(okvir);
    ORTF->Polnifonte();
    ORTF->zacetnaNastavitev();
    return stran;
}

} // namespace partners
