// The group-selector lists: base groups for percentage pay and contribution
// groups. A combo above the grid limits the list to one group; new rows take
// that group ("00" when none is chosen).

#include "Razsiritve.h"
#include "Session.h"
#include "SifrantModel.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace codelists
{

namespace
{

class Skupine : public Razsiritev, public QObject
{
public:
    explicit Skupine(bool prispevki) : m_prispevki(prispevki) {}

    void namesti(Sifrant &s) override
    {
        m_okno = &s;
        auto *frame = new QGroupBox(m_prispevki ? QStringLiteral("Skupina") : QStringLiteral("Osnova"));
        frame->setObjectName(QStringLiteral("Frame1"));
        auto *lay = new QHBoxLayout(frame);
        lay->setContentsMargins(8, 4, 8, 4);
        Skp = new QComboBox(frame);
        Skp->setObjectName(QStringLiteral("Skp"));
        Skp->setEditable(true);
        Skp->setInsertPolicy(QComboBox::NoInsert);
        Skp->setMinimumWidth(80);
        lay->addWidget(Skp);
        lay->addStretch(1);
        s.okvir()->addWidget(frame);
        // The group list is read once, when the window opens.
        try {
            if (db::Connection *cn = rv::Session::current().cnRV.get()) {
                const auto r = cn->query(
                    m_prispevki ? QStringLiteral("Select distinct sifra FROM sk_prisp ORDER BY sifra")
                                : QStringLiteral("Select distinct sifra FROM sk_osnov ORDER BY sifra"));
                for (const auto &v : r.rows)
                    Skp->addItem(v.value(0).toString());
            }
        } catch (const db::DbError &) {
        }
        Skp->setCurrentIndex(-1);
        Skp->setEditText(QString());
        Skp->lineEdit()->installEventFilter(this);
        QObject::connect(Skp, &QComboBox::activated, &s, [this](int) { uporabi(); });
    }

    // The group restriction: the combo's text, quoted by the one quoting helper.
    void uporabi()
    {
        db::Recordset *rs = m_okno->rs();
        if (!rs || !rs->isOpen())
            return;
        const QString t = Skp->currentText();
        try {
            rs->setFilter(t.trimmed().isEmpty() ? QString()
                                                : QStringLiteral("sifra=") + zubs::sqlVrednost(t));
        } catch (const db::DbError &e) {
            m_okno->napakaTabele(e.number(), e.description());
        }
        m_okno->model()->osvezi();
        if (m_okno->model()->rowCount() > 0)
            m_okno->Tabela->setCurrentIndex(m_okno->model()->index(0, 0));
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut)
            uporabi();
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                uporabi();
                m_okno->Tabela->setFocus();
                return true;
            }
            if (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown) {
                // The list opens on the first group not below the typed text.
                const QString t = Skp->currentText().trimmed();
                int i = 0;
                while (i < Skp->count() && Skp->itemText(i) < t)
                    ++i;
                if (Skp->count() > 0) {
                    Skp->setCurrentIndex(std::min(i, Skp->count() - 1));
                    Skp->showPopup();
                }
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

    bool insert(Sifrant &s) override
    {
        const QModelIndex nova = s.model()->index(s.model()->steviloZapisov(), s.kljucniStolpec());
        s.Tabela->setCurrentIndex(nova);
        s.Tabela->edit(nova);
        return true;
    }

    void predShranjevanjem(Sifrant &, db::Recordset &rs, bool, int) override
    {
        auto prazno = [&rs](const char *p) {
            const QVariant v = rs.value(QString::fromLatin1(p));
            return v.isNull() || v.toString().isEmpty();
        };
        if (prazno("sifra")) {
            const QString t = Skp->currentText();
            rs.setValue(QStringLiteral("sifra"), t.trimmed().isEmpty() ? QStringLiteral("00") : t);
        }
        if (m_prispevki) {
            if (prazno("placan"))
                rs.setValue(QStringLiteral("placan"), QStringLiteral("D"));
        } else if (prazno("tip")) {
            rs.setValue(QStringLiteral("tip"), QStringLiteral("1"));
        }
    }

    QComboBox *Skp = nullptr;

private:
    bool m_prispevki;
    Sifrant *m_okno = nullptr;
};

} // namespace

std::unique_ptr<Razsiritev> razsiritevSkupin(bool prispevki)
{
    return std::make_unique<Skupine>(prispevki);
}

} // namespace codelists
