#include "ui/zub_forme.h"

#include "Session.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "ui/PoselOkna.h"
#include "ui/Sporocilo.h"
#include "zub_edavki.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include <optional>

namespace zub
{

namespace
{

const QString kDatumForme = QStringLiteral("FRMDatum");
const QString kDatumTabele = QStringLiteral("TabelaDatum");

// Only the window's own fields count: not those of a child window, nor the line
// edit a combo box or a date field builds inside itself.
bool jeVnosnoPolje(const QWidget *w, const QWidget *forma)
{
    if (w->isWindow() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    for (const QWidget *p = w->parentWidget(); p && p != forma; p = p->parentWidget()) {
        if (p->isWindow() || qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
            return false;
    }
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QRadioButton *>(w) || qobject_cast<const QCheckBox *>(w);
}

QString kljucPolja(const QWidget *w)
{
    const QVariant indeks = w->property(lastnostIndeks);
    if (!indeks.isValid())
        return w->objectName();
    return w->objectName() + QLatin1Char('(') + QString::number(indeks.toInt()) + QLatin1Char(')');
}

QString vrednostPolja(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->inputMask().isEmpty() ? e->text() : e->displayText();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *r = qobject_cast<const QRadioButton *>(w))
        return r->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    if (auto *c = qobject_cast<const QCheckBox *>(w)) {
        switch (c->checkState()) {
        case Qt::Checked:
            return QStringLiteral("1");
        case Qt::PartiallyChecked:
            return QStringLiteral("2");
        default:
            return QStringLiteral("0");
        }
    }
    return QString();
}

std::optional<bool> kotResnica(const QString &v)
{
    const QString t = v.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok)
        return d != 0;
    return std::nullopt;
}

// Returns false when the control does not take the value; it is then left as it was.
bool nastaviPolje(QWidget *w, const QString &v)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        if (e->inputMask().isEmpty()) {
            e->setText(v);
            return true;
        }
        const QString prej = e->text();
        e->setText(v);
        if (e->displayText() == v)
            return true;
        e->setText(prej);
        return false;
    }
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (c->isEditable()) {
            c->setEditText(v);
            return true;
        }
        const int i = c->findText(v, Qt::MatchFixedString);
        if (i < 0)
            return false;
        c->setCurrentIndex(i);
        return true;
    }
    if (auto *r = qobject_cast<QRadioButton *>(w)) {
        const auto b = kotResnica(v);
        if (!b)
            return false;
        r->setChecked(*b);
        return true;
    }
    if (auto *c = qobject_cast<QCheckBox *>(w)) {
        bool ok = false;
        const int n = v.trimmed().toInt(&ok);
        if (!ok || n < 0 || n > 2)
            return false;
        c->setCheckState(n == 0 ? Qt::Unchecked : n == 1 ? Qt::Checked : Qt::PartiallyChecked);
        return true;
    }
    return false;
}

// "Greater than a single blank" in character-code order: empty and " " are not applied.
bool jeVrednost(const QString &v)
{
    return v.compare(QLatin1String(" ")) > 0;
}

std::optional<int> kotStevilo(const QString &v)
{
    QString t = v.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || d < 0 || d > 1e6)
        return std::nullopt;
    return qRound(d);
}

QList<QWidget *> poljaForme(QWidget *forma)
{
    QList<QWidget *> polja;
    for (QWidget *w : forma->findChildren<QWidget *>())
        if (jeVnosnoPolje(w, forma))
            polja.append(w);
    return polja;
}

} // namespace

QString datotekaForm()
{
    return rv::Session::current().kodaPrograma + QStringLiteral("_FORME.INI");
}

QString sekcijaForme(const QWidget *forma)
{
    // Windows built from one data-driven class name their own section.
    const QVariant lastna = forma->property("sekcijaForme");
    if (lastna.isValid() && !lastna.toString().isEmpty())
        return lastna.toString();
    const QString ime = QString::fromLatin1(forma->metaObject()->className());
    const qsizetype i = ime.lastIndexOf(QLatin1String("::"));
    return i < 0 ? ime : ime.mid(i + 2);
}

QString sekcijaPodjetja(const QString &sekcija)
{
    if (!rv::Session::hasCurrent())
        return sekcija;
    const QString firma = rv::Session::current().sekcijaFirme.trimmed();
    if (firma.isEmpty() || firma.compare(QLatin1String("POTI"), Qt::CaseInsensitive) == 0)
        return sekcija;
    return sekcija + QLatin1Char('_') + firma.toUpper();
}

void shraniFormo(QWidget *forma)
{
    if (!forma)
        return;
    const QString datoteka = datotekaForm();
    const QString sekcija = sekcijaPodjetja(sekcijaForme(forma));
    RWINI1::pisiIni(sekcija, kDatumForme, datoteka, QDate::currentDate());
    for (QWidget *w : poljaForme(forma))
        RWINI1::pisiIniNiz(sekcija, kljucPolja(w), datoteka, vrednostPolja(w));
}

void citajFormo(QWidget *forma, bool vedno)
{
    if (!forma)
        return;
    const QString datoteka = datotekaForm();
    const QString sekcija = sekcijaPodjetja(sekcijaForme(forma));
    if (!vedno && zubs::parseDate(RWINI1::citajIni(sekcija, QStringLiteral("FRMdatum"), datoteka)) !=
                      QDate::currentDate())
        return;
    for (QWidget *w : poljaForme(forma)) {
        const QString v = RWINI1::citajIni(sekcija, kljucPolja(w), datoteka);
        if (jeVrednost(v))
            nastaviPolje(w, v);
    }
}

void shraniTabelo(QWidget *forma, QTableView *tabela)
{
    if (!forma || !tabela)
        return;
    const QString datoteka = datotekaForm();
    const QString sekcija = sekcijaForme(forma);
    const QString ime = tabela->objectName();
    RWINI1::pisiIni(sekcija, kDatumTabele, datoteka, QDate::currentDate());
    RWINI1::pisiIni(sekcija, ime + QStringLiteral("RH"), datoteka,
                    tabela->verticalHeader()->defaultSectionSize());
    QHeaderView *glava = tabela->horizontalHeader();
    for (int i = 0; i < glava->count(); ++i) {
        int sirina = glava->sectionSize(i);
        if (glava->isSectionHidden(i)) {
            // A hidden section answers 0; showing it for a moment gives back its width.
            const QSignalBlocker blok(glava);
            glava->showSection(i);
            sirina = glava->sectionSize(i);
            glava->hideSection(i);
        }
        RWINI1::pisiIni(sekcija, ime + QStringLiteral("CW(%1)").arg(i), datoteka, sirina);
    }
}

void citajTabelo(QWidget *forma, QTableView *tabela)
{
    if (!forma || !tabela)
        return;
    const QString datoteka = datotekaForm();
    const QString sekcija = sekcijaForme(forma);
    const QString ime = tabela->objectName();
    QHeaderView *glava = tabela->horizontalHeader();
    QStringList kljuci{ime + QStringLiteral("RH")};
    for (int i = 0; i < glava->count(); ++i)
        kljuci << ime + QStringLiteral("CW(%1)").arg(i);
    const QStringList vrednosti = RWINI1::citajIni(sekcija, kljuci, datoteka);
    const QString &visina = vrednosti.at(0);
    if (jeVrednost(visina))
        if (const auto h = kotStevilo(visina); h && *h > 0)
            tabela->verticalHeader()->setDefaultSectionSize(*h);
    for (int i = 0; i < glava->count(); ++i) {
        const QString &sirina = vrednosti.at(i + 1);
        if (jeVrednost(sirina))
            if (const auto s = kotStevilo(sirina))
                glava->resizeSection(i, *s);
    }
}

} // namespace zub

namespace zubs
{

namespace
{
// Events pass only inside a command, whose window the program's end or a company switch asked in them
// lets go at the command's end; outside one they would delete the caller's window under its code. The
// pointer needs no events: the window system is told of it as it is set.
void dogodkiUre()
{
    if (rv::ui::PoselOkna::ukazTeceKjerkoli())
        QCoreApplication::processEvents();
}
} // namespace

void uraVklop()
{
    dogodkiUre();
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const QCursor *current = QApplication::overrideCursor();
    if (current && current->shape() == Qt::WaitCursor)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void uraIzklop()
{
    dogodkiUre();
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    while (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor)
        QApplication::restoreOverrideCursor();
}

bool jeNalozena(const QString &imeOkna)
{
    if (imeOkna.isEmpty() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName().compare(imeOkna, Qt::CaseInsensitive) == 0)
            return true;
        QString cls = QString::fromLatin1(w->metaObject()->className());
        cls = cls.mid(cls.lastIndexOf(u':') + 1); // without its namespace
        if (cls.compare(imeOkna, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace zubs

namespace zub
{

namespace
{
bool pokaziIzidPaketa(bool uspeh, const QString &sporocilo)
{
    rv::sporocilo::pokazi(sporocilo,
                          rv::sporocilo::OK | (uspeh ? rv::sporocilo::Informacija : rv::sporocilo::Kriticno));
    return uspeh;
}
} // namespace

bool pripraviPaket(const QString &arhiv, const QString &datoteka)
{
    QString sporocilo;
    return pokaziIzidPaketa(pripraviPaket(arhiv, datoteka, sporocilo), sporocilo);
}

bool pripraviNovPaket(const QString &arhiv, const QString &datoteka)
{
    QString sporocilo;
    return pokaziIzidPaketa(pripraviNovPaket(arhiv, datoteka, sporocilo), sporocilo);
}

} // namespace zub
