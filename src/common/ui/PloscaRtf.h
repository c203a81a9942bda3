#pragma once
// The rich-text editing panel of letterheads, letters and notes: a toolbar with
// the colour, font-name and font-size lists, bold and underline, plain-text
// copy and paste, reading and saving RTF files, over one rich-text box. The
// windows that carry it differ only in the options they give.

#include "text/Rtf.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QTextCharFormat;
class QTextEdit;
class QToolBar;

class PloscaRtf : public QWidget
{
    Q_OBJECT
public:
    struct Moznosti {
        // The lists' order on the toolbar: colour, font, size; or font, size, colour.
        bool barvePrve = true;
        // The name the Save dialog proposes.
        QString predlogShrani;
        // Runs before the Save dialog (the notes write their pending changes).
        std::function<void()> predShranjevanjem;
        // After a file was read or saved, with its name as the dialog holds it.
        std::function<void(const QString &)> poDatoteki;
        // A host with files of its own replaces the steps of "Čitaj" and "Shrani".
        std::function<void()> citaj, shrani;
        // Files dropped into the box are taken in: pictures, sound clips and texts.
        bool spusceneDatoteke = false;
        // Hands the private copy of an embedded file to the desktop's program; false when
        // none took it. Without one the desktop's opener is asked directly.
        std::function<bool(const QString &pot)> odpriDatoteko;
    };

    explicit PloscaRtf(const Moznosti &m, QWidget *parent = nullptr);

    QToolBar *KLavtlb = nullptr;
    QComboBox *Barve = nullptr;
    QComboBox *cmbFontName = nullptr;
    QComboBox *CmbFontsize = nullptr;
    QTextEdit *RACTXT = nullptr;

    // Fills the colour, font-name and font-size lists.
    void Polnifonte();
    // The set-up after Polnifonte: Arial CE 10, plain, the lists' texts, bold up.
    void zacetnaNastavitev();
    // Brings the lists and the two-state buttons into line with the selection;
    // a value mixed over the selection leaves its list or button as it was.
    void RACTXT_SelChange();
    // Clipboard of the control with the focus in the window, plain text.
    void EditCopy();
    void EditPaste();
    // Open and Save through the file dialog; a cancelled dialog does nothing, a
    // file that cannot be read or written is reported.
    void Gumb_RTFcitaj();
    void Gumb_RTFshrani();
    void KLavtlb_ButtonClick(QAction *gumb);

    // Replaces the text with the file's RTF; false, the text kept, when the file
    // cannot be read or holds no RTF.
    bool beri(const QString &pot);
    // Writes the text as RTF; false with the reason when it cannot be written.
    bool pisi(const QString &pot, QString *napaka = nullptr);
    // A dropped file: a picture or a text is inserted at the caret, a sound clip
    // as an embedded object (an icon with its name, the file's bytes inside);
    // anything else is refused with a message.
    bool vstaviDatoteko(const QString &pot);
    // The embedded object at a position of the text (the double-click on it):
    // a private copy of its sound clip goes to the desktop's player. False when
    // no embedded file stands there, or it is no sound clip or could not be
    // handed on (both reported).
    bool odpriPredmet(int polozaj);
    // The folder of the private copies (only the user may enter it), made on demand.
    static QString mapaKopij();
    // The typing format of an empty box: Arial CE 10, plain.
    void privzetaOblika();
    // The file name the dialog returned last; empty before the first choice.
    const QString &datoteka() const { return m_datoteka; }

    static const QString Pisava; // "Arial CE"
    // The largest file taken into the text as an object (a sound clip): it travels with the text.
    // One stored above it is not handed on either.
    static constexpr qint64 NajvecPredmeta = rtf::MaxEmbeddedFile;
    // The 0x00BBGGRR values of "Črno", "Modro", "Rdeče", "Zeleno".
    static const int Barvne[4];

    // Positions 0 to N of the display's fonts, where N is the printer's count of
    // fonts or the display's when the printer reports none, at most 60.
    static QStringList fontListEntries(const QStringList &displayFonts, int printerFontCount);
    // The printer's count of fonts (0: none reported) and the display's fonts;
    // replaceable so that tests give their own.
    static std::function<int()> &pisavTiskalnika();
    static std::function<QStringList()> &pisaveZaslona();
    // The file dialog: answers the chosen name, or an empty text on cancel.
    using IzbiraDatoteke =
        std::function<QString(QWidget *parent, bool shrani, const QString &filter, const QString &ime)>;
    static IzbiraDatoteke &izbiraDatoteke();

private:
    void uporabiObliko(const QTextCharFormat &f);
    QAction *gumb(const QString &opis) const;

    Moznosti m_moznosti;
    QString m_datoteka;
    int m_slike = 0;
};
