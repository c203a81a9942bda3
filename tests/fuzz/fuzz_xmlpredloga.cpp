// XML templates of the XML writer (files of the reports folder): control lines,
// conditions and placeholders over slots that share one recordset. A template
// may be refused, never loop for ever: its run ends by itself or at the cancel
// flag its progress window raises.
#include "FuzzSupport.h"
#include "Session.h"
#include "XmlPisec.h"
#include "db/AdoTypes.h"
#include "db/Recordset.h"

#include <QFile>

namespace
{
bool pisiDatoteko(const QString &pot, const QByteArray &bajti)
{
    QFile f(pot);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bajti) == bajti.size();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application();
    const QDir mapa(fuzz::scratch().path());
    const QString def = mapa.filePath(QStringLiteral("XML_F.INI"));
    const QString xdf = mapa.filePath(QStringLiteral("XML_F.XDF"));
    const QString xml = mapa.filePath(QStringLiteral("XML_F.XML"));
    static const bool definicija =
        pisiDatoteko(def, "[NASTAVITVE]\r\nNVAR=2\r\n[RS]\r\nRSNUM=3\r\nRS1=RS0\r\nRS2=RS0\r\n");
    if (!definicija || !pisiDatoteko(xdf, fuzz::bytes(data, size)))
        return 0;

    rv::Session seja;
    rv::Session::Scope obseg{seja};
    db::Recordset rs;
    rs.appendField(QStringLiteral("A"), ado::adCurrency);
    rs.appendField(QStringLiteral("X"), ado::adVarWChar, 20);
    rs.openFabricated();
    for (int i = 0; i < 3; ++i) {
        rs.addNew();
        rs.setValue(QStringLiteral("A"), i * 1.5);
        rs.setValue(QStringLiteral("X"), QStringLiteral("x&<%1>'").arg(i));
        rs.update();
    }
    rs.moveFirst();

    reporting::XmlPisec p(seja);
    p.nastaviDefinicijo(def);
    p.Rs0 = &rs;
    p.PAR = {QVariant(), QStringLiteral("O'Brien"), QVariant(QMetaType(QMetaType::QString))};
    int klicev = 0;
    p.dogodki = [&] {
        if (++klicev > 2000)
            p.preklic.zahtevaj();
    };
    try {
        if (p.pripravi())
            (void)p.XML_TELO(xdf, xml);
    } catch (const std::exception &) {
        // a refused template is a pass
    }
    return 0;
}
