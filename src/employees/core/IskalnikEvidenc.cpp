#include "IskalnikEvidenc.h"

#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"

namespace employees
{

namespace
{
bool brezVrednosti(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}
// Only the empty text is an empty key: blanks are sought as typed, as no code is made of them.
bool prazno(const QVariant &v)
{
    return brezVrednosti(v) || v.toString().isEmpty();
}
} // namespace

bool IskalnikEvidenc::najdi(const QString &ime, const QVariant &kljuc, bool prazenPoIskanju)
{
    using Funkcija = bool (*)(db::Recordset &, const QVariant &);
    static const QHash<QString, Funkcija> funkcije = {
        {QStringLiteral("najdiZaposlenega"), zub::najdiZaposlenega},
        {QStringLiteral("najdiOdteg"), zub::najdiOdteg},
        {QStringLiteral("najdiPartnerja"), zubs::najdiPartnerja},
        {QStringLiteral("najdiEnakOdtegljaj"), zub::najdiEnakOdtegljaj},
        {QStringLiteral("najdiVP"), zub::najdiVP},
        {QStringLiteral("najdiDELPROC"), zub::najdiDELPROC},
        {QStringLiteral("najdiNalog"), zub::najdiNalog},
        {QStringLiteral("najdiRelacijo"), zub::najdiRelacijo},
        {QStringLiteral("najdiRazred"), zub::najdiRazred},
    };
    m_napaka.clear();
    QVariant k = kljuc;
    if (kljuc.typeId() == QMetaType::QVariantList) {
        // A composite key is always sought: an empty text part names the rows that hold it.
        for (const QVariant &del : kljuc.toList())
            if (brezVrednosti(del))
                return false;
    } else if (prazno(kljuc)) {
        if (!prazenPoIskanju)
            return false;
        k = QString(QLatin1String(""));
    }
    const auto f = funkcije.constFind(ime);
    const zub::Iskanje *def = zub::iskanje(ime);
    if (f == funkcije.constEnd() || !def) {
        m_napaka = QStringLiteral("Iskanje %1 ne obstaja.").arg(ime);
        return false;
    }
    try {
        // A fresh look-up each time: rows written meanwhile, here or elsewhere, count.
        auto rs = std::make_shared<db::Recordset>();
        zub::odpriIskalni(*rs, *def);
        m_rs.insert(ime, rs);
        return (*f)(*rs, k);
    } catch (const db::DbError &e) {
        m_napaka = e.description();
        return false;
    }
}

db::Recordset *IskalnikEvidenc::rs(const QString &ime) const
{
    const auto it = m_rs.constFind(ime);
    return it == m_rs.constEnd() ? nullptr : it->get();
}

QVariant IskalnikEvidenc::vrednost(const QString &ime, const QString &polje) const
{
    db::Recordset *r = rs(ime);
    if (!r || !r->isOpen() || r->eof() || r->bof())
        return {};
    try {
        return r->value(polje);
    } catch (const db::DbError &) {
        return {};
    }
}

} // namespace employees
