#include "ui/PloscaRtf.h"

#include "text/Rtf.h"
#include "text/codepages.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"

#include "CelaDatoteka.h"
#include "SistemskiRazlog.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

const QString PloscaRtf::Pisava = QStringLiteral("Arial CE");
const int PloscaRtf::Barvne[4] = {0, 16711680, 255, 65280};

namespace
{

const char *const imenaBarv[4] = {"Črno", "Modro", "Rdeče", "Zeleno"};
const QString filterRtf = QStringLiteral("Rich Text Format|*.rtf");

int izBarve(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QColor vBarvo(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// "Opis|*.rtf|..." as the dialog's "Opis (*.rtf);;...".
QString filterDialoga(const QString &filter)
{
    const QStringList d = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < d.size(); i += 2)
        out << d[i] + QStringLiteral(" (") + d[i + 1] + QLatin1Char(')');
    return out.join(QStringLiteral(";;"));
}

// The format of the character at a position of the document (an image for a picture or object).
QTextCharFormat oblikaZnaka(const QTextDocument *doc, int polozaj)
{
    if (polozaj < 0 || polozaj + 1 >= doc->characterCount())
        return {};
    QTextCursor c(const_cast<QTextDocument *>(doc));
    c.setPosition(polozaj + 1);
    return c.charFormat();
}

// The file an object of the text carries, when it is an embedded file.
std::optional<rtf::EmbeddedFile> vdelanaDatoteka(const QTextDocument *doc, int polozaj)
{
    const QTextCharFormat f = oblikaZnaka(doc, polozaj);
    return f.isImageFormat() ? rtf::embeddedFile(rtf::keptBytes(f)) : std::nullopt;
}

// A playlist names addresses for the player to fetch: no sound clip, whatever its type says.
bool jeSeznamPredvajanja(const QMimeType &t)
{
    static const QStringList seznami = {
        "audio/x-scpls",  "audio/x-mpegurl", "audio/mpegurl",  "application/vnd.apple.mpegurl",
        "audio/x-ms-asx", "video/x-ms-asf",  "audio/x-ms-wax", "application/xspf+xml",
        "audio/x-ms-asf"};
    for (const QString &s : seznami)
        if (t.inherits(s))
            return true;
    return false;
}

// A sound clip by its name and by its content: both must say audio (a script named a.wav is
// none), and a playlist is none.
bool jeZvok(const QString &ime, const QByteArray &vsebina)
{
    static const QStringList koncnice = {"wav", "mp3", "ogg",  "oga", "opus", "flac", "m4a", "aac",
                                         "wma", "mid", "midi", "aif", "aiff", "au",   "snd", "amr"};
    const QMimeDatabase baza;
    const QMimeType poImenu = baza.mimeTypeForFile(ime, QMimeDatabase::MatchExtension);
    const QMimeType poVsebini = baza.mimeTypeForData(vsebina);
    if (jeSeznamPredvajanja(poImenu) || jeSeznamPredvajanja(poVsebini))
        return false;
    const bool imeZvok =
        koncnice.contains(QFileInfo(ime).suffix().toLower()) || poImenu.name().startsWith(u"audio/");
    return imeZvok && (poVsebini.name().startsWith(u"audio/") || poVsebini.name() == u"video/ogg" ||
                       poVsebini.name() == u"application/ogg");
}

// What stands in the text for a sound clip: its picture with the file's name below.
QImage ikonaPredmeta(const QString &ime)
{
    const QImage znak(QStringLiteral(":/ikone/audio-x-generic.png"));
    const QFont pisava(PloscaRtf::Pisava, 8);
    const QFontMetrics fm(pisava);
    const QString napis = fm.elidedText(ime, Qt::ElideMiddle, 180);
    const int w = std::max(znak.width(), fm.horizontalAdvance(napis)) + 8;
    const int h = znak.height() + fm.height() + 6;
    QImage slika(w, h, QImage::Format_RGB32);
    slika.fill(Qt::white);
    QPainter p(&slika);
    p.drawImage((w - znak.width()) / 2, 2, znak);
    p.setFont(pisava);
    p.setPen(Qt::black);
    p.drawText(QRect(0, znak.height() + 4, w, fm.height()), Qt::AlignHCenter, napis);
    return slika;
}

// The rich-text box; with dropped files taken in where the host wants them.
class PoljeRtf : public QTextEdit
{
public:
    using QTextEdit::QTextEdit;
    std::function<void(const QList<QUrl> &)> datoteke;
    // A double-click on an embedded file, with its position in the text.
    std::function<void(int)> predmet;

    // The position of the embedded file under a point of the box, -1 when none stands there.
    int predmetNa(const QPoint &tocka) const
    {
        const int blizu = cursorForPosition(tocka).position();
        for (int polozaj : {blizu, blizu - 1}) {
            const QTextCharFormat f = oblikaZnaka(document(), polozaj);
            if (!f.isImageFormat() || !vdelanaDatoteka(document(), polozaj))
                continue;
            QTextCursor c(document());
            c.setPosition(polozaj);
            const QRect r = cursorRect(c);
            if (tocka.x() >= r.left() - 1 && tocka.x() <= r.left() + f.toImageFormat().width() + 1)
                return polozaj;
        }
        return -1;
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        if (predmet && e->button() == Qt::LeftButton) {
            const int polozaj = predmetNa(e->position().toPoint());
            if (polozaj >= 0) {
                e->accept();
                predmet(polozaj);
                return;
            }
        }
        QTextEdit::mouseDoubleClickEvent(e);
    }
    bool canInsertFromMimeData(const QMimeData *m) const override
    {
        return (datoteke && m->hasUrls()) || QTextEdit::canInsertFromMimeData(m);
    }
    void insertFromMimeData(const QMimeData *m) override
    {
        if (datoteke && m->hasUrls()) {
            datoteke(m->urls());
            return;
        }
        QTextEdit::insertFromMimeData(m);
    }
};

} // namespace

std::function<int()> &PloscaRtf::pisavTiskalnika()
{
    // Printers report no fonts of their own here; the display's stand in.
    static std::function<int()> f = [] { return 0; };
    return f;
}

std::function<QStringList()> &PloscaRtf::pisaveZaslona()
{
    static std::function<QStringList()> f = [] { return QFontDatabase::families(); };
    return f;
}

PloscaRtf::IzbiraDatoteke &PloscaRtf::izbiraDatoteke()
{
    static IzbiraDatoteke f = [](QWidget *parent, bool shrani, const QString &filter, const QString &ime) {
        return shrani ? QFileDialog::getSaveFileName(parent, QStringLiteral("Shrani"), ime,
                                                     filterDialoga(filter))
                      : QFileDialog::getOpenFileName(parent, QStringLiteral("Odpri"), ime,
                                                     filterDialoga(filter));
    };
    return f;
}

PloscaRtf::PloscaRtf(const Moznosti &m, QWidget *parent) : QWidget(parent), m_moznosti(m)
{
    KLavtlb = new QToolBar(this);
    KLavtlb->setObjectName(QStringLiteral("KLavtlb"));
    // Pictures with the description as tooltip: words would push the hosts past a 1024-pixel screen.
    KLavtlb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    KLavtlb->setIconSize(QSize(20, 20));
    // The place holder of 4000 twips that carries the three lists.
    auto *prostor = new QWidget(KLavtlb);
    prostor->setFixedWidth(GridPicker::toPixels(4000));
    auto seznam = [prostor](const char *ime, int znakov) {
        auto *c = new QComboBox(prostor);
        c->setObjectName(QString::fromLatin1(ime));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumContentsLength(znakov);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return c;
    };
    Barve = new QComboBox(prostor);
    Barve->setObjectName(QStringLiteral("Barve"));
    cmbFontName = seznam("cmbFontName", 8);
    CmbFontsize = seznam("CmbFontsize", 2);
    auto *pl = new QHBoxLayout(prostor);
    pl->setContentsMargins(0, 0, 4, 0);
    pl->setSpacing(2);
    if (m_moznosti.barvePrve)
        pl->addWidget(Barve);
    pl->addWidget(cmbFontName, 1);
    pl->addWidget(CmbFontsize);
    if (!m_moznosti.barvePrve)
        pl->addWidget(Barve);
    KLavtlb->addWidget(prostor);
    auto dodaj = [this](const QString &opis, bool preklop, const char *slika) {
        QAction *a = KLavtlb->addAction(QIcon(QStringLiteral(":/ikone/") + QLatin1String(slika)), opis);
        a->setObjectName(opis);
        a->setToolTip(opis);
        a->setCheckable(preklop);
        if (QWidget *b = KLavtlb->widgetForAction(a))
            b->setObjectName(opis);
        return a;
    };
    dodaj(QStringLiteral("Krepko"), true, "format-text-bold.png");
    dodaj(QStringLiteral("Podčrtano"), true, "format-text-underline.png");
    KLavtlb->addSeparator();
    dodaj(QStringLiteral("Copy"), false, "edit-copy.png");
    dodaj(QStringLiteral("Paste"), false, "edit-paste.png");
    KLavtlb->addSeparator();
    dodaj(QStringLiteral("Čitaj"), false, "document-open.png");
    dodaj(QStringLiteral("Shrani"), false, "document-save.png");
    connect(KLavtlb, &QToolBar::actionTriggered, this, &PloscaRtf::KLavtlb_ButtonClick);
    // Every button stays in sight, none folds into the overflow menu.
    KLavtlb->setMinimumWidth(KLavtlb->sizeHint().width());

    auto *polje = new PoljeRtf(this);
    if (m_moznosti.spusceneDatoteke)
        polje->datoteke = [this](const QList<QUrl> &urls) {
            for (const QUrl &u : urls)
                if (u.isLocalFile())
                    vstaviDatoteko(u.toLocalFile());
        };
    polje->predmet = [this](int polozaj) { odpriPredmet(polozaj); };
    RACTXT = polje;
    RACTXT->setObjectName(QStringLiteral("RACTXT"));
    RACTXT->document()->setDefaultFont(QFont(Pisava, 10));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    lay->addWidget(KLavtlb);
    lay->addWidget(RACTXT, 1);

    // Only a choice of the operator formats the text, never the lists following the selection.
    connect(Barve, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < int(std::size(Barvne))) {
            QTextCharFormat f;
            f.setForeground(vBarvo(Barvne[i]));
            RACTXT->mergeCurrentCharFormat(f);
        }
        RACTXT->setFocus(Qt::OtherFocusReason);
    });
    connect(cmbFontName, &QComboBox::activated, this, [this](int i) {
        QTextCharFormat f;
        f.setFontFamilies({cmbFontName->itemText(i)});
        uporabiObliko(f);
    });
    connect(CmbFontsize, &QComboBox::activated, this, [this](int i) {
        bool ok = false;
        const double pt = CmbFontsize->itemText(i).toDouble(&ok);
        if (!ok || pt <= 0)
            return;
        QTextCharFormat f;
        f.setFontPointSize(pt);
        uporabiObliko(f);
    });
    connect(RACTXT, &QTextEdit::cursorPositionChanged, this, &PloscaRtf::RACTXT_SelChange);
    connect(RACTXT, &QTextEdit::selectionChanged, this, &PloscaRtf::RACTXT_SelChange);
}

QAction *PloscaRtf::gumb(const QString &opis) const
{
    return KLavtlb->findChild<QAction *>(opis);
}

QStringList PloscaRtf::fontListEntries(const QStringList &displayFonts, int printerFontCount)
{
    int n = printerFontCount > 0 ? printerFontCount : int(displayFonts.size());
    n = std::min(n, 60);
    QStringList out;
    for (int i = 0; i <= n; ++i)
        if (i < displayFonts.size())
            out << displayFonts.at(i);
    return out;
}

void PloscaRtf::Polnifonte()
{
    Barve->clear();
    for (int i = 0; i < int(std::size(Barvne)); ++i)
        Barve->addItem(QString::fromUtf8(imenaBarv[i]), Barvne[i]);
    Barve->setCurrentIndex(0);
    cmbFontName->clear();
    cmbFontName->addItems(fontListEntries(pisaveZaslona()(), pisavTiskalnika()()));
    cmbFontName->setCurrentIndex(0);
    CmbFontsize->clear();
    for (int v = 8; v <= 72; v += 2)
        CmbFontsize->addItem(QString::number(v));
    CmbFontsize->setCurrentIndex(1);
}

bool PloscaRtf::vstaviDatoteko(const QString &pot)
{
    static const QStringList slike = {"png", "jpg", "jpeg", "bmp", "gif"};
    static const QStringList besedila = {"txt", "text", "asc", "csv", "ini", "log"};
    const QString vrsta = QFileInfo(pot).suffix().toLower();
    QFile f(pot);
    QByteArray vsebina;
    const bool odprto = f.open(QIODevice::ReadOnly);
    // The object travels inside the text (the database, the letters): its size is bounded.
    if (odprto && f.size() > NajvecPredmeta) {
        rv::sporocilo::pokazi(
            QStringLiteral("Datoteka je prevelika za vstavljanje (%1 MB; največ %2 MB):\r")
                    .arg(QLocale(QLocale::Slovenian).toString(double(f.size()) / (1 << 20), 'f', 1))
                    .arg(NajvecPredmeta >> 20) +
                pot,
            rv::sporocilo::OK | rv::sporocilo::Opozorilo, QStringLiteral("Napaka"), window());
        return false;
    }
    const bool prebrano =
        odprto && !(vsebina = f.read(NajvecPredmeta + 1)).isNull() && vsebina.size() <= NajvecPredmeta;
    QTextCursor c = RACTXT->textCursor();
    if (prebrano && slike.contains(vrsta)) {
        QImage slika;
        if (slika.loadFromData(vsebina)) {
            const QUrl ime(QStringLiteral("spusceno:%1").arg(++m_slike));
            RACTXT->document()->addResource(QTextDocument::ImageResource, ime, slika);
            QTextImageFormat oblika;
            oblika.setName(ime.toString());
            oblika.setWidth(slika.width());
            oblika.setHeight(slika.height());
            c.insertImage(oblika);
            return true;
        }
    } else if (prebrano && jeZvok(pot, vsebina)) {
        const QString ime = QFileInfo(pot).fileName();
        rtf::insertKept(c, rtf::packageObject({ime, vsebina}, ikonaPredmeta(ime)));
        RACTXT->setTextCursor(c);
        return true;
    } else if (prebrano && besedila.contains(vrsta)) {
        // Texts of the users' machines are Windows-1250 unless they are valid UTF-8.
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString t = utf8.decode(vsebina);
        if (utf8.hasError())
            t = zubs::decodeWindows1250(vsebina);
        c.insertText(t.remove(QLatin1Char('\r')));
        return true;
    }
    rv::sporocilo::pokazi(
        prebrano ? QStringLiteral("Vstaviti je mogoče le slike, zvočne izseke in besedila:\r") + pot
                 : QStringLiteral("Datoteke ni mogoče prebrati:\r") + pot + QLatin1Char('\r') +
                       paths::razlogNaprave(f),
        rv::sporocilo::OK | rv::sporocilo::Opozorilo, QStringLiteral("Napaka"), window());
    return false;
}

QString PloscaRtf::mapaKopij()
{
    // Made only for this user and gone when the program ends.
    static QTemporaryDir mapa(QDir::tempPath() + QStringLiteral("/rv-predmeti-XXXXXX"));
    return mapa.isValid() ? mapa.path() : QString();
}

bool PloscaRtf::odpriPredmet(int polozaj)
{
    const std::optional<rtf::EmbeddedFile> datoteka = vdelanaDatoteka(RACTXT->document(), polozaj);
    if (!datoteka)
        return false;
    if (datoteka->tooLarge) {
        rv::sporocilo::pokazi(QStringLiteral("Vdelani predmet je prevelik za odpiranje (največ %1 MB):\r")
                                      .arg(NajvecPredmeta >> 20) +
                                  datoteka->name,
                              rv::sporocilo::OK | rv::sporocilo::Opozorilo, QStringLiteral("Napaka"),
                              window());
        return false;
    }
    // Only a sound clip goes to a player: a program or a document of unknown origin stored with
    // the text could be run by what the desktop opens it with.
    if (!jeZvok(datoteka->name, datoteka->data)) {
        rv::sporocilo::pokazi(
            QStringLiteral("Odpreti je mogoče le vdelane zvočne izseke:\r") + datoteka->name,
            rv::sporocilo::OK | rv::sporocilo::Opozorilo, QStringLiteral("Napaka"), window());
        return false;
    }
    // Each opening writes a copy of its own, so that a player still reading an earlier one keeps it.
    static int kopij = 0;
    const QString mapa = mapaKopij();
    const QString podmapa = mapa + QLatin1Char('/') + QString::number(++kopij);
    // The stored name is outside input: only its last part names the copy, inside its folder.
    QString ime = datoteka->name.mid(std::max(datoteka->name.lastIndexOf(QLatin1Char('/')),
                                              datoteka->name.lastIndexOf(QLatin1Char('\\'))) +
                                     1);
    if (ime.isEmpty() || ime == QLatin1String(".") || ime == QLatin1String(".."))
        ime = QStringLiteral("predmet");
    const QString pot = podmapa + QLatin1Char('/') + ime;
    QFile f(pot);
    const QFile::Permissions zasebno = QFile::ReadOwner | QFile::WriteOwner;
    const bool zapisano = !mapa.isEmpty() && QDir().mkdir(podmapa, zasebno | QFile::ExeOwner) &&
                          f.open(QIODevice::WriteOnly | QIODevice::NewOnly, zasebno) &&
                          f.write(datoteka->data) == datoteka->data.size() && f.flush();
    const QString razlog = paths::razlogNaprave(f);
    f.close();
    if (!zapisano) {
        QFile::remove(pot);
        rv::sporocilo::pokazi(
            QStringLiteral("Predmeta ni mogoče shraniti v začasno mapo: ") + pot + QLatin1Char('\r') + razlog,
            rv::sporocilo::OK | rv::sporocilo::Opozorilo, QStringLiteral("Napaka"), window());
        return false;
    }
    const bool odprto = m_moznosti.odpriDatoteko ? m_moznosti.odpriDatoteko(pot)
                                                 : QDesktopServices::openUrl(QUrl::fromLocalFile(pot));
    if (!odprto) {
        rv::sporocilo::pokazi(QStringLiteral("Za to vrsto datoteke ni nastavljenega programa:\r") + ime,
                              rv::sporocilo::OK | rv::sporocilo::Opozorilo, QStringLiteral("Napaka"),
                              window());
        return false;
    }
    return true;
}

void PloscaRtf::privzetaOblika()
{
    QTextCharFormat f;
    f.setFontFamilies({Pisava});
    f.setFontPointSize(10);
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(false);
    f.setFontUnderline(false);
    RACTXT->setCurrentCharFormat(f);
}

void PloscaRtf::zacetnaNastavitev()
{
    privzetaOblika();
    CmbFontsize->setEditText(QStringLiteral("10"));
    cmbFontName->setEditText(Pisava);
    gumb(QStringLiteral("Krepko"))->setChecked(false);
}

void PloscaRtf::uporabiObliko(const QTextCharFormat &f)
{
    RACTXT->mergeCurrentCharFormat(f);
    RACTXT->setFocus(Qt::OtherFocusReason);
}

void PloscaRtf::KLavtlb_ButtonClick(QAction *a)
{
    const QString opis = a->text();
    if (opis == QLatin1String("Krepko")) {
        QTextCharFormat f;
        f.setFontWeight(a->isChecked() ? QFont::Bold : QFont::Normal);
        RACTXT->mergeCurrentCharFormat(f);
    }
    if (opis.startsWith(QLatin1String("Pod"))) {
        QTextCharFormat f;
        f.setFontUnderline(a->isChecked());
        RACTXT->mergeCurrentCharFormat(f);
    }
    if (opis == QLatin1String("Copy"))
        EditCopy();
    if (opis == QLatin1String("Paste"))
        EditPaste();
    if (opis == QStringLiteral("Čitaj"))
        Gumb_RTFcitaj();
    if (opis == QLatin1String("Shrani"))
        Gumb_RTFshrani();
}

void PloscaRtf::EditCopy()
{
    QWidget *w = window()->focusWidget();
    if (auto *c = qobject_cast<QComboBox *>(w))
        w = c->lineEdit();
    QString t;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        t = e->selectedText();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        t = p->textCursor().selectedText();
    else if (auto *r = qobject_cast<QTextEdit *>(w))
        t = r->textCursor().selectedText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    // Nothing selected leaves the clipboard empty, as it was cleared first.
    QClipboard *cb = QApplication::clipboard();
    cb->clear();
    if (!t.isEmpty())
        cb->setText(t);
}

void PloscaRtf::EditPaste()
{
    QWidget *w = window()->focusWidget();
    if (auto *c = qobject_cast<QComboBox *>(w))
        w = c->lineEdit();
    const QString t = QApplication::clipboard()->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->insert(t);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->insertPlainText(t);
    else if (auto *r = qobject_cast<QTextEdit *>(w))
        r->textCursor().insertText(t);
}

bool PloscaRtf::beri(const QString &pot)
{
    QFile f(pot);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray vsebina = f.readAll();
    if (f.error() != QFileDevice::NoError || !rtf::fromRtf(vsebina, RACTXT->document()))
        return false;
    RACTXT->document()->setModified(false);
    RACTXT_SelChange();
    return true;
}

bool PloscaRtf::pisi(const QString &pot, QString *napaka)
{
    const QString razlog = paths::zapisiCelo(pot, rtf::toRtf(*RACTXT->document()));
    if (razlog.isEmpty()) {
        RACTXT->document()->setModified(false);
        return true;
    }
    if (napaka)
        *napaka = razlog;
    return false;
}

void PloscaRtf::Gumb_RTFcitaj()
{
    if (m_moznosti.citaj) {
        m_moznosti.citaj();
        return;
    }
    const QString ime = izbiraDatoteke()(window(), false, filterRtf, m_datoteka);
    if (ime.isEmpty())
        return;
    m_datoteka = ime;
    if (!beri(ime)) {
        rv::sporocilo::pokazi(QStringLiteral("Datoteke ni mogoče prebrati kot RTF:\r") + ime,
                              rv::sporocilo::OK | rv::sporocilo::Opozorilo, QStringLiteral("Napaka"),
                              window());
        return;
    }
    if (m_moznosti.poDatoteki)
        m_moznosti.poDatoteki(ime);
}

void PloscaRtf::Gumb_RTFshrani()
{
    if (m_moznosti.shrani) {
        m_moznosti.shrani();
        return;
    }
    if (m_moznosti.predShranjevanjem)
        m_moznosti.predShranjevanjem();
    const QString ime = izbiraDatoteke()(window(), true, filterRtf, m_moznosti.predlogShrani);
    if (ime.isEmpty())
        return;
    m_datoteka = ime;
    QString razlog;
    if (!pisi(ime, &razlog)) {
        rv::sporocilo::pokazi(
            QStringLiteral("Datoteke ni mogoče zapisati: ") + ime + QLatin1Char('\r') + razlog,
            rv::sporocilo::OK | rv::sporocilo::Opozorilo, QStringLiteral("Napaka"), window());
        return;
    }
    if (m_moznosti.poDatoteki)
        m_moznosti.poDatoteki(ime);
}

void PloscaRtf::RACTXT_SelChange()
{
    // The formats over the selection, or the typing format at the caret.
    QList<QTextCharFormat> oblike;
    const QTextCursor c = RACTXT->textCursor();
    if (!c.hasSelection()) {
        oblike << RACTXT->currentCharFormat();
    } else {
        const int od = c.selectionStart(), doo = c.selectionEnd();
        const QTextDocument *doc = RACTXT->document();
        for (QTextBlock b = doc->findBlock(od); b.isValid() && b.position() < doo; b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fr = it.fragment();
                if (fr.position() < doo && fr.position() + fr.length() > od)
                    oblike << fr.charFormat();
            }
        if (oblike.isEmpty())
            oblike << RACTXT->currentCharFormat();
    }
    const QFont privzeta = RACTXT->document()->defaultFont();
    // A value mixed over the selection is Empty, as the platform reports it.
    auto enotno = [&](auto vrednost) {
        const QVariant prva = vrednost(oblike.first());
        for (const QTextCharFormat &f : oblike)
            if (vrednost(f) != prva)
                return QVariant();
        return prva;
    };
    const QVariant velikost = enotno([&](const QTextCharFormat &f) {
        return QVariant(f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                                  : privzeta.pointSizeF());
    });
    const QVariant pisava = enotno([&](const QTextCharFormat &f) {
        const QStringList fam = f.fontFamilies().toStringList();
        return QVariant(fam.isEmpty() ? privzeta.family() : fam.first());
    });
    const QVariant barva = enotno([](const QTextCharFormat &f) {
        return QVariant(f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush
                            ? izBarve(f.foreground().color())
                            : 0);
    });
    const QVariant krepko =
        enotno([](const QTextCharFormat &f) { return QVariant(f.fontWeight() >= QFont::DemiBold); });
    const QVariant podcrtano = enotno([](const QTextCharFormat &f) { return QVariant(f.fontUnderline()); });

    if (!zubs::jePrazno(velikost))
        CmbFontsize->setEditText(QString::number(velikost.toDouble()));
    if (!zubs::jePrazno(pisava))
        cmbFontName->setEditText(pisava.toString());
    if (!zubs::jePrazno(barva)) {
        const int i = Barve->findData(barva.toInt());
        if (i >= 0)
            Barve->setCurrentIndex(i);
    }
    if (!zubs::jePrazno(krepko))
        gumb(QStringLiteral("Krepko"))->setChecked(krepko.toBool());
    if (!zubs::jePrazno(podcrtano))
        gumb(QStringLiteral("Podčrtano"))->setChecked(podcrtano.toBool());
}
