#include "SifrantModel.h"

#include "Sifrant.h"
#include "SifrantJedro.h"
#include "db/AdoTypes.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>

namespace codelists
{

SifrantModel::SifrantModel(Sifrant *okno, db::Recordset *rs) : db::RecordsetModel(rs, okno), m_okno(okno)
{
    // The form follows the recordset itself: the grid's own row sync and
    // resets would close an open editor while a new row is being written.
    disconnect(rs, nullptr, this, nullptr);
    connect(rs, &db::Recordset::dataChanged, this, [this] {
        if (!m_pisem)
            osvezi();
    });
}

void SifrantModel::nastaviVnos(bool vnos)
{
    beginResetModel();
    m_vnos = vnos;
    m_nova.clear();
    m_vneseno = false;
    endResetModel();
}

void SifrantModel::osvezi()
{
    beginResetModel();
    m_oznacena = -1;
    endResetModel();
}

void SifrantModel::nastaviOznaceno(int vrstica)
{
    if (vrstica == m_oznacena)
        return;
    const int prej = m_oznacena;
    m_oznacena = vrstica;
    osveziVrstico(prej);
    osveziVrstico(vrstica);
}

void SifrantModel::osveziVrstico(int vrstica)
{
    if (vrstica >= 0 && vrstica < rowCount())
        emit dataChanged(index(vrstica, 0), index(vrstica, columnCount() - 1));
}

void SifrantModel::zacniNovo()
{
    Razsiritev *r = m_okno->razsiritev();
    if (!m_vnos || !m_nova.isEmpty() || !r)
        return;
    // The list's OnAddNew: its values stand in the line from the first key on.
    const auto beri = [this](int i) { return m_nova.value(i); };
    for (const auto &[polje, v] : r->obDodajanju(*m_okno)) {
        const int i = recordset()->fieldIndex(polje);
        if (i >= 0 && prazno(m_nova.value(i)) && sprejme(i, v, beri))
            m_nova.insert(i, v);
    }
    if (!m_nova.isEmpty()) {
        const int vrstica = steviloZapisov();
        emit dataChanged(index(vrstica, 0), index(vrstica, columnCount() - 1));
    }
}

void SifrantModel::opustiNovo()
{
    m_vneseno = false;
    if (m_nova.isEmpty())
        return;
    m_nova.clear();
    const int r = steviloZapisov();
    if (m_vnos)
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

int SifrantModel::steviloZapisov() const
{
    db::Recordset *rs = recordset();
    return rs && rs->isOpen() ? rs->recordCount() : 0;
}

int SifrantModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return steviloZapisov() + (m_vnos ? 1 : 0);
}

QVariant SifrantModel::vrednost(int vrstica, int stolpec) const
{
    db::Recordset *rs = recordset();
    if (!rs || !rs->isOpen())
        return {};
    if (vrstica >= steviloZapisov())
        return m_nova.value(stolpec);
    const auto &view = rs->viewRows();
    return rs->rowAt(view[size_t(vrstica)]).values.value(stolpec);
}

QVariant SifrantModel::data(const QModelIndex &index, int role) const
{
    db::Recordset *rs = recordset();
    if (!rs || !index.isValid() || index.row() >= rowCount())
        return {};
    const Stolpec *s = m_okno->opis(index.column());
    const QString oblika = s ? s->oblika : QString();
    const int tip = rs->field(index.column()).type;
    const QVariant v = vrednost(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return prikaz(v, oblika, tip);
    case Qt::EditRole:
        return zaUrejanje(v, oblika, tip);
    case Qt::TextAlignmentRole:
        if (s && s->poravnava)
            return int(s->poravnava | Qt::AlignVCenter);
        if (ado::isNumericType(tip))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (index.row() == m_oznacena)
            return QApplication::palette().brush(QPalette::Highlight);
        return {};
    case Qt::ForegroundRole:
        if (index.row() == m_oznacena)
            return QApplication::palette().brush(QPalette::HighlightedText);
        return {};
    default:
        return {};
    }
}

QVariant SifrantModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return jeNova(section) ? QStringLiteral("*") : QString();
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    const Stolpec *s = m_okno->opis(section);
    db::Recordset *rs = recordset();
    QString t = s ? s->naslov : (rs && section < rs->fieldCount() ? rs->field(section).name : QString());
    if (m_okno->nastavitve().vrsticGlave > 1)
        t.replace(QLatin1Char(' '), QLatin1Char('\n'));
    return t;
}

Qt::ItemFlags SifrantModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_vnos && index.isValid() && !(recordset() && jePoizvedeno(*recordset(), index.column())) &&
        (jeNova(index.row()) || !m_okno->razsiritev() ||
         m_okno->razsiritev()->urejljivo(*m_okno, index.row(), index.column())))
        f |= Qt::ItemIsEditable;
    return f;
}

bool SifrantModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_vnos)
        return false;
    // A value put from outside the cell's editor (a picker's pick) is a command of the list too.
    const Sifrant::Ukaz ukaz = m_okno->zacniUkaz();
    if (!ukaz)
        return false;
    return zapisi(index.row(), index.column(), value);
}

bool SifrantModel::vrsticaPreverjena(bool nova)
{
    const Nastavitve &n = m_okno->nastavitve();
    db::Recordset *rs = recordset();
    if (n.starejsa || !n.preveriVrstico)
        return true;
    if (!(rs->recordCount() > (nova ? 1 : 0) || n.vrsticaTudiPrazna))
        return true;
    if (prazno(rs->value(m_okno->kljucniStolpec()))) {
        m_okno->sporoci(n.prazenKljucVrstica, rv::sporocilo::OK | rv::sporocilo::Kriticno,
                        QStringLiteral("Napaka!"));
        return false;
    }
    return true;
}

QStringList SifrantModel::obvezna() const
{
    QStringList o = m_okno->nastavitve().obveznaPolja;
    if (o.isEmpty())
        o << recordset()->field(m_okno->kljucniStolpec()).name;
    return o;
}

int SifrantModel::manjkajoce() const
{
    for (const QString &p : obvezna()) {
        const int i = recordset()->fieldIndex(p);
        if (i >= 0 && prazno(m_nova.value(i)))
            return i;
    }
    return -1;
}

bool SifrantModel::imaNovo() const
{
    // What the list set itself when the line started is no value of the operator's.
    return m_vneseno &&
           std::any_of(m_nova.cbegin(), m_nova.cend(), [](const QVariant &v) { return !prazno(v); });
}

bool SifrantModel::zapustiNovo()
{
    if (!imaNovo() || !m_vnos || !m_okno->nastavitve().novaOstane) {
        opustiNovo();
        return true;
    }
    return shrani(steviloZapisov(), -1, true, QVariant());
}

void SifrantModel::privzete(int stolpec, const std::function<QVariant(int)> &beri,
                            const std::function<void(int, const QVariant &)> &nastavi) const
{
    if (stolpec != m_okno->kljucniStolpec())
        return;
    for (const auto &[polje, v] : m_okno->nastavitve().privzete) {
        const int i = recordset()->fieldIndex(polje);
        if (i >= 0 && (!beri(i).isValid() || beri(i).isNull()) && sprejme(i, v, beri))
            nastavi(i, v);
    }
}

bool SifrantModel::sprejme(int stolpec, const QVariant &v, const std::function<QVariant(int)> &beri) const
{
    // A default goes through its column's checks as the typed text would, without a word:
    // a group the lists do not hold yet stays empty instead of reaching the table.
    const Stolpec *s = m_okno->opis(stolpec);
    if (!s || s->pravila.isEmpty())
        return true;
    const QString besedilo = zaUrejanje(v, s->oblika, recordset()->field(stolpec).type);
    return preveriPravila(*s, m_okno->nastavitve(), besedilo, beri, m_okno->iskalnik()).sprejeto;
}

bool SifrantModel::zapisi(int vrstica, int stolpec, const QVariant &vrednost)
{
    const bool nova = jeNova(vrstica);
    if (nova) {
        zacniNovo();
        m_nova.insert(stolpec, vrednost);
        m_vneseno = true;
        privzete(
            stolpec, [this](int i) { return m_nova.value(i); },
            [this](int i, const QVariant &v) { m_nova.insert(i, v); });
        // The row waits in the new-row line until its key fields hold values.
        if (manjkajoce() >= 0) {
            emit dataChanged(index(vrstica, 0), index(vrstica, columnCount() - 1));
            return true;
        }
    }
    return shrani(vrstica, stolpec, nova, vrednost);
}

bool SifrantModel::shrani(int vrstica, int stolpec, bool nova, const QVariant &vrednost)
{
    db::Recordset *rs = recordset();
    const Nastavitve &n = m_okno->nastavitve();
    Razsiritev *r = m_okno->razsiritev();
    auto osveziNovo = [&] {
        if (nova)
            emit dataChanged(index(vrstica, 0), index(vrstica, columnCount() - 1));
    };
    m_pisem = true;
    bool uspeh = false;
    try {
        if (nova) {
            rs->addNew();
            for (auto it = m_nova.cbegin(); it != m_nova.cend(); ++it)
                rs->setValue(it.key(), it.value());
        } else {
            if (rs->absolutePosition() != vrstica + 1)
                rs->setAbsolutePosition(vrstica + 1);
            rs->setValue(stolpec, vrednost);
            privzete(
                stolpec, [rs](int i) { return rs->value(i); },
                [rs](int i, const QVariant &v) { rs->setValue(i, v); });
        }
        for (const auto &[polje, v] : n.polnitev) {
            const int i = rs->fieldIndex(polje);
            if (i >= 0 && prazno(rs->value(i)))
                rs->setValue(i, v);
        }
        if (r)
            r->predShranjevanjem(*m_okno, *rs, nova, stolpec);
        if (nova) {
            // What the row check filled in stays in the line, saved or not.
            for (int i = 0; i < rs->fieldCount(); ++i)
                if (prazno(m_nova.value(i)) && !prazno(rs->value(i)))
                    m_nova.insert(i, rs->value(i));
        }
        if (!vrsticaPreverjena(nova)) {
            rs->cancelUpdate();
            m_pisem = false;
            osveziNovo();
            return false;
        }
        rs->update();
        uspeh = true;
    } catch (const db::DbError &e) {
        try {
            rs->cancelUpdate();
        } catch (const db::DbError &) {
        }
        m_pisem = false;
        osveziNovo();
        m_okno->napakaTabele(e.number(), e.description());
        return false;
    }
    m_pisem = false;
    if (nova && uspeh) {
        m_nova.clear();
        m_vneseno = false;
        // The written row takes the new-row line's place and a fresh line follows.
        const int r2 = steviloZapisov();
        beginInsertRows({}, r2, r2);
        endInsertRows();
        emit vrsticaDodana(vrstica);
    }
    emit dataChanged(index(vrstica, 0), index(vrstica, columnCount() - 1));
    if (r)
        r->poShranjevanju(*m_okno, stolpec);
    return uspeh;
}

} // namespace codelists
