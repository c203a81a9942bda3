#include "ui/Namizje.h"

#include "ui/GumbiOrodjarne.h"
#include "ui/OkvirOkna.h"
#include "ui/PoselOkna.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QWindow>

namespace rv::ui
{

namespace
{

QPointer<QWidget> g_glavno;
const char *const kPreklic = "rvPreklic";
const char *const kPostavljeno = "rvPostavljeno";
const char *const kPreveriOkvir = "rvPreveriOkvir";
const char *const kGlavaSama = "rvGlavaVrsticeSama";
const char *const kKlikSFokusom = "rvKlikSFokusom";
const char *const kFokusVrnjen = "rvFokusVrnjen";

// Debian ships Slovenian only in Qt's older single catalogue, whose contexts
// carry the names they had before Qt 5. The names Qt asks for now are looked
// up under the old ones as well, so that the text menus and the standard
// buttons are Slovenian too.
class PrevodiQt : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        QString t = QTranslator::translate(context, sourceText, disambiguation, n);
        if (!t.isEmpty() || !context)
            return t;
        static const struct {
            const char *zdaj;
            const char *prej;
        } imena[] = {{"QWidgetTextControl", "QTextControl"},
                     {"QPlatformTheme", "QDialogButtonBox"},
                     // The kinds of the file dialog's entries ("Folder"), once the file dialog's own.
                     {"QAbstractFileIconProvider", "QFileDialog"}};
        for (const auto &i : imena)
            if (qstrcmp(context, i.zdaj) == 0)
                return QTranslator::translate(i.prej, sourceText, disambiguation, n);
        return t;
    }
};

QMargins roboviOkna(const QWidget *okno)
{
    const QRect f = okno->frameGeometry();
    const QRect g = okno->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

QScreen *zaslonOkna(const QWidget *okno)
{
    return okno->screen() ? okno->screen() : QGuiApplication::primaryScreen();
}

// The window's size, shrunk (not below its minimum) until its frame fits the free area.
QSize velikostVZaslonu(const QWidget *okno, const QMargins &m)
{
    const QRect prosto = zaslonOkna(okno)->availableGeometry();
    const QSize najvec = prosto.size().shrunkBy(m);
    return okno->size().boundedTo(najvec).expandedTo(okno->minimumSize());
}

QString brezPoudarka(const QString &napis)
{
    QString t = napis;
    t.remove(QLatin1Char('&'));
    return t.trimmed();
}

bool jePreklic(const QAbstractButton *b)
{
    const QVariant oznaka = b->property(kPreklic);
    if (oznaka.isValid())
        return oznaka.toBool();
    static const QStringList napisi = {QStringLiteral("Prekliči"), QStringLiteral("Opusti"),
                                       QStringLiteral("Zapri"), QStringLiteral("Izhod")};
    return napisi.contains(brezPoudarka(b->text()), Qt::CaseInsensitive);
}

// The cancel answer of a window: a shown, enabled button of the window itself (with `tudiIzklopljen`,
// one turned off as well).
QAbstractButton *preklic(QWidget *okno, bool leOznacen, bool tudiIzklopljen = false)
{
    for (QAbstractButton *b : okno->findChildren<QAbstractButton *>()) {
        if (b->window() != okno || !b->isVisibleTo(okno) || (!b->isEnabled() && !tudiIzklopljen))
            continue;
        if (leOznacen ? b->property(kPreklic).toBool() : jePreklic(b))
            return b;
    }
    return nullptr;
}

bool jePoljeZaBesedilo(const QWidget *w)
{
    return !qobject_cast<const QMenu *>(w) && !qobject_cast<const QMenuBar *>(w);
}

// A masked date box ("dd.mm.yyyy" typed over blanks).
bool jeDatumskoPolje(const QObject *o)
{
    const auto *e = qobject_cast<const QLineEdit *>(o);
    if (!e)
        return false;
    const QString m = e->inputMask();
    return m.startsWith(QLatin1String("99.99.9999")) || m.startsWith(QLatin1String("00.00.0000"));
}

// Esc meant for an open list (a combo's list, a completer's) closes that list and nothing else:
// the window's own keyboard handling, which would take it as the window's cancel, never sees it.
// The list may have closed itself already on the key's way in (a combo's list closes on the
// shortcut check that precedes the key): the key is still the list's. True when it was.
bool zapriOdprtSeznam(QWidget *prejemnik)
{
    QWidget *seznam = prejemnik ? prejemnik->window() : nullptr;
    if (!seznam || seznam->windowType() != Qt::Popup)
        seznam = QApplication::activePopupWidget();
    // A menu closes its own level, as it always does.
    if (!seznam || qobject_cast<QMenu *>(seznam))
        return false;
    if (!seznam->isVisible())
        return true;
    for (QWidget *w = seznam->parentWidget(); w; w = w->parentWidget())
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            c->hidePopup();
            return true;
        }
    seznam->close();
    return true;
}

// A press on a grid's row header makes that row current, as a click into one of its cells does, so
// that a command on the current row (a deletion that asks nothing) takes the row the operator sees
// picked. Qt does it only where the press selects the row; a grid that selects single cells is left
// on its old row. A value refused as the press left its cell keeps its text and the focus, and the
// press goes nowhere (true).
bool glavaIzbereVrstico(QObject *o, const QMouseEvent *e)
{
    auto *vp = qobject_cast<QWidget *>(o);
    auto *glava = vp ? qobject_cast<QHeaderView *>(vp->parentWidget()) : nullptr;
    if (!glava || glava->viewport() != vp || glava->orientation() != Qt::Vertical ||
        e->button() != Qt::LeftButton)
        return false;
    auto *tabela = qobject_cast<QTableView *>(glava->parentWidget());
    if (!tabela || tabela->verticalHeader() != glava || !tabela->model() || !tabela->selectionModel() ||
        !tabela->isEnabled() || tabela->property(kGlavaSama).toBool())
        return false;
    const bool qtIzbere = tabela->selectionBehavior() != QAbstractItemView::SelectColumns &&
                          !(tabela->selectionMode() == QAbstractItemView::SingleSelection &&
                            tabela->selectionBehavior() == QAbstractItemView::SelectItems);
    if (qtIzbere)
        return false;
    const int vrstica = glava->logicalIndexAt(e->position().toPoint());
    if (vrstica < 0 || vrstica >= tabela->model()->rowCount(tabela->rootIndex()))
        return false;
    const int stolpec = stolpecIzbraneVrstice(tabela);
    if (stolpec < 0)
        return false;
    // Qt has given the grid the focus for the press already (the header lies inside it): a cell whose
    // value was refused on the way kept it.
    if ((tabela->focusPolicy() & Qt::ClickFocus) && tabela->window()->focusWidget() != tabela)
        return true;
    if (tabela->currentIndex().row() != vrstica)
        tabela->setCurrentIndex(tabela->model()->index(vrstica, stolpec, tabela->rootIndex()));
    return false;
}

// A click into the cell that is current already opens its editor at once, where the grid opens one for
// such a click: Qt first waits for a double click and meanwhile takes typed keys for a search, so the
// first keys typed after the click were lost.
QPointer<QAbstractItemView> g_klikPogled;
QPersistentModelIndex g_klikCelica;

void klikVTrenutnoCelico(QObject *o, const QMouseEvent *e)
{
    auto *vp = qobject_cast<QWidget *>(o);
    auto *pogled = vp ? qobject_cast<QAbstractItemView *>(vp->parentWidget()) : nullptr;
    if (!pogled || pogled->viewport() != vp)
        return;
    const QModelIndex i = pogled->indexAt(e->position().toPoint());
    if (e->type() == QEvent::MouseButtonPress) {
        const bool izbrana = e->button() == Qt::LeftButton && e->modifiers() == Qt::NoModifier &&
                             (pogled->editTriggers() & QAbstractItemView::SelectedClicked) && i.isValid() &&
                             i == pogled->currentIndex() && pogled->selectionModel() &&
                             pogled->selectionModel()->isSelected(i);
        g_klikPogled = pogled;
        g_klikCelica = izbrana ? QPersistentModelIndex(i) : QPersistentModelIndex();
        return;
    }
    if (e->button() != Qt::LeftButton || g_klikPogled != pogled || !g_klikCelica.isValid() ||
        QModelIndex(g_klikCelica) != i)
        return;
    g_klikCelica = QPersistentModelIndex();
    // An editor open in the grid (its focus inside the grid's area) is left to the grid.
    const QWidget *f = QApplication::focusWidget();
    if (!(i.flags() & Qt::ItemIsEditable) || (f && vp->isAncestorOf(f)) || pogled->currentIndex() != i)
        return;
    pogled->edit(i);
}

class Tipkovnica : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow())
                obPrikazu(w);
            else if (auto *t = qobject_cast<QToolBar *>(o))
                opremiOrodjarno(t);
            return false;
        }
        // The toolbar's buttons get their pictures and tool tips whenever they change; one added
        // later, once the toolbar has made its button.
        if (e->type() == QEvent::ActionChanged) {
            if (auto *t = qobject_cast<QToolBar *>(o); t && t->isVisible())
                opremiOrodjarno(t);
            return false;
        }
        if (e->type() == QEvent::ActionAdded) {
            if (auto *t = qobject_cast<QToolBar *>(o); t && t->isVisible()) {
                QPointer<QToolBar> p = t;
                QMetaObject::invokeMethod(
                    t,
                    [p] {
                        if (p)
                            opremiOrodjarno(p);
                    },
                    Qt::QueuedConnection);
            }
            return false;
        }
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Expose) {
            if (o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
                poOkvirjanju(static_cast<QWidget *>(o));
            // The window shown on the screen (framed by now) may see no move after it.
            else if (auto *win = qobject_cast<QWindow *>(o); win && e->type() == QEvent::Expose)
                for (QWidget *t : QApplication::topLevelWidgets())
                    if (t->windowHandle() == win)
                        poOkvirjanju(t);
            return false;
        }
        // A click into a date box selects its whole date, as entering it by Tab does, also when
        // the box had the focus already: the next digits replace the date instead of overwriting
        // the year from where the cursor fell.
        // A click that brings the window back from another one only puts the cursor where it
        // points, as the focus coming back keeps the date typed so far. The window manager makes
        // the window active (the box gets its focus back) just before it hands the click on, so a
        // box whose focus only came back, with nothing typed or clicked since, is not selected.
        if (e->type() == QEvent::FocusIn && jeDatumskoPolje(o)) {
            o->setProperty(kFokusVrnjen,
                           static_cast<QFocusEvent *>(e)->reason() == Qt::ActiveWindowFocusReason);
            return false;
        }
        if (e->type() == QEvent::MouseButtonPress && jeDatumskoPolje(o)) {
            auto *polje = static_cast<QLineEdit *>(o);
            polje->setProperty(kKlikSFokusom, polje->hasFocus() && !polje->property(kFokusVrnjen).toBool());
            polje->setProperty(kFokusVrnjen, false);
            return false;
        }
        if (e->type() == QEvent::MouseButtonRelease && jeDatumskoPolje(o)) {
            auto *polje = static_cast<QLineEdit *>(o);
            if (static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && polje->hasFocus() &&
                polje->property(kKlikSFokusom).toBool() && !polje->hasSelectedText())
                polje->setSelection(0, int(polje->displayText().size()));
            return false;
        }
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)
            klikVTrenutnoCelico(o, static_cast<QMouseEvent *>(e));
        if (e->type() == QEvent::MouseButtonPress)
            return glavaIzbereVrstico(o, static_cast<QMouseEvent *>(e));
        if (e->type() != QEvent::KeyPress)
            return false;
        if (jeDatumskoPolje(o))
            o->setProperty(kFokusVrnjen, false);
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;

        if (k->key() == Qt::Key_Escape && mod == Qt::NoModifier && zapriOdprtSeznam(w))
            return true;

        // Enter on a focused button presses it, in every window, not only in dialogs.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mod == Qt::NoModifier) {
            auto *b = qobject_cast<QAbstractButton *>(w);
            if (b && (qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b)) && b->hasFocus() &&
                b->isEnabled()) {
                b->click();
                return true;
            }
            return false;
        }

        // Alt+letter that no access letter took reaches the field as a typed letter
        // (a masked field would even lose its selected text to it): it is refused.
        // AltGr with Ctrl is the way some keyboards write @ or \ and stays typing.
        if ((mod & Qt::AltModifier) && !(mod & Qt::ControlModifier) && !k->text().isEmpty() &&
            k->text().at(0).isPrint() && jePoljeZaBesedilo(w)) {
            QApplication::beep();
            return true;
        }

        // Esc that nothing inside the window wanted reaches the window itself: the
        // cancel answer takes it. Dialogs reject on their own unless a button is marked.
        if (k->key() == Qt::Key_Escape && mod == Qt::NoModifier && w->isWindow() &&
            !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) &&
            !qobject_cast<QMessageBox *>(w)) {
            const bool dialog = qobject_cast<QDialog *>(w) != nullptr;
            QAbstractButton *b = preklic(w, dialog);
            if (b) {
                b->click();
                return true;
            }
            // Its cancel answer is off while its command runs: the Esc asks the window's close, which
            // waits for the command's end as a press of the close box does.
            if (const PoselOkna *p = PoselOkna::od(w); p && p->zaseden() && preklic(w, dialog, true)) {
                w->close();
                return true;
            }
        }
        return false;
    }

private:
    void obPrikazu(QWidget *okno)
    {
        const Qt::WindowType tip = okno->windowType();
        if (tip != Qt::Window && tip != Qt::Dialog)
            return;
        if (okno->property(kPostavljeno).toBool())
            return;
        if (okno->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
            return;
        okno->setProperty(kPostavljeno, true);
        // The frame is not drawn yet: once it is, the window is checked against the screen again.
        okno->setProperty(kPreveriOkvir, true);
        // A dialog over a shown window of its own is centred on it by Qt, after this: it is kept
        // inside the screen once that is done.
        if (const QWidget *stars = okno->parentWidget();
            stars && stars->isVisible() && !okno->testAttribute(Qt::WA_Moved)) {
            QPointer<QWidget> o = okno;
            QMetaObject::invokeMethod(
                okno,
                [o] {
                    if (o && o->isVisible())
                        postavi(o, o->geometry().topLeft());
                },
                Qt::QueuedConnection);
            return;
        }
        // The main window and a window placed by its own code (window memory, the start-up
        // window) keep their place, inside the screen.
        if (okno == g_glavno || okno->testAttribute(Qt::WA_Moved)) {
            postavi(okno, okno->geometry().topLeft());
            return;
        }
        postaviNaSredino(okno);
    }

public:
    // Once the window manager has framed a window, the frame it really drew is held
    // against the screen: a title bar taller than foreseen must not end above it, a
    // border thicker than foreseen not below it. Only once the window is shown on the
    // screen: while the window manager puts its frame round it, the window's place reads
    // as its place inside the frame (0, 0), which is no place on the screen, and moving
    // there would send the window to the corner. The frame is asked of the window system:
    // the one Qt holds may have been read before the frame was drawn, and then no later
    // move comes to correct it; the window manager's word that it drew the frame brings
    // the window here again.
    static void poOkvirjanju(QWidget *okno)
    {
        if (!okno->property(kPreveriOkvir).toBool())
            return;
        if (const QWindow *w = okno->windowHandle(); !w || !w->isExposed())
            return;
        const std::optional<QMargins> okvir = narisanOkvir(okno);
        if (!okvir)
            return;
        // A framed window's client area never starts at the screen's corner: that is the same
        // place inside the frame, read before the frame reached its own place.
        if (okno->geometry().topLeft() == QPoint(0, 0))
            return;
        okno->setProperty(kPreveriOkvir, false);
        const QRect prosto = zaslonOkna(okno)->availableGeometry();
        if (prosto.contains(okno->geometry().marginsAdded(*okvir)))
            return;
        // The client area placed by the frame just read (a move would place the frame by the
        // one Qt holds).
        postavi(okno, okno->geometry().topLeft());
    }
};

QPointer<Tipkovnica> g_tipkovnica;
QPointer<PrevodiQt> g_prevodi;

} // namespace

void nastaviNamizje()
{
    naloziPrevodeQt();
    namestiTipkovnico();
}

QString naloziPrevodeQt()
{
    if (!qApp)
        return QString();
    if (g_prevodi)
        return g_prevodi->filePath();
    auto *p = new PrevodiQt(qApp);
    const QLocale sl(QLocale::Slovenian, QLocale::Slovenia);
    const QString mapa = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The Qt 6 catalogue of the base module where a distribution has it, else the single one.
    for (const char *ime : {"qtbase", "qt"}) {
        if (p->load(sl, QString::fromLatin1(ime), QStringLiteral("_"), mapa)) {
            QCoreApplication::installTranslator(p);
            g_prevodi = p;
            return p->filePath();
        }
    }
    delete p;
    return QString();
}

void namestiTipkovnico()
{
    if (!qApp || g_tipkovnica)
        return;
    g_tipkovnica = new Tipkovnica(qApp);
    qApp->installEventFilter(g_tipkovnica);
    obOkvirjanju(&Tipkovnica::poOkvirjanju);
}

void nastaviGlavnoOkno(QWidget *okno)
{
    g_glavno = okno;
}

QWidget *glavnoOkno()
{
    return g_glavno.data();
}

QIcon standardnaIkona(const QWidget *w, QStyle::StandardPixmap slika)
{
    static QHash<QPair<const QStyle *, int>, QIcon> ikone;
    const QStyle *stil = w ? w->style() : QApplication::style();
    const auto kljuc = qMakePair(stil, int(slika));
    auto it = ikone.find(kljuc);
    if (it == ikone.end())
        it = ikone.insert(kljuc, stil->standardIcon(slika, nullptr, w));
    return *it;
}

void postaviNaSredino(QWidget *okno)
{
    if (!okno)
        return;
    QRect sredisce;
    if (g_glavno && g_glavno->isVisible() && g_glavno != okno) {
        sredisce = g_glavno->frameGeometry();
    } else if (QScreen *zaslon = zaslonOkna(okno)) {
        sredisce = zaslon->availableGeometry();
    } else {
        return;
    }
    const QMargins m = okvirOkna(okno);
    const QSize velikost = velikostVZaslonu(okno, m);
    const QSize okvir = velikost.grownBy(m);
    const QPoint levoZgoraj = sredisce.center() - QPoint(okvir.width() / 2, okvir.height() / 2);
    postavi(okno, levoZgoraj + QPoint(m.left(), m.top()));
}

void postavi(QWidget *okno, const QPoint &kam)
{
    QScreen *zaslon = okno ? zaslonOkna(okno) : nullptr;
    if (!zaslon)
        return;
    const QRect prosto = zaslon->availableGeometry();
    const QMargins m = okvirOkna(okno);
    const QSize velikost = velikostVZaslonu(okno, m);
    const QSize okvir = velikost.grownBy(m);
    QPoint levoZgoraj = kam - QPoint(m.left(), m.top());
    levoZgoraj.setX(
        qBound(prosto.left(), levoZgoraj.x(), qMax(prosto.left(), prosto.right() - okvir.width() + 1)));
    levoZgoraj.setY(
        qBound(prosto.top(), levoZgoraj.y(), qMax(prosto.top(), prosto.bottom() - okvir.height() + 1)));
    // The client area's place: the window manager draws its frame around it.
    okno->setGeometry(QRect(levoZgoraj + QPoint(m.left(), m.top()), velikost));
}

QMargins okvirOkna(const QWidget *okno)
{
    if (!okno || (okno->windowFlags() & Qt::FramelessWindowHint))
        return okno ? roboviOkna(okno) : QMargins();
    const bool glavnoVidno = g_glavno && g_glavno != okno && g_glavno->isVisible();
    // The frame a window manager drew round this window, else the one it drew round the main
    // window (it frames its windows alike): a guess larger than the real frame would put the
    // window off the centre by the difference. The offscreen platform reports a frame that
    // nobody draws: there, as before any frame is drawn, the guess below holds.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        if (const auto m = narisanOkvir(okno))
            return *m;
        if (glavnoVidno)
            if (const auto m = narisanOkvir(g_glavno))
                return *m;
    }
    // A title bar and borders as the common desktops draw them at 1024 x 768.
    QMargins m(4, 36, 4, 4);
    auto vecji = [&m](const QMargins &n) {
        m = QMargins(qMax(m.left(), n.left()), qMax(m.top(), n.top()), qMax(m.right(), n.right()),
                     qMax(m.bottom(), n.bottom()));
    };
    vecji(roboviOkna(okno));
    if (glavnoVidno)
        vecji(roboviOkna(g_glavno));
    return m;
}

int stolpecIzbraneVrstice(const QTableView *tabela)
{
    const int stolpec = tabela->currentIndex().column();
    if (stolpec >= 0 && !tabela->isColumnHidden(stolpec))
        return stolpec;
    const QHeaderView *stolpci = tabela->horizontalHeader();
    for (int v = 0; v < stolpci->count(); ++v)
        if (!tabela->isColumnHidden(stolpci->logicalIndex(v)))
            return stolpci->logicalIndex(v);
    return -1;
}

QModelIndex celicaZaTipkanje(const QTableView *tabela, const QModelIndex &od, bool naprej)
{
    const QHeaderView *h = tabela->horizontalHeader();
    for (int v = h->visualIndex(od.column()) + (naprej ? 1 : -1); v >= 0 && v < h->count();
         v += naprej ? 1 : -1) {
        const int k = h->logicalIndex(v);
        const QModelIndex i = od.siblingAtColumn(k);
        if (!h->isSectionHidden(k) && (i.flags() & Qt::ItemIsEditable))
            return i;
    }
    return {};
}

QModelIndex tabZaTipkanje(const QTableView *tabela, const QModelIndex &od, const QModelIndex &qt, bool naprej)
{
    if (!qt.isValid() || (qt.flags() & Qt::ItemIsEditable) || !od.isValid() || qt.row() != od.row())
        return qt;
    const QModelIndex i = celicaZaTipkanje(tabela, od, naprej);
    return i.isValid() ? i : qt;
}

void glavaVrsticeSama(QTableView *tabela)
{
    tabela->setProperty(kGlavaSama, true);
}

void oznaciPreklic(QWidget *gumb)
{
    if (gumb)
        gumb->setProperty(kPreklic, true);
}

} // namespace rv::ui
