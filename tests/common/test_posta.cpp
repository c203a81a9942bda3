// A file sent by mail at once through the system's mail transport: a stand-in for
// the transport takes the message, and GMime reads it back as a mail reader would.

// GLib first: this source is compiled alone (no unity batch), so Qt's keyword macros never meet it.
#include <gmime/gmime.h>

#include "Session.h"
#include "text/RWINI1.h"
#include "zub_edavki.h"

#include "TestPomoc.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace
{

void pisiDatoteko(const QString &pot, const QByteArray &vsebina)
{
    QFile f(pot);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pot.toStdString();
    f.write(vsebina);
}

// What a mail reader sees of a message.
struct Prejeto {
    QStringList komu;
    QString zadeva, telo, charset, imePriponke, kodiranjePriponke;
    QByteArray priponka;
    int delov = 0;
};

QByteArray vsebinaDela(GMimePart *del)
{
    GMimeStream *tok = g_mime_stream_mem_new();
    g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(del), tok);
    GByteArray *b = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(tok));
    const QByteArray out(reinterpret_cast<const char *>(b->data), qsizetype(b->len));
    g_object_unref(tok);
    return out;
}

Prejeto preberi(const QByteArray &sporocilo)
{
    g_mime_init();
    Prejeto p;
    GMimeStream *tok = g_mime_stream_mem_new_with_buffer(sporocilo.constData(), size_t(sporocilo.size()));
    GMimeParser *parser = g_mime_parser_new_with_stream(tok);
    GMimeMessage *m = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(parser);
    g_object_unref(tok);
    if (!m)
        return p;
    InternetAddressList *to = g_mime_message_get_addresses(m, GMIME_ADDRESS_TYPE_TO);
    for (int i = 0; i < internet_address_list_length(to); ++i) {
        InternetAddress *a = internet_address_list_get_address(to, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(a))
            p.komu << QString::fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a)));
    }
    p.zadeva = QString::fromUtf8(g_mime_message_get_subject(m));
    QList<GMimeObject *> deli;
    GMimeObject *vrh = g_mime_message_get_mime_part(m);
    if (GMIME_IS_MULTIPART(vrh)) {
        for (int i = 0; i < g_mime_multipart_get_count(GMIME_MULTIPART(vrh)); ++i)
            deli << g_mime_multipart_get_part(GMIME_MULTIPART(vrh), i);
    } else {
        deli << vrh;
    }
    p.delov = int(deli.size());
    for (GMimeObject *d : deli) {
        if (GMIME_IS_TEXT_PART(d) && !g_mime_part_is_attachment(GMIME_PART(d))) {
            p.charset = QString::fromUtf8(g_mime_object_get_content_type_parameter(d, "charset"));
            p.telo = QString::fromUtf8(vsebinaDela(GMIME_PART(d)));
            // A message that is its text alone ends with the end of its last line.
            if (deli.size() == 1 && p.telo.endsWith('\n'))
                p.telo.chop(1);
        } else if (GMIME_IS_PART(d)) {
            p.imePriponke = QString::fromUtf8(g_mime_part_get_filename(GMIME_PART(d)));
            p.kodiranjePriponke = QString::fromUtf8(
                g_mime_content_encoding_to_string(g_mime_part_get_content_encoding(GMIME_PART(d))));
            p.priponka = vsebinaDela(GMIME_PART(d));
        }
    }
    g_object_unref(m);
    return p;
}

class Posta : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        seja.potIni = pot("rv.ini");
        priponka = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Rek>Šiška ") +
                   QByteArray("\x00\x01\xff\r\n.\r\n", 8) + "</Rek>\r\n";
        pisiDatoteko(pot("REK1 Šiška.xml"), priponka);
    }
    void TearDown() override { zubs::nastaviPostniProgram(QString()); }
    QString pot(const QString &ime) const { return dir.path() + QLatin1Char('/') + ime; }
    void nastavi(const QString &ukaz) { RWINI1::pisiIniNiz("PROGRAM", "sendmail", seja.potIni, ukaz); }
    // The transport's stand-in: notes its arguments and takes the message; refuses with the exit code given.
    QString prenos(int izhod)
    {
        const QString s = pot(QStringLiteral("prenos%1.sh").arg(izhod));
        pisiDatoteko(s,
                     QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n"
                                    "cat > '%2'\n[ %3 = 0 ] || echo '550 5.1.1 <x@y.si>: Recipient address "
                                    "rejected' >&2\nexit %3\n")
                         .arg(pot("argumenti.txt"), pot("sporocilo.eml"))
                         .arg(izhod)
                         .toUtf8());
        QFile::setPermissions(s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return s;
    }
    QStringList argumenti() const
    {
        return QString::fromUtf8(testpomoc::bytesOf(pot("argumenti.txt"))).split('\n', Qt::SkipEmptyParts);
    }
    void pocisti()
    {
        QFile::remove(pot("argumenti.txt"));
        QFile::remove(pot("sporocilo.eml"));
    }

    QTemporaryDir dir;
    rv::Session seja;
    rv::Session::Scope scope{seja};
    QByteArray priponka;
};

// The mail goes at once: the recipients from the message's own header (never from the command line),
// the subject and body in UTF-8, the file attached in base64 under its name.
TEST_F(Posta, TheTransportGetsTheWholeMessage)
{
    struct Primer {
        const char *ime, *prejemnik, *zadeva, *telo, *priponka;
        QStringList komu;
        bool sPriponko;
    };
    const Primer primeri[] = {
        {"one recipient with the file",
         "  racunovodja@podjetje.si ",
         "REK-1 januar – Šiška",
         "V prilogi pošiljamo E dokument.\n.\nLep pozdrav",
         "REK1 Šiška.xml",
         {"racunovodja@podjetje.si"},
         true},
        {"two recipients",
         "a@b.si; Čuk <c@d.si>",
         "E račun",
         "V prilogi",
         "REK1 Šiška.xml",
         {"a@b.si", "c@d.si"},
         true},
        {"blank recipient, missing file", " ", "Zadeva", "", "NI.xml", {}, false},
        {"a line break in the subject stays in it",
         "a@b.si",
         "Prva\r\nBcc: vsi@b.si",
         "B",
         "",
         {"a@b.si"},
         false},
    };
    nastavi(prenos(0) + " --racun \"delo 2\"");
    for (const Primer &pr : primeri) {
        SCOPED_TRACE(pr.ime);
        pocisti();
        const zubs::IzidPoste izid = zubs::posljiMail(
            QString::fromUtf8(pr.prejemnik), QString::fromUtf8(pr.zadeva), QString::fromUtf8(pr.telo),
            *pr.priponka ? pot(QString::fromUtf8(pr.priponka)) : "");
        EXPECT_TRUE(izid.opravljeno()) << izid.besedilo().toStdString();
        EXPECT_FALSE(izid.niPrenosa);
        EXPECT_EQ(argumenti(), QStringList({"--racun", "delo 2", "-i", "-t"}));
        const Prejeto p = preberi(testpomoc::bytesOf(pot("sporocilo.eml")));
        EXPECT_EQ(p.komu, pr.komu);
        EXPECT_EQ(p.zadeva, QString::fromUtf8(pr.zadeva).replace("\r\n", " "));
        EXPECT_EQ(p.telo, QString::fromUtf8(pr.telo));
        EXPECT_EQ(p.charset.toLower(), "utf-8");
        EXPECT_EQ(p.delov, pr.sPriponko ? 2 : 1);
        if (pr.sPriponko) {
            EXPECT_EQ(p.imePriponke, QString::fromUtf8(pr.priponka));
            EXPECT_EQ(p.kodiranjePriponke, "base64");
            EXPECT_TRUE(testpomoc::bytesOf(pot("sporocilo.eml"))
                            .contains("filename*=UTF-8''REK1%20%C5%A0i%C5%A1ka.xml"));
            EXPECT_EQ(p.priponka, priponka);
        }
        EXPECT_FALSE(testpomoc::bytesOf(pot("sporocilo.eml")).contains("\nBcc:"));
    }
}

// What does not go is told: no transport (so that the desktop's composer may be offered), a
// refused recipient with the transport's own words, and an address that would pass as an option.
TEST_F(Posta, WhatDoesNotGoIsTold)
{
    struct Primer {
        const char *ime;
        QString ukaz;
        const char *prejemnik;
        bool niPrenosa, prenosTece;
        QString napaka;
    };
    const QString brez = pot("ni-prenosa");
    const Primer primeri[] = {
        {"no transport", brez, "a@b.si", true, false,
         "Pošte ni mogoče poslati: na tem računalniku ni poštnega prenosa (" + brez +
             ").\rUkaz prenosa je nastavitev sendmail v razdelku [PROGRAM] datoteke rv.ini."},
        {"refused recipient", prenos(3), "x@y.si", false, true,
         "Poštni prenos je zavrnil sporočilo (izhod 3).\r550 5.1.1 <x@y.si>: Recipient address rejected"},
        {"an option for an address", prenos(0), "-oQ/tmp a@b.si", false, false,
         "Naslov prejemnika ni veljaven: -oQ/tmp a@b.si"},
        {"an option behind a name", prenos(0), "Ana <-X/tmp/log>", false, false,
         "Naslov prejemnika ni veljaven: Ana <-X/tmp/log>"},
    };
    for (const Primer &pr : primeri) {
        SCOPED_TRACE(pr.ime);
        pocisti();
        nastavi(pr.ukaz);
        const zubs::IzidPoste izid = zubs::posljiMail(pr.prejemnik, "Z", "B", pot("REK1 Šiška.xml"));
        EXPECT_FALSE(izid.opravljeno());
        EXPECT_EQ(izid.niPrenosa, pr.niPrenosa);
        EXPECT_EQ(izid.besedilo(), pr.napaka);
        // An address that is no address is the operator's to mend; the rest is the computer's.
        EXPECT_EQ(izid.ima(rv::Izid::Vrsta::Vnos), pr.napaka.startsWith("Naslov prejemnika"));
        EXPECT_EQ(QFile::exists(pot("sporocilo.eml")), pr.prenosTece);
    }
}

// The transport runs beside the caller's loop: a hang is ended by the operator's cancel with the
// whole process group, and each ending is told as it is: taken but not confirmed, not taken, a crash,
// a start that failed (in Slovenian), the transport's words cut to a few lines.
TEST_F(Posta, ATransportThatHangsCrashesOrReadsNothingIsToldAsItIs)
{
    const QString eml = pot("sporocilo.eml"), pid = pot("pid.txt");
    struct Primer {
        const char *ime;
        QString skripta;
        bool prevzeto;
        QString napaka;
    };
    const QString preveri = " Preden ga pošljete znova, preverite, ali je prispelo.";
    // A hanging transport notes its child's number under another name first: the cancel, which comes once
    // the note is there, must find the number in it, not a file the shell has only just made.
    const Primer primeri[] = {
        {"takes it all, then hangs",
         "cat > '" + eml + "'\nsleep 600 &\necho $! > '" + pid + ".tmp'\nmv '" + pid + ".tmp' '" + pid +
             "'\nwait\n",
         true,
         "Poštni prenos je sporočilo prevzel, ni pa potrdil, da ga je poslal (pošiljanje je preklicano)." +
             preveri},
        {"hangs before reading",
         "sleep 600 &\necho $! > '" + pid + ".tmp'\nmv '" + pid + ".tmp' '" + pid + "'\nwait\n", false,
         "Pošta ni bila poslana: pošiljanje je preklicano."},
        {"ends well without reading", "exit 0\n", false,
         "Poštni prenos je končal, ne da bi prebral sporočilo; pošta ni bila poslana."},
        {"crashes after reading", "cat > '" + eml + "'\nkill -SEGV $$\n", true,
         "Poštni prenos se je nepričakovano končal (signal 11); sporočilo je prevzel, ni pa potrdil, da ga "
         "je poslal." +
             preveri},
        {"refuses at length",
         "cat > /dev/null\nfor i in 1 2 3 4 5 6 7 8 9; do echo \"napaka $i\" >&2; done\nexit 1\n", true,
         "Poštni prenos je zavrnil sporočilo (izhod 1).\rnapaka 1\rnapaka 2\rnapaka 3\rnapaka 4\r..."},
    };
    for (const Primer &pr : primeri) {
        SCOPED_TRACE(pr.ime);
        pocisti();
        QFile::remove(pid);
        const QString s = pot("prenos.sh");
        pisiDatoteko(s, ("#!/bin/sh\n" + pr.skripta).toUtf8());
        QFile::setPermissions(s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        nastavi(s);
        QElapsedTimer ura;
        ura.start();
        int klicev = 0, obViseni = 0;
        const zubs::IzidPoste izid = zubs::posljiMail("a@b.si", "Z", "B", pot("REK1 Šiška.xml"), [&] {
            ++klicev;
            // The operator's "Prekini", once the transport hangs (it notes its child as it does) and the
            // caller's loop has run a few times beside the hang.
            return QFile::exists(pid) && ++obViseni > 3;
        });
        EXPECT_LT(ura.elapsed(), 60000) << "the cancel ends it (the transport's own limit is two minutes)";
        EXPECT_FALSE(izid.opravljeno());
        EXPECT_EQ(izid.prevzeto, pr.prevzeto);
        EXPECT_EQ(izid.nepotrjeno, pr.prevzeto && !pr.napaka.contains("zavrnil"));
        EXPECT_EQ(izid.besedilo(), pr.napaka);
        if (QFile::exists(pid)) {
            // The transport's own child ended with it.
            const QByteArray stevilka = testpomoc::bytesOf(pid).trimmed();
            // Gone, or a zombie waiting for its reaper, once the kill has been carried out (a minute at
            // most).
            QByteArray stanje;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    stanje = testpomoc::bytesOf("/proc/" + QString::fromLatin1(stevilka) + "/stat");
                    return stanje.isEmpty() || stanje.contains(") Z ");
                },
                60000))
                << stanje.toStdString();
        }
        if (pr.prevzeto && QFile::exists(eml)) {
            EXPECT_TRUE(testpomoc::bytesOf(eml).contains("Subject: Z"));
        }
        if (pr.napaka.contains("preklicano")) {
            EXPECT_GT(klicev, 3) << "the caller's loop ran while it waited";
        }
    }
    // A transport that cannot start, and an attachment that cannot be read: the reasons in Slovenian.
    const QString slab = pot("slab.sh");
    pisiDatoteko(slab, "#!/ni/tolmac\n");
    QFile::setPermissions(slab, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    nastavi(slab);
    const zubs::IzidPoste ni = zubs::posljiMail("a@b.si", "Z", "B", "");
    EXPECT_EQ(ni.besedilo(),
              "Poštnega prenosa ni mogoče zagnati: " + slab + "\rDatoteka ali mapa ne obstaja");
    if (::geteuid() != 0) {
        nastavi(prenos(0));
        QFile::setPermissions(pot("REK1 Šiška.xml"), QFileDevice::Permissions());
        const zubs::IzidPoste zaprta = zubs::posljiMail("a@b.si", "Z", "B", pot("REK1 Šiška.xml"));
        EXPECT_EQ(zaprta.besedilo(), "Priponke ni mogoče prebrati: " + pot("REK1 Šiška.xml") +
                                         "\rNi pravic za dostop do datoteke ali mape");
    }
}

// A large attachment is read and encoded beside the caller's loop: its events keep going while the
// message is composed (the progress window answers, "Prekini" acts at once), and a cancel while it is
// composed starts no transport.
TEST_F(Posta, ALargeAttachmentIsComposedBesideTheCallersLoop)
{
    QByteArray velika(10 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < velika.size(); ++i)
        velika[i] = char((i * 7919) >> 5);
    pisiDatoteko(pot("velika.xml"), velika);
    const QString zagnan = pot("zagnan.txt");
    const QString s = pot("prenos.sh");
    pisiDatoteko(s,
                 ("#!/bin/sh\necho x >> '" + zagnan + "'\ncat > '" + pot("sporocilo.eml") + "'\n").toUtf8());
    QFile::setPermissions(s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    nastavi(s);
    // The composer is held until the caller's loop has turned three times (or let go by the test; a
    // minute at most): a message composed on the caller's thread never sees a turn.
    struct Sestava {
        std::atomic<int> obratov{0}, obratovPrej{-1};
        std::atomic<bool> spusti{false}, naprej{false};
    };
    for (const bool prekini : {false, true}) {
        SCOPED_TRACE(prekini ? "cancelled while composed" : "sent");
        pocisti();
        QFile::remove(zagnan);
        auto sestava = std::make_shared<Sestava>();
        zubs::priSestavljanju() = [sestava] {
            QDeadlineTimer rok(60000);
            while (sestava->obratov < 3 && !sestava->spusti && !rok.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sestava->obratovPrej = sestava->obratov.load();
            sestava->naprej = true;
        };
        const zubs::IzidPoste izid = zubs::posljiMail("a@b.si", "Z", "B", pot("velika.xml"), [&] {
            ++sestava->obratov;
            return prekini;
        });
        const bool prejNaprej = sestava->naprej;
        sestava->spusti = true;
        zubs::priSestavljanju() = {};
        EXPECT_GT(sestava->obratov, 0) << "the caller's loop ran";
        if (prekini) {
            EXPECT_EQ(izid.besedilo(), "Pošta ni bila poslana: pošiljanje je preklicano.");
            EXPECT_FALSE(prejNaprej) << "the cancel acts while the message is still composed";
            EXPECT_FALSE(QFile::exists(zagnan)) << "no transport for a message cancelled while composed";
        } else {
            EXPECT_GE(sestava->obratovPrej, 3) << "the caller's loop turns while the message is composed";
            EXPECT_TRUE(izid.opravljeno()) << izid.besedilo().toStdString();
            EXPECT_EQ(testpomoc::bytesOf(zagnan), QByteArray("x\n"));
            EXPECT_EQ(preberi(testpomoc::bytesOf(pot("sporocilo.eml"))).priponka, velika);
        }
    }
}

// The setting's default is the usual place of the sendmail interface, and the shipped rv.ini names it.
TEST_F(Posta, TheTransportIsASettingOfRvIni)
{
    EXPECT_EQ(zubs::postniPrenos(), "/usr/sbin/sendmail");
    EXPECT_EQ(RWINI1::citajIni("PROGRAM", "sendmail", QStringLiteral(RV_PROGRAM_DIR) + "/rv.ini"),
              "/usr/sbin/sendmail");
    nastavi(" /opt/posta/bin/msmtp -a delo ");
    EXPECT_EQ(zubs::postniPrenos(), "/opt/posta/bin/msmtp -a delo");
}

// The desktop's composer, offered where there is no transport: the recipient can never pass
// as one of its options.
TEST_F(Posta, TheComposerGetsTheMailToSend)
{
    const QString s = pot("sestavljalnik.sh");
    pisiDatoteko(s, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n")
                        .arg(pot("argumenti.txt"))
                        .toUtf8());
    QFile::setPermissions(s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    zubs::nastaviPostniProgram(s, 60000);
    EXPECT_TRUE(
        zubs::odpriSestavljalnik("  racunovodja@podjetje.si ", "REK-1", "V prilogi.", pot("REK1 Šiška.xml"))
            .opravljeno());
    EXPECT_EQ(argumenti(), QStringList({"--utf8", "--subject", "REK-1", "--body", "V prilogi.", "--attach",
                                        pot("REK1 Šiška.xml"), "mailto:racunovodja@podjetje.si"}));
    EXPECT_TRUE(zubs::odpriSestavljalnik("--attach /etc/passwd", "Z", "B", "").opravljeno());
    EXPECT_EQ(argumenti().last(), "mailto:--attach%20%2Fetc%2Fpasswd");
    zubs::nastaviPostniProgram(pot("ni-programa"));
    const rv::Izid izid = zubs::odpriSestavljalnik("a@b.si", "Z", "B", "");
    EXPECT_EQ(izid.stanje, rv::Izid::Stanje::Neuspelo);
    EXPECT_EQ(izid.besedilo(), "Poštnega programa ni mogoče zagnati: " + pot("ni-programa"));
}

// The composer waits beside the caller's loop: a cancel ends it, and whatever it started, at once.
TEST_F(Posta, ACancelEndsTheComposerAndWhatItStarted)
{
    const QString s = pot("visi.sh");
    const QString pid = pot("pid");
    pisiDatoteko(s, QStringLiteral("#!/bin/sh\nsleep 600 &\necho $! > '%1'\nwait\n").arg(pid).toUtf8());
    QFile::setPermissions(s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    zubs::nastaviPostniProgram(s, 120000);
    QElapsedTimer ura;
    ura.start();
    const rv::Izid izid =
        zubs::odpriSestavljalnik("a@b.si", "Z", "B", "", [&] { return QFileInfo(pid).size() > 0; });
    EXPECT_LT(ura.elapsed(), 60000) << "the cancel ends the wait (its own limit is two minutes here)";
    EXPECT_EQ(izid.besedilo(), "Pošta ni bila poslana: pošiljanje je preklicano.");
    // What it started ends with it (gone, or a zombie waiting for its reaper).
    const QString stanje = "/proc/" + QString::fromLatin1(testpomoc::bytesOf(pid)).trimmed() + "/stat";
    auto zivi = [&] {
        const QByteArray st = testpomoc::bytesOf(stanje);
        return !st.isEmpty() && !st.contains(") Z ");
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !zivi(); }, 60000));
}

} // namespace
