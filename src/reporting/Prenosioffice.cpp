#include "Prenosioffice.h"

#include "Session.h"
#include "db/AdoTypes.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "ui/Frmstatus.h"
#include "ui/PoselOkna.h"
#include "ui/Sporocilo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeDatabase>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QUrl>
#include <optional>
#include <xlsxwriter.h>
#include <zip.h>

namespace reporting
{

namespace
{
IzidPrenosa neuspelPrenos(const QString &razlog)
{
    IzidPrenosa izid;
    izid.stanje = rv::Izid::Stanje::Neuspelo;
    izid.dodaj(rv::Izid::Vrsta::Sistem, razlog);
    return izid;
}

// The operator's cancel: refused, with nothing to tell.
IzidPrenosa preklicanPrenos()
{
    IzidPrenosa izid;
    izid.stanje = rv::Izid::Stanje::Zavrnjeno;
    return izid;
}

bool prazna(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// A column is about as wide as its longest text, in the sheet's character units.
double sirinaZnakov(const QString &t)
{
    return qMin(255.0, t.size() * 1.1 + 2);
}

// The file name part of a title: letters that file systems refuse become "_".
QString imeIzNaslova(const QString &naslov)
{
    QString ime = naslov.trimmed().left(60);
    for (QChar &c : ime)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u'_';
    if (ime.isEmpty())
        ime = QStringLiteral("prenos");
    return ime;
}
} // namespace

IzidPrenosa pisiXlsx(const QString &pot, db::Recordset &rs, const QString &naslov, const Mreza &mreza,
                     const Prekinitev &prekini)
{
    const QString zacasna = pot + QStringLiteral(".tmp");
    QFile::remove(zacasna);
    lxw_workbook_options moznosti{};
    moznosti.constant_memory = LXW_TRUE;
    const QByteArray tmpdir = QDir::tempPath().toUtf8();
    moznosti.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *wb = workbook_new_opt(zacasna.toUtf8().constData(), &moznosti);
    if (!wb) {
        return neuspelPrenos(QStringLiteral("Datoteke %1 ni mogoče ustvariti.").arg(pot));
    }
    const QByteArray ime = naslov.left(31).toUtf8();
    lxw_worksheet *ws = workbook_validate_sheet_name(wb, ime.constData()) == LXW_NO_ERROR && !ime.isEmpty()
                            ? workbook_add_worksheet(wb, ime.constData())
                            : workbook_add_worksheet(wb, nullptr);
    lxw_format *datum = workbook_add_format(wb);
    format_set_num_format(datum, "dd.mm.yyyy");
    lxw_format *datumCas = workbook_add_format(wb);
    format_set_num_format(datumCas, "dd.mm.yyyy hh:mm:ss");

    QVector<double> sirine(mreza.size(), 0);
    const int stolpcev = int(qMin<qsizetype>(mreza.size(), LXW_COL_MAX));
    lxw_row_t r = 0;
    bool preklicano = false;
    if (rs.isOpen() && rs.recordCount() > 0) {
        rs.moveFirst();
        for (int c = 0; c < stolpcev; ++c) {
            worksheet_write_string(ws, r, lxw_col_t(c), mreza.at(c).naslov.toUtf8().constData(), nullptr);
            sirine[c] = sirinaZnakov(mreza.at(c).naslov);
        }
        ++r;
        for (; !rs.eof(); rs.moveNext(), ++r) {
            if (prekini && prekini()) {
                preklicano = true;
                break;
            }
            for (int c = 0; c < stolpcev; ++c) {
                const StolpecMreze &s = mreza.at(c);
                const QVariant v = vrednostCelice(s, rs);
                if (prazna(v))
                    continue;
                const lxw_col_t k = lxw_col_t(c);
                QString dolzina;
                switch (v.typeId()) {
                case QMetaType::Bool:
                    worksheet_write_boolean(ws, r, k, v.toBool(), nullptr);
                    dolzina = QStringLiteral("FALSE");
                    break;
                case QMetaType::QDate: {
                    const QDate d = v.toDate();
                    lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                    worksheet_write_datetime(ws, r, k, &dt, datum);
                    dolzina = QStringLiteral("00.00.0000");
                    break;
                }
                case QMetaType::QDateTime: {
                    const QDateTime t = v.toDateTime();
                    lxw_datetime dt{t.date().year(), t.date().month(),  t.date().day(),
                                    t.time().hour(), t.time().minute(), double(t.time().second())};
                    const bool cas = t.time() != QTime(0, 0);
                    worksheet_write_datetime(ws, r, k, &dt, cas ? datumCas : datum);
                    dolzina = cas ? QStringLiteral("00.00.0000 00:00:00") : QStringLiteral("00.00.0000");
                    break;
                }
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Double:
                case QMetaType::Float:
                    worksheet_write_number(ws, r, k, v.toDouble(), nullptr);
                    dolzina = QString::number(v.toDouble(), 'g', 15);
                    break;
                default:
                    if (v.typeId() == qMetaTypeId<Money>()) {
                        worksheet_write_number(ws, r, k, Money::fromVariant(v).toDouble(), nullptr);
                        dolzina = QString::number(Money::fromVariant(v).toDouble(), 'f', 4);
                    } else {
                        dolzina = v.toString();
                        worksheet_write_string(ws, r, k, dolzina.toUtf8().constData(), nullptr);
                    }
                }
                sirine[c] = qMax(sirine[c], sirinaZnakov(dolzina));
            }
        }
    }
    for (int c = 0; c < stolpcev; ++c)
        if (sirine[c] > 0)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), sirine[c], nullptr);
    const lxw_error napaka = workbook_close(wb);
    if (preklicano) {
        QFile::remove(zacasna);
        return preklicanPrenos();
    }
    if (napaka != LXW_NO_ERROR) {
        QFile::remove(zacasna);
        return neuspelPrenos(QString::fromUtf8(lxw_strerror(napaka)));
    }
    QFile::remove(pot);
    if (!QFile::rename(zacasna, pot)) {
        QFile::remove(zacasna);
        return neuspelPrenos(QStringLiteral("Datoteke %1 ni mogoče zapisati.").arg(pot));
    }
    return {};
}

QList<TabulatorPrenosa> tabulatorjiPrenosa(const Mreza &mreza)
{
    QList<TabulatorPrenosa> t;
    double p = 0;
    int a = 0;
    auto w = [&](int i) { return mreza.at(i).sirina / 15.0; };
    for (int i = 0; i + 1 < mreza.size(); ++i) {
        if (a == 0)
            p += w(i);
        else if (a == 1)
            p += w(i) / 2;
        else
            p += 10;
        switch (mreza.at(i + 1).poravnava) {
        case 1:
            a = 2;
            p += w(i + 1);
            break;
        case 2:
            a = 1;
            p += w(i + 1) / 2;
            break;
        default:
            a = 0;
        }
        t.append({p, a});
    }
    return t;
}

namespace
{
// The text writer keeps no page styles: the package gets a footer with the
// page number on every page but the first (a first page style that hands on
// to the numbered one, given to the document's first, empty paragraph).
const char *const SlogiOdt =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-styles xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\">"
    "<office:automatic-styles><style:page-layout style:name=\"pm1\"><style:page-layout-properties "
    "fo:page-width=\"21cm\" fo:page-height=\"29.7cm\" fo:margin-top=\"2cm\" fo:margin-bottom=\"1.5cm\" "
    "fo:margin-left=\"2cm\" fo:margin-right=\"2cm\"/><style:footer-style/></style:page-layout>"
    "</office:automatic-styles><office:master-styles>"
    "<style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\"><style:footer>"
    "<text:p><text:page-number text:select-page=\"current\"/></text:p></style:footer></style:master-page>"
    "<style:master-page style:name=\"Prva\" style:page-layout-name=\"pm1\" "
    "style:next-style-name=\"Standard\"/></office:master-styles></office:document-styles>\n";

QByteArray beriClan(zip_t *z, const char *ime)
{
    zip_stat_t st;
    if (zip_stat(z, ime, 0, &st) != 0)
        return {};
    zip_file_t *f = zip_fopen(z, ime, 0);
    if (!f)
        return {};
    QByteArray b(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t n = zip_fread(f, b.data(), st.size);
    zip_fclose(f);
    b.resize(n < 0 ? 0 : qsizetype(n));
    return b;
}

bool zamenjajClan(zip_t *z, const char *ime, const QByteArray &vsebina)
{
    // libzip keeps the buffer until the archive is closed.
    void *kopija = malloc(size_t(vsebina.size()));
    if (!kopija)
        return false;
    memcpy(kopija, vsebina.constData(), size_t(vsebina.size()));
    zip_source_t *s = zip_source_buffer(z, kopija, zip_uint64_t(vsebina.size()), 1);
    if (!s) {
        free(kopija);
        return false;
    }
    if (zip_file_add(z, ime, s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(s);
        return false;
    }
    return true;
}

bool dodajStevilkeStrani(const QString &pot)
{
    int napaka = 0;
    zip_t *z = zip_open(QFile::encodeName(pot).constData(), 0, &napaka);
    if (!z)
        return false;
    QByteArray vsebina = beriClan(z, "content.xml");
    QByteArray manifest = beriClan(z, "META-INF/manifest.xml");
    const qsizetype slogi = vsebina.indexOf("<office:automatic-styles>");
    const qsizetype telo = vsebina.indexOf("<office:text>");
    const qsizetype prvi = telo < 0 ? -1 : vsebina.indexOf("<text:p text:style-name=\"", telo);
    const qsizetype konecImena = prvi < 0 ? -1 : vsebina.indexOf('"', prvi + 25);
    const qsizetype konecManifesta = manifest.indexOf("</manifest:manifest>");
    if (slogi < 0 || konecImena < 0 || konecManifesta < 0) {
        zip_discard(z);
        return false;
    }
    vsebina.replace(prvi + 25, konecImena - prvi - 25, "Prva");
    vsebina.insert(slogi + 25, "<style:style style:name=\"Prva\" style:family=\"paragraph\" "
                               "style:master-page-name=\"Prva\"><style:paragraph-properties/></style:style>");
    manifest.insert(konecManifesta, " <manifest:file-entry manifest:media-type=\"text/xml\" "
                                    "manifest:full-path=\"styles.xml\"/>\n");
    const bool ok = zamenjajClan(z, "content.xml", vsebina) &&
                    zamenjajClan(z, "META-INF/manifest.xml", manifest) &&
                    zamenjajClan(z, "styles.xml", SlogiOdt);
    if (!ok) {
        zip_discard(z);
        return false;
    }
    return zip_close(z) == 0;
}
} // namespace

IzidPrenosa pisiOdt(const QString &pot, db::Recordset &rs, const QString &naslov, const Mreza &mreza,
                    const Prekinitev &prekini)
{
    QTextDocument dok;
    QTextCursor k(&dok);
    QTextCharFormat glava;
    glava.setFontFamilies({QStringLiteral("Arial")});
    glava.setFontPointSize(12);
    glava.setFontWeight(QFont::Bold);
    k.setCharFormat(glava);
    k.insertBlock();
    k.insertText(naslov);

    QTextBlockFormat vrstice;
    QList<QTextOption::Tab> tabi;
    for (const TabulatorPrenosa &t : tabulatorjiPrenosa(mreza)) {
        const auto vrsta = t.poravnava == 2   ? QTextOption::RightTab
                           : t.poravnava == 1 ? QTextOption::CenterTab
                                              : QTextOption::LeftTab;
        // Document units are pixels at 96 to the inch.
        tabi.append(QTextOption::Tab(t.polozaj * 96.0 / 72.0, vrsta));
    }
    vrstice.setTabPositions(tabi);
    QTextCharFormat napisi = glava;
    napisi.setFontPointSize(8);
    k.insertBlock(vrstice, napisi);
    QStringList deli;
    for (const StolpecMreze &s : mreza)
        deli.append(s.naslov);
    k.insertText(deli.join(u'\t'));

    QTextCharFormat navadno = napisi;
    navadno.setFontWeight(QFont::Normal);
    if (rs.isOpen() && rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (prekini && prekini()) {
                rs.moveFirst();
                return preklicanPrenos();
            }
            QString vrstica;
            for (const StolpecMreze &s : mreza)
                vrstica += besediloCelice(s, rs) + QStringLiteral(" \t");
            k.insertBlock(vrstice, navadno);
            k.insertText(vrstica);
        }
        rs.moveFirst();
    }
    const QString zacasna = pot + QStringLiteral(".tmp");
    QTextDocumentWriter pisec(zacasna, "odf");
    if (!pisec.write(&dok) || !dodajStevilkeStrani(zacasna)) {
        QFile::remove(zacasna);
        return neuspelPrenos(QStringLiteral("Datoteke %1 ni mogoče zapisati.").arg(pot));
    }
    QFile::remove(pot);
    if (!QFile::rename(zacasna, pot)) {
        QFile::remove(zacasna);
        return neuspelPrenos(QStringLiteral("Datoteke %1 ni mogoče zapisati.").arg(pot));
    }
    return {};
}

QString mapaPrenosov()
{
    const QString mapa =
        QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/rv-prenosi");
    QDir().mkpath(mapa);
    return mapa;
}

std::function<bool(const QString &)> &odpiralnikDokumentov()
{
    static std::function<bool(const QString &)> f = [](const QString &pot) {
        // The desktop's opener starts even when no program takes the file's type and
        // fails later unseen; so the desktop is asked first whether one is set.
        const QString vrsta = QMimeDatabase().mimeTypeForFile(pot).name();
        QProcess vprasaj;
        vprasaj.start(QStringLiteral("xdg-mime"),
                      {QStringLiteral("query"), QStringLiteral("default"), vrsta});
        if (!vprasaj.waitForFinished(5000) || vprasaj.exitStatus() != QProcess::NormalExit)
            return QDesktopServices::openUrl(QUrl::fromLocalFile(pot));
        if (vprasaj.readAllStandardOutput().trimmed().isEmpty())
            return false;
        return QProcess::startDetached(QStringLiteral("xdg-open"), {pot});
    };
    return f;
}

void povejKamJeSlo(const QString &pot, const QString &uvod, QWidget *okno)
{
    rv::sporocilo::pokazi((uvod.isEmpty() ? QString() : uvod + u'\r') +
                              QStringLiteral("Datoteka je shranjena v:\r") + QDir::toNativeSeparators(pot),
                          rv::sporocilo::OK | rv::sporocilo::Informacija, QStringLiteral("Prenos"), okno);
}

namespace
{
// The transfer's own progress window and cancel, whatever another window starts meanwhile; events go
// through it, so the list window is busy for the transfer's length: the program's end (or whatever
// closes every window) stops the transfer as "Prekini" does and lets the window go after it.
class PrenosVTeku
{
public:
    PrenosVTeku(QAbstractItemView *grid, QWidget *okno, const QString &opis, const QString &naslov)
        : m_posel(poselOd(grid ? static_cast<QWidget *>(grid) : okno)),
          m_delo(m_posel ? m_posel->zacni(opis + QStringLiteral(" (") + naslov + u')',
                                          m_st.preklic().prekinitev())
                         : std::optional<rv::ui::PoselOkna::Delo>())
    {
        // A second transfer from the same window would walk the records the first one walks: its
        // helper refuses it.
        if (m_posel && !m_delo)
            return;
        m_tece = true;
        m_st.setWindowTitle(naslov);
        m_st.Label1->setText(QStringLiteral("Prenos podatkov ..."));
        m_st.Label2->hide();
        m_st.Label3->hide();
    }
    bool tece() const { return m_tece; }

    // The records walked under the progress window; its cancel stops the walk.
    IzidPrenosa prehodi(db::Recordset &rs, const std::function<IzidPrenosa(const Prekinitev &)> &delo)
    {
        m_st.show();
        int n = 0;
        bool ustavljen = false;
        const int vseh = qMax(1, rs.isOpen() ? rs.recordCount() : 0);
        const IzidPrenosa izid = delo([&] {
            if (++n % 50 == 0) {
                m_st.ProgressBar1->setValue(qMin(100, n * 100 / vseh));
                QApplication::processEvents();
            }
            ustavljen = m_st.prekinjeno();
            return ustavljen;
        });
        // Told as cancelled only where the walk stopped on it; a cancel after the last record changes
        // nothing.
        if (ustavljen && m_delo)
            m_delo->prekinjeno();
        m_st.hide();
        return izid;
    }

private:
    static rv::ui::PoselOkna *poselOd(QWidget *w) { return w ? &rv::ui::PoselOkna::zaOkno(w) : nullptr; }

    Frmstatus m_st;
    rv::ui::PoselOkna *m_posel = nullptr;
    std::optional<rv::ui::PoselOkna::Delo> m_delo;
    bool m_tece = false;
};

bool odpriDokument(const QString &pot)
{
    const auto &odpri = odpiralnikDokumentov();
    return odpri && odpri(pot);
}

QString potPrenosa(const QString &naslov, const QString &koncnica)
{
    return mapaPrenosov() + u'/' + imeIzNaslova(naslov) +
           QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-hhmmss")) + koncnica;
}
} // namespace

void PrenosExcel(db::Recordset &rs, const QString &title, QAbstractItemView *grid, const QStringList &brez,
                 QWidget *okno, const PrikazPolja &prikaz)
{
    if (!rs.isOpen())
        return;
    PrenosVTeku tek(grid, okno, QStringLiteral("Prenos v excel"), title);
    if (!tek.tece())
        return;
    // A second cursor with the list's filter and not its sort: the list stays where it stands.
    std::unique_ptr<db::Recordset> klon = rs.clone();
    try {
        if (!rs.filter().isEmpty() && rs.filter() != QLatin1String("0"))
            klon->setFilter(rs.filter());
    } catch (const db::DbError &) {
    }
    const Mreza m = opisMreze(grid, &rs, brez, prikaz);
    const QString pot = potPrenosa(title, QStringLiteral(".xlsx"));
    const IzidPrenosa izid =
        tek.prehodi(*klon, [&](const Prekinitev &p) { return pisiXlsx(pot, *klon, title, m, p); });
    // Failures of the spreadsheet side pass silently, as they always have; a workbook
    // that no program opens is reported with its place.
    if (izid.opravljeno() && !odpriDokument(pot))
        povejKamJeSlo(pot, QStringLiteral("Na računalniku ni programa, ki bi odprl preglednico."), okno);
}

void PrenosWord(db::Recordset &rs, const QString &title, QAbstractItemView *grid, const QStringList &brez,
                QWidget *okno, const PrikazPolja &prikaz)
{
    if (!rs.isOpen())
        return;
    PrenosVTeku tek(grid, okno, QStringLiteral("Prenos v word"), title);
    if (!tek.tece())
        return;
    const Mreza m = opisMreze(grid, &rs, brez, prikaz);
    const QString pot = potPrenosa(title, QStringLiteral(".odt"));
    const IzidPrenosa izid =
        tek.prehodi(rs, [&](const Prekinitev &p) { return pisiOdt(pot, rs, title, m, p); });
    if (izid.odpovedano())
        return;
    if (!izid.opravljeno()) {
        rv::sporocilo::pokazi(QStringLiteral("Error - 75 - ") + izid.besedilo() +
                                  QStringLiteral(" in Word_format phase - 12"),
                              rv::sporocilo::OK, QString(), okno);
        return;
    }
    if (!odpriDokument(pot))
        povejKamJeSlo(pot, QStringLiteral("MS Word ni inštaliran !"), okno);
}

} // namespace reporting
