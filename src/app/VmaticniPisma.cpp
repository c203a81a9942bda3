#include "Vmaticni.h"
#include "VmaticniSkupno.h"

#include "Paths.h"
#include "Session.h"
#include "text/Rtf.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"

#include "CelaDatoteka.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QToolBar>

// The letterhead editor of the company window: its toolbar, fonts and colours,
// and the RTF files it reads and writes.

using namespace vmaticni;

namespace
{

int izBarve(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

// ---- Letterheads --------------------------------------------------------------------

QString Vmaticni::vDelovnem(const QString &ime) const
{
    return paths::host(rv::Session::current().delovniImenik + ime);
}

QString Vmaticni::datotekaRtf() const
{
    return vDelovnem(glava->isChecked() ? QStringLiteral("firmac.rtf") : QStringLiteral("reg.rtf"));
}

void Vmaticni::privzetaOblika()
{
    QTextCharFormat f;
    f.setFontFamilies({kPisava});
    f.setFontPointSize(kVelikost);
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(false);
    f.setFontUnderline(false);
    RACTXT->setCurrentCharFormat(f);
}

void Vmaticni::izbranaMoznost()
{
    Gumb_RTFcitaj();
}

void Vmaticni::Gumb_RTFcitaj()
{
    QFile f(datotekaRtf());
    QByteArray vsebina;
    bool prebrano = f.open(QIODevice::ReadOnly);
    if (prebrano)
        vsebina = f.readAll();
    // The editor shows what the selected file holds: without a readable file
    // nothing, so that "Shrani" never writes one letterhead under the other's name.
    if (!prebrano || !rtf::fromRtf(vsebina, RACTXT->document())) {
        RACTXT->clear();
        privzetaOblika();
    }
    RACTXT->document()->setModified(false);
    RACTXT_SelChange();
}

void Vmaticni::Gumb_RTFshrani()
{
    const QString pot = datotekaRtf();
    paths::CelaDatoteka f(pot);
    if (f.open(QIODevice::WriteOnly) && f.write(rtf::toRtf(*RACTXT->document())) >= 0 && f.commit()) {
        RACTXT->document()->setModified(false);
        return;
    }
    rv::sporocilo::pokazi(QStringLiteral("%1: %2").arg(pot, f.errorString()), rv::sporocilo::OK, kNapaka,
                          this);
}

QStringList Vmaticni::fontListEntries(const QStringList &displayFonts, int printerFontCount)
{
    int n = printerFontCount > 0 ? printerFontCount : int(displayFonts.size());
    n = std::min(n, 60);
    QStringList out;
    for (int i = 0; i <= n; ++i)
        if (i < displayFonts.size())
            out << displayFonts.at(i);
    return out;
}

void Vmaticni::Polnifonte()
{
    Barve->clear();
    for (const Barva &b : kBarve)
        Barve->addItem(QString::fromUtf8(b.ime), b.vrednost);
    Barve->setCurrentIndex(0);
    // Printers report no fonts of their own here; the display's stand in.
    cmbFontName->clear();
    cmbFontName->addItems(fontListEntries(QFontDatabase::families(), 0));
    cmbFontName->setCurrentIndex(0);
    CmbFontsize->clear();
    for (int v = 8; v <= 72; v += 2)
        CmbFontsize->addItem(QString::number(v));
    CmbFontsize->setCurrentIndex(1);
}

void Vmaticni::uporabiObliko(const QTextCharFormat &f)
{
    RACTXT->mergeCurrentCharFormat(f);
    RACTXT->setFocus(Qt::OtherFocusReason);
}

void Vmaticni::KLavtlb_ButtonClick(QAction *gumb)
{
    const QString opis = gumb->text();
    if (opis == QLatin1String("Krepko")) {
        QTextCharFormat f;
        f.setFontWeight(gumb->isChecked() ? QFont::Bold : QFont::Normal);
        RACTXT->mergeCurrentCharFormat(f);
    } else if (opis.startsWith(QLatin1String("Pod"))) {
        QTextCharFormat f;
        f.setFontUnderline(gumb->isChecked());
        RACTXT->mergeCurrentCharFormat(f);
    } else if (opis == QLatin1String("Copy")) {
        EditCopy();
    } else if (opis == QLatin1String("Paste")) {
        EditPaste();
    } else if (opis == QString::fromUtf8("Čitaj")) {
        Gumb_RTFcitaj();
    } else if (opis == QLatin1String("Shrani")) {
        Gumb_RTFshrani();
    }
}

void Vmaticni::EditCopy()
{
    QWidget *w = focusWidget();
    if (auto *c = qobject_cast<QComboBox *>(w))
        w = c->lineEdit();
    QString t;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        t = e->selectedText();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        t = p->textCursor().selectedText();
    else if (auto *r = qobject_cast<QTextEdit *>(w))
        t = r->textCursor().selectedText();
    else
        return;
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    QClipboard *cb = QApplication::clipboard();
    cb->clear();
    cb->setText(t);
}

void Vmaticni::EditPaste()
{
    QWidget *w = focusWidget();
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

void Vmaticni::RACTXT_SelChange()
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
        KLavtlb->findChild<QAction *>(QStringLiteral("Krepko"))->setChecked(krepko.toBool());
    if (!zubs::jePrazno(podcrtano))
        KLavtlb->findChild<QAction *>(QString::fromUtf8("Podčrtano"))->setChecked(podcrtano.toBool());
}
