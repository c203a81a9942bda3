#include "PregledniSeznam.h"

#include "SifrantModel.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/Keys.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
#include "ui/VnosPolj.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>

namespace employees
{

QGroupBox *okvirVrste(const QString &napis, const char *ime)
{
    auto *f = new QGroupBox(napis);
    f->setObjectName(QString::fromLatin1(ime));
    auto *l = new QHBoxLayout(f);
    l->setContentsMargins(8, 4, 8, 4);
    return f;
}

QPushButton *gumbOkvirja(const QString &napis, const char *ime, QWidget *okvir)
{
    auto *b = new QPushButton(napis, okvir);
    b->setObjectName(QString::fromLatin1(ime));
    b->setAutoDefault(false);
    return b;
}

QLineEdit *poljeDatuma(const char *ime, QWidget *okvir)
{
    auto *e = new QLineEdit(okvir);
    e->setObjectName(QString::fromLatin1(ime));
    e->setInputMask(QStringLiteral("99.99.9999; "));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    return e;
}

void postaviNadTabelo(codelists::Sifrant &s, std::initializer_list<QWidget *> okvirji)
{
    auto *vrsta = new QHBoxLayout;
    for (QWidget *f : okvirji)
        vrsta->addWidget(f);
    vrsta->addStretch(1);
    s.okvir()->addLayout(vrsta);
}

void onemogociUkaze(codelists::Sifrant &s, std::initializer_list<const char *> imena)
{
    for (const char *ime : imena)
        if (QAction *a = s.Gumbi->findChild<QAction *>(QString::fromLatin1(ime)))
            a->setEnabled(false);
}

void odpriSeznam(codelists::Sifrant &s, const QString &sql, bool prekliciUrejanje)
{
    db::Recordset *rs = s.rs();
    try {
        if (rs->isOpen()) {
            if (prekliciUrejanje && rs->editMode() != db::adEditNone)
                rs->cancelUpdate();
            rs->close();
        }
        rs->open(sql, s.povezava(), db::adLockOptimistic, db::adCmdText);
        s.sqlSifranta = sql;
    } catch (const db::DbError &e) {
        s.napakaTabele(e.number(), e.description());
    }
    s.model()->osvezi();
    if (s.model()->rowCount() > 0)
        s.Tabela->setCurrentIndex(s.model()->index(0, 0));
}

void insertNaZadnjo(codelists::Sifrant &s, bool dodaja)
{
    QTableView *t = s.Tabela;
    if (!dodaja || !s.model()->jeNova(s.trenutnaVrstica())) {
        // An open cell ends as leaving it does; a refused value keeps the cell and the focus.
        t->setFocus(Qt::OtherFocusReason);
        for (QWidget *e : t->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return;
        const int n = s.model()->steviloZapisov();
        if (n > 0) {
            const QHeaderView *h = t->horizontalHeader();
            int prvi = 0;
            while (prvi < h->count() && h->isSectionHidden(h->logicalIndex(prvi)))
                ++prvi;
            if (prvi < h->count())
                t->setCurrentIndex(s.model()->index(n - 1, h->logicalIndex(prvi)));
        }
    }
    if (dodaja)
        RWINI1::posljiTipke(QStringLiteral("{DOWN}"));
}

bool prekritiObstojece(codelists::Sifrant &s, const QCheckBox *dodaj)
{
    return s.model()->steviloZapisov() > 0 && !dodaj->isChecked() &&
           s.sporoci(
               QStringLiteral("OBSTOJEČI PODATKI BODO PREKRITI!, STE PREPRIČANI, DA ŽELITE NADALJEVATI"),
               rv::sporocilo::DaNe, QStringLiteral("Opozorilo")) == rv::sporocilo::Da;
}

std::function<QString(const QString &)> izbiraDatoteke(const QString &naslov, const QString &filter)
{
    return [naslov, filter](const QString &mapa) {
        return QFileDialog::getOpenFileName(nullptr, naslov, mapa, filter);
    };
}

LastnaTabela::LastnaTabela(const QString &datoteka, const QString &tabela)
{
    m_cn.openFile(m_mapa.filePath(datoteka), true, false);
    m_cn.execute(tabela);
}

std::optional<codelists::Izid> LastnaTabela::preveriCelico(codelists::Sifrant &, int, const QVariant &)
{
    return codelists::Izid();
}

} // namespace employees
