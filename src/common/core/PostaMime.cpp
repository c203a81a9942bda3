// GLib first: it is compiled alone (SKIP_UNITY_BUILD_INCLUSION), so Qt's keyword
// macros never meet GLib's headers.
#include <gmime/gmime.h>

#include "PostaMime.h"

#include <QSysInfo>

#include <memory>
#include <mutex>

namespace zubs
{

namespace
{

struct GUnref {
    void operator()(gpointer p) const
    {
        if (p)
            g_object_unref(p);
    }
};
template <typename T> using GPtr = std::unique_ptr<T, GUnref>;

void zaceni()
{
    static std::once_flag enkrat;
    std::call_once(enkrat, [] { g_mime_init(); });
}

// A header's text on one line: a line break in it would start a header of its own.
QByteArray enaVrstica(const QString &s)
{
    QString t = s;
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.toUtf8();
}

const char *vrstaPriponke(const QString &ime)
{
    const QString k = ime.section(QLatin1Char('.'), -1).toLower();
    if (k == QLatin1String("xml"))
        return "xml";
    if (k == QLatin1String("zip"))
        return "zip";
    if (k == QLatin1String("pdf"))
        return "pdf";
    return "octet-stream";
}

GMimeDataWrapper *vsebina(const QByteArray &b)
{
    GPtr<GMimeStream> tok(g_mime_stream_mem_new_with_buffer(b.constData(), size_t(b.size())));
    return g_mime_data_wrapper_new_with_stream(tok.get(), GMIME_CONTENT_ENCODING_DEFAULT);
}

} // namespace

SestavljenMail sestaviMail(const PostniDopis &dopis)
{
    SestavljenMail izid;
    zaceni();
    GPtr<GMimeMessage> m(g_mime_message_new(TRUE));

    // As the desktop's mail programs take them: ";" separates addresses as "," does.
    QString komu = dopis.prejemnik.trimmed();
    if (!komu.contains(QLatin1Char('"')))
        komu.replace(QLatin1Char(';'), QLatin1Char(','));
    if (!komu.isEmpty()) {
        InternetAddressList *seznam = internet_address_list_parse(nullptr, enaVrstica(komu).constData());
        GPtr<InternetAddressList> lastnik(seznam);
        bool veljaven = seznam && internet_address_list_length(seznam) > 0;
        for (int i = 0; veljaven && i < internet_address_list_length(seznam); ++i) {
            InternetAddress *a = internet_address_list_get_address(seznam, i);
            if (!INTERNET_ADDRESS_IS_MAILBOX(a)) {
                veljaven = false;
                break;
            }
            const char *naslov = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a));
            // A recipient is never read as an option of the transport's command.
            if (!naslov || !*naslov || *naslov == '-')
                veljaven = false;
            internet_address_set_charset(a, "utf-8");
        }
        if (!veljaven || komu.startsWith(QLatin1Char('-'))) {
            static_cast<rv::Izid &>(izid) =
                rv::Izid::zavrnjen(rv::Izid::Vrsta::Vnos, QStringLiteral("Naslov prejemnika ni veljaven: ") +
                                                              dopis.prejemnik.trimmed());
            return izid;
        }
        internet_address_list_append(g_mime_message_get_addresses(m.get(), GMIME_ADDRESS_TYPE_TO), seznam);
    }
    g_mime_message_set_subject(m.get(), enaVrstica(dopis.zadeva).constData(), "utf-8");
    GDateTime *zdaj = g_date_time_new_now_local();
    g_mime_message_set_date(m.get(), zdaj);
    g_date_time_unref(zdaj);
    const QByteArray gostitelj = QSysInfo::machineHostName().toUtf8();
    char *id = g_mime_utils_generate_message_id(gostitelj.isEmpty() ? "localhost" : gostitelj.constData());
    g_mime_message_set_message_id(m.get(), id);
    g_free(id);

    // The body as it is typed, in UTF-8 (GMime's own choice of charset could be Latin-1).
    GPtr<GMimeTextPart> telo(g_mime_text_part_new_with_subtype("plain"));
    {
        GPtr<GMimeDataWrapper> v(vsebina(dopis.telo.toUtf8()));
        g_mime_part_set_content(GMIME_PART(telo.get()), v.get());
    }
    g_mime_object_set_content_type_parameter(GMIME_OBJECT(telo.get()), "charset", "utf-8");
    g_mime_part_set_content_encoding(
        GMIME_PART(telo.get()),
        g_mime_part_get_best_content_encoding(GMIME_PART(telo.get()), GMIME_ENCODING_CONSTRAINT_7BIT));

    if (dopis.imaPriponko) {
        GPtr<GMimeMultipart> vse(g_mime_multipart_new_with_subtype("mixed"));
        g_mime_multipart_add(vse.get(), GMIME_OBJECT(telo.get()));
        GPtr<GMimePart> priponka(g_mime_part_new_with_type("application", vrstaPriponke(dopis.imePriponke)));
        {
            GPtr<GMimeDataWrapper> v(vsebina(dopis.priponka));
            g_mime_part_set_content(priponka.get(), v.get());
        }
        g_mime_object_set_disposition(GMIME_OBJECT(priponka.get()), GMIME_DISPOSITION_ATTACHMENT);
        g_mime_part_set_filename(priponka.get(), enaVrstica(dopis.imePriponke).constData());
        // The name in UTF-8 as well (GMime would pick the narrowest charset that holds it).
        auto vUtf8 = [](GMimeParamList *p, const char *ime) {
            if (GMimeParam *par = p ? g_mime_param_list_get_parameter(p, ime) : nullptr)
                g_mime_param_set_charset(par, "UTF-8");
        };
        vUtf8(g_mime_content_disposition_get_parameters(
                  g_mime_object_get_content_disposition(GMIME_OBJECT(priponka.get()))),
              "filename");
        vUtf8(
            g_mime_content_type_get_parameters(g_mime_object_get_content_type(GMIME_OBJECT(priponka.get()))),
            "name");
        g_mime_part_set_content_encoding(priponka.get(), GMIME_CONTENT_ENCODING_BASE64);
        g_mime_multipart_add(vse.get(), GMIME_OBJECT(priponka.get()));
        g_mime_message_set_mime_part(m.get(), GMIME_OBJECT(vse.get()));
    } else {
        g_mime_message_set_mime_part(m.get(), GMIME_OBJECT(telo.get()));
    }

    GPtr<GMimeStream> izhod(g_mime_stream_mem_new());
    if (g_mime_object_write_to_stream(GMIME_OBJECT(m.get()), nullptr, izhod.get()) < 0) {
        static_cast<rv::Izid &>(izid) =
            rv::Izid::neuspel(QStringLiteral("Sporočila ni bilo mogoče sestaviti."));
        return izid;
    }
    GByteArray *b = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(izhod.get()));
    izid.sporocilo = QByteArray(reinterpret_cast<const char *>(b->data), qsizetype(b->len));
    return izid;
}

} // namespace zubs
